/*
 * Checks how the store opens an inventory from disk. The usual path is to write data files and the
 * inventory list into a temporary folder, call getApplicationData, and then look at the model, the
 * folder in use, the list, the notes for the user, the open log or the reminders.
 * getApplicationData returns a null string on success and the message to show otherwise. A
 * RefetchCounter counts the notice that follows a load, which arrives through the event loop. The
 * store is shared between the tests, so a test sets up its own TempInventory before it loads.
 */
#include "support/FakeClock.h"
#include "support/Fixture.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"

#include "platform/DesktopNotificationCenter.h"
#include "platform/UserDefaults.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>

namespace {

QNData* store()
{
    return QNData::shared();
}

// Puts the name into the JSON text as it is, so it must not need escaping. The single item has the
// ID ITEM-1, which the snapshots added to this text further down refer to.
QByteArray inventoryNamed(const QString& itemName)
{
    return QStringLiteral(R"({"a_cat":[{"ID":"ITEM-1","name":"%1"}]})").arg(itemName).toUtf8();
}

// Gives an empty string when the model, its list, the first item or its name is missing, so a load
// that went wrong shows up as a failed comparison rather than a crash.
QString firstItemName()
{
    const auto model = store()->appData();
    if (!model || !model->assetscat || model->assetscat->isEmpty())
        return {};
    return model->assetscat->first()->Name.value_or(QString());
}

// In these tests the ID "1" stands for the primary inventory, whose data file lies in the
// documents folder itself; other IDs name a subfolder. lastFile is the entry to open and is not
// checked against ids, so a test can also ask for one that is not listed.
QByteArray fileList(const QStringList& ids, const QString& lastFile)
{
    QJsonArray entries;
    for (const QString& id : ids)
        entries.append(QJsonObject{{"id", id}, {"name", "Inventory " + id}, {"notes", ""}});
    return QJsonDocument(
               QJsonObject{{"version", ""}, {"file_list", entries}, {"last_file", lastFile}})
        .toJson(QJsonDocument::Compact);
}

// Leaves the flag as a first launch leaves it, so that the next load counts as a later one. It has
// to be called before getApplicationData.
void markLaterLaunch()
{
    UserDefaults::setValue(QStringLiteral("trialfirstrun"), false);
}

} // namespace

class TestLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. The version is the one laterLaunchWithoutAFile expects in a new
    // model, and the locale is fixed so that texts do not depend on the machine's settings.
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // On a first launch the model gets an empty list for each kind of record but no version, and
    // the flag is written as false. The counter exists before the load, so that it could catch a
    // notice sent too early.
    void firstLaunchWithoutAFile()
    {
        TempInventory home;
        RefetchCounter refetched;
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(refetched.count, 0); // only after the load has returned
        QTRY_COMPARE(refetched.count, 1);

        const auto model = store()->appData();
        QVERIFY(model);
        QVERIFY(!model->version);
        QVERIFY(model->assetscat && model->liabilitycat && model->qnLogArray && model->tags &&
                model->rooms && model->collections && model->locationsArray &&
                model->documentsArray && model->journal && model->insurance && model->claims &&
                model->events && model->documents && model->locdocs && model->contacts &&
                model->loans && model->packing && model->trips);
        QVERIFY(model->assetscat->isEmpty() && model->trips->isEmpty());
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.documentsFolder());
        // Asked first because a flag that was never stored could also read as false.
        QVERIFY(UserDefaults::contains(QStringLiteral("trialfirstrun")));
        QVERIFY(!UserDefaults::boolForKey(QStringLiteral("trialfirstrun")));
    }

    // A later launch without a file gives a different model from a first one: it carries the
    // application's version, and lists such as journal, events, contacts and trips stay absent
    // instead of empty.
    void laterLaunchWithoutAFile()
    {
        TempInventory home;
        markLaterLaunch();
        QVERIFY(store()->getApplicationData().isNull());
        const auto model = store()->appData();
        QCOMPARE(model->version.value_or(QString()), QStringLiteral("4.0.0"));
        QVERIFY(model->assetscat && model->liabilitycat && model->qnLogArray && model->tags &&
                model->rooms && model->locationsArray && model->documentsArray);
        QVERIFY(!model->journal && !model->events && !model->contacts && !model->trips);
        // The first save writes the file.
        QVERIFY(store()->saveData(false).isNull());
        QVERIFY(home.exists(QStringLiteral("Stowbook.json")));
    }

    // The inventory read is always the one the list's open entry names, so that the title and
    // the records agree; a list naming none opens the primary one, and says so from then on.
    void theListChoosesTheInventory_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("lastFile");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("lastFileAfter");
        const QStringList several = {"1", "CABIN-2", "SHED-3"};
        QTest::newRow("several, primary") << several << "1"
                                          << "Primary item"
                                          << ""
                                          << "1";
        QTest::newRow("several, empty") << several << ""
                                        << "Primary item"
                                        << ""
                                        << "1";
        QTest::newRow("several, other") << several << "CABIN-2"
                                        << "Cabin item"
                                        << "CABIN-2"
                                        << "CABIN-2";
        // The folder CABIN-2 exists and holds a data file, but the list has no entry for it. The
        // primary inventory opens, and last_file changes from CABIN-2 to 1.
        QTest::newRow("one entry, naming no entry") << QStringList{"1"} << "CABIN-2"
                                                    << "Primary item"
                                                    << ""
                                                    << "1";
        QTest::newRow("one entry, the other inventory") << QStringList{"CABIN-2"} << "CABIN-2"
                                                        << "Cabin item"
                                                        << "CABIN-2"
                                                        << "CABIN-2";
        // The entry is listed and named as the open one here, yet its ID leads out of the
        // documents folder, so it is passed over like an unknown one.
        QTest::newRow("outside the folder") << (several + QStringList{"../CABIN-2"}) << "../CABIN-2"
                                            << "Primary item"
                                            << ""
                                            << "1";
    }
    void theListChoosesTheInventory()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, lastFile);
        QFETCH(QString, item);
        QFETCH(QString, folder);
        QFETCH(QString, lastFileAfter);
        TempInventory home;
        // The three data files are there in each row, so the list alone decides which is read. The
        // item name tells which one it was.
        home.write("Stowbook.json", inventoryNamed("Primary item"));
        home.write("CABIN-2/Stowbook.json", inventoryNamed("Cabin item"));
        home.write("SHED-3/Stowbook.json", inventoryNamed("Shed item"));
        home.write("sbFiles.json", fileList(ids, lastFile));

        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(firstItemName(), item);
        const QString expected = folder.isEmpty() ? home.documentsFolder() : home.path(folder);
        QCOMPARE(store()->BASE_PATH().value_or(QString()), expected);
        QCOMPARE(FileModelStore::shared()->filesModel()->LastFile, lastFileAfter);
    }

    // The documents folder has no data file of its own. That must neither fail the load nor make
    // it start a new primary inventory, because the list names CABIN-2.
    void anotherInventoryIsReadWithoutThePrimaryFile()
    {
        TempInventory home;
        markLaterLaunch();
        home.write("CABIN-2/Stowbook.json", inventoryNamed("Cabin item"));
        home.write("sbFiles.json", fileList({"1", "CABIN-2"}, "CABIN-2"));
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(firstItemName(), QStringLiteral("Cabin item"));
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.path("CABIN-2"));
    }

    // A listed inventory whose folder or data file is gone is not shown as an empty inventory
    // of that name: the primary one opens, the user is told which one is missing, and nothing
    // is written in its place.
    void aListedInventoryWithoutItsDataFileIsTold_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("no folder") << false;
        QTest::newRow("a folder without a data file") << true;
    }
    void aListedInventoryWithoutItsDataFileIsTold()
    {
        QFETCH(bool, folder);
        TempInventory home;
        markLaterLaunch();
        home.write("Stowbook.json", inventoryNamed("Primary item"));
        // The photo makes the folder exist while its data file is still missing.
        if (folder)
            home.write("NEW-4/photo.jpg", "a photo");
        home.write("sbFiles.json", fileList({"1", "NEW-4"}, "NEW-4"));
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(firstItemName(), QStringLiteral("Primary item"));
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.documentsFolder());
        QCOMPARE(FileModelStore::shared()->currentFileName(), QStringLiteral("Inventory 1"));
        const QStringList notices = store()->takeLoadNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains("\"Inventory NEW-4\""), qPrintable(notices.first()));
        QVERIFY(store()->takeLoadNotices().isEmpty());
        // The save goes to the primary inventory, which is the open one; the missing inventory
        // must not come into being through it.
        QVERIFY(store()->saveData(false).isNull());
        QVERIFY(!home.exists("NEW-4/Stowbook.json"));
    }

    // A list cut off by a sync or an interrupted write, an empty one and one whose values have
    // the wrong kinds: the file is kept aside, never written over, and the list is made anew
    // from the inventories on disk, under the names it still holds; each then opens its own
    // records, and the next list write keeps them all.
    void aDamagedListIsKeptAndMadeAnewFromDisk_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("names"); // of primary, CABIN-2, SHED-3
        QTest::addColumn<QString>("open");
        const QByteArray whole =
            R"({"version":"","file_list":[{"id":"1","name":"Home","notes":""},)"
            R"({"id":"CABIN-2","name":"Cabin","notes":""},{"id":"SHED-3","name":"Shed",)"
            R"("notes":""}],"last_file":"CABIN-2"})";
        const QString found = QStringLiteral("Inventory found in folder SHED-3");
        // The cut falls ten characters after the start of SHED-3, within the key that follows it.
        // Home and Cabin are complete and keep their names; the third entry has lost its name and
        // is called after its folder, and with last_file gone the primary inventory opens.
        QTest::newRow("cut off") << whole.first(whole.indexOf("SHED-3") + 10)
                                 << QStringList{"Home", "Cabin", found} << "1";
        // Nothing can be read from an empty file, so the primary inventory gets a fixed name and
        // the others are named after the folders they were found in.
        QTest::newRow("empty") << QByteArray()
                               << QStringList{"Primary Inventory",
                                              "Inventory found in folder CABIN-2", found}
                               << "1";
        // An object stands where the array belongs. The ID and name inside it are still used, and
        // so is last_file, while the two inventories it does not mention get made-up names.
        QTest::newRow("list of the wrong kind")
            << QByteArray(R"({"file_list":{"id":"CABIN-2","name":"Cabin"},"last_file":"CABIN-2"})")
            << QStringList{"Primary Inventory", "Cabin", found} << "CABIN-2";
        // The ID 1 is a number and not a string, so the name Home is not used; 7 is no name, so
        // CABIN-2 is called after its folder. last_file is still good and SHED-3 opens.
        QTest::newRow("entries of the wrong kind")
            << QByteArray(R"({"file_list":[{"id":1,"name":"Home"},null,)"
                          R"({"id":"CABIN-2","name":7}],"last_file":"SHED-3"})")
            << QStringList{"Primary Inventory", "Inventory found in folder CABIN-2", found}
            << "SHED-3";
    }
    // First checks that the damaged file was set aside unchanged and that the user is told so,
    // then opens each recovered inventory in turn. names, ids and items run in parallel: primary,
    // CABIN-2, SHED-3.
    void aDamagedListIsKeptAndMadeAnewFromDisk()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, names);
        QFETCH(QString, open);
        TempInventory home;
        markLaterLaunch();
        home.write("Stowbook.json", inventoryNamed("Primary item"));
        home.write("CABIN-2/Stowbook.json", inventoryNamed("Cabin item"));
        home.write("SHED-3/Stowbook.json", inventoryNamed("Shed item"));
        // This folder holds a data file too but must not enter the list, which is expected to have
        // three entries.
        home.write("NOT AN INVENTORY/Stowbook.json", inventoryNamed("Stray item"));
        home.write("sbFiles.json", list);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inventory list"));
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList kept =
            QDir(home.documentsFolder()).entryList({"sbFiles.json.unreadable-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(home.read(kept.first()), list);
        QVERIFY(QDir(home.documentsFolder()).entryList({"version_backup_*"}).isEmpty());
        const QStringList notices = store()->takeLoadNotices();
        QCOMPARE(notices.size(), 1);
        QVERIFY2(notices.first().contains(kept.first()), qPrintable(notices.first()));
        QVERIFY2(notices.first().contains("\"" + names.at(2) + "\""), qPrintable(notices.first()));

        const auto ids = QStringList{"1", "CABIN-2", "SHED-3"};
        const QStringList items = {"Primary item", "Cabin item", "Shed item"};
        QCOMPARE(FileModelStore::shared()->filesModel()->LastFile, open);
        QCOMPARE(firstItemName(), items.at(ids.indexOf(open)));
        // Each round names another inventory as the open one, saves the list and loads again. The
        // size and names are checked before the next save, so an entry lost in the write before
        // would show.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const auto files = FileModelStore::shared()->filesModel();
            QCOMPARE(files->FileList.size(), 3);
            QCOMPARE(files->FileList.at(i)->ID, ids.at(i));
            QCOMPARE(files->FileList.at(i)->Name, names.at(i));
            files->LastFile = ids.at(i);
            QVERIFY(FileModelStore::shared()->saveWithModel(files).isNull());
            QVERIFY(store()->getApplicationData().isNull());
            QCOMPARE(firstItemName(), items.at(i));
            QCOMPARE(FileModelStore::shared()->currentFileName(), names.at(i));
        }
        QVERIFY(store()->takeLoadNotices().isEmpty());
    }

    // The stored folder is dropped and the file name is put into the folder of the open inventory:
    // /old/place/ABC.jpg becomes ABC.jpg in the documents folder. The test writes none of these
    // files to disk, so the load goes by the names alone. An empty thumbnail does not turn into
    // the folder's own path.
    void documentPathsFollowTheInventoryFolder()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"documentsarray":[
            {"ID":"ABC","path":"/old/place/ABC.jpg","thumbnail":"/old/place/ABC_t.jpg"},
            {"ID":"NOTHUMB","path":"/old/place/N.pdf","thumbnail":""}],
            "locdocs":[{"ID":"LOC","path":"/x/L.png","thumbnail":"/x/L_t.jpg"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        const auto docs = store()->appData()->documents;
        QCOMPARE(docs->at(0)->path.value_or(QString()), home.path("ABC.jpg"));
        QCOMPARE(docs->at(0)->thumbnail.value_or(QString()), home.path("ABC_t.jpg"));
        QCOMPARE(docs->at(1)->path.value_or(QString()), home.path("N.pdf"));
        QCOMPARE(docs->at(1)->thumbnail.value_or(QString()), QString());
        const auto locdocs = store()->appData()->locdocs;
        QCOMPARE(locdocs->at(0)->path.value_or(QString()), home.path("L.png"));
        QCOMPARE(locdocs->at(0)->thumbnail.value_or(QString()), home.path("L_t.jpg"));
    }

    // A path of any form keeps the file name that QFileInfo finds in it.
    void documentPathsOfEveryFormKeepTheirFileName()
    {
        const QStringList paths = {"ABC.jpg",
                                   "rel/dir/c.jpg",
                                   "/a/b/",
                                   "/",
                                   R"(C:\docs\x.jpg)",
                                   "//double//slash.jpg",
                                   "/a/./b.jpg",
                                   QStringLiteral(u"/\u00fc/\u00e9 \u20ac.jpg")};
        QJsonArray documents;
        for (const QString& path : paths)
            documents.append(QJsonObject{{"ID", "D"}, {"path", path}});
        TempInventory home;
        home.write("Stowbook.json",
                   QJsonDocument(QJsonObject{{"documentsarray", documents}}).toJson());
        QVERIFY(store()->getApplicationData().isNull());
        const auto docs = store()->appData()->documents;
        QCOMPARE(docs->size(), paths.size());
        // A path without a file name names the folder itself, which is no attachment.
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // The expected name comes from QFileInfo on the platform of the run, which matters for
            // the path with backslashes: Windows finds x.jpg in it, while Unix systems take the
            // whole text as one name. "/a/b/" and "/" have no file name and give no path.
            const QString name = QFileInfo(paths.at(i)).fileName();
            QCOMPARE(docs->at(i)->path, name.isEmpty()
                                            ? std::nullopt
                                            : std::optional(home.documentsFolder() + u'/' + name));
        }
    }

    // A data file restored, synced or merged from elsewhere may name the inventory's own files
    // and folders as a document's; such a document keeps no path there, as if its file were
    // gone, while ordinary names are kept.
    void documentsNamingTheInventorysOwnFilesHaveNone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::newRow("the data file") << "Stowbook.json" << true;
        QTest::newRow("the inventory list") << "sbFiles.json" << true;
        QTest::newRow("a version copy of the list") << "version_backup_4.0.0.json" << true;
        QTest::newRow("a data file set aside")
            << "Stowbook.json.unreadable-20240301-101500" << true;
        QTest::newRow("a half-written list") << "sbFiles.json.aB3xYz" << true;
        // This ID is in the list that the test writes, so the name is that of an inventory's
        // folder. The short form 0F8C2A7E further down is not listed and counts as a file.
        QTest::newRow("an inventory folder") << "0F8C2A7E-51B4-4C1D-9E3A-6D2B7F4A1C90" << true;
        QTest::newRow("the merge's staging folder") << "tempimport" << true;
        QTest::newRow("the cloud backup's archive") << "temp_backup.zip" << true;
        QTest::newRow("an unpacking's staging folder") << ".Documents-unpack-a1B2c3" << true;
        QTest::newRow("the folder above") << ".." << true;
        QTest::newRow("a photo") << "0F8C2A7E.jpg" << false;
        QTest::newRow("a thumbnail") << "0F8C2A7E_t.jpg" << false;
        QTest::newRow("a file that had no extension") << "0F8C2A7E." << false;
        QTest::newRow("a file without extension") << "0F8C2A7E" << false;
        // Only the part before the extension matches the data file, which is not enough to refuse
        // the name.
        QTest::newRow("a name like the data file's") << "Stowbook.jpg" << false;
    }

    // Puts the same name into path and thumbnail of a document and the document into both lists,
    // so that the four places are treated alike. An own name gives no value at all; another is
    // moved into the documents folder.
    void documentsNamingTheInventorysOwnFilesHaveNone()
    {
        QFETCH(QString, name);
        QFETCH(bool, own);
        TempInventory home;
        home.write("sbFiles.json",
                   fileList({"1", "0F8C2A7E-51B4-4C1D-9E3A-6D2B7F4A1C90"}, QStringLiteral("1")));
        const QJsonObject document{
            {"ID", "D"}, {"path", "/old/place/" + name}, {"thumbnail", "/old/place/" + name}};
        home.write("Stowbook.json",
                   QJsonDocument(QJsonObject{{"documentsarray", QJsonArray{document}},
                                             {"locdocs", QJsonArray{document}}})
                       .toJson());
        QVERIFY(store()->getApplicationData().isNull());
        const auto expected = own ? std::nullopt : std::optional(home.path(name));
        for (const auto& list : {store()->appData()->documents, store()->appData()->locdocs}) {
            QCOMPARE(list->size(), 1);
            QCOMPARE(list->first()->path, expected);
            QCOMPARE(list->first()->thumbnail, expected);
        }
    }

    // Item A holds a null list and item B has no key at all; both end as empty lists, in memory
    // and as [] in the saved file. For the l_cat record it is the tags that are checked.
    void itemsWithoutListsAreSavedWithEmptyLists()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","tags":null},{"ID":"B"}],
            "l_cat":[{"ID":"L","tags":null}]})");
        QVERIFY(store()->getApplicationData().isNull());
        for (const auto& item : *store()->appData()->assetscat)
            QVERIFY(item->tags && item->documentList);
        QVERIFY(store()->saveData(false).isNull());
        const QJsonObject file = QJsonDocument::fromJson(home.read("Stowbook.json")).object();
        for (const QJsonValue item : file.value("a_cat").toArray()) {
            QCOMPARE(item.toObject().value("tags"), QJsonValue(QJsonArray()));
            QCOMPARE(item.toObject().value("document_list"), QJsonValue(QJsonArray()));
        }
        QCOMPARE(file.value("l_cat")[0].toObject().value("tags"), QJsonValue(QJsonArray()));
    }

    // The creation date stays if the file has one, else it is the purchase date, else the time of
    // the load. The update date stays or becomes the time of the load. Hence BOUGHT is created in
    // 2020 and updated now, NONE is created now, and KEPT is left alone.
    void itemDatesAreFilledIn()
    {
        TempInventory home;
        const QDateTime now(QDate(2024, 5, 6), QTime(7, 8, 9));
        FakeClock clock(now);
        home.write("Stowbook.json", R"({"a_cat":[
            {"ID":"BOUGHT","purchase_ts":"2020-01-02T03:04:05.000Z"},
            {"ID":"NONE"},
            {"ID":"KEPT","create_ts":"2019-01-01T00:00:00.000Z",
             "update_ts":"2019-02-01T00:00:00.000Z"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        const auto items = store()->appData()->assetscat;
        QCOMPARE(items->at(0)->createTS, QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
        QCOMPARE(items->at(0)->updateTS, now);
        QCOMPARE(items->at(1)->createTS, now);
        QCOMPARE(items->at(2)->createTS, QDateTime(QDate(2019, 1, 1), QTime(0, 0)));
        QCOMPARE(items->at(2)->updateTS, QDateTime(QDate(2019, 2, 1), QTime(0, 0)));
    }

    // A data file as another program or a newer version leaves it: what no field can read and
    // the keys no class knows are kept through the load and a save of another change, and the
    // load says so once, naming the first items.
    void theLoadKeepsWhatItCannotReadAndSaysSo()
    {
        TempInventory home;
        home.write("Stowbook.json", Fixture::read("records/unreadable.json"));
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(store()->takeReadingNote(),
                 QStringLiteral("4 value(s) of 2 item(s) could not be read; they are kept as they "
                                "are. Among them: \u201cRangefinder camera\u201d and "
                                "\u201c(unnamed)\u201d. The data file holds 4 entry(ies) that "
                                "this version does not know; they are kept as they are."));
        QCOMPARE(store()->takeReadingNote(), QString());
        store()->appData()->assetscat->at(2)->quantity = 5;
        QVERIFY(store()->saveData(false).isNull());
        const QByteArray saved = home.read("Stowbook.json");
        // Compared as text, because parsing would hide a change. The spaces in the lists, the 1.50
        // and the number 18446744073709551617, which is 2^64 + 1 and fits neither a 64-bit integer
        // nor exactly a double, must come out as they went in.
        for (const char* kept :
             {R"("future_settings":{ "theme": "dusk", "columns": [ 3, 1.50, 2 ] })",
              R"("purchase_ts":"99999-01-01T00:00:00.000Z")", R"("name":12345)",
              R"("quantity":"three")", R"("tags":[ "TAG-1", 7 ])", R"("source":"scan")",
              R"("huge_id":18446744073709551617)"})
            QVERIFY2(saved.contains(kept), kept);
        QVERIFY(saved.contains(R"("name":"Desk lamp")"));
        QVERIFY(saved.contains(R"("quantity":5)"));
    }

    // The load fills in no value the file holds in a form no field reads: it stays as it came.
    void valuesKeptAreNotFilledIn()
    {
        TempInventory home;
        // The four values have the wrong form for their fields. Each field stays empty after the
        // load, although the load gives a date or an empty list to a field whose key is absent,
        // because a value filled in would take the place of the one kept.
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","create_ts":"yesterday",
            "update_ts":5,"tags":"garage","document_list":{"x":1}}]})");
        QVERIFY(store()->getApplicationData().isNull());
        const auto item = store()->appData()->assetscat->first();
        QVERIFY(!item->createTS && !item->updateTS && !item->tags && !item->documentList);
        QCOMPARE(store()->takeReadingNote(),
                 QStringLiteral("4 value(s) of 1 item(s) could not be read; they are kept as "
                                "they are. Among them: \u201c(unnamed)\u201d."));
        QVERIFY(store()->saveData(false).isNull());
        const QByteArray saved = home.read("Stowbook.json");
        for (const char* kept : {R"("create_ts":"yesterday")", R"("update_ts":5)",
                                 R"("tags":"garage")", R"("document_list":{"x":1})"})
            QVERIFY2(saved.contains(kept), kept);
    }

    // The note counts each record that shares an ID, including the first: two items with the ID A
    // make 2, not 1. The second file holds only items, and the note then speaks of items instead
    // of records.
    void recordsSharingAnIDAreTold()
    {
        TempInventory home;
        home.write("Stowbook.json", Fixture::read("records/duplicate_ids.json"));
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(store()->takeReadingNote(),
                 QStringLiteral("6 record(s) share an ID with another record of their kind. Among "
                                "them the items \u201cLamp\u201d and \u201cLamp twin\u201d. Each "
                                "is kept; changing or deleting one leaves the others as they "
                                "are."));
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","name":"Lamp"},{"ID":"A"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(store()->takeReadingNote(),
                 QStringLiteral("2 item(s) share an ID with another item: \u201cLamp\u201d and "
                                "\u201c(unnamed)\u201d. Each is kept; changing or deleting one "
                                "leaves the others as they are."));
    }

    // Bosch occurs twice and enters once, and the empty seller of B does not enter.
    void makeAndSellerSets()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[
            {"ID":"A","make":"Bosch","purchased_from":"Hardware Ltd"},
            {"ID":"B","make":"Bosch","purchased_from":""},
            {"ID":"C","make":"Makita"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(store()->makeList, (QSet<QString>{"Bosch", "Makita"}));
        QCOMPARE(store()->purchaseFromList, QSet<QString>{"Hardware Ltd"});

        // A new inventory shows none of the previous one's values.
        home.write("NEW-4/Stowbook.json", "{}");
        home.write("sbFiles.json", fileList({"1", "NEW-4"}, "NEW-4"));
        QVERIFY(store()->getApplicationData().isNull());
        QVERIFY(store()->makeList.isEmpty());
        QVERIFY(store()->purchaseFromList.isEmpty());
    }

    void snapshotsOrderedByYearThenMonth_data()
    {
        QTest::addColumn<QByteArray>("snapshots");
        QTest::newRow("stored oldest first")
            << QByteArray(R"([{"year":2022,"month":11},{"year":2023,"month":2},
                              {"year":2023,"month":10}])");
        QTest::newRow("stored newest first")
            << QByteArray(R"([{"year":2023,"month":10},{"year":2023,"month":2},
                              {"year":2022,"month":11}])");
        QTest::newRow("stored mixed")
            << QByteArray(R"([{"year":2023,"month":2},{"year":2022,"month":11},
                              {"year":2023,"month":10}])");
    }
    void snapshotsOrderedByYearThenMonth()
    {
        QFETCH(QByteArray, snapshots);
        TempInventory home;
        home.write("Stowbook.json", "{\"qn_logs\":" + snapshots + "}");
        QVERIFY(store()->getApplicationData().isNull());
        // Puts year and month into one number, so February 2023 gives 202302 and October 202310.
        // The months have to be ordered as numbers, for as text 10 would come before 2.
        const auto months = [](const RecordList<QNP_QNLog>& list) {
            QList<int> out;
            for (const auto& log : *list)
                out.append(int(*log.get()->year) * 100 + int(*log->month));
            return out;
        };
        // The model's own list runs from the newest to the oldest, the chart's list the other way
        // round.
        QCOMPARE(months(store()->appData()->qnLogArray), (QList<int>{202310, 202302, 202211}));
        QCOMPARE(months(store()->chartQnLogArray), (QList<int>{202211, 202302, 202310}));
    }

    // A year or month too large for a date sorts as an absent one, never overflowing.
    void snapshotsOutOfRangeSortAsUndated_data()
    {
        QTest::addColumn<QByteArray>("odd");
        QTest::addColumn<QStringList>("oldestFirst");
        // The year cannot be used, so the record sorts before the dated ones, although its month
        // is a valid one.
        QTest::newRow("huge year") << QByteArray(R"({"year":1e300,"month":2,"note":"odd"})")
                                   << QStringList{"odd", "2022-11", "2023-02"};
        QTest::newRow("huge negative year")
            << QByteArray(R"({"year":-1e300,"month":2,"note":"odd"})")
            << QStringList{"odd", "2022-11", "2023-02"};
        // The year still counts and only the month drops out: the record stands after November
        // 2022 and before February 2023.
        QTest::newRow("huge month") << QByteArray(R"({"year":2023,"month":1e300,"note":"odd"})")
                                    << QStringList{"2022-11", "odd", "2023-02"};
        // 3e9 is a whole number but exceeds 2147483647, the largest 32-bit integer.
        QTest::newRow("year past the whole numbers")
            << QByteArray(R"({"year":3e9,"month":1,"note":"odd"})")
            << QStringList{"odd", "2022-11", "2023-02"};
    }
    void snapshotsOutOfRangeSortAsUndated()
    {
        QFETCH(QByteArray, odd);
        QFETCH(QStringList, oldestFirst);
        TempInventory home;
        home.write("Stowbook.json", R"({"qn_logs":[{"year":2023,"month":2,"note":"2023-02"},)" +
                                        odd + R"(,{"year":2022,"month":11,"note":"2022-11"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        const auto notes = [](const RecordList<QNP_QNLog>& list) {
            QStringList out;
            for (const auto& log : *list)
                out.append(log->note.value_or(QString()));
            return out;
        };
        QCOMPARE(notes(store()->chartQnLogArray), oldestFirst);
        // Turns the expected order round in place for the model's list, which starts with the
        // newest; after this line the variable no longer runs oldest first.
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        QCOMPARE(notes(store()->appData()->qnLogArray), oldestFirst);
    }

    // The user is told that the inventory was not opened and which value stopped it; the open
    // log keeps the reader's own line.
    void aFailedReadIsReportedAndPostsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        // The text of this row has eleven characters, so offset 11 is its end, where the closing
        // bracket is missing.
        const QString notJson =
            QStringLiteral("The data file is not valid JSON (unterminated array at offset 11).");
        QTest::newRow("not JSON") << QByteArray("{\"a_cat\": [")
                                  << "The inventory was not opened. " + notJson << notJson;
        QTest::newRow("null flag")
            << QByteArray(R"({"unit_price": null})")
            << R"(The inventory was not opened. The value null of "unit_price" cannot be read.)"
            << R"(QNP_Model: "unit_price" is null, read as NO)";
        // The three bytes in front are a UTF-8 byte order mark. The message and the log line must
        // be the same as without it.
        QTest::newRow("null flag, Qt reader")
            << QByteArray("\xef\xbb\xbf"
                          R"({"a_cat":[{"ID":"A"}],"unit_price": null})")
            << R"(The inventory was not opened. The value null of "unit_price" cannot be read.)"
            << R"(QNP_Model: "unit_price" is null, read as NO)";
        QTest::newRow("no list")
            << QByteArray(R"({"a_cat": "many"})")
            << R"(The inventory was not opened. The value "many" of "a_cat" cannot be read.)"
            << R"(QNP_Model: "a_cat" is not a list of records, read as absent)";
    }
    // The broken file belongs to CABIN-2. After the failure the store already points to that
    // folder, but its model is blank, without items or version, and the file still has the bytes
    // it had.
    void aFailedReadIsReportedAndPostsNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        TempInventory home;
        home.write("CABIN-2/Stowbook.json", bytes);
        home.write("sbFiles.json", fileList({"1", "CABIN-2"}, "CABIN-2"));
        RefetchCounter refetched;

        QCOMPARE(store()->getApplicationData(), shown);
        const QStringList log = store()->lastOpenLog();
        QCOMPARE(log.size(), 3);
        QCOMPARE(log[0], QStringLiteral("Open start\n\n"));
        QCOMPARE(log[1], QStringLiteral("archivePath: %1\n").arg(home.dataFile()));
        QCOMPARE(log[2], QStringLiteral("Error: %1\n").arg(logged));

        const auto model = store()->appData();
        QVERIFY(model && !model->assetscat && !model->version);
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.path("CABIN-2"));
        QCOMPARE(home.read("CABIN-2/Stowbook.json"), bytes);
        // Both calls give a notice that was posted the chance to arrive before the counter is
        // read; without them zero would prove nothing.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(refetched.count, 0);
    }

    // A data file that cannot be opened at all: the message names the system's reason.
    void anUnopenableDataFileNamesTheReason()
    {
        TempInventory home;
        // A folder at the path of the data file exists but cannot be opened as a file, which works
        // without changing any permissions.
        QVERIFY(QDir().mkpath(home.dataFile()));
        const QString shown = store()->getApplicationData();
        QVERIFY2(shown.startsWith(
                     QStringLiteral("The inventory was not opened. Error opening data file. (")),
                 qPrintable(shown));
        // The fixed text with both parentheses takes 57 characters, so a length above 60 shows
        // that at least four characters of a reason stand between them.
        QVERIFY2(shown.endsWith(QStringLiteral(")")) && shown.size() > 60, qPrintable(shown));
    }

    // Unlike a wrong value at the top level, one inside an item does not stop the load: the field
    // stays empty and the third log entry names it.
    void valuesNestedRecordsCannotUseGoToTheOpenLog()
    {
        TempInventory home;
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"A","quantity":"many"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList log = store()->lastOpenLog();
        QCOMPARE(log.size(), 3);
        QVERIFY(log[2].contains(QStringLiteral("quantity")));
        QVERIFY(log[2].endsWith(QLatin1Char('\n')));
        QVERIFY(!store()->appData()->assetscat->first()->quantity);
    }

    void aBadListEntryIsDroppedAndNamedInTheOpenLog()
    {
        TempInventory home;
        home.write("CABIN-2/Stowbook.json", inventoryNamed("Cabin item"));
        // The null entry lies between two good ones. It is dropped and the entry after it still
        // counts, so CABIN-2 opens and two entries remain.
        home.write("sbFiles.json", R"({"file_list":[{"id":"1"},null,{"id":"CABIN-2"}],
            "last_file":"CABIN-2"})");
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(firstItemName(), QStringLiteral("Cabin item"));
        QCOMPARE(FileModelStore::shared()->filesModel()->FileList.size(), 2);
        QVERIFY(store()->lastOpenLog().join(QString()).contains(QStringLiteral("file_list")));
    }

    // The reminders follow the inventory that is open: another inventory's are withdrawn.
    void remindersAreRebuiltFromTheLoadedEvents()
    {
        TempInventory home;
        UserNotification stale;
        stale.identifier = QStringLiteral("GONE");
        // Belongs to no event of the file written below, so the load has to remove it.
        home.reminders().scheduleNotification(stale);
        home.write("Stowbook.json", R"({"a_cat":[{"ID":"ITEM-1","name":"Boiler"}],"events":[
            {"ID":"E1","item_id":"ITEM-1","name":"Service","date":"2031-05-01T09:00:00.000Z",
             "repeats":false,"create_notif":true,"acked":false},
            {"ID":"E2","item_id":"ITEM-1","name":"Quiet","date":"2031-05-01T09:00:00.000Z",
             "repeats":false,"create_notif":false,"acked":false}]})");
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(home.reminders().scheduledNotifications().size(), 1);
        const auto reminder = home.reminders().find(QStringLiteral("E1"));
        QVERIFY(reminder);
        QCOMPARE(reminder->subtitle, QStringLiteral("Boiler"));
        QCOMPARE(reminder->informativeText, QStringLiteral("Service"));

        // An inventory that cannot be read leaves every reminder as it was.
        home.write("Stowbook.json", "{\"a_cat\": [");
        QVERIFY(!store()->getApplicationData().isNull());
        QCOMPARE(home.reminders().scheduledNotifications().size(), 1);
        QVERIFY(home.reminders().find(QStringLiteral("E1")));
    }

    // The desktop's own schedule, as the application keeps it: another inventory's reminders
    // stay scheduled while one is open, and one due meanwhile is shown, once.
    void remindersOfEveryInventoryStayScheduled()
    {
        TempInventory home;
        FakeClock clock(QDateTime(QDate(2031, 4, 30), QTime(12, 0), Qt::UTC));
        QTemporaryDir state;
        QStringList shown;
        // Shows nothing on the screen: the function given here notes the subtitle and answers
        // true, which tells the centre that the reminder was taken.
        DesktopNotificationCenter center(
            state.filePath(QStringLiteral("reminders.json")),
            [&](const UserNotification& n, const DesktopNotificationCenter::Answer& taken) {
                shown.append(n.subtitle);
                taken(true);
            });
        UserNotificationCenter::setDefaultCenter(&center);
        // Declared after center and therefore run before center is destroyed, so the default
        // centre does not point to an object that is gone, even when a check ends the test early.
        const auto back =
            qScopeGuard([&] { UserNotificationCenter::setDefaultCenter(&home.reminders()); });
        // Both inventories use the same event ID and item ID. The item name and the date are what
        // tells them apart in the results.
        const QString inventory = QStringLiteral(R"({"a_cat":[{"ID":"ITEM-1","name":"%1"}],
            "events":[{"ID":"E1","item_id":"ITEM-1","name":"Service","date":"%2",
                       "repeats":false,"create_notif":true,"acked":false}]})");
        home.write("Stowbook.json", inventory.arg("Boiler", "2031-05-01T09:00:00.000Z").toUtf8());
        home.write("CABIN-2/Stowbook.json",
                   inventory.arg("Canoe", "2031-06-01T09:00:00.000Z").toUtf8());
        const auto open = [&](const QStringList& ids, const QString& id) {
            home.write("sbFiles.json", fileList(ids, id));
            QVERIFY(store()->getApplicationData().isNull());
        };
        open({"1", "CABIN-2"}, "1");
        open({"1", "CABIN-2"}, "CABIN-2");

        // On 2 May Boiler, due on 1 May, is shown although CABIN-2 is open; Canoe is due on 1 June
        // and has to wait.
        clock.set(QDateTime(QDate(2031, 5, 2), QTime(12, 0), Qt::UTC));
        center.deliverDueNotifications();
        QCOMPARE(shown, QStringList{"Boiler"});
        open({"1", "CABIN-2"}, "1");
        center.deliverDueNotifications();
        QCOMPARE(shown, QStringList{"Boiler"});

        // An inventory gone from the list takes its reminders with it.
        open({"1"}, "1");
        // Canoe's date has passed, but its inventory was no longer in the list at the last load,
        // so nothing is added.
        clock.set(QDateTime(QDate(2031, 6, 2), QTime(12, 0), Qt::UTC));
        center.deliverDueNotifications();
        QCOMPARE(shown, QStringList{"Boiler"});
    }

    // A reminder's subtitle is the name of the first item of its event's item ID ("(unnamed)"
    // for one without a name), or none; an event without an item ID takes an item whose ID is
    // empty.
    void remindersNameTheFirstItemOfTheirEventsItem()
    {
        TempInventory home;
        // The item ID goes in without quotes around its place, so the caller can pass a quoted ID
        // or the word null.
        const QByteArray event = R"({"ID":"%1","item_id":%2,"date":"2031-05-01T09:00:00.000Z",
            "repeats":false,"create_notif":true,"acked":false})";
        const auto eventOf = [&](const char* id, const char* itemID) {
            return QString::fromUtf8(event).arg(QLatin1String(id), QLatin1String(itemID));
        };
        const QStringList events = {eventOf("E1", R"("A")"), eventOf("E2", R"("N")"),
                                    eventOf("E3", R"("GONE")"), eventOf("E4", "null")};
        home.write("Stowbook.json",
                   (R"({"a_cat":[{"ID":"A","name":"First"},{"ID":"A","name":"Second"},)"
                    R"({"ID":"N"},{"ID":"N","name":"Later"},{"ID":"","name":"No ID"},)"
                    R"({"name":"Absent ID"}],"events":[)" +
                    events.join(u',') + "]}")
                       .toUtf8());
        QVERIFY(store()->getApplicationData().isNull());
        // E1 matches two items and takes the first. E2 also does, and the first has no name, so
        // Later is not used. E3 matches none. E4 has no item ID and takes the item whose ID is the
        // empty string, not the last one, which has no ID at all.
        const QList<std::pair<QString, QString>> expected = {
            {"E1", "First"}, {"E2", "(unnamed)"}, {"E3", ""}, {"E4", "No ID"}};
        QCOMPARE(home.reminders().scheduledNotifications().size(), expected.size());
        for (const auto& [id, subtitle] : expected) {
            const auto reminder = home.reminders().find(id);
            QVERIFY(reminder);
            QCOMPARE(reminder->subtitle, subtitle);
        }
    }

    // The inventory that was open is freed on a worker: what the store alone held goes, what a
    // screen still holds stays as it was, load after load.
    void thePreviousInventoryIsFreedAndHeldRecordsStay()
    {
        TempInventory home;
        const QByteArray snapshot =
            R"(,"qn_logs":[{"year":2024,"month":1,"a_logs":[{"cat":"ITEM-1","value":5}]}]})";
        QList<std::weak_ptr<QNP_Model>> previous;
        QList<std::shared_ptr<SB_InventoryItem>> held;
        for (int load = 0; load < 20; ++load) {
            const QString name = QStringLiteral("Item %1").arg(load);
            QByteArray file = inventoryNamed(name);
            // Takes off the closing brace, so that the snapshot text, which starts with a comma
            // and ends with a brace, can continue the object.
            file.chop(1);
            home.write("Stowbook.json", file + snapshot);
            QVERIFY(store()->getApplicationData().isNull());
            QCOMPARE(firstItemName(), name);
            previous.append(store()->appData());
            if (load % 2 == 0)
                held.append(store()->appData()->assetscat->first());
        }
        // The last model is still the open one and is left out. The others are waited for, since a
        // worker frees them at a time of its own.
        for (qsizetype i = 0; i < previous.size() - 1; ++i)
            QTRY_VERIFY(previous.at(i).expired());
        QVERIFY(!previous.last().expired());
        // Items were kept on even loads, so entry i comes from load 2 * i: the entry at index 3
        // must still be Item 6.
        for (qsizetype i = 0; i < held.size(); ++i)
            QCOMPARE(held.at(i)->Name.value_or(QString()), QStringLiteral("Item %1").arg(2 * i));
    }

    void readingOffTheGuiThreadTouchesNothingUntilInstalled()
    {
        TempInventory home;
        home.write("Stowbook.json", inventoryNamed("Primary item"));
        QVERIFY(store()->getApplicationData().isNull());
        // Delivers the notice of the first load now, so that the counter made below sees just the
        // one that follows install.
        QCoreApplication::sendPostedEvents();
        const auto before = store()->appData();

        home.write("CABIN-2/Stowbook.json", inventoryNamed("Cabin item"));
        home.write("sbFiles.json", fileList({"1", "CABIN-2"}, "CABIN-2"));
        // Loading goes in three steps here: prepareLoad takes down what to read,
        // readApplicationData is static and is handed that request on the worker, and install puts
        // the result into the store.
        const QNData::LoadRequest request = store()->prepareLoad();
        QNData::LoadResult result;
        QThread* worker = QThread::create([&] { result = QNData::readApplicationData(request); });
        worker->start();
        // The lambda writes to result by reference; waiting for the thread makes sure that it has
        // finished before result is used.
        worker->wait();
        delete worker;

        // The new data has been read, but the store still shows the old model and folder until
        // install is called.
        QCOMPARE(store()->appData(), before);
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.documentsFolder());
        RefetchCounter refetched;
        QVERIFY(store()->install(std::move(result)).isNull());
        QCOMPARE(firstItemName(), QStringLiteral("Cabin item"));
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.path("CABIN-2"));
        QTRY_COMPARE(refetched.count, 1);
    }
};

QTEST_GUILESS_MAIN(TestLoading)
#include "tst_loading.moc"
