/*
 * Keeps a list of observers and calls the handlers registered under a notification's name, in the
 * order they were added. Both ways of posting end in deliver(), directly or through the event loop
 * of the centre's thread. The observer list has no lock, so it belongs to that thread alone.
 */
#include "NotificationCenter.h"

#include <QCoreApplication>
#include <QThread>

NotificationCenter::NotificationCenter() = default;

NotificationCenter* NotificationCenter::defaultCenter()
{
    // Created once; with no application object at that moment, the centre stays on the calling
    // thread.
    static NotificationCenter* center = [] {
        auto* c = new NotificationCenter;
        // Whichever thread asks first, the centre lives on the GUI thread.
        if (QCoreApplication::instance())
            c->moveToThread(QCoreApplication::instance()->thread());
        return c;
    }();
    return center;
}

void NotificationCenter::post(const QString& name, const QVariant& object,
                              const QVariantMap& userInfo)
{
    if (QThread::currentThread() == thread())
        deliver(Notification{name, object, userInfo});
    else
        postQueued(name, object, userInfo);
}

void NotificationCenter::postQueued(const QString& name, const QVariant& object,
                                    const QVariantMap& userInfo)
{
    // The lambda owns its copy of the notification, since the caller's arguments may be gone when
    // it runs.
    QMetaObject::invokeMethod(
        this, [this, n = Notification{name, object, userInfo}] { deliver(n); },
        Qt::QueuedConnection);
}

NotificationCenter::ObserverId NotificationCenter::observe(const QString& name, QObject* context,
                                                           Handler handler)
{
    Q_ASSERT(context);
    Q_ASSERT(QThread::currentThread() == thread());
    const ObserverId id = m_nextId++;
    m_observers.append(Observer{id, name, context, std::move(handler)});
    // IDs are not reused, so this finds nothing to remove when the observer was already taken out.
    connect(context, &QObject::destroyed, this, [this, id] { removeObserver(id); });
    return id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    m_observers.removeIf([id](const Observer& o) { return o.id == id; });
}

void NotificationCenter::removeObservers(QObject* context)
{
    m_observers.removeIf([context](const Observer& o) { return o.context == context; });
}

void NotificationCenter::deliver(const Notification& notification)
{
    // Handlers may add or remove observers; work on a copy and skip the ones removed meanwhile.
    QList<ObserverId> due;
    for (const Observer& o : std::as_const(m_observers))
        if (o.name == notification.name)
            due.append(o.id);
    // With 1, 2 and 3 due, if handler 1 removes 2 and adds 4, handler 3 runs next and 4 waits for
    // another post.
    for (ObserverId id : due) {
        const auto it = std::find_if(m_observers.cbegin(), m_observers.cend(),
                                     [id](const Observer& o) { return o.id == id; });
        if (it == m_observers.cend() || !it->context)
            continue;
        // A copy, because a handler that removes its own observer would otherwise destroy the
        // function while it runs.
        const Handler handler = it->handler;
        handler(notification);
    }
}
