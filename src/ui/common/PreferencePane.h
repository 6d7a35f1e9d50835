#pragma once

#include <QWidget>

// One pane of the preferences window. The window shows one pane at a time, switched by its
// toolbar, and tells the pane when it is about to be shown and has been shown, and when it is
// about to go and has gone (another pane chosen, or the window closed).
class PreferencePane : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The pane's class name; the window remembers the last pane shown by it.
    virtual QString identifier() const = 0;
    // The name of the toolbar image.
    virtual QString toolbarItemImage() const = 0;
    virtual QString toolbarItemLabel() const = 0;

    virtual void viewWillAppear() {}
    virtual void viewDidAppear() {}
    virtual void viewWillDisappear() {}
    virtual void viewDidDisappear() {}
};
