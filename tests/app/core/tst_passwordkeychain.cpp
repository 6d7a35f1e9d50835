#include "support/FakeSecretStore.h"
#include "support/TempInventory.h"

#include "app/core/PasswordKeychain.h"
#include "platform/UserDefaults.h"

#include <QTest>

using Status = PasswordKeychain::Status;

class TestPasswordKeychain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingStoredIsNoLock()
    {
        TempInventory home;
        FakeSecretStore secrets;
        const PasswordKeychain::Lock lock = PasswordKeychain::read();
        QCOMPARE(lock.status, Status::None);
        QVERIFY(lock.error.isNull());
        QVERIFY(PasswordKeychain::getThePasswordHint().isEmpty());
        QVERIFY(!PasswordKeychain::checkPassword(lock, QString()));
    }

    void storedFormIsAHashBesideTheHint()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(PasswordKeychain::setPassword(QStringLiteral("Tulpe42"), QStringLiteral("a flower"))
                    .isNull());

        const QString stored = secrets.items.value(QStringLiteral("UserAccount"));
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("Tulpe42")));
        QCOMPARE(secrets.items.value(QStringLiteral("PasswordHint")), QStringLiteral("a flower"));
        QCOMPARE(secrets.writes, 1);
        QVERIFY(UserDefaults::boolForKey(PasswordKeychain::lockSetKey()));

        const PasswordKeychain::Lock lock = PasswordKeychain::read();
        QCOMPARE(lock.status, Status::Set);
        QCOMPARE(lock.passwordHint, QStringLiteral("a flower"));
        QCOMPARE(PasswordKeychain::getThePasswordHint(), QStringLiteral("a flower"));
        QVERIFY(PasswordKeychain::checkPassword(lock, QStringLiteral("Tulpe42")));
        QVERIFY(!PasswordKeychain::checkPassword(lock, QStringLiteral("tulpe42")));
    }

    void emptyPasswordRemovesBothItemsAndTheRecord()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(
            PasswordKeychain::setPassword(QStringLiteral("pw"), QStringLiteral("hint")).isNull());
        QVERIFY(PasswordKeychain::setPassword({}, QStringLiteral("ignored")).isNull());
        QVERIFY(secrets.items.isEmpty());
        QVERIFY(!UserDefaults::contains(PasswordKeychain::lockSetKey()));
        QCOMPARE(PasswordKeychain::read().status, Status::None);
    }

    void failedWriteChangesNothing()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(
            PasswordKeychain::setPassword(QStringLiteral("old"), QStringLiteral("hint")).isNull());
        const QHash<QString, QString> before = secrets.items;
        secrets.writeError = QStringLiteral("no space left");
        QCOMPARE(PasswordKeychain::setPassword({}, {}), QStringLiteral("no space left"));
        QCOMPARE(secrets.items, before);
        QVERIFY(UserDefaults::boolForKey(PasswordKeychain::lockSetKey()));

        UserDefaults::removeObjectForKey(PasswordKeychain::lockSetKey());
        QVERIFY(
            !PasswordKeychain::setPassword(QStringLiteral("new"), QStringLiteral("h")).isNull());
        QVERIFY(!UserDefaults::contains(PasswordKeychain::lockSetKey()));
    }

    // A lock that was set never turns into no lock because its items are gone or garbled.
    void unreadableItemsKeepTheLock_data()
    {
        QTest::addColumn<QString>("readError");
        QTest::addColumn<QString>("storedPassword");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("store unreadable") << "\"secrets.json\" is damaged."
                                          << "" << true;
        QTest::newRow("store unreadable, no record") << "cannot be read"
                                                     << "" << false;
        QTest::newRow("store gone") << ""
                                    << "" << true;
        QTest::newRow("not a hash") << ""
                                    << "Tulpe42" << true;
        QTest::newRow("not a hash, no record") << ""
                                               << "Tulpe42" << false;
    }
    void unreadableItemsKeepTheLock()
    {
        QFETCH(QString, readError);
        QFETCH(QString, storedPassword);
        QFETCH(bool, recorded);
        TempInventory home;
        FakeSecretStore secrets;
        secrets.readError = readError.isEmpty() ? QString() : readError;
        if (!storedPassword.isEmpty()) {
            secrets.items.insert(QStringLiteral("UserAccount"), storedPassword);
            secrets.present = true;
        }
        if (recorded)
            UserDefaults::setValue(PasswordKeychain::lockSetKey(), true);

        const PasswordKeychain::Lock lock = PasswordKeychain::read();
        QCOMPARE(lock.status, Status::Unreadable);
        QVERIFY(!lock.error.isEmpty());
        if (!readError.isEmpty())
            QCOMPARE(lock.error, readError);
        QVERIFY(!PasswordKeychain::checkPassword(lock, QStringLiteral("Tulpe42")));
    }
};

QTEST_MAIN(TestPasswordKeychain)
#include "tst_passwordkeychain.moc"
