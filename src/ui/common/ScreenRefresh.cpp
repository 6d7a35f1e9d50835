/*
 * Routes notifications to a screen's reload callbacks. The observer set by follow() calls
 * request(), which runs the callback at once or stores it in m_pending; eventFilter() empties that
 * list when the screen gets its Show event.
 */
#include "ScreenRefresh.h"

#include "platform/NotificationCenter.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

ScreenRefresh* ScreenRefresh::of(QWidget* screen)
{
    // Direct children only, so the ScreenRefresh of a screen nested inside this one is not taken
    // for its own.
    if (auto* made = screen->findChild<ScreenRefresh*>(QString(), Qt::FindDirectChildrenOnly))
        return made;
    return new ScreenRefresh(screen);
}

void ScreenRefresh::follow(QWidget* screen, const QString& notification,
                           std::function<void()> refresh)
{
    NotificationCenter::defaultCenter()->observe(
        notification, screen,
        [screen, notification,
         refresh = std::move(refresh)](const NotificationCenter::Notification&) {
            of(screen)->request(notification, refresh);
        });
}

ScreenRefresh::ScreenRefresh(QWidget* screen) : QObject(screen), m_screen(screen)
{
    screen->installEventFilter(this);
}

void ScreenRefresh::request(const QString& name, std::function<void()> refresh)
{
    if (!isSwappedOut()) {
        refresh();
        return;
    }
    // Requests A, B, A leave two entries: A with its newest callback, then B.
    const auto kept = std::find_if(m_pending.begin(), m_pending.end(),
                                   [&name](const auto& pending) { return pending.first == name; });
    if (kept != m_pending.end())
        kept->second = std::move(refresh);
    else
        m_pending.append({name, std::move(refresh)});
}

bool ScreenRefresh::isSwappedOut() const
{
    // A screen that is its own window never counts as swapped out.
    const QWidget* window = m_screen->window();
    return window != m_screen && window->isVisible() && !m_screen->isVisible();
}

// The list is emptied before its callbacks run, so a request made by one of them cannot change the
// list being walked.
bool ScreenRefresh::eventFilter(QObject* watched, QEvent* event)
{
    // Before the screen is painted: it comes back as the records are now.
    if (watched == m_screen && event->type() == QEvent::Show)
        for (auto pending = std::exchange(m_pending, {}); const auto& [name, refresh] : pending)
            refresh();
    return QObject::eventFilter(watched, event);
}
