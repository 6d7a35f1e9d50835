#pragma once

#include <QPointer>
#include <Qt>

#include <functional>

class Popover;
class QWidget;

// A button that opens a question or a note in a popover: each press makes a new transient
// popover (it takes the keyboard) at the anchor, and a press while it is shown closes it. The
// popover goes once it has closed; the content closes it through its window.
class PopoverToggle {
public:
    // The popover shown now, or none.
    static Popover* toggle(QPointer<Popover>& slot, QWidget* owner, QWidget* anchor, Qt::Edge edge,
                           const std::function<QWidget*()>& makeContent);
};
