#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "store/data/FileModelStore.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

FileModelStore* store()
{
    return FileModelStore::shared();
}

QJsonObject listFile(const TempInventory& home)
{
    return QJsonDocument::fromJson(home.read(QStringLiteral("sbFiles.json"))).object();
}

std::shared_ptr<SBFilesModel> listOf(int entries, const QString& lastFile)
{
    auto list = std::make_shared<SBFilesModel>();
    for (int i = 0; i < entries; ++i) {
        auto entry = std::make_shared<SBFileInfo>();
        entry->ID = i == 0 ? QStringLiteral("1") : QStringLiteral("INV-%1").arg(i);
        entry->Name = QStringLiteral("Inventory %1").arg(i);
        list->FileList.append(entry);
    }
    list->LastFile = lastFile;
    return list;
}

} // namespace

class TestFileModelStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void noListFileMakesThePrimaryEntry()
    {
        TempInventory home;
        QVERIFY(store()->loadModel().isNull());
        const QJsonObject file = listFile(home);
        QCOMPARE(file.value("last_file").toString(), QStringLiteral("1"));
        const QJsonArray entries = file.value("file_list").toArray();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].toObject().value("id").toString(), QStringLiteral("1"));
        QCOMPARE(entries[0].toObject().value("name").toString(),
                 QStringLiteral("Primary Inventory"));
        QCOMPARE(store()->currentFileName(), QStringLiteral("Primary Inventory"));
        QVERIFY(store()->hasOnlyPrimaryModel());
        // No copy of a list that did not exist before.
        QVERIFY(!home.exists(QStringLiteral("version_backup_4.0.0.json")));
    }

    void missingKeysLoadEmptyAndAreWrittenBack()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[{"id":"1","name":"Home"}],"last_file":"1"})");
        QVERIFY(store()->loadModel().isNull());
        const auto list = store()->filesModel();
        QCOMPARE(list->Version, QString());
        QCOMPARE(list->FileList.at(0)->Notes, QString());
        QVERIFY(store()->saveWithModel(list).isNull());
        const QJsonObject file = listFile(home);
        QVERIFY(file.value("version").isString());
        QVERIFY(file.value("file_list")[0].toObject().value("notes").isString());
        QVERIFY(!home.read("sbFiles.json").contains(' ')); // compact
    }

    void aBadElementIsDroppedAlone()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"version":"","file_list":[{"id":"1","name":"Home"},null,
            7,{"id":"B-2","name":"Cabin","notes":5}],"last_file":"B-2"})");
        QStringList notes;
        QVERIFY(store()->loadModel(&notes).isNull());
        const auto list = store()->filesModel();
        QCOMPARE(list->FileList.size(), 2);
        QCOMPARE(list->FileList.at(1)->ID, QStringLiteral("B-2"));
        QCOMPARE(list->FileList.at(1)->Notes, QString()); // a number is no text
        QCOMPARE(notes.size(), 2);
        QVERIFY(!store()->hasOnlyPrimaryModel());
        QCOMPARE(store()->currentFileName(), QStringLiteral("Cabin"));
    }

    void unreadableListKeepsTheOneInMemory_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("{\"file_list\": [");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
    }
    void unreadableListKeepsTheOneInMemory()
    {
        QFETCH(QByteArray, bytes);
        TempInventory home;
        const auto before = listOf(2, QStringLiteral("INV-1"));
        store()->setFilesModel(before);
        home.write("sbFiles.json", bytes);
        QVERIFY(!store()->loadModel().isEmpty());
        QCOMPARE(store()->filesModel(), before);
        QCOMPARE(home.read("sbFiles.json"), bytes);
    }

    void lastFileNamingNoEntryGivesNoName()
    {
        TempInventory home;
        store()->setFilesModel(listOf(2, QStringLiteral("GONE")));
        QCOMPARE(store()->currentFileName(), QString(""));
        store()->setFilesModel(nullptr);
        QCOMPARE(store()->currentFileName(), QString(""));
        QVERIFY(store()->hasOnlyPrimaryModel());
    }

    void versionCopyIsMadeOncePerVersion()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[],"last_file":"1"})");
        QVERIFY(store()->loadModel().isNull());
        const QByteArray first = home.read("version_backup_4.0.0.json");
        QCOMPARE(first, QByteArray(R"({"file_list":[],"last_file":"1"})"));

        home.write("sbFiles.json", R"({"file_list":[],"last_file":"2"})");
        QVERIFY(store()->loadModel().isNull());
        QCOMPARE(home.read("version_backup_4.0.0.json"), first);

        QCoreApplication::setApplicationVersion(QStringLiteral("4.1"));
        QVERIFY(store()->loadModel().isNull());
        QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0"));
        QCOMPARE(home.read("version_backup_4.1.json"),
                 QByteArray(R"({"file_list":[],"last_file":"2"})"));
        QCOMPARE(home.read("version_backup_4.0.0.json"), first);
    }

    void savingNothingWritesNothing()
    {
        TempInventory home;
        QVERIFY(store()->saveWithModel(nullptr).isNull());
        QVERIFY(!home.exists("sbFiles.json"));
    }

    void aFailedWriteKeepsTheOldList()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[],"last_file":"1"})");
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        const QString error = store()->saveWithModel(listOf(3, QStringLiteral("INV-2")));
        QVERIFY(error.contains(QStringLiteral("No space left on device")));
        QCOMPARE(home.read("sbFiles.json"), QByteArray(R"({"file_list":[],"last_file":"1"})"));
    }

    void whichInventoryIsOpen_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("lastFile");
        QTest::addColumn<QString>("fileID");
        QTest::addColumn<bool>("noted");
        QTest::newRow("one entry, other ID") << 1 << "INV-7"
                                             << "" << false;
        QTest::newRow("several, primary") << 3 << "1"
                                          << "" << false;
        QTest::newRow("several, empty") << 3 << ""
                                        << "" << false;
        QTest::newRow("several, other") << 3 << "INV-2"
                                        << "INV-2" << false;
        QTest::newRow("several, outside") << 3 << "../../etc"
                                          << "" << true;
        QTest::newRow("several, nested") << 3 << "a/b"
                                         << "" << true;
    }
    void whichInventoryIsOpen()
    {
        QFETCH(int, entries);
        QFETCH(QString, lastFile);
        QFETCH(QString, fileID);
        QFETCH(bool, noted);
        QString note;
        QCOMPARE(FileModelStore::openFileID(*listOf(entries, lastFile), &note), fileID);
        QCOMPARE(!note.isEmpty(), noted);
    }

    void copyIsIndependent()
    {
        const auto list = listOf(2, QStringLiteral("INV-1"));
        const auto copy = list->copy();
        copy->FileList[1]->Name = QStringLiteral("Renamed");
        copy->LastFile = QStringLiteral("1");
        QCOMPARE(list->FileList[1]->Name, QStringLiteral("Inventory 1"));
        QCOMPARE(list->LastFile, QStringLiteral("INV-1"));
    }
};

QTEST_GUILESS_MAIN(TestFileModelStore)
#include "tst_filemodelstore.moc"
