/*
 * Exercises the in-process notification center: handlers are registered for a name together with a
 * context object, then reached by an immediate or a queued post. The tests check when and on which
 * thread a handler runs, and that it stops running once its context is destroyed or it is removed.
 * They go through the same default center, so each test uses notification names of its own and a
 * context that is gone when it ends.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QTest>
#include <QThread>

using Notification = NotificationCenter::Notification;

class TestNotificationCenter : public QObject {
    Q_OBJECT

private:
    NotificationCenter* center() { return NotificationCenter::defaultCenter(); }

private Q_SLOTS:
    void postDeliversAtOnceWithObjectAndUserInfo()
    {
        QObject context;
        QList<Notification> seen;
        center()->observe(NotificationNames::RoomsSave, &context,
                          [&](const Notification& n) { seen.append(n); });
        // Listens to another name with the same context and list, so a post that ignored names
        // would make two entries.
        center()->observe(NotificationNames::EventsSave, &context,
                          [&](const Notification& n) { seen.append(n); });

        center()->post(NotificationNames::RoomsSave, QStringLiteral("ROOM-1"),
                       {{QStringLiteral("TAB"), true}});

        // No event loop has run since the post, so the entry can only come from a direct call.
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].name, QStringLiteral("RoomsSave"));
        QCOMPARE(seen[0].object.toString(), QStringLiteral("ROOM-1"));
        QCOMPARE(seen[0].userInfo.value(QStringLiteral("TAB")).toBool(), true);
    }

    void queuedPostArrivesAfterTheCallerReturned()
    {
        QObject context;
        int count = 0;
        center()->observe(NotificationNames::dataReFetched, &context,
                          [&](const Notification&) { ++count; });
        center()->postQueued(NotificationNames::dataReFetched);
        // Still 0 because delivery waits for the event loop, which QTRY_COMPARE then runs until
        // the count is 1.
        QCOMPARE(count, 0);
        QTRY_COMPARE(count, 1);
    }

    void postFromWorkerIsDeliveredOnGuiThread()
    {
        QObject context;
        QThread* deliveredOn = nullptr;
        center()->observe(NotificationNames::DashboardEventChange, &context,
                          [&](const Notification&) { deliveredOn = QThread::currentThread(); });
        // The GUI thread blocks in wait() while the worker posts, so post() must return there
        // without waiting for the handler; the handler runs once QTRY_VERIFY processes events.
        QThread* worker =
            QThread::create([this] { center()->post(NotificationNames::DashboardEventChange); });
        worker->start();
        worker->wait();
        delete worker;
        QTRY_VERIFY(deliveredOn != nullptr);
        QCOMPARE(deliveredOn, QThread::currentThread());
    }

    void observerIsDroppedWithItsContext()
    {
        int count = 0;
        {
            QObject context;
            center()->observe(NotificationNames::JumpToItem, &context,
                              [&](const Notification&) { ++count; });
            center()->post(NotificationNames::JumpToItem);
        }
        // The context has left its scope, so this second post must not reach the lambda and the
        // count stays at 1.
        center()->post(NotificationNames::JumpToItem);
        QCOMPARE(count, 1);
    }

    void handlerMayRemoveObserversDuringDelivery()
    {
        QObject first;
        auto* second = new QObject;
        QStringList calls;
        // Handlers run in the order they were registered. This one destroys the other's context in
        // the middle of the delivery, and the second handler must then be skipped even though the
        // post had already begun.
        center()->observe(NotificationNames::TagFilterChanged, &first, [&](const Notification&) {
            calls.append(QStringLiteral("first"));
            delete second;
        });
        center()->observe(NotificationNames::TagFilterChanged, second,
                          [&](const Notification&) { calls.append(QStringLiteral("second")); });
        center()->post(NotificationNames::TagFilterChanged);
        QCOMPARE(calls, QStringList{QStringLiteral("first")});
    }

    void removeObserversOfAContext()
    {
        QObject context;
        int count = 0;
        const auto id = center()->observe(NotificationNames::AddNewRecord, &context,
                                          [&](const Notification&) { ++count; });
        // Adds 10 where the first adds 1, so the total tells which handler ran: 10 is this one
        // alone, 11 would be both.
        center()->observe(NotificationNames::AddNewRecord, &context,
                          [&](const Notification&) { count += 10; });
        center()->removeObserver(id);
        center()->post(NotificationNames::AddNewRecord);
        QCOMPARE(count, 10);
        // Removes by context, without an id; the total then stays at 10 after another post.
        center()->removeObservers(&context);
        center()->post(NotificationNames::AddNewRecord);
        QCOMPARE(count, 10);
    }
};

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
