/*
 * Checks how the list of inventories in sbFiles.json is loaded, repaired, backed up, saved and
 * merged with changes made by another program. Tests that touch the disk create a TempInventory
 * first, put bytes into it, drive the shared store and then compare both the file and the list in
 * memory. The store is one object for the whole run, so a list left by one test stays until
 * loadModel or setFilesModel replaces it. Loading and saving report success as a null string and
 * failure as a message.
 */
#include "support/TableTranslator.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

FileModelStore* store()
{
    return FileModelStore::shared();
}

// Missing or malformed JSON gives an empty object here, so a test fails on the field it compares
// and does not crash.
QJsonObject listFile(const TempInventory& home)
{
    return QJsonDocument::fromJson(home.read(QStringLiteral("sbFiles.json"))).object();
}

// The first entry has the primary ID "1" and the rest count from INV-1, so three entries are 1,
// INV-1 and INV-2. lastFile is stored as given, even when no entry has that ID.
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

QStringList entriesOf(const SBFilesModel& list)
{
    QStringList entries;
    for (const auto& entry : list.FileList)
        entries << entry->ID + "=" + entry->Name;
    return entries;
}

// One change as the file sheet makes it: "add ID name", "rename ID name", "remove ID" or
// "open ID".
void make(SBFilesModel& list, const QString& change)
{
    // Splitting at spaces means that a name in a change has to be a single word.
    const QStringList words = change.split(' ');
    // For "add" and "open" the result is not used. "rename" and "remove" need an ID that is in the
    // list, because the iterator is used without a check against end().
    const auto entry = std::find_if(list.FileList.begin(), list.FileList.end(),
                                    [&](const auto& e) { return e->ID == words[1]; });
    if (words[0] == "add") {
        auto added = std::make_shared<SBFileInfo>();
        added->ID = words[1];
        added->Name = words[2];
        list.FileList.append(added);
    } else if (words[0] == "rename") {
        (*entry)->Name = words[2];
    } else if (words[0] == "remove") {
        list.FileList.erase(entry);
    } else {
        list.LastFile = words[1];
    }
}

} // namespace

class TestFileModelStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The version becomes part of the backup's file name, so fixing it here lets the tests look
    // for version_backup_4.0.0.json.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void noListFileMakesThePrimaryEntry()
    {
        TempInventory home;
        // Loading with no file present also writes one, which is why the new list can be read from
        // disk straight away.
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

    // The primary inventory's default name is read in the user's language and stored in English.
    void thePrimarysDefaultNameIsShownTranslated_data()
    {
        // The translation applies when both conditions hold: the ID is "1" and the name matches
        // the English default exactly, including letter case. A name the user chose is shown as it
        // is.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("default primary") << "1"
                                         << "Primary Inventory"
                                         << "Hauptinventar";
        QTest::newRow("renamed primary") << "1"
                                         << "Our flat"
                                         << "Our flat";
        QTest::newRow("another named so") << "INV-1"
                                          << "Primary Inventory"
                                          << "Primary Inventory";
        QTest::newRow("letter case differs") << "1"
                                             << "primary inventory"
                                             << "primary inventory";
    }
    void thePrimarysDefaultNameIsShownTranslated()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // The table is keyed by translation context and source text. The translator is local to
        // the test, and a QTranslator takes itself out of the application when it is destroyed, so
        // the next row starts without it.
        TableTranslator german({{{"SBFileInfo", "Primary Inventory"}, "Hauptinventar"}});
        QVERIFY(QCoreApplication::installTranslator(&german));
        SBFileInfo entry;
        entry.ID = id;
        entry.Name = name;
        QCOMPARE(entry.displayName(), shown);
        // Asking for the display name must leave the stored name alone, or the translated text
        // would end up in the file.
        QCOMPARE(entry.Name, name);
    }

    void aNewListStoresTheEnglishNameWhateverTheLanguage()
    {
        TempInventory home;
        TableTranslator german({{{"SBFileInfo", "Primary Inventory"}, "Hauptinventar"}});
        QVERIFY(QCoreApplication::installTranslator(&german));
        QVERIFY(store()->loadModel().isNull());
        // The same entry has two names at this point: the display name follows the translator,
        // while the plain name and the file keep the English text.
        QCOMPARE(store()->currentFileDisplayName(), QStringLiteral("Hauptinventar"));
        QCOMPARE(store()->currentFileName(), QStringLiteral("Primary Inventory"));
        const QJsonArray entries = listFile(home).value("file_list").toArray();
        QCOMPARE(entries[0].toObject().value("name").toString(),
                 QStringLiteral("Primary Inventory"));
    }

    void missingKeysLoadEmptyAndAreWrittenBack()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[{"id":"1","name":"Home"}],"last_file":"1"})");
        QVERIFY(store()->loadModel().isNull());
        const auto list = store()->filesModel();
        // A missing key reads as empty text and not as an error. After the save the keys must
        // exist as strings, which is what isString checks further down, since a missing key would
        // not pass it.
        QCOMPARE(list->Version, QString());
        QCOMPARE(list->FileList.at(0)->Notes, QString());
        QVERIFY(store()->saveWithModel(list).isNull());
        const QJsonObject file = listFile(home);
        QVERIFY(file.value("version").isString());
        QVERIFY(file.value("file_list")[0].toObject().value("notes").isString());
        // This works because none of the values contains a space; a two-word inventory name in the
        // test data would break the check.
        QVERIFY(!home.read("sbFiles.json").contains(' ')); // compact
    }

    // A list that loses entries in reading is kept aside and made anew from the inventories on
    // disk, with the names it still holds.
    void aListLosingEntriesIsMadeAnew()
    {
        TempInventory home;
        // This gives B-2 an inventory on disk to be found when the list is made anew. Its name,
        // Cabin, is not in that file and has to come from the damaged list.
        home.write("B-2/Stowbook.json", "{}");
        const QByteArray damaged = R"({"version":"","file_list":[{"id":"1","name":"Home"},null,
            7,{"id":"B-2","name":"Cabin","notes":5}],"last_file":"B-2"})";
        home.write("sbFiles.json", damaged);
        QStringList notes;
        QVERIFY(store()->loadModel(&notes).isNull());
        const auto list = store()->filesModel();
        // The null and the 7 are dropped and the two real entries stay in order. The wrong type of
        // "notes" costs B-2 that one field, not the entry.
        QCOMPARE(entriesOf(*list), (QStringList{"1=Home", "B-2=Cabin"}));
        QCOMPARE(list->FileList.at(1)->Notes, QString()); // a number is no text
        QCOMPARE(notes.size(), 2);
        QCOMPARE(store()->currentFileName(), QStringLiteral("Cabin"));
        QCOMPARE(listFile(home).value("file_list").toArray().size(), 2);
        const QStringList kept =
            QDir(home.documentsFolder()).entryList({"sbFiles.json.unreadable-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        // The copy set aside has to match the damaged file byte for byte, so that nothing in it is
        // lost through the repair.
        QCOMPARE(home.read(kept.first()), damaged);
    }

    // A list that cannot be read is never written over: it is kept aside first, or, when it
    // cannot be, left alone by every later save.
    void anUnreadableListIsNeverWrittenOver_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << QByteArray("{\"file_list\": [");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
    }
    void anUnreadableListIsNeverWrittenOver()
    {
        QFETCH(QByteArray, bytes);
        TempInventory home;
        home.write("sbFiles.json", bytes);
        // Reading repairs the list and does not fail: the error stays null, repaired says what
        // happened, and the model falls back to a single primary entry.
        FileModelStore::ReadResult read = FileModelStore::readModel(home.documentsFolder());
        QVERIFY(read.error.isNull());
        QVERIFY(!read.repaired.isEmpty());
        QCOMPARE(entriesOf(*read.model), QStringList{"1=Primary Inventory"});
        const QStringList kept =
            QDir(home.documentsFolder()).entryList({"sbFiles.json.unreadable-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(home.read(kept.first()), bytes);

        // A damaged list that nothing here has read stays as it is.
        home.write("sbFiles.json", bytes);
        // This list comes from memory and not from the file, so the store has not yet dealt with
        // the damage. Saving has to refuse and leave the bytes alone, although the list itself is
        // in order.
        store()->setFilesModel(listOf(2, QStringLiteral("INV-1")));
        const QString error = store()->saveWithModel(store()->filesModel());
        QVERIFY2(error.contains("cannot be read"), qPrintable(error));
        QCOMPARE(home.read("sbFiles.json"), bytes);
    }

    // Neither an open ID without an entry nor a missing list is an error: both give an empty name.
    // A missing list also counts as having just the primary inventory.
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

        // The file now differs from the copy, and the second load under the same version must not
        // replace that copy. It keeps the list as it was when 4.0.0 first read it.
        home.write("sbFiles.json", R"({"file_list":[],"last_file":"2"})");
        QVERIFY(store()->loadModel().isNull());
        QCOMPARE(home.read("version_backup_4.0.0.json"), first);

        QCoreApplication::setApplicationVersion(QStringLiteral("4.1"));
        QVERIFY(store()->loadModel().isNull());
        // The version is set back because it belongs to the whole application and later tests
        // expect 4.0.0.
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
        // The failure is switched on after the old list has been written, so it hits the store's
        // own save. The old bytes must survive it, and the message must carry the cause.
        seam.failWith(QStringLiteral("No space left on device"));
        const QString error = store()->saveWithModel(listOf(3, QStringLiteral("INV-2")));
        QVERIFY(error.contains(QStringLiteral("No space left on device")));
        QCOMPARE(home.read("sbFiles.json"), QByteArray(R"({"file_list":[],"last_file":"1"})"));
    }

    // An empty fileID stands for the primary inventory. An open ID that no entry has falls back to
    // it without a note, while a listed ID that contains path parts falls back with one.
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
        QTest::newRow("several, one not listed") << 3 << "INV-7"
                                                 << "" << false;
        // A single entry does not have to be the primary: if its own ID is the open one, that ID
        // is used.
        QTest::newRow("one entry, not the primary") << 1 << "INV-0"
                                                    << "INV-0" << false;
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
        const auto list = listOf(entries, lastFile);
        // The list names the entry, as a damaged or crafted list may.
        if (lastFile == "INV-0")
            list->FileList.first()->ID = lastFile;
        // The path-like ID has to be in the list. Otherwise the row would fall under the rule for
        // unlisted IDs, which gives the same empty result without a note.
        if (noted)
            list->FileList.last()->ID = lastFile;
        QString note;
        QCOMPARE(FileModelStore::openFileID(*list, &note), fileID);
        QCOMPARE(!note.isEmpty(), noted);
    }

    // The entries are held by shared pointers, so copying the pointers alone would let a rename in
    // the copy show up in the original.
    void copyIsIndependent()
    {
        const auto list = listOf(2, QStringLiteral("INV-1"));
        const auto copy = list->copy();
        copy->FileList[1]->Name = QStringLiteral("Renamed");
        copy->LastFile = QStringLiteral("1");
        QCOMPARE(list->FileList[1]->Name, QStringLiteral("Inventory 1"));
        QCOMPARE(list->LastFile, QStringLiteral("INV-1"));
    }

    // Another program writes the list between our read and our write; our one change goes onto
    // its list.
    void aListChangedElsewhereGetsOurChangeOnTop_data()
    {
        QTest::addColumn<QByteArray>("theirs");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("entries"); // "ID=name" in the order of the file
        QTest::addColumn<QString>("lastFile");
        // Builds the other program's version of the file from its entries and its open ID. The
        // starting point for every row is 1=Home, INV-1=Cabin, INV-2=Boat with "1" open, and a
        // row's outcome depends on what each side changed against that.
        const auto list = [](const char* entries, const char* lastFile) {
            return QJsonDocument(
                       QJsonObject{
                           {"version", ""},
                           {"file_list",
                            QJsonDocument::fromJson(QByteArray("[") + entries + "]").array()},
                           {"last_file", lastFile}})
                .toJson();
        };
        const char* cabinRemoved = R"({"id":"1","name":"Home"},{"id":"INV-2","name":"Boat"})";
        // Their additions keep their places and ours goes to the end.
        QTest::newRow("they add, we add")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Cabin"},)"
                    R"({"id":"INV-2","name":"Boat"},{"id":"INV-3","name":"Shed"})",
                    "1")
            << "add NEW Flat"
            << QStringList{"1=Home", "INV-1=Cabin", "INV-2=Boat", "INV-3=Shed", "NEW=Flat"} << "1";
        QTest::newRow("each renames another")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Cabin"},)"
                    R"({"id":"INV-2","name":"Yacht"})",
                    "1")
            << "rename INV-1 Chalet" << QStringList{"1=Home", "INV-1=Chalet", "INV-2=Yacht"} << "1";
        // When both sides change the same name, ours wins: Hut gives way to Chalet.
        QTest::newRow("both rename one")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Hut"},)"
                    R"({"id":"INV-2","name":"Boat"})",
                    "1")
            << "rename INV-1 Chalet" << QStringList{"1=Home", "INV-1=Chalet", "INV-2=Boat"} << "1";
        // Our list still holds INV-1, but we did not touch it, so their removal stands and the
        // save must not bring it back.
        QTest::newRow("they remove one, we add")
            << list(cabinRemoved, "1") << "add NEW Flat"
            << QStringList{"1=Home", "INV-2=Boat", "NEW=Flat"} << "1";
        // Our removal wins over their rename, so INV-2 does not come back as Yacht.
        QTest::newRow("we remove one, they rename it")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Cabin"},)"
                    R"({"id":"INV-2","name":"Yacht"})",
                    "1")
            << "remove INV-2" << QStringList{"1=Home", "INV-1=Cabin"} << "1";
        QTest::newRow("both open another")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Cabin"},)"
                    R"({"id":"INV-2","name":"Boat"})",
                    "INV-2")
            << "open INV-1" << QStringList{"1=Home", "INV-1=Cabin", "INV-2=Boat"} << "INV-1";
        // We did not change which inventory is open, so their choice of INV-2 stays while our
        // rename is added.
        QTest::newRow("they open another, we rename")
            << list(R"({"id":"1","name":"Home"},{"id":"INV-1","name":"Cabin"},)"
                    R"({"id":"INV-2","name":"Boat"})",
                    "INV-2")
            << "rename 1 House" << QStringList{"1=House", "INV-1=Cabin", "INV-2=Boat"} << "INV-2";
    }
    void aListChangedElsewhereGetsOurChangeOnTop()
    {
        QFETCH(QByteArray, theirs);
        QFETCH(QString, change);
        QFETCH(QStringList, entries);
        QFETCH(QString, lastFile);
        TempInventory home;
        home.write("sbFiles.json", R"({"version":"","file_list":[{"id":"1","name":"Home"},)"
                                   R"({"id":"INV-1","name":"Cabin"},{"id":"INV-2","name":"Boat"}],)"
                                   R"("last_file":"1"})");
        QVERIFY(store()->loadModel().isNull());
        // This has to come after loadModel: the store compares against the list it read, and their
        // version must differ from that one.
        home.write("sbFiles.json", theirs);

        const auto list = store()->filesModel();
        make(*list, change);
        QVERIFY(store()->saveWithModel(list).isNull());
        QCOMPARE(entriesOf(*FileModelStore::readModel(home.documentsFolder()).model), entries);
        QCOMPARE(listFile(home).value("last_file").toString(), lastFile);
        // The save brings the list in memory up to date as well. If it kept the old entries, the
        // next save could take their additions for our removals.
        QCOMPARE(entriesOf(*list), entries);
        QCOMPARE(list->LastFile, lastFile);
    }

    void anEntryHeldByAnEditorStaysTheListsOwn()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[{"id":"1","name":"Home"},)"
                                   R"({"id":"INV-1","name":"Cabin"}],"last_file":"1"})");
        QVERIFY(store()->loadModel().isNull());
        // The pointer is taken once and used for both renames. A save that swapped the entry for a
        // new object would leave it pointing outside the list, and the second name, Lodge, would
        // not reach the file.
        const auto held = store()->filesModel()->FileList.at(1);
        // Each time another program adds an entry first.
        for (const QString name : {"Chalet", "Lodge"}) {
            QJsonObject file = listFile(home);
            QJsonArray entries = file.value("file_list").toArray();
            entries.append(QJsonObject{{"id", "OTHER-" + name}, {"name", name + " too"}});
            file.insert("file_list", entries);
            home.write("sbFiles.json", QJsonDocument(file).toJson());
            held->Name = name;
            QVERIFY(store()->saveWithModel(store()->filesModel()).isNull());
        }
        QCOMPARE(entriesOf(*FileModelStore::readModel(home.documentsFolder()).model),
                 (QStringList{"1=Home", "INV-1=Lodge", "OTHER-Chalet=Chalet too",
                              "OTHER-Lodge=Lodge too"}));
    }

    void theListReadByTheInventoryLoadIsCheckedToo()
    {
        TempInventory home;
        home.write("sbFiles.json", R"({"file_list":[{"id":"1","name":"Home"}],"last_file":"1"})");
        // The list is read here through the inventory load and not through loadModel. That path
        // also has to record what was read, or INV-9 would be overwritten by the save.
        QVERIFY(QNData::shared()->getApplicationData().isNull());
        home.write("sbFiles.json", R"({"file_list":[{"id":"1","name":"Home"},)"
                                   R"({"id":"INV-9","name":"Theirs"}],"last_file":"1"})");
        make(*store()->filesModel(), QStringLiteral("add NEW Mine"));
        QVERIFY(store()->saveWithModel(store()->filesModel()).isNull());
        QCOMPARE(entriesOf(*FileModelStore::readModel(home.documentsFolder()).model),
                 (QStringList{"1=Home", "INV-9=Theirs", "NEW=Mine"}));
    }

    void aChangedListThatCannotBeReadIsLeftAsItIs()
    {
        TempInventory home;
        QVERIFY(store()->loadModel().isNull());
        // Unlike a damaged file the store has not read, this one replaced a list that was read in
        // good order. The save still refuses, and its message names the change by another program.
        home.write("sbFiles.json", "{\"file_list\": [");
        make(*store()->filesModel(), QStringLiteral("add NEW Mine"));
        const QString error = store()->saveWithModel(store()->filesModel());
        QVERIFY2(error.contains("changed by another program"), qPrintable(error));
        QCOMPARE(home.read("sbFiles.json"), QByteArray("{\"file_list\": ["));
    }

    void aListRemovedSinceTheReadIsWrittenAgain()
    {
        TempInventory home;
        QVERIFY(store()->loadModel().isNull());
        // A deleted file is not taken as a removal of its entries: the save writes the whole list
        // in memory, with the primary entry and the new one.
        QVERIFY(QFile::remove(home.path("sbFiles.json")));
        make(*store()->filesModel(), QStringLiteral("add NEW Mine"));
        QVERIFY(store()->saveWithModel(store()->filesModel()).isNull());
        QCOMPARE(entriesOf(*FileModelStore::readModel(home.documentsFolder()).model),
                 (QStringList{"1=Primary Inventory", "NEW=Mine"}));
    }
};

// Runs the tests with a QCoreApplication and no GUI. The .moc include that follows is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileModelStore)
#include "tst_filemodelstore.moc"
