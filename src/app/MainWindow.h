#pragma once

#include <QMainWindow>
#include <QPointer>

class QStackedWidget;
class Sidebar;
class TitleBar;

// The main window: the title strip at the top, below it mainView with the sidebar on the left
// and the content area, which shows one section's screen at a time. Screens shown before stay
// alive in the content area, hidden, and come back as they were.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    TitleBar* titleBar() const { return m_titleBar; }
    Sidebar* sidebar() const { return m_sidebar; }
    QWidget* mainView() const { return m_mainView; }
    // The empty content area until the first screen replaces it; none afterwards.
    QWidget* contentView() const { return m_contentView; }
    QWidget* currentView() const;
    // Shows the screen in the content area in place of the current one; the window takes the
    // screen. Nothing happens for none or for the screen already shown.
    void replaceCurrentView(QWidget* screen);

private:
    TitleBar* m_titleBar;
    Sidebar* m_sidebar;
    QWidget* m_mainView;
    QStackedWidget* m_content;
    QPointer<QWidget> m_contentView;
};
