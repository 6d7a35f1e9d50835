#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Shows in the window the reminders that fell due while the desktop could not show them, as
// soon as the application is in front and not locked; once shown there they count as shown.
class UnshownReminders : public QObject {
    Q_OBJECT

public:
    UnshownReminders(QWidget* window, std::function<bool()> isLocked, QObject* parent = nullptr);

    // Also called when the lock is lifted.
    void showWhenInFront();

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_isLocked;
    bool m_inFront = false;
    bool m_showing = false;
};
