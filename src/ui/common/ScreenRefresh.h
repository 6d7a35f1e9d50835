#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

class QWidget;

// The refreshes of a screen after a change of the records. The shell keeps each section's
// screen while it shows another; a refresh asked for while the screen is swapped out so (hidden
// in a window that is shown) waits for the screen's next show, so that what a save posts
// reloads only the screen in sight, and the others catch up as they come back. Asked for while
// the screen is shown, or while its window is not (a screen on its own), a refresh runs at
// once. A refresh asked for again before that show runs once, in the place of its first
// request.
class ScreenRefresh : public QObject {
    Q_OBJECT

public:
    // The screen's, made at the first request.
    static ScreenRefresh* of(QWidget* screen);
    // Requests refresh under the notification's name each time it is posted, for as long as
    // the screen lives.
    static void follow(QWidget* screen, const QString& notification, std::function<void()> refresh);

    // name tells the refreshes apart.
    void request(const QString& name, std::function<void()> refresh);
    bool isPending() const { return !m_pending.isEmpty(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenRefresh(QWidget* screen);
    bool isSwappedOut() const;

    QWidget* m_screen;
    QList<std::pair<QString, std::function<void()>>> m_pending;
};
