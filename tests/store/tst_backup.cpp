/*
 * Backs up and restores a small inventory through the shared store and checks the files, the logs,
 * the messages and the records in memory. A test makes a temporary home first, fills it, loads it
 * with getApplicationData(), and then runs the backup or restore under test. A restore runs either
 * in one call, restoreFromFilePath(), or as the three steps beginRestore(), run() and
 * finishRestore(). The store, its logs and the failure hooks outlive a single test, so tests clear
 * the logs they compare and unset the hooks they set. Archives come from the backup itself, from
 * archiveOf(), or from fixtures made elsewhere.
 */
#include "support/BackupTesting.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"

#include "files/core/ArchiveGuard.h"
#include "files/core/ZipBackups.h"
#include "platform/AtomicFileWriter.h"
#include "store/data/BackupException.h"
#include "store/data/BackupPreview.h"
#include "store/data/FileModelStore.h"
#include "store/data/InventoryHold.h"
#include "store/data/QNData.h"
#include "store/data/RestoreJob.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

using BackupTesting::inventoryNamed;
using BackupTesting::itemNames;

// One store serves the whole run: what a test loads, logs or hooks into it is still there for the
// next one unless it is cleared.
QNData* store()
{
    return QNData::shared();
}

// The bytes of an sbFiles.json that lists the given IDs in order, with lastFile as the open
// inventory. An entry is named after its ID, so "NEW-1" becomes "Inventory NEW-1"; the expected
// names further down rely on that form.
QByteArray fileList(const QStringList& ids, const QString& lastFile)
{
    QJsonArray entries;
    for (const QString& id : ids)
        entries.append(QJsonObject{{"id", id}, {"name", "Inventory " + id}, {"notes", ""}});
    return QJsonDocument(QJsonObject{{"file_list", entries}, {"last_file", lastFile}})
        .toJson(QJsonDocument::Compact);
}

// Serves both as the ID in the list and as the name of the inventory's folder below the documents
// folder. Inventory "1" has no such folder: its data file lies in the documents folder itself.
const QString kSecond = QStringLiteral("ABCDEF-12");

using Files = QList<std::pair<QString, QByteArray>>;

// Every record kind with its attached files, and a second inventory in its own folder.
void fillInventory(const TempInventory& home)
{
    // The names belong together: the tests expect the item "Lamp" from this fixture, and its first
    // document to resolve to D1.jpg. The sizes matter too, as writeFailingMidwayLeavesNoArchive()
    // needs writes beyond offset 20000.
    home.write(QStringLiteral("Stowbook.json"), Fixture::read(QStringLiteral("records/full.json")));
    home.write(QStringLiteral("D1.jpg"), randomBytes(40000, 1));
    home.write(QStringLiteral("D1_t.jpg"), randomBytes(3000, 2));
    home.write(QStringLiteral("LD1.pdf"), randomBytes(20000, 3));
    home.write(QStringLiteral("LD1_t.jpg"), randomBytes(2000, 4));
    // The stored path names a folder "/old/..." that is not this home's, as data carried over from
    // another place would. The document belongs to the item through item_id, which must equal the
    // ID of "Kayak".
    home.write(kSecond + QStringLiteral("/Stowbook.json"),
               R"({"a_cat":[{"ID":"ITEM-1","name":"Kayak"}],"documentsarray":[{"ID":"P9",)"
               R"("item_id":"ITEM-1","name":"Kayak","path":"/old/ABCDEF-12/P9.jpg","type":0}]})");
    home.write(kSecond + QStringLiteral("/P9.jpg"), randomBytes(10000, 5));
    // Inventory "1" is the open one, so loading this home shows "Lamp" and not "Kayak".
    home.write(QStringLiteral("sbFiles.json"), fileList({"1", kSecond}, "1"));
}

// Leaves an empty documents folder, so that whatever a test finds there afterwards came out of the
// archive and not from files that were there before.
void wipe(const TempInventory& home)
{
    QVERIFY(QDir(home.documentsFolder()).removeRecursively());
    QVERIFY(QDir().mkpath(home.documentsFolder()));
}

// An archive of the given files, made by the engine.
QString archiveOf(const QString& folder, const Files& files)
{
    // The files are laid out below a scratch folder and zipped from there. The archive is written
    // beside that folder, not in it, so it cannot become one of its own entries.
    const QString tree = folder + QStringLiteral("/tree");
    for (const auto& [name, bytes] : files) {
        // Opening a file for writing does not create its folders, and names such as
        // "holiday/beach.jpg" need one.
        QDir().mkpath(QFileInfo(tree + QLatin1Char('/') + name).absolutePath());
        // The file object ends with each pass of the loop, which closes the file and flushes it to
        // disk before zipFileList() reads the tree.
        QFile file(tree + QLatin1Char('/') + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(name));
    }
    const QString archive = folder + QStringLiteral("/made.zip");
    const auto outcome =
        ZipBackups::shared()->zipFileList({tree}, archive, ZipCompressionEx::DefaultCompression);
    // The QtTest check macros leave a function with a plain return and so cannot be used where a
    // value is returned; a helper that cannot make its archive ends the run instead.
    if (!outcome.result.isSuccess())
        qFatal("cannot zip: %s", qPrintable(outcome.result.localizedDescription()));
    QDir(tree).removeRecursively();
    return archive;
}

// Gives the text of a refusal, or an empty string when the backup was made. Trouble while the
// archive is written comes as a BackupException, which passes through to the caller: the warning
// and write failure tests catch it, and elsewhere it fails the test.
QString backupOrThrow(const QString& path)
{
    QNData::BackupError error;
    store()->backupToFilePath(path, &error);
    return error.description;
}

// The home filled, loaded and backed up into out: the archive's path, or empty when a step
// failed.
QString filledAndBackedUp(const TempInventory& home, const QTemporaryDir& out)
{
    // Loading comes between filling and backing up, so that the store already shows this home's
    // inventory when the backup is made. Callers must check for the empty path, since a failure in
    // here is not reported as a test failure by itself.
    fillInventory(home);
    if (!store()->getApplicationData().isNull())
        return {};
    const QString archive = out.filePath(QStringLiteral("backup.zip"));
    return backupOrThrow(archive).isEmpty() ? archive : QString();
}

// "Tent" made in NEW-1 since the backup and listed after the first two, the open one being open.
void makeTentSinceTheBackup(const TempInventory& home, const QString& open)
{
    // Changes the files on disk only. The store goes on showing the old list until the caller
    // loads it again with getApplicationData().
    home.write(QStringLiteral("NEW-1/Stowbook.json"), inventoryNamed(QStringLiteral("Tent")));
    home.write(QStringLiteral("sbFiles.json"), fileList({"1", kSecond, "NEW-1"}, open));
}

} // namespace

// QtTest runs the private slots as tests, in the order they are declared. A slot whose name ends
// in _data fills the table for the test of the same name, which then runs once per row;
// initTestCase() runs once at the start and cleanup() after each test or row.
class TestBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The version ends up in a file name: onlyWhatABackupHoldsIsRestored() expects
    // "version_backup_4.0.0.json", so the two must change together.
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    // Runs after a failed test as well, which is why the hooks are unset here and not at the end
    // of the tests that set them.
    void cleanup()
    {
        ZipBackups::setWriteHook({});
        // The tests' refresh callbacks hold a reference to a local counter. Left in place, a later
        // call would write to a variable that no longer exists.
        store()->setWindowTitleRefresh({});
    }

    void roundTripBringsBackEveryRecordAndFile()
    {
        TempInventory home;
        fillInventory(home);
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList before = FolderSnapshot::of(home.documentsFolder(), false);
        // The data file is also compared as parsed JSON, where the order of keys and the spacing
        // make no difference but a lost or changed value does.
        const QJsonDocument dataBefore = QJsonDocument::fromJson(home.read("Stowbook.json"));
        QTemporaryDir out;

        // The path is given without an extension and the restore then reads "backup.zip", so the
        // name the backup adds is part of the round trip.
        QCOMPARE(backupOrThrow(out.filePath(QStringLiteral("backup"))), QString());
        wipe(home);
        QCOMPARE(store()->restoreFromFilePath(out.filePath(QStringLiteral("backup.zip"))),
                 QString());

        QCOMPARE(FolderSnapshot::of(home.documentsFolder(), false), before);
        QCOMPARE(QJsonDocument::fromJson(home.read("Stowbook.json")), dataBefore);
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        const auto document = store()->appData()->documents->first();
        // The document's path has to point into the current home, whatever folder the record was
        // saved with.
        QCOMPARE(document->path.value_or(QString()), home.path(QStringLiteral("D1.jpg")));
        // Both inventories are listed again, "1" and kSecond: the list itself was wiped and had to
        // come from the archive.
        QCOMPARE(FileModelStore::shared()->filesModel()->FileList.size(), 2);
    }

    void backupLogLines()
    {
        TempInventory home;
        fillInventory(home);
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        // The log collects lines over several backups, and the comparison below is with the whole
        // log.
        store()->clearBackupLog();
        QCOMPARE(backupOrThrow(archive), QString());

        // The size is read from the finished file, so the logged number has to be that of the
        // complete archive and not of one still being written.
        const qint64 size = QFileInfo(archive).size();
        QCOMPARE(store()->backupLogArray(),
                 QStringList({"docsDirectoryStr: " + home.documentsFolder() + "\n",
                              "zipFilePath: " + archive + "\n",
                              QStringLiteral("zip file closed - DONE. Size: %1  [%2]\n\n")
                                  .arg(size)
                                  .arg(QLocale().formattedDataSize(
                                      size, 1, QLocale::DataSizeTraditionalFormat))}));
        // Read and write for the owner, nothing for group or others. Qt reports the rights of a
        // file's owner a second time as those of the current user, hence the two pairs of flags.
        QCOMPARE(QFile::permissions(archive), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser);
    }

    void archivePathGetsItsExtension_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "backup"
                                      << "backup.zip";
        // The extension is compared with its case: ".ZIP" does not count as ".zip", and a second
        // extension is added.
        QTest::newRow("upper case") << "backup.ZIP"
                                    << "backup.ZIP.zip";
        QTest::newRow("zip, replacing a file") << "backup.zip"
                                               << "backup.zip";
    }

    void archivePathGetsItsExtension()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        TempInventory home;
        fillInventory(home);
        QTemporaryDir out;
        // An older file of 15 bytes already has the name "backup.zip". The check for more than
        // 1000 bytes below tells a new archive from this one.
        QFile old(out.filePath(QStringLiteral("backup.zip")));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older backup") > 0);
        old.close();

        QCOMPARE(backupOrThrow(out.filePath(given)), QString());
        QVERIFY(QFileInfo(out.filePath(written)).size() > 1000);
        // A size alone proves little, so the archive is also unpacked; a null result means it
        // could be read to the end.
        QVERIFY(
            ZipBackups::shared()
                ->unzipWithFolderURL(out.filePath(QStringLiteral("check")), out.filePath(written))
                .isNull());
    }

    void unreadableFileGivesAWarning()
    {
        TempInventory home;
        fillInventory(home);
        const QString dangling = home.path(QStringLiteral("gone.jpg"));
        // A link to a file that does not exist cannot be opened by any user. Taking away read
        // permission would not do, because root may read such a file all the same.
        QVERIFY(QFile::link(home.path(QStringLiteral("nowhere")), dangling));
        QTemporaryDir out;
        store()->clearBackupLog();
        try {
            backupOrThrow(out.filePath(QStringLiteral("backup.zip")));
            // Reached only if no exception came. The exception is expected although the archive is
            // made: a skipped file is a warning, and the last check finds the archive in place.
            QFAIL("no warning");
        } catch (const BackupException& warning) {
            QCOMPARE(warning.name(), QStringLiteral("Backup Warning"));
            QCOMPARE(warning.reason(), QString::fromLatin1(ZipBackups::WarningsText));
        }
        const QStringList log = store()->backupLogArray();
        // The two opening lines, the warning for the file and the closing line with the warning's
        // text. There is no "DONE" line as in backupLogLines().
        QCOMPARE(log.size(), 4);
        QCOMPARE(log.at(2), "Warning for file: " + dangling + ", file skipped\n");
        QCOMPARE(log.at(3), "Zip Error: " + QString::fromLatin1(ZipBackups::WarningsText) + "\n");
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("backup.zip"))));
    }

    void writeFailingMidwayLeavesNoArchive()
    {
        TempInventory home;
        fillInventory(home);
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        // The text a hook returns is taken as the reason why the write failed, and an empty string
        // lets the write go on. The first writes succeed, so the failure comes when part of the
        // archive is already on disk.
        ZipBackups::setWriteHook([](const QString&, qint64 offset, qint64) {
            return offset > 20000 ? QStringLiteral("No space left on device") : QString();
        });
        store()->clearBackupLog();
        try {
            backupOrThrow(archive);
            QFAIL("no error");
        } catch (const BackupException& error) {
            // The name tells the two kinds of exception apart: "Backup Warning" comes with an
            // archive, "Backup Error" without one.
            QCOMPARE(error.name(), QStringLiteral("Backup Error"));
            QVERIFY2(error.reason().startsWith(QLatin1String("Zip Error: Unable to write")),
                     qPrintable(error.reason()));
            QVERIFY(error.reason().contains(QLatin1String("No space left on device")));
            QVERIFY(error.reason().endsWith(QLatin1Char('\n')));
            QCOMPARE(store()->backupLogArray().last(), error.reason());
        }
        // Hidden files are listed too, so a partial file left under another name would be found as
        // well.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void folderWithoutWriteAccess_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder") << "missing"
                                        << "No such file or directory";
        QTest::newRow("a file, not a folder") << "plain-file"
                                              << "Not a directory";
    }

    void folderWithoutWriteAccess()
    {
        QFETCH(QString, parent);
        QFETCH(QString, reason);
        TempInventory home;
        fillInventory(home);
        QTemporaryDir out;
        // Made for both rows, though only the second uses it as the parent folder. The first row's
        // "missing" is never created.
        QFile plain(out.filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = out.filePath(parent);
        store()->clearBackupLog();

        // Called directly and not through backupOrThrow(), because the domain and the code are
        // checked as well. This refusal fills in the error and throws nothing.
        QNData::BackupError error;
        store()->backupToFilePath(folder + QStringLiteral("/backup.zip"), &error);
        QCOMPARE(error.domain, QStringLiteral("com.ashgrove.tidyset"));
        QCOMPARE(error.code, 200);
        const QString message =
            "ZIP error - you don't have write access to the selected folder: " + folder + "  (" +
            reason + ")";
        QCOMPARE(error.description, message);
        // The log gets two lines for one failure: first the system's reason alone, then the full
        // message. The reason therefore appears in both.
        const QStringList log = store()->backupLogArray();
        QCOMPARE(log.mid(log.size() - 2),
                 QStringList({"Error: " + reason + "\n", "Error: " + message + "\n"}));
    }

    void archiveInsideTheDataFolderIsRefused()
    {
        TempInventory home;
        fillInventory(home);
        QNData::BackupError error;
        // An archive here would lie among the very files it is to hold. The folder "backups" does
        // not exist yet, but the message has to name the place as the trouble.
        const QString path = home.path(QStringLiteral("backups/backup.zip"));
        store()->backupToFilePath(path, &error);
        QCOMPARE(error.code, 200);
        QVERIFY2(error.description.contains(QLatin1String("inside the data folder")),
                 qPrintable(error.description));
        QVERIFY(!QFileInfo::exists(path));
        // The partial file must not stay behind either, or the next backup would pack it with the
        // data.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
    }

    void oneBackupOrRestoreAtATime()
    {
        TempInventory home;
        fillInventory(home);
        QTemporaryDir out;
        store()->clearRestoreLog();
        // The line stands for the log of a restore under way. The refused restore below must
        // neither empty that log nor add to it.
        store()->appendRestoreLog(QStringLiteral("of the running restore\n"));
        // Held here in place of a running job. Backup and restore ask for the same guard, so one
        // guard refuses both.
        ArchiveGuard running = ArchiveGuard::tryAcquire();

        QNData::BackupError error;
        store()->backupToFilePath(out.filePath(QStringLiteral("backup.zip")), &error);
        QCOMPARE(error.description, ArchiveGuard::busyText());
        QCOMPARE(store()->restoreFromFilePath(Fixture::path(QStringLiteral("zip/python.zip"))),
                 ArchiveGuard::busyText());
        QCOMPARE(store()->restoreLogArray(), QStringList({"of the running restore\n"}));
        // Once the guard is released the same backup succeeds, which shows that the guard alone
        // was in its way.
        running.release();
        QCOMPARE(backupOrThrow(out.filePath(QStringLiteral("backup.zip"))), QString());
    }

    // While a report is made, nothing takes the open inventory's place or empties it; a backup
    // of it still runs.
    void aHeldInventoryStaysAsItWas_data()
    {
        // The column holds the action itself: each row is a call that would replace or empty the
        // open inventory, and it returns the error text. Rows that need no archive ignore the
        // argument.
        QTest::addColumn<std::function<QString(const QString& archive)>>("replace");
        QTest::newRow("restore") << std::function<QString(const QString&)>(
            [](const QString& archive) { return store()->restoreFromFilePath(archive); });
        QTest::newRow("cloud restore") << std::function<QString(const QString&)>(
            [](const QString&) { return store()->restoreFromCloudFilePath("backup.zip"); });
        QTest::newRow("merge") << std::function<QString(const QString&)>(
            [](const QString& archive) { return store()->importFromFilePath(archive); });
        QTest::newRow("delete all") << std::function<QString(const QString&)>(
            [](const QString&) { return store()->deleteAllRecords(); });
        QTest::newRow("sample data") << std::function<QString(const QString&)>(
            [](const QString&) { return store()->getTrialApplicationData().error; });
    }
    void aHeldInventoryStaysAsItWas()
    {
        QFETCH(std::function<QString(const QString&)>, replace);
        TempInventory home;
        QTemporaryDir out;
        const QString archive = out.filePath(QStringLiteral("backup.zip"));
        // The archive holds "Sofa" and the home gets "Lamp" afterwards. If an action went through
        // in spite of the hold, the item names or the files would show it.
        home.write(QStringLiteral("Stowbook.json"), R"({"a_cat":[{"ID":"ITEM-2","name":"Sofa"}]})");
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(backupOrThrow(archive), QString());
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList before = FolderSnapshot::of(home.documentsFolder());

        // The hold lasts as long as this object, so it has to stay in scope until the final check.
        InventoryHold hold = InventoryHold::take();
        QVERIFY(replace(archive).contains(InventoryHold::busyText()));
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
        // A backup only reads the inventory, so the hold does not stop it.
        QCOMPARE(backupOrThrow(out.filePath(QStringLiteral("other.zip"))), QString());
    }

    void restoreLogLines()
    {
        TempInventory home;
        const QString archive = Fixture::path(QStringLiteral("zip/python.zip"));
        QCOMPARE(store()->restoreFromFilePath(archive), QString());
        // The log is not cleared beforehand, although other tests have restored with the same
        // store: a restore starts its log afresh, and these four lines are the whole of it.
        QCOMPARE(store()->restoreLogArray(),
                 QStringList({"Restore start\n", "archivePath: " + archive + "\n",
                              "docsDirectoryStr: " + home.documentsFolder() + "\n",
                              "ZIP handling DONE\n"}));
    }

    void restoringAMissingArchive()
    {
        TempInventory home;
        // The path leads to a place beside the documents folder, where no such file exists.
        const QString archive = home.path(QStringLiteral("../missing.zip"));
        QCOMPARE(store()->restoreFromFilePath(archive), QStringLiteral("File not found."));
        // The log stops after the three opening lines; "ZIP handling DONE" is written only when
        // the restore gets through.
        QCOMPARE(store()->restoreLogArray(),
                 QStringList({"Restore start\n", "archivePath: " + archive + "\n",
                              "docsDirectoryStr: " + home.documentsFolder() + "\n"}));
    }

    void foreignBackupsRestore_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("Python zipfile") << "zip/python.zip";
        QTest::newRow("Info-ZIP zip") << "zip/infozip.zip";
        // Entries below a leading "Documents/" are restored as if that folder were not there. The
        // test checks that no folder of that name appears in the home.
        QTest::newRow("Documents/ in front") << "zip/documents_prefix.zip";
        QTest::newRow("Zip64 records") << "zip/zip64.zip";
    }

    void foreignBackupsRestore()
    {
        QFETCH(QString, fixture);
        TempInventory home;
        QCOMPARE(store()->restoreFromFilePath(Fixture::path(fixture)), QString());
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QVERIFY(home.exists(QStringLiteral("Stowbook.json")));
        QVERIFY(!home.exists(QStringLiteral("Documents")));
    }

    // What an archive carries beside a backup stays out of the documents folder, and the
    // message names it; what the records name comes back, the files named by a document's ID
    // alone included.
    void onlyWhatABackupHoldsIsRestored()
    {
        TempInventory home;
        QString error;
        // The three steps are used in place of restoreFromFilePath() because the list of left out
        // files and the text for the user are read from the job, which has to outlive the restore.
        const auto job =
            store()->beginRestore(Fixture::path(QStringLiteral("zip/extra_entries.zip")), &error);
        QVERIFY(job);
        job->run();
        QCOMPARE(store()->finishRestore(job), QString());
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QCOMPARE(FolderSnapshot::files(home.documentsFolder()),
                 QStringList({"D1.jpg", "D1_t.jpg", "D2.pdf", "D2_t.jpg", "Stowbook.json",
                              "Stowbook.json.bak", "sbFiles.json", "version_backup_4.0.0.json"}));
        // The order counts in the comparison, and the message below must name the files in this
        // same order.
        const QStringList leftOut = {".DS_Store", "__MACOSX/._Stowbook.json", "deep/down/notes.txt",
                                     "holiday.mov", "stray.jpg"};
        QCOMPARE(job->leftOutFiles(), leftOut);
        // The plural forms are the translations' (English's too): the count and the names.
        const QLocale locale;
        QStringList quoted;
        for (const QString& file : leftOut)
            quoted.append(locale.quoteString(file));
        const QString text = job->restoredText();
        // Matches "5 files" as well as "5 file(s)", so the check holds with or without a
        // translation loaded.
        QVERIFY2(text.contains(QStringLiteral("5 file")), qPrintable(text));
        QVERIFY2(text.endsWith(" of the archive that are no part of a backup were left out: " +
                               locale.createSeparatedList(quoted) + '.'),
                 qPrintable(text));
    }

    // A hundred thousand files, as a zip of someone's whole disk holds: the message names the
    // first few and counts the rest.
    void manyFilesLeftOutAreCounted()
    {
        TempInventory home;
        QTemporaryDir out;
        Files files{{"Stowbook.json", inventoryNamed("Sofa")}};
        // The numbers are padded to four digits, "0000" to "1999", so that sorting by name and by
        // number give the same first files.
        for (int i = 0; i < 2000; ++i)
            files.append({QStringLiteral("photos/%1.jpg").arg(i, 4, 10, QLatin1Char('0')), "x"});
        QString error;
        const auto job = store()->beginRestore(archiveOf(out.path(), files), &error);
        QVERIFY(job);
        job->run();
        QCOMPARE(store()->finishRestore(job), QString());
        QCOMPARE(itemNames(), QStringLiteral("Sofa"));
        QVERIFY(!home.exists(QStringLiteral("photos")));
        QCOMPARE(job->leftOutFiles().size(), 2000);
        const QLocale locale;
        const QString text = job->restoredText();
        // Goes through the locale because the number may carry a group separator, as in "2,000".
        QVERIFY2(text.contains(locale.toString(2000) + QStringLiteral(" file")), qPrintable(text));
        QVERIFY2(text.contains(locale.quoteString(QStringLiteral("photos/0004.jpg"))),
                 qPrintable(text));
        // Five names are given, 0000 to 0004, and 0005 is the first that must be missing. The rest
        // is 2000 - 5 = 1995, the count at the end of the text.
        QVERIFY2(!text.contains(QStringLiteral("photos/0005.jpg")), qPrintable(text));
        QVERIFY2(text.endsWith(locale.toString(1995) + QStringLiteral(" more.")), qPrintable(text));
    }

    // A backup from a newer version or another program restores with what no field can read
    // and the keys no class knows; the restore says so once, and the next save keeps them.
    void aRestoreKeepsWhatItCannotReadAndSaysSo()
    {
        TempInventory home;
        QTemporaryDir out;
        const QByteArray data = Fixture::read(QStringLiteral("records/unreadable.json"));
        const QString archive = archiveOf(out.path(), {{"Stowbook.json", data}});
        QCOMPARE(store()->restoreFromFilePath(archive), QString());
        const QString note = store()->takeReadingNote();
        QVERIFY2(note.startsWith(QStringLiteral("4 value(s) of 2 item(s) could not be read; they "
                                                "are kept as they are.")),
                 qPrintable(note));
        // Saving is the step that could lose the values: the file is written anew from the records
        // in memory.
        QVERIFY(store()->saveData(false).isNull());
        const QByteArray saved = home.read(QStringLiteral("Stowbook.json"));
        // Searched for as raw bytes, since the text itself has to survive. A parsed comparison
        // would take 1.5 for 1.50 and would not notice changed spacing.
        for (const char* kept :
             {R"("purchase_ts":"99999-01-01T00:00:00.000Z")", R"("name":12345)",
              R"("quantity":"three")",
              R"("future_settings":{ "theme": "dusk", "columns": [ 3, 1.50, 2 ] })"})
            QVERIFY2(saved.contains(kept), kept);
    }

    void refusedArchivesLeaveEverythingAsItWas_data()
    {
        // A row gives either files, from which the test makes an archive, or the name of a
        // fixture; the other column stays empty. The reason is a part of the message, not the
        // whole of it.
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unreadable data file")
            << Files{{"Stowbook.json", "{not json"}, {"D1.jpg", "new photo"}} << QString()
            << "The backup's data file \"Stowbook.json\" holds no inventory records that can be "
               "read: the backup is damaged";
        // The list is valid JSON, but an array and not the object a list has to be.
        QTest::newRow("unreadable inventory list")
            << Files{{"Stowbook.json", inventoryNamed("Sofa")}, {"sbFiles.json", "[1,2]"}}
            << QString() << "The backup's inventory list \"sbFiles.json\" cannot be read: ";
        QTest::newRow("no inventory in it") << Files{{"holiday/beach.jpg", "a photo"}} << QString()
                                            << "The archive is not a backup of an inventory";
        QTest::newRow("entry leading outside") << Files{} << "zip/dotdot.zip"
                                               << "leads outside the destination folder";
        QTest::newRow("bad CRC") << Files{} << "zip/badcrc_backup.zip"
                                 << "fails its CRC check";
        QTest::newRow("empty zip") << Files{} << "zip/empty.zip"
                                   << "The archive is empty: it holds no inventory.";
    }

    void refusedArchivesLeaveEverythingAsItWas()
    {
        QFETCH(Files, files);
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        TempInventory home;
        fillInventory(home);
        QVERIFY(store()->getApplicationData().isNull());
        QTemporaryDir out;
        const QString archive =
            fixture.isEmpty() ? archiveOf(out.path(), files) : Fixture::path(fixture);
        // Taken of the folder above the documents folder, so that anything the restore unpacked
        // beside it and left there shows up as a difference too.
        const QStringList before = FolderSnapshot::of(QFileInfo(home.documentsFolder()).path());
        const auto model = store()->appData();

        const QString result = store()->restoreFromFilePath(archive);
        QVERIFY2(result.contains(reason), qPrintable(result));
        QCOMPARE(FolderSnapshot::of(QFileInfo(home.documentsFolder()).path()), before);
        // The very same model object must still be in use: a reload with equal contents would fail
        // here.
        QCOMPARE(store()->appData(), model);
        QCOMPARE(store()->restoreLogArray().size(), 3);
    }

    // A restored list that opens an inventory whose data file cannot be read (the open one is
    // not in the backup): the restore fails, and the store does not show an empty inventory as
    // if all was well.
    void reloadFailureIsTheRestoresFailure()
    {
        TempInventory home;
        home.write(QStringLiteral("NEW-1/Stowbook.json"), inventoryNamed(QStringLiteral("Tent")));
        // The open inventory NEW-1 is not in the backup, so the restore has to open the backup's
        // own choice, kSecond, which is the one with the broken data file.
        home.write(QStringLiteral("sbFiles.json"), fileList({"1", "NEW-1"}, "NEW-1"));
        QVERIFY(store()->getApplicationData().isNull());
        QTemporaryDir out;
        const QString archive =
            archiveOf(out.path(), {{"Stowbook.json", inventoryNamed("Sofa")},
                                   {"sbFiles.json", fileList({"1", kSecond}, kSecond)},
                                   {kSecond + "/Stowbook.json", "{broken"}});
        int titles = 0;
        store()->setWindowTitleRefresh([&titles] { ++titles; });
        const QString result = store()->restoreFromFilePath(archive);
        QVERIFY(!result.isEmpty());
        QCOMPARE(itemNames(), QString());
        // The store has moved on to the inventory that failed to load, and shows no items rather
        // than those of the inventory open before.
        QCOMPARE(store()->BASE_PATH().value_or(QString()), home.path(kSecond));
        // Waits for the refresh through the event loop, as it may arrive after the call has
        // returned. It is due even though the restore reports a failure.
        QTRY_COMPARE(titles, 1);
    }

    // The backup of fillInventory() names "1" and kSecond, with "1" open. Inventories made
    // after it keep their folders, so the restored list names them too; the open inventory
    // stays open where the backup holds it, else the backup's open one is opened.
    void inventoriesMadeSinceTheBackupStayListed_data()
    {
        QTest::addColumn<bool>("backupHasList");
        QTest::addColumn<QStringList>("listedSince"); // the list before the restore
        QTest::addColumn<QString>("openBefore");
        QTest::addColumn<QStringList>("entriesAfter"); // "id=name"
        QTest::addColumn<QString>("openAfter");
        QTest::addColumn<QString>("itemsAfter");

        const QString second = "ABCDEF-12=Inventory ABCDEF-12";
        // NEW-1 is open but not in the backup, so the backup's open inventory "1" takes its place.
        // NEW-1 stays listed under its name.
        QTest::newRow("made since and open")
            << true << QStringList{"1", kSecond, "NEW-1"} << "NEW-1"
            << QStringList{"1=Inventory 1", second, "NEW-1=Inventory NEW-1"} << "1"
            << "Lamp";
        // The open inventory is in the backup and stays open, although the backup itself was made
        // with "1" open.
        QTest::newRow("restored into the open one")
            << true << QStringList{"1", kSecond, "NEW-1"} << kSecond
            << QStringList{"1=Inventory 1", second, "NEW-1=Inventory NEW-1"} << kSecond << "Kayak";
        // The test writes the folder NEW-1 in every row, but here the list does not mention it.
        // The restore finds the folder and, having no name for it, lists it under its ID.
        QTest::newRow("a folder no list names")
            << true << QStringList{"1", kSecond} << "1"
            << QStringList{"1=Inventory 1", second, "NEW-1=NEW-1"} << "1"
            << "Lamp";
        // A lone Stowbook.json counts as inventory "1" and replaces its records, so "Sofa" takes
        // the place of "Lamp". The other entries keep the names of the list that was there.
        QTest::newRow("a backup without a list holds the primary one")
            << false << QStringList{"1", kSecond, "NEW-1"} << "NEW-1"
            << QStringList{"1=Inventory 1", second, "NEW-1=Inventory NEW-1"} << "1"
            << "Sofa";
    }

    void inventoriesMadeSinceTheBackupStayListed()
    {
        QFETCH(bool, backupHasList);
        QFETCH(QStringList, listedSince);
        QFETCH(QString, openBefore);
        QFETCH(QStringList, entriesAfter);
        QFETCH(QString, openAfter);
        QFETCH(QString, itemsAfter);
        TempInventory home;
        fillInventory(home);
        QVERIFY(store()->getApplicationData().isNull());
        QTemporaryDir out;
        const QString archive =
            backupHasList ? out.filePath(QStringLiteral("backup.zip"))
                          : archiveOf(out.path(), {{"Stowbook.json", inventoryNamed("Sofa")}});
        if (backupHasList)
            QCOMPARE(backupOrThrow(archive), QString());
        home.write(QStringLiteral("NEW-1/Stowbook.json"), inventoryNamed(QStringLiteral("Tent")));
        home.write(QStringLiteral("sbFiles.json"), fileList(listedSince, openBefore));
        // Loads the changed list, so that openBefore really is the open inventory when the preview
        // and the restore look at it.
        QVERIFY(store()->getApplicationData().isNull());

        // What the question before the restore says is what the restore then does.
        const BackupPreview preview = BackupPreview::of(
            archive, *FileModelStore::shared()->filesModel(), home.documentsFolder());
        QCOMPARE(preview.error, QString());
        QCOMPARE(preview.inventories, backupHasList
                                          ? QStringList({"Inventory 1", "Inventory " + kSecond})
                                          : QStringList{"Inventory 1"});
        // With openBefore "NEW-1" and openAfter "1" this is false; with kSecond in both it is
        // true.
        QCOMPARE(preview.keepsOpenInventory, openAfter == openBefore);
        QCOMPARE(preview.openInventory, "Inventory " + openBefore);
        // The "^" and "=" tie the match to a whole ID: for "1" it finds "1=Inventory 1" and not
        // "ABCDEF-12=...". The part after the "=" is the name the preview must announce.
        const QString opened =
            entriesAfter.filter(QRegularExpression('^' + openAfter + '=')).first();
        QCOMPARE(preview.openedAfterwards, opened.section(QLatin1Char('='), 1));

        QCOMPARE(store()->restoreFromFilePath(archive), QString());

        QStringList entries;
        for (const auto& entry : std::as_const(FileModelStore::shared()->filesModel()->FileList))
            entries.append(entry->ID + QLatin1Char('=') + entry->Name);
        QCOMPARE(entries, entriesAfter);
        QCOMPARE(FileModelStore::shared()->filesModel()->LastFile, openAfter);
        QCOMPARE(itemNames(), itemsAfter);
        // The inventory made since the backup keeps its data byte for byte.
        QCOMPARE(home.read(QStringLiteral("NEW-1/Stowbook.json")), inventoryNamed("Tent"));
        // The file is what the next start reads.
        const auto onDisk = FileModelStore::readModel(home.documentsFolder());
        QVERIFY(onDisk.model);
        QCOMPARE(onDisk.model->FileList.size(), entriesAfter.size());
        QCOMPARE(onDisk.model->LastFile, openAfter);
    }

    void thePreviewRefusesWhatTheRestoreWould_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a zip that is no backup") << "zip/foreign.zip"
                                                 << "not a backup";
        QTest::newRow("a damaged archive") << "zip/truncated.zip"
                                           << "damaged";
        QTest::newRow("no zip at all") << ""
                                       << "damaged";
        QTest::newRow("an empty zip") << "zip/empty.zip"
                                      << "The archive is empty: it holds no inventory.";
        // Not the name of a fixture: for "list" the test makes the archive itself, and for the
        // empty name above it writes a text file that is called a zip.
        QTest::newRow("a list that is no JSON") << "list"
                                                << "cannot be read";
    }
    void thePreviewRefusesWhatTheRestoreWould()
    {
        QFETCH(QString, archive);
        QFETCH(QString, reason);
        TempInventory home;
        QTemporaryDir out;
        QString path = Fixture::path(archive);
        if (archive.isEmpty()) {
            path = out.filePath(QStringLiteral("notes.zip"));
            QFile notes(path);
            QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not a zip") > 0);
        } else if (archive == "list") {
            // The inventory's data is good and only the list breaks off in the middle, so the
            // refusal can come from nothing but the list.
            path = archiveOf(out.path(), {{"Stowbook.json", inventoryNamed("Sofa")},
                                          {"sbFiles.json", "{\"file_list\": ["}});
        }
        // The preview is given an empty list and nothing is loaded into the store: the refusal
        // rests on the archive alone.
        const BackupPreview preview =
            BackupPreview::of(path, SBFilesModel(), home.documentsFolder());
        QVERIFY2(preview.error.contains(reason), qPrintable(preview.error));
        QVERIFY(preview.inventories.isEmpty());
    }

    void thePreviewSaysWhichInventoryOpensAfterwards()
    {
        TempInventory home;
        QTemporaryDir out;
        const QString archive = filledAndBackedUp(home, out);
        QVERIFY(!archive.isEmpty());
        makeTentSinceTheBackup(home, QStringLiteral("NEW-1"));
        QVERIFY(store()->getApplicationData().isNull());
        // Made anew at each call, because the open inventory changes between the two questions.
        const auto preview = [&] {
            return BackupPreview::of(archive, *FileModelStore::shared()->filesModel(),
                                     home.documentsFolder());
        };
        const QLocale locale;
        QCOMPARE(preview().question(),
                 "Restoring replaces the records of the backup's inventories with those saved in "
                 "it. Inventories in the backup: " +
                     locale.createSeparatedList({locale.quoteString("Inventory 1"),
                                                 locale.quoteString("Inventory " + kSecond)}) +
                     ". The open inventory " + locale.quoteString("Inventory NEW-1") +
                     " is not in the backup and stays as it is; the window then opens " +
                     locale.quoteString("Inventory 1") + ".");
        // Now the open inventory is one the backup holds. It stays open, so the question has
        // nothing to say about it.
        makeTentSinceTheBackup(home, kSecond);
        QVERIFY(store()->getApplicationData().isNull());
        QVERIFY(!preview().question().contains("open inventory"));
    }

    void theJobNamesTheBackupsInventories()
    {
        TempInventory home;
        QTemporaryDir out;
        const QString archive = filledAndBackedUp(home, out);
        QVERIFY(!archive.isEmpty());
        makeTentSinceTheBackup(home, QStringLiteral("NEW-1"));
        QVERIFY(store()->getApplicationData().isNull());

        QString error;
        const auto job = store()->beginRestore(archive, &error);
        QVERIFY(job);
        // The names are read from the archive while the job runs; before that there are none.
        QCOMPARE(job->backupInventoryNames(), QStringList());
        job->run();
        QCOMPARE(store()->finishRestore(job), QString());
        QCOMPARE(job->backupInventoryNames(), QStringList({"Inventory 1", "Inventory " + kSecond}));
        QVERIFY2(job->backupInventoriesText().contains("Inventory " + kSecond),
                 qPrintable(job->backupInventoriesText()));
        // NEW-1 is in the restored list but not in the backup, and the text is about the backup.
        QVERIFY(!job->backupInventoriesText().contains("NEW-1"));
    }

    // The restore is done when the list cannot be written; the user is told the list may
    // lack the inventories made since.
    void aListThatCannotBeWrittenIsNamed()
    {
        TempInventory home;
        QTemporaryDir out;
        const QString archive = filledAndBackedUp(home, out);
        QVERIFY(!archive.isEmpty());
        makeTentSinceTheBackup(home, QStringLiteral("1"));
        const QString list = home.path(QStringLiteral("sbFiles.json"));
        // Fails the writing of the list alone; the other files are written as usual. As in the
        // write hook, an empty string means no failure.
        AtomicFileWriter::setHook([list](const QString& path) {
            return path == list ? QStringLiteral("disk full") : QString();
        });
        const QString result = store()->restoreFromFilePath(archive);
        // Unset before the first check, as a failed check returns at once and cleanup() does not
        // touch this hook.
        AtomicFileWriter::setHook({});
        QVERIFY2(result.contains(QStringLiteral("list of inventories could not be written")),
                 qPrintable(result));
        QVERIFY(result.contains(QStringLiteral("disk full")));
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
    }

    void restoreUnderAProgressHud()
    {
        TempInventory home;
        fillInventory(home);
        QVERIFY(store()->getApplicationData().isNull());
        QTemporaryDir out;
        QCOMPARE(backupOrThrow(out.filePath(QStringLiteral("backup.zip"))), QString());
        // The home is changed after the backup, so that "Changed" and "Lamp" show whether the
        // store holds the state before or after the restore.
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Changed")));
        QVERIFY(store()->getApplicationData().isNull());
        int titles = 0;
        store()->setWindowTitleRefresh([&titles] { ++titles; });
        RefetchCounter refetched;

        QString error;
        const auto job = store()->beginRestore(out.filePath(QStringLiteral("backup.zip")), &error);
        QVERIFY(job);
        // The guard is taken by beginRestore() already, before run() is called, and is held until
        // finishRestore().
        QVERIFY(ArchiveGuard::isRunning());
        // Nothing may write the inventory being replaced while the archive is unpacked.
        QVERIFY(!store()->saveData(false).isNull());
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")), inventoryNamed("Changed"));
        std::atomic_bool done = false;
        // The pool thread does only the unpacking. The lambda keeps its own share of the job, but
        // refers to the flag on this stack, so the test must wait for it before it ends.
        QThreadPool::globalInstance()->start([job, &done] {
            job->run();
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(itemNames(), QStringLiteral("Changed")); // the store is not touched off-thread
        // The step that brings the restored data into the store, called on the main thread once
        // run() has ended.
        QCOMPARE(store()->finishRestore(job), QString());

        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QVERIFY(!ArchiveGuard::isRunning());
        // The same save that was refused during the restore works again.
        QVERIFY(store()->saveData(false).isNull());
        QTRY_COMPARE(titles, 1);
        // At least one refetch is asked for, while the window title must be refreshed exactly
        // once.
        QTRY_VERIFY(refetched.count >= 1);
    }

    void droppedRestoreGivesBackItsRights()
    {
        TempInventory home;
        fillInventory(home);
        QVERIFY(store()->getApplicationData().isNull());
        QString error;
        {
            // The inner block is the point of the test: at its end the job is destroyed without
            // run() or finishRestore() having been called.
            const auto job =
                store()->beginRestore(Fixture::path(QStringLiteral("zip/python.zip")), &error);
            QVERIFY(job);
            // A second restore gets no job while the first one exists, and the refusal must leave
            // the first one's guard in place.
            QCOMPARE(store()->beginRestore(Fixture::path(QStringLiteral("zip/python.zip")), &error),
                     std::shared_ptr<RestoreJob>());
            QCOMPARE(error, ArchiveGuard::busyText());
        }
        // Dropping the job gives back both things beginRestore() took: the guard against a second
        // backup or restore, and the right to save the inventory.
        QVERIFY(!ArchiveGuard::isRunning());
        QVERIFY(store()->saveData(false).isNull());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
