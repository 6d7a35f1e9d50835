#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

// The one place where screens tell each other of changes. Handlers always run on the GUI
// thread: a post made there is delivered at once, a post from another thread is queued to it.
class NotificationCenter : public QObject {
    Q_OBJECT

public:
    struct Notification {
        QString name;
        QVariant object;
        QVariantMap userInfo;
    };
    using Handler = std::function<void(const Notification&)>;
    using ObserverId = quint64;

    static NotificationCenter* defaultCenter();

    void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    // Always delivered later from the GUI thread's event loop, after the caller has returned.
    void postQueued(const QString& name, const QVariant& object = {},
                    const QVariantMap& userInfo = {});

    // The handler is dropped when the context is destroyed.
    ObserverId observe(const QString& name, QObject* context, Handler handler);
    void removeObserver(ObserverId id);
    void removeObservers(QObject* context);

private:
    NotificationCenter();
    void deliver(const Notification& notification);

    struct Observer {
        ObserverId id;
        QString name;
        QPointer<QObject> context;
        Handler handler;
    };
    QList<Observer> m_observers;
    ObserverId m_nextId = 1;
};
