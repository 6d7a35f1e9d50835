/*
 * Writes and reads a small store of named texts kept as a JSON file, with a temporary folder for
 * each test. A read reports three things together: whether a store is there, its items and an
 * error, so that a missing store, an empty one and a damaged one can be told apart. A write
 * returns a null string on success and otherwise the reason. The last test covers the store the
 * application shares, which can be swapped for another one.
 */
#include "platform/FileSecretStore.h"
#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // The file is closed when the function ends, so the bytes have been written out before a store
    // reads the path.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestFileSecretStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode moves the standard folders elsewhere, so the user's real configuration is not
    // touched by the default store.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void missingFileIsAnEmptyStoreThatIsNotThere()
    {
        QTemporaryDir dir;
        const FileSecretStore store(dir.filePath(QStringLiteral("secrets.json")));
        const SecretStore::Contents contents = store.read();
        // Not being there is no failure: the error stays null, unlike for a file that exists but
        // cannot be read.
        QVERIFY(!contents.present);
        QVERIFY(contents.items.isEmpty());
        QVERIFY(contents.error.isNull());
    }

    void itemsRoundTripInAFileOnlyItsOwnerMayRead()
    {
        QTemporaryDir dir;
        // The config folder does not exist yet, so the first write has to create it.
        const QString path = dir.filePath(QStringLiteral("config/secrets.json"));
        FileSecretStore store(path);
        QVERIFY(
            store.write({{"UserAccount", "$argon2id$x"}, {"PasswordHint", "Gr\u00fcn"}}).isNull());
        // A write changes only the items it names: UserAccount is not mentioned here and must
        // still be there afterwards.
        QVERIFY(store.write({{"PasswordHint", "blue"}}).isNull());

        const SecretStore::Contents contents = store.read();
        QVERIFY(contents.present);
        QVERIFY(contents.error.isNull());
        const QHash<QString, QString> expected = {{"UserAccount", "$argon2id$x"},
                                                  {"PasswordHint", "blue"}};
        QCOMPARE(contents.items, expected);
        // On Unix, Qt reports the rights of the owner twice when the file belongs to the current
        // user, as Owner and as User. Both are expected, and nothing for group or others.
        QCOMPARE(QFile::permissions(path),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // No helper file may be left next to the store after the two writes.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("config"))).entryList(QDir::Files),
                 QStringList{"secrets.json"});
    }

    void openPermissionsOfAnOlderFileAreNarrowed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secrets.json"));
        writeFile(path, "{\"version\":1,\"items\":{}}");
        // Others may read the file before the write. Keeping the rights of the existing file would
        // leave the new secrets readable to them.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
        FileSecretStore store(path);
        QVERIFY(store.write({{"UserAccount", "$argon2id$x"}}).isNull());
        QVERIFY(!(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup)));
    }

    void emptyTextRemovesTheItem()
    {
        QTemporaryDir dir;
        FileSecretStore store(dir.filePath(QStringLiteral("secrets.json")));
        QVERIFY(store.write({{"UserAccount", "$argon2id$x"}, {"PasswordHint", "blue"}}).isNull());
        QVERIFY(store.write({{"UserAccount", ""}, {"PasswordHint", ""}}).isNull());
        const SecretStore::Contents contents = store.read();
        // The file stays even when its last item goes: the store is empty, but still present.
        QVERIFY(contents.present);
        QVERIFY(contents.items.isEmpty());
    }

    // With nothing stored there is nothing to remove, so the write succeeds without creating a
    // file.
    void removingFromAMissingStoreWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secrets.json"));
        FileSecretStore store(path);
        QVERIFY(store.write({{"UserAccount", ""}}).isNull());
        QVERIFY(!QFile::exists(path));
    }

    void unreadableStoresGiveTheReason_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("folder");
        QTest::newRow("garbage") << QByteArray("\x01\x02 not json") << false;
        QTest::newRow("cut short") << QByteArray("{\"version\":1,\"items\":{\"UserAcc") << false;
        QTest::newRow("no items") << QByteArray("{\"version\":1}") << false;
        QTest::newRow("items not an object") << QByteArray("{\"items\":[\"a\"]}") << false;
        // A file of zero bytes is an error, not an empty store; a valid store without items still
        // has its items object.
        QTest::newRow("empty file") << QByteArray() << false;
        // The bytes are not used in this row: a folder is made at the path of the file, so opening
        // it fails instead of parsing.
        QTest::newRow("a folder") << QByteArray() << true;
    }
    void unreadableStoresGiveTheReason()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secrets.json"));
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            writeFile(path, bytes);
        const SecretStore::Contents contents = FileSecretStore(path).read();
        // The store counts as present although it gives no items, so a caller can tell damage from
        // a first start. The message names the path, so that the user can find the file.
        QVERIFY(contents.present);
        QVERIFY(contents.items.isEmpty());
        QVERIFY(!contents.error.isEmpty());
        QVERIFY(contents.error.contains(path));
    }

    void damagedFileIsReplacedByTheNextWrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secrets.json"));
        writeFile(path, "garbage");
        FileSecretStore store(path);
        // The old bytes cannot be parsed, so there are no items to carry over and the new ones
        // make up the whole store.
        QVERIFY(store.write({{"UserAccount", "$argon2id$y"}}).isNull());
        QCOMPARE(store.read().items.value(QStringLiteral("UserAccount")),
                 QStringLiteral("$argon2id$y"));
    }

    void failedWriteGivesTheReasonAndKeepsTheStore()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        writeFile(blocker, "a file where the folder should be");
        // The parent of the store is a plain file, so neither the folder nor the store can be
        // created.
        FileSecretStore store(blocker + QStringLiteral("/secrets.json"));
        const QString error = store.write({{"UserAccount", "$argon2id$x"}});
        QVERIFY(!error.isEmpty());
        QVERIFY(store.read().items.isEmpty());
    }

    void sharedStoreIsTheConfigurationFileUnlessReplaced()
    {
        QVERIFY(FileSecretStore::defaultPath().startsWith(
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
        SecretStore* file = SecretStore::shared();
        QTemporaryDir dir;
        FileSecretStore other(dir.filePath(QStringLiteral("secrets.json")));
        SecretStore::setShared(&other);
        QCOMPARE(SecretStore::shared(), &other);
        // The shared pointer refers to a local object here, so it has to be set back before that
        // object is destroyed. Null brings back the very same default store, not a new one.
        SecretStore::setShared(nullptr);
        QCOMPARE(SecretStore::shared(), file);
    }
};

QTEST_MAIN(TestFileSecretStore)
#include "tst_filesecretstore.moc"
