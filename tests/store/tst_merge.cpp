/*
 * Checks what the store does when a backup archive is merged into the open inventory. A test
 * writes an inventory to a temporary home and loads it, packs a backup from JSON and file
 * contents, imports it, and then compares the record lists, the files on disk and the returned
 * error text. An empty text means success. New items and locations come with their documents,
 * policies and claims; records whose ID is already there stay as they are, and a refused or failed
 * import leaves lists and files unchanged. The store is shared by the tests, so the home has to
 * exist before the inventory is loaded.
 */
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "files/core/ZipBackups.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QNData* store()
{
    return QNData::shared();
}

using Files = QList<std::pair<QString, QByteArray>>;

// The file is named after the ID with ".jpg" unless a name is given; the thumbnail keeps the ID
// plus "_t.jpg" in either case. For DM with the name "DM.pdf" in /old/place this gives
// /old/place/DM.pdf and /old/place/DM_t.jpg.
QJsonObject document(const QString& id, const QString& owner, const QString& folder,
                     const QString& name = {})
{
    const QString file = name.isEmpty() ? id + QStringLiteral(".jpg") : name;
    return {{"ID", id},
            {"item_id", owner},
            {"name", id},
            {"path", folder + "/" + file},
            {"thumbnail", folder + "/" + id + "_t.jpg"}};
}

// The smallest record that belongs to something. The owner is stored under "item_id" even when it
// is a location, as for IM and CM with their owner M.
QJsonObject owned(const QString& id, const QString& owner)
{
    return {{"ID", id}, {"item_id", owner}, {"name", id}};
}

// The open inventory: item A with its photo, location L with its document, a tag, and an
// event that has a reminder.
QJsonObject openInventory(const QString& folder)
{
    // The event's date is years ahead and asks for a notification, so loading this inventory
    // leaves something in the reminder schedule. reminderScheduleStaysAsItWas() fails at its own
    // precondition without that.
    return {{"a_cat", QJsonArray{QJsonObject{{"ID", "A"}, {"name", "Lamp"}}}},
            {"tags", QJsonArray{QJsonObject{{"ID", "T1"}, {"name", "Garage"}}}},
            {"locations", QJsonArray{QJsonObject{{"ID", "L"}, {"name", "Home"}}}},
            {"documentsarray", QJsonArray{document("DA", "A", folder)}},
            {"locdocs", QJsonArray{document("DL", "L", folder)}},
            {"events", QJsonArray{QJsonObject{{"ID", "E1"},
                                              {"item_id", "A"},
                                              {"name", "Service"},
                                              {"date", "2031-03-03T14:05:09.250Z"},
                                              {"create_notif", true}}}}};
}

// A backup beside it: A again with a new photo, a new item N with its records and files, a new
// location M with its own, a new tag and the known one.
QJsonObject backupInventory()
{
    // A folder of the machine the backup supposedly came from. Nothing is read from it; the paths
    // serve to show that merged documents are pointed at the open inventory's folder instead.
    const QString old = QStringLiteral("/old/place");
    return {{"a_cat", QJsonArray{QJsonObject{{"ID", "A"}, {"name", "Lamp"}},
                                 QJsonObject{{"ID", "N"}, {"name", "Kayak"}}}},
            {"tags", QJsonArray{QJsonObject{{"ID", "T1"}, {"name", "Garage"}},
                                QJsonObject{{"ID", "T2"}, {"name", "Boat"}}}},
            {"locations", QJsonArray{QJsonObject{{"ID", "L"}, {"name", "Home"}},
                                     QJsonObject{{"ID", "M"}, {"name", "Cabin"}}}},
            {"documentsarray", QJsonArray{document("DA2", "A", old), document("DN", "N", old),
                                          document("DMISSING", "N", old)}},
            {"locdocs", QJsonArray{document("DM", "M", old, "DM.pdf")}},
            {"insurance", QJsonArray{owned("IN", "N"), owned("IM", "M"), owned("IA", "A")}},
            {"claims", QJsonArray{owned("CN", "N"), owned("CM", "M")}},
            {"journal", QJsonArray{owned("JN", "N")}},
            {"events", QJsonArray{owned("EN", "N")}},
            {"loans", QJsonArray{owned("LN", "N")}}};
}

QByteArray bytesOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Tests pick entries by position: 2 is DN.jpg, 3 is DN_t.jpg and 4 is DM.pdf, so new entries
// belong at the end. The sizes differ, which makes a file that lands under a wrong name show up.
// DMISSING has a thumbnail here but no photo.
const Files kBackupFiles = {
    {"DA2.jpg", randomBytes(900, 1)},      {"DA2_t.jpg", randomBytes(90, 2)},
    {"DN.jpg", randomBytes(1000, 3)},      {"DN_t.jpg", randomBytes(100, 4)},
    {"DM.pdf", randomBytes(2000, 5)},      {"DM_t.jpg", randomBytes(200, 6)},
    {"DMISSING_t.jpg", randomBytes(50, 7)}};

// Writes the files into a folder "tree" and zips that folder into backup.zip beside it, so the
// archive does not contain itself. Setup problems end the program through qFatal(), as Qt Test's
// checks return without a value and cannot be used in a function that returns a text.
QString archiveOf(const QString& folder, const Files& files)
{
    const QString tree = folder + QStringLiteral("/tree");
    // A second archive made in the same folder would otherwise also hold the files of the first.
    QDir(tree).removeRecursively();
    for (const auto& [name, bytes] : files) {
        // Names may contain a folder, such as "ABCDEF-12/Stowbook.json", and QFile does not create
        // missing folders.
        QDir().mkpath(QFileInfo(tree + QLatin1Char('/') + name).absolutePath());
        QFile file(tree + QLatin1Char('/') + name);
        // Comparing the count catches a write that was cut short. The file is closed when it goes
        // out of scope at the end of the round, so its content is on disk before the folder is
        // zipped.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    const QString archive = folder + QStringLiteral("/backup.zip");
    const auto outcome =
        ZipBackups::shared()->zipFileList({tree}, archive, ZipCompressionEx::DefaultCompression);
    if (!outcome.result.isSuccess())
        qFatal("cannot zip: %s", qPrintable(outcome.result.localizedDescription()));
    return archive;
}

// The usual backup: the files above plus the inventory's data file at the root of the archive. It
// works on a copy, as the shared list is also used without a data file.
QString backupArchive(const QString& folder)
{
    Files files = kBackupFiles;
    files.append({QStringLiteral("Stowbook.json"), bytesOf(backupInventory())});
    return archiveOf(folder, files);
}

// A missing list and an empty one both give no IDs, so a comparison made with this does not tell
// them apart. A record without an ID leaves an empty entry and still counts.
template <class T> QStringList idsOf(const RecordList<T>& list)
{
    QStringList ids;
    if (list)
        for (const auto& record : std::as_const(*list))
            ids.append(record->ID.value_or(QString()));
    return ids;
}

// Every list the merge may touch, by IDs, in order.
QStringList lists()
{
    // The order is items, tags, locations, item documents, location documents, policies, claims,
    // journal, events, loans. Expected values written out by hand have to follow it. A model must
    // be loaded, since the pointer is used unchecked.
    const auto model = store()->appData();
    return {idsOf(model->assetscat).join(','),      idsOf(model->tags).join(','),
            idsOf(model->locationsArray).join(','), idsOf(model->documents).join(','),
            idsOf(model->locdocs).join(','),        idsOf(model->insurance).join(','),
            idsOf(model->claims).join(','),         idsOf(model->journal).join(','),
            idsOf(model->events).join(','),         idsOf(model->loans).join(',')};
}

// Writes the data file into the given folder, or into the documents folder itself for an empty
// name, and loads it. The documents' paths are built from the same folder, so they fit the place
// the inventory is opened from.
void openHome(const TempInventory& home, const QString& folder)
{
    home.write(QStringLiteral("Stowbook.json").prepend(folder.isEmpty() ? "" : folder + "/"),
               bytesOf(openInventory(home.path(folder))));
    // Loading reports success with a null text.
    QVERIFY(store()->getApplicationData().isNull());
}

// The second of two inventories of the file list, in its own folder, as the open one.
void openSecondInventory(const TempInventory& home, const QString& second)
{
    // The list of inventories has to be on disk before the store loads, because "last_file" in it
    // makes the second inventory the open one. The data file then goes into the folder named after
    // that ID.
    home.write(QStringLiteral("sbFiles.json"),
               bytesOf({{"file_list", QJsonArray{QJsonObject{{"id", "1"}, {"name", "One"}},
                                                 QJsonObject{{"id", second}, {"name", "Two"}}}},
                        {"last_file", second}}));
    openHome(home, second);
    // Confirms that the second inventory was opened. If the primary one were open instead, the
    // tests would look for the merged files in the wrong folder.
    QCOMPARE(store()->inventoryFolder(), home.path(second));
}

} // namespace

// The tests leave nothing for one another: each sets up its own TempInventory and loads an
// inventory into it before importing.
class TestMerge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots, which gives the application version a fixed
    // value for the whole run.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    // The main case: imports the usual backup, compares lists and files, loads the inventory
    // again, and imports the same backup a second time to show that nothing is added twice.
    void newRecordsComeWithTheirFilesOnce()
    {
        TempInventory home;
        openHome(home, {});
        QTemporaryDir out;
        const QString archive = backupArchive(out.path());

        QCOMPARE(store()->importFromFilePath(archive), QString());
        // In the order of lists(). DA2 and IA are missing because their owner A was already there.
        // IM comes before IN although the backup has them the other way round, so what belongs to
        // locations is added before what belongs to items. Journal entries, events and loans do
        // not come along, which leaves "", "E1" and "".
        const QStringList merged = {
            "A,N", "T1,T2", "L,M", "DA,DN,DMISSING", "DL,DM", "IM,IN", "CM,CN", "", "E1", ""};
        QCOMPARE(lists(), merged);
        // The known item's new photo stays behind; the new ones arrive with both files.
        QVERIFY(!home.exists(QStringLiteral("DA2.jpg")));
        // The positions refer to kBackupFiles: 2 and 3 are the new item's photo and thumbnail, 4
        // is the new location's PDF.
        QCOMPARE(home.read(QStringLiteral("DN.jpg")), kBackupFiles[2].second);
        QCOMPARE(home.read(QStringLiteral("DN_t.jpg")), kBackupFiles[3].second);
        QCOMPARE(home.read(QStringLiteral("DM.pdf")), kBackupFiles[4].second);
        // The record DMISSING is merged although the archive lacks its photo; a missing file does
        // not fail the import, and no empty file is put in its place.
        QVERIFY(!home.exists(QStringLiteral("DMISSING.jpg")));
        const auto photo = store()->getDocumentfromID(QStringLiteral("DN"));
        // The backup said /old/place/DN.jpg. The merged record has to name the file in the open
        // inventory's folder, where the copy now is.
        QCOMPARE(photo->path.value_or(QString()), home.path(QStringLiteral("DN.jpg")));
        QCOMPARE(photo->thumbnail.value_or(QString()), home.path(QStringLiteral("DN_t.jpg")));
        // Saved: a reload has the same.
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(lists(), merged);

        // Taken after the first import, so the second one is measured against the merged state. By
        // now N and M are known records, and their documents must not come in again.
        const QStringList files = FolderSnapshot::files(home.documentsFolder());
        QCOMPARE(store()->importFromFilePath(archive), QString());
        QCOMPARE(lists(), merged);
        QCOMPARE(FolderSnapshot::files(home.documentsFolder()), files);
    }

    // The records an import brings keep what they could not read, written back as the backup
    // had it, and the import says so; records already there stay as they are.
    void importedRecordsKeepWhatTheyCannotRead()
    {
        TempInventory home;
        openHome(home, {});
        // Takes away whatever note opening the inventory may have left, so that the note read
        // after the import is about the import alone.
        store()->takeReadingNote();
        QTemporaryDir out;
        // Item N has a number as its name and a text as its quantity, which makes two unreadable
        // values of one item. Its "lens" is an unknown key, and item A's bad quantity and the
        // top-level "future" belong to things that are not merged.
        const QByteArray backup = R"({"a_cat":[{"ID":"A","name":"Lamp","quantity":"two"},
            {"ID":"N","name":12345,"quantity":"three","lens":{"b": 1}}],"future":true})";
        QCOMPARE(store()->importFromFilePath(archiveOf(out.path(), {{"Stowbook.json", backup}})),
                 QString());
        const QString note = store()->takeReadingNote();
        // Two values of one item: A's "two" is not counted, as A is already there and is not taken
        // from the backup, and the unknown "lens" is not counted as unreadable.
        QVERIFY2(note.startsWith(QStringLiteral("2 value(s) of 1 item(s) could not be read; they "
                                                "are kept as they are.")),
                 qPrintable(note));
        const QByteArray saved = home.read(QStringLiteral("Stowbook.json"));
        // The blank in {"b": 1} matters: it survives only if the value is written back in its
        // original text. Formatting it anew in compact form would give {"b":1}.
        for (const char* kept : {R"("name":12345)", R"("quantity":"three")", R"("lens":{"b": 1})"})
            QVERIFY2(saved.contains(kept), kept);
        // Neither the known item's value nor an unknown key at the top of the backup's data file
        // may reach the saved inventory.
        QVERIFY(!saved.contains(R"("quantity":"two")"));
        QVERIFY(!saved.contains("future"));
    }

    // Backs the inventory up and imports that backup into the very same inventory. As every ID is
    // known, neither the lists nor the files may change.
    void ownBackupAddsNothing()
    {
        TempInventory home;
        openHome(home, {});
        // The photo and thumbnail of DA have to exist before the backup is made, so that the
        // archive carries files the import could wrongly add.
        home.write(QStringLiteral("DA.jpg"), randomBytes(300, 8));
        home.write(QStringLiteral("DA_t.jpg"), randomBytes(30, 9));
        QTemporaryDir out;
        QNData::BackupError error;
        store()->backupToFilePath(out.filePath(QStringLiteral("own.zip")), &error);
        QVERIFY(!error.isSet());
        const QStringList before = lists();
        const QStringList files = FolderSnapshot::files(home.documentsFolder());

        QCOMPARE(store()->importFromFilePath(out.filePath(QStringLiteral("own.zip"))), QString());
        QCOMPARE(lists(), before);
        QCOMPARE(FolderSnapshot::files(home.documentsFolder()), files);
    }

    // With the second inventory open, the files and the paths in the records must go to its own
    // folder and not to the documents folder above it, where the primary inventory is.
    void anotherOpenInventoryGetsTheFiles()
    {
        TempInventory home;
        const QString second = QStringLiteral("ABCDEF-12");
        openSecondInventory(home, second);
        QTemporaryDir out;

        QCOMPARE(store()->importFromFilePath(backupArchive(out.path())), QString());
        QCOMPARE(home.read(second + QStringLiteral("/DN.jpg")), kBackupFiles[2].second);
        QVERIFY(!home.exists(QStringLiteral("DN.jpg")));
        QCOMPARE(store()->getDocumentfromID(QStringLiteral("DN"))->path.value_or(QString()),
                 home.path(second + QStringLiteral("/DN.jpg")));
    }

    // The staging folder beside the documents folder, as an earlier merge or anything else may
    // have left it; a link there is taken away without touching what it leads to.
    void stagingLeftBehindIsReplaced_data()
    {
        QTest::addColumn<QString>("left");
        QTest::newRow("folder of an earlier merge") << "folder";
        QTest::newRow("link to a folder") << "link";
    }

    void stagingLeftBehindIsReplaced()
    {
        QFETCH(QString, left);
        TempInventory home;
        openHome(home, {});
        QTemporaryDir out;
        // absolutePath() of the documents folder gives its parent, so this is the folder
        // "tempimport" next to the documents folder.
        const QString staging =
            QFileInfo(home.documentsFolder()).absolutePath() + QStringLiteral("/tempimport");
        const QString elsewhere = out.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // Uses the name of a photo in the backup but different content. If something left in the
        // staging folder were taken for an unpacked file, the merged DN.jpg would read "kept".
        QFile kept(elsewhere + QStringLiteral("/DN.jpg"));
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("kept") == 4);
        kept.close();
        if (left == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(staging));
            QVERIFY(QFile::copy(kept.fileName(), staging + QStringLiteral("/DN.jpg")));
        } else {
            // The staging path becomes a link that leads to the folder holding the kept file, so
            // anything unpacked or deleted through it would show up there.
            QVERIFY(QFile::link(elsewhere, staging));
        }

        QCOMPARE(store()->importFromFilePath(backupArchive(out.path())), QString());
        QCOMPARE(home.read(QStringLiteral("DN.jpg")), kBackupFiles[2].second);
        // The folder behind the link still has its one file: the import neither emptied it nor
        // unpacked into it.
        QCOMPARE(FolderSnapshot::files(elsewhere), QStringList({"DN.jpg"}));
        // After the import there is a real folder at the staging path, in the link case too.
        QVERIFY(QFileInfo(staging).isDir() && !QFileInfo(staging).isSymLink());
        // Open to its owner and to nobody else. Qt reports the owner's rights and those of the
        // current user as separate flags, so both sets are expected when the two are the same
        // person.
        QCOMPARE(QFile::permissions(staging), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadUser |
                                                  QFile::WriteUser | QFile::ExeUser);
    }

    // A file of a new document's name already in the open folder is not replaced.
    void filesThereStayAsTheyAre()
    {
        TempInventory home;
        openHome(home, {});
        // The new document DN is stored under this name, so the import meets a file that is
        // already there.
        home.write(QStringLiteral("DN.jpg"), "there before");
        QTemporaryDir out;

        QCOMPARE(store()->importFromFilePath(backupArchive(out.path())), QString());
        QCOMPARE(home.read(QStringLiteral("DN.jpg")), QByteArray("there before"));
        // The rule applies to single files, not to the document as a whole: the thumbnail's name
        // was free, so it still arrives.
        QCOMPARE(home.read(QStringLiteral("DN_t.jpg")), kBackupFiles[3].second);
    }

    // An open inventory on another file system than the staging folder gets copies.
    void filesReachAnotherFileSystem()
    {
        const QString shm = QStringLiteral("/dev/shm");
        TempInventory home;
        // The test needs a second file system it can write to. Where /dev/shm is missing,
        // read-only or on the same file system as the documents folder, it proves nothing and is
        // skipped.
        if (!QFileInfo(shm).isWritable() ||
            QStorageInfo(shm) == QStorageInfo(home.documentsFolder()))
            QSKIP("needs /dev/shm on a file system of its own");
        QTemporaryDir elsewhere(shm + QStringLiteral("/tst_merge-XXXXXX"));
        const QString second = QStringLiteral("ABCDEF-12");
        // The link has to be in place before openSecondInventory() writes the data file. The
        // inventory's folder then lies on the other file system, and a rename from the staging
        // folder cannot cover that distance.
        QVERIFY(QFile::link(elsewhere.path(), home.path(second)));
        openSecondInventory(home, second);
        QTemporaryDir out;

        QCOMPARE(store()->importFromFilePath(backupArchive(out.path())), QString());
        QCOMPARE(home.read(second + QStringLiteral("/DN.jpg")), kBackupFiles[2].second);
        QCOMPARE(home.read(second + QStringLiteral("/DM.pdf")), kBackupFiles[4].second);
        // Looks at the target folder directly instead of through the link, which proves that the
        // file really is on the other file system.
        QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("DN_t.jpg"))));
    }

    // The import must leave the same reminders in the same order, although the inventory has been
    // merged and saved in between.
    void reminderScheduleStaysAsItWas()
    {
        TempInventory home;
        openHome(home, {});
        QStringList before;
        for (const auto& reminder : home.reminders().scheduledNotifications())
            before.append(reminder.identifier);
        // With no reminder scheduled at the start, the comparison at the end would hold without
        // showing anything.
        QVERIFY(!before.isEmpty());
        QTemporaryDir out;

        QCOMPARE(store()->importFromFilePath(backupArchive(out.path())), QString());
        QStringList after;
        for (const auto& reminder : home.reminders().scheduledNotifications())
            after.append(reminder.identifier);
        QCOMPARE(after, before);
    }

    // Each refusal says why.
    void failuresBeforeTheMergeChangeNothing_data()
    {
        // Puts the common opening in front of a reason, so the rows state only what sets them
        // apart.
        const auto refused = [](const char* reason) {
            return QStringLiteral("Unable to restore selected file! ") + QLatin1String(reason);
        };
        // A null reason means that the text is taken from the unzipper at run time. A reason that
        // ends in ": " is a beginning, followed by the parser's own message; any other has to
        // match in full.
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no archive") << "none" << QString();
        QTest::newRow("JSON export")
            << "json"
            << "\"stowbookExport.json\" is not a backup of an inventory: backups are .zip files.";
        QTest::newRow("no data file")
            << "no data file"
            << refused("The backup holds no inventory: there is no \"Stowbook.json\" in it.");
        QTest::newRow("damaged data file")
            << "damaged" << refused("Its data file \"Stowbook.json\" cannot be read: ");
        // The archive holds a single inventory, in a folder of its own. That one is chosen
        // although it is not the open one, so the message names the path with the folder.
        QTest::newRow("damaged data file of another inventory")
            << "damaged other"
            << refused("Its data file \"ABCDEF-12/Stowbook.json\" cannot be "
                       "read: ");
        QTest::newRow("several inventories, neither the open one nor the primary one")
            << "several"
            << refused("The backup holds several inventories, but neither the open "
                       "one nor the primary one.");
    }

    // Loads the inventory, takes a record of lists and folder, imports something that must be
    // refused, and then checks the error text and that both are the same as before.
    void failuresBeforeTheMergeChangeNothing()
    {
        QFETCH(QString, backup);
        QFETCH(QString, reason);
        TempInventory home;
        openHome(home, {});
        const QStringList before = lists();
        const QStringList files = FolderSnapshot::of(home.documentsFolder());
        QTemporaryDir out;
        const QByteArray inventory = bytesOf(backupInventory());
        // The keys are the values of the "backup" column. "none" and "json" have no entry because
        // they use no archive made here. Both damaged data files simply break off in the middle of
        // the JSON.
        const QMap<QString, Files> archives = {
            {"no data file", kBackupFiles},
            {"damaged", {{"Stowbook.json", R"({"a_cat":[{"ID":"N")"}}},
            {"damaged other", {{"ABCDEF-12/Stowbook.json", "[1, 2"}}},
            {"several",
             {{"ABCDEF-12/Stowbook.json", inventory}, {"FEDCBA-34/Stowbook.json", inventory}}}};
        // This path is never created, which makes it the archive for the row "none".
        QString archive = out.filePath(QStringLiteral("gone.zip"));
        if (backup == QLatin1String("json")) {
            archive = out.filePath(QStringLiteral("stowbookExport.json"));
            QString error;
            QVERIFY(store()->exportToJSON(archive, &error));
        } else if (backup != QLatin1String("none")) {
            archive = archiveOf(out.path(), archives.value(backup));
        }
        // Unzips the same path directly and expects the import to pass on that message unchanged,
        // so the wording is not repeated in the table.
        if (reason.isNull())
            reason = ZipBackups::shared()
                         ->unzipArchive(archive, out.filePath(QStringLiteral("x")))
                         .localizedDescription();

        const QString error = store()->importFromFilePath(archive);
        // The length check makes sure that something does follow the colon, without tying the test
        // to the parser's wording.
        if (reason.endsWith(QLatin1String(": "))) // the reader's own words follow
            QVERIFY2(error.startsWith(reason) && error.size() > reason.size(), qPrintable(error));
        else
            QCOMPARE(error, reason);
        QCOMPARE(lists(), before);
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), files);
        // With no archive to unpack, the restore log has just these three lines, so the import
        // stopped before any later step could log something.
        if (backup == QLatin1String("none"))
            QCOMPARE(store()->restoreLogArray(),
                     QStringList({"Import from file start\n", "archivePath: " + archive + "\n",
                                  "docsDirectoryStr: " + home.documentsFolder() + "\n"}));
    }

    // A backup holds the whole documents folder: the primary inventory at its root, every other
    // one in the folder of its file ID. The merge reads the open inventory's own, else the only
    // one, else the primary one; the files land in the open inventory's folder. Archives as the
    // backup format lays them out, older "Documents/" names included.
    void mergeReadsTheInventoryOfTheBackupThatFits_data()
    {
        // "open" is the ID of the inventory that is open, empty for the primary one. "item" and
        // "document" are the IDs that tell which of the backup's inventories was read.
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("document");
        const QString second = QStringLiteral("ABCDEF-12");
        // The open inventory is the one in the backup. The next two rows read the same archive
        // into others, and S1 arrives each time because there is no other inventory to choose.
        QTest::newRow("one inventory: its own") << "second_inventory" << second << "S1"
                                                << "SD";
        QTest::newRow("one inventory: into the primary one") << "second_inventory"
                                                             << ""
                                                             << "S1"
                                                             << "SD";
        QTest::newRow("one inventory: into another one") << "second_inventory"
                                                         << "CCCCCC-3"
                                                         << "S1"
                                                         << "SD";
        QTest::newRow("several: the primary one's") << "several_inventories"
                                                    << ""
                                                    << "P1"
                                                    << "PD";
        QTest::newRow("several: the second one's") << "several_inventories" << second << "S1"
                                                   << "SD";
        QTest::newRow("several: the third one's") << "several_inventories"
                                                  << "FEDCBA-34"
                                                  << "F1"
                                                  << "FD";
        // CCCCCC-3 is not among the backup's inventories, so the choice falls to the primary one,
        // P1. In the rows before it, an open inventory that the backup does hold is preferred.
        QTest::newRow("several, none of them open: the primary one's") << "several_inventories"
                                                                       << "CCCCCC-3"
                                                                       << "P1"
                                                                       << "PD";
    }

    void mergeReadsTheInventoryOfTheBackupThatFits()
    {
        QFETCH(QString, archive);
        QFETCH(QString, open);
        QFETCH(QString, item);
        QFETCH(QString, document);
        TempInventory home;
        if (open.isEmpty())
            openHome(home, {});
        else
            openSecondInventory(home, open);
        // Prefix for files in the open inventory's folder; empty for the primary inventory, whose
        // files are in the documents folder itself.
        const QString folder = open.isEmpty() ? QString() : open + QLatin1Char('/');

        QCOMPARE(store()->importFromFilePath(Fixture::path("zip/" + archive + ".zip")), QString());
        // Exactly two items: the open inventory's own A and the one from the chosen inventory. An
        // item from another inventory of the same backup would show here.
        QCOMPARE(idsOf(store()->appData()->assetscat), QStringList({"A", item}));
        const auto merged = store()->getDocumentfromID(document);
        QVERIFY(merged);
        QCOMPARE(merged->path.value_or(QString()), home.path(folder + document + ".jpg"));
        // The contents in the archive begin with the document's ID, so for SD the photo reads "SD
        // photo". This proves that the file, too, came from the right inventory.
        QCOMPARE(home.read(folder + document + ".jpg"), document.toUtf8() + " photo");
        QCOMPARE(home.read(folder + document + "_t.jpg"), document.toUtf8() + " thumbnail");
    }

    // As a user does it: a backup made while another inventory is open, an item deleted there,
    // the item taken back from that backup. The primary inventory, saved with records of its
    // own or never saved, stays out of it.
    void anItemDeletedInAnotherInventoryComesBack_data()
    {
        QTest::addColumn<bool>("primarySaved");
        QTest::newRow("primary inventory never saved") << false;
        QTest::newRow("primary inventory with records") << true;
    }

    // Runs through backup, delete, save and import on the second inventory. The archive is made by
    // the store itself here, not by archiveOf().
    void anItemDeletedInAnotherInventoryComesBack()
    {
        QFETCH(bool, primarySaved);
        TempInventory home;
        const QString second = QStringLiteral("ABCDEF-12");
        // Gives the backup a primary inventory with records of its own, so that the import has two
        // inventories to choose from. In the other row only the second one has a data file.
        if (primarySaved)
            home.write(QStringLiteral("Stowbook.json"),
                       bytesOf({{"a_cat", QJsonArray{QJsonObject{{"ID", "P"}, {"name", "Piano"}}}},
                                {"documentsarray", QJsonArray{document("DP", "P", "/x")}}}));
        openSecondInventory(home, second);
        const QByteArray photo = randomBytes(300, 8);
        // The files have to be there before the backup is made, as the photo must come back out of
        // the archive at the end.
        home.write(second + QStringLiteral("/DA.jpg"), photo);
        home.write(second + QStringLiteral("/DA_t.jpg"), randomBytes(30, 9));
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        QNData::BackupError backupError;
        store()->backupToFilePath(archive, &backupError);
        QVERIFY(!backupError.isSet());
        // Deleting the item and saving also removes its photo from disk, which the check two lines
        // on confirms. Without that, the photo found after the import could be the old one.
        store()->deleteInventoryItem(store()->getInventoryFromID(QStringLiteral("A")));
        QCOMPARE(store()->saveData(false), QString());
        QVERIFY(!home.exists(second + QStringLiteral("/DA.jpg")));

        QCOMPARE(store()->importFromFilePath(archive), QString());
        // A has come back and nothing else has: the primary inventory's piano and its document DP
        // are not merged into the second one.
        QCOMPARE(idsOf(store()->appData()->assetscat), QStringList{"A"});
        QCOMPARE(idsOf(store()->appData()->documents), QStringList{"DA"});
        QCOMPARE(home.read(second + QStringLiteral("/DA.jpg")), photo);
    }

    // A backup's data file may give its documents IDs that name the inventory's own files
    // ("sbFiles" with a ".json" file); they come without files, and a later delete of their
    // item leaves the inventory's files where they are.
    void documentsNamedAsTheInventorysOwnFilesComeWithoutFiles_data()
    {
        QTest::addColumn<QString>("open");
        QTest::newRow("primary inventory open") << "";
        QTest::newRow("another inventory open") << "ABCDEF-12";
    }

    // Imports two documents with such IDs next to an ordinary one, then deletes their item, and
    // compares the files in the open folder after both steps.
    void documentsNamedAsTheInventorysOwnFilesComeWithoutFiles()
    {
        QFETCH(QString, open);
        TempInventory home;
        if (open.isEmpty()) {
            openHome(home, {});
            // openSecondInventory() writes this file itself, but openHome() does not, so it is put
            // there by hand. It comes after the load and is therefore not read as a list of
            // inventories.
            home.write(QStringLiteral("sbFiles.json"), "the inventory list");
        } else {
            openSecondInventory(home, open);
        }
        const QString folder = open.isEmpty() ? home.documentsFolder() : home.path(open);
        const QByteArray list = home.read(QStringLiteral("sbFiles.json"));
        const QString old = QStringLiteral("/old/place");
        // The first two documents would land on "sbFiles.json" and "Stowbook.json" if they were
        // stored under their IDs. DN is an ordinary document and shows that the rest of the item
        // still comes with its files.
        const QJsonObject backup{
            {"a_cat", QJsonArray{QJsonObject{{"ID", "N"}, {"name", "Kayak"}}}},
            {"documentsarray", QJsonArray{document("sbFiles", "N", old, "sbFiles.json"),
                                          document("Stowbook", "N", old, "Stowbook.json"),
                                          document("DN", "N", old)}}};
        QTemporaryDir out;
        const QString archive = archiveOf(out.path(), {{"Stowbook.json", bytesOf(backup)},
                                                       {"sbFiles.json", "the backup's list"},
                                                       {"sbFiles_t.jpg", "thumbnail"},
                                                       {"Stowbook_t.jpg", "thumbnail"},
                                                       {"DN.jpg", "photo"},
                                                       {"DN_t.jpg", "thumbnail"}});
        // The list of inventories is in the documents folder alone, so a second inventory's folder
        // has just its data file.
        const QStringList ownFiles = open.isEmpty() ? QStringList{"Stowbook.json", "sbFiles.json"}
                                                    : QStringList{"Stowbook.json"};

        QCOMPARE(store()->importFromFilePath(archive), QString());
        for (const char* id : {"sbFiles", "Stowbook"}) {
            const auto crafted = store()->getDocumentfromID(QLatin1String(id));
            // The records themselves are merged, but without a path or a thumbnail. The thumbnails
            // are left out too, although their names, such as "sbFiles_t.jpg", clash with nothing.
            QVERIFY2(crafted && !crafted->path && !crafted->thumbnail, id);
        }
        // The snapshot is compared in order, with capitals before small letters: DN.jpg, DN_t.jpg,
        // Stowbook.json, sbFiles.json.
        QCOMPARE(FolderSnapshot::files(folder), QStringList({"DN.jpg", "DN_t.jpg"}) + ownFiles);
        // Deleting the item removes the files its documents point to. Since the two special
        // documents point to none, only DN's files go when the change is saved.
        store()->deleteInventoryItem(store()->getInventoryFromID(QStringLiteral("N")));
        QCOMPARE(store()->saveData(false), QString());
        QCOMPARE(FolderSnapshot::files(folder), ownFiles);
        // This file is in the documents folder in both rows, so it has to be the same even when
        // another inventory was open.
        QCOMPARE(home.read(QStringLiteral("sbFiles.json")), list);
    }

    // A data file of the backup that names other files than its documents' own.
    void documentPathsCannotReachOtherFiles()
    {
        TempInventory home;
        openHome(home, {});
        home.write(QStringLiteral("sbFiles.json"), "the inventory list");
        QTemporaryDir out;
        // The first document has an ordinary ID, but paths that lead to the inventory's files. The
        // second has ordinary paths, but an ID that contains a folder step.
        QJsonObject backup{
            {"a_cat", QJsonArray{QJsonObject{{"ID", "N"}, {"name", "Kayak"}}}},
            {"documentsarray", QJsonArray{QJsonObject{{"ID", "DX"},
                                                      {"item_id", "N"},
                                                      {"path", "/x/../sbFiles.json"},
                                                      {"thumbnail", "/x/../Stowbook.json"}},
                                          QJsonObject{{"ID", "../DY"},
                                                      {"item_id", "N"},
                                                      {"path", "/x/DY.jpg"},
                                                      {"thumbnail", "/x/DY_t.jpg"}}}}};
        const QString archive = archiveOf(out.path(), {{"Stowbook.json", bytesOf(backup)},
                                                       {"sbFiles.json", "the backup's list"},
                                                       {"DY.jpg", "photo"}});

        QCOMPARE(store()->importFromFilePath(archive), QString());
        QCOMPARE(home.read(QStringLiteral("sbFiles.json")), QByteArray("the inventory list"));
        const auto crafted = store()->getDocumentfromID(QStringLiteral("DX"));
        // The stored name is made from the ID and takes just the ending from the backup's path:
        // "/x/../sbFiles.json" becomes DX.json. The thumbnail gets "_t.jpg" whatever ending the
        // backup had.
        QCOMPARE(crafted->path.value_or(QString()), home.path(QStringLiteral("DX.json")));
        QCOMPARE(crafted->thumbnail.value_or(QString()), home.path(QStringLiteral("DX_t.jpg")));
        // The archive has no file called DX.json, so the record gets its path but no file arrives.
        QVERIFY(!home.exists(QStringLiteral("DX.json")));
        const auto unnamed = store()->getDocumentfromID(QStringLiteral("../DY"));
        // An ID with a slash cannot serve as a file name, so this record comes without paths, and
        // DY.jpg from the archive is not brought in.
        QVERIFY(!unnamed->path && !unnamed->thumbnail);
        QCOMPARE(FolderSnapshot::files(home.documentsFolder()),
                 QStringList({"Stowbook.json", "sbFiles.json"}));
    }

    // Saving is the step that fails here, after the archive has proved readable. Both the lists in
    // memory and the folder on disk have to go back to what they were.
    void failedSaveLeavesTheInventoryAsItWas()
    {
        TempInventory home;
        openHome(home, {});
        const QStringList before = lists();
        const QStringList files = FolderSnapshot::of(home.documentsFolder());
        QTemporaryDir out;
        // The archive is made before the failure is switched on, so the import is what runs into
        // it and not the preparation.
        const QString archive = backupArchive(out.path());
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));

        QVERIFY(store()->importFromFilePath(archive).contains("No space left on device"));
        // The merge changes lists as well as files, so both are checked. The lookup of N goes
        // through the store's own search and shows that no trace of the new item can be found
        // there either.
        QCOMPARE(lists(), before);
        QVERIFY(!store()->getInventoryFromID(QStringLiteral("N")));
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), files);
    }
};

// The tests need an event loop object but no windows, so the main function made here uses
// QCoreApplication. The generated code is included after it because the test class is defined in
// this .cpp file.
QTEST_GUILESS_MAIN(TestMerge)
#include "tst_merge.moc"
