/*
 * Tests how the password lock is stored, read and removed, with a FakeSecretStore in place of the
 * real store. The fake is not handed to PasswordKeychain, so it has to exist before the first
 * call; afterwards its items, write count and error texts can be looked at or set. A lock read
 * back is None, Set or Unreadable, and checkPassword is given that lock rather than reading the
 * store itself. Errors come back as text, with a null string for success.
 */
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
        // Without a lock no password matches, not even the empty one. Callers have to look at the
        // status and cannot take a failed check for a lock.
        QVERIFY(!PasswordKeychain::checkPassword(lock, QString()));
    }

    void storedFormIsAHashBesideTheHint()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(PasswordKeychain::setPassword(QStringLiteral("Tulpe42"), QStringLiteral("a flower"))
                    .isNull());

        const QString stored = secrets.items.value(QStringLiteral("UserAccount"));
        // The text names its method first, and the rest holds a salt beside the hash, so only the
        // start is compared.
        QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(!stored.contains(QStringLiteral("Tulpe42")));
        QCOMPARE(secrets.items.value(QStringLiteral("PasswordHint")), QStringLiteral("a flower"));
        // Password and hint go out in a single write, so a failure cannot leave one without the
        // other.
        QCOMPARE(secrets.writes, 1);

        const PasswordKeychain::Lock lock = PasswordKeychain::read();
        QCOMPARE(lock.status, Status::Set);
        QCOMPARE(lock.passwordHint, QStringLiteral("a flower"));
        QCOMPARE(PasswordKeychain::getThePasswordHint(), QStringLiteral("a flower"));
        QVERIFY(PasswordKeychain::checkPassword(lock, QStringLiteral("Tulpe42")));
        // Differs from the password just in its first letter's case.
        QVERIFY(!PasswordKeychain::checkPassword(lock, QStringLiteral("tulpe42")));
    }

    void emptyPasswordRemovesBothItems()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(
            PasswordKeychain::setPassword(QStringLiteral("pw"), QStringLiteral("hint")).isNull());
        // With an empty password the hint is dropped too, as the empty store below shows.
        QVERIFY(PasswordKeychain::setPassword({}, QStringLiteral("ignored")).isNull());
        QVERIFY(secrets.items.isEmpty());
        QCOMPARE(PasswordKeychain::read().status, Status::None);
    }

    void failedWriteChangesNothing()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(
            PasswordKeychain::setPassword(QStringLiteral("old"), QStringLiteral("hint")).isNull());
        // A copy taken before the failing call. What fails is a removal, so the old password has
        // to stay in force and the status stays Set.
        const QHash<QString, QString> before = secrets.items;
        secrets.writeError = QStringLiteral("no space left");
        QCOMPARE(PasswordKeychain::setPassword({}, {}), QStringLiteral("no space left"));
        QCOMPARE(secrets.items, before);
        QCOMPARE(PasswordKeychain::read().status, Status::Set);
    }

    // A store that is there but cannot be read locks, with its reason, so that the user learns
    // why no password opens the lock.
    void anUnreadableStoreLocksAndSaysWhy_data()
    {
        QTest::addColumn<QString>("readError");
        QTest::addColumn<QString>("storedPassword");
        QTest::newRow("store damaged") << "\"secrets.json\" is damaged."
                                       << "";
        QTest::newRow("store unreadable") << "\"secrets.json\" cannot be read: Permission denied"
                                          << "";
        // The store can be read, but its entry is plain text and not a hash.
        QTest::newRow("not a hash") << ""
                                    << "Tulpe42";
    }
    void anUnreadableStoreLocksAndSaysWhy()
    {
        QFETCH(QString, readError);
        QFETCH(QString, storedPassword);
        TempInventory home;
        FakeSecretStore secrets;
        // The row's "" is empty but not null, so it is turned into a null string, the form that
        // means no error in these tests.
        secrets.readError = readError.isEmpty() ? QString() : readError;
        if (!storedPassword.isEmpty()) {
            // Items put in directly bypass setPassword, so the store is marked as present by hand.
            secrets.items.insert(QStringLiteral("UserAccount"), storedPassword);
            secrets.present = true;
        }
        const PasswordKeychain::Lock lock = PasswordKeychain::read();
        QCOMPARE(lock.status, Status::Unreadable);
        QVERIFY(!lock.error.isEmpty());
        // The row without a hash gives no text to compare, so there it is enough that some reason
        // is named.
        if (!readError.isEmpty())
            QCOMPARE(lock.error, readError);
        // In the last row this is the very text in the store, and it must still not open the lock.
        QVERIFY(!PasswordKeychain::checkPassword(lock, QStringLiteral("Tulpe42")));
    }

    // Removing the store lifts the lock, whatever an earlier version kept in the settings: the
    // way out of a damaged store, which the lock names.
    void aRemovedStoreIsNoLock()
    {
        TempInventory home;
        FakeSecretStore secrets;
        QVERIFY(PasswordKeychain::setPassword(QStringLiteral("Tulpe42"), {}).isNull());
        UserDefaults::setValue(QStringLiteral("passwordLockSet"), true);
        // The fake keeps its items and its presence apart, so both are reset to stand for a
        // removed store. The setting stays true and must not count.
        secrets.items.clear();
        secrets.present = false;
        QCOMPARE(PasswordKeychain::read().status, Status::None);
    }
};

QTEST_MAIN(TestPasswordKeychain)
#include "tst_passwordkeychain.moc"
