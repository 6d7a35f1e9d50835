/*
 * Tests the backup of the inventory to a cloud drive folder, the listing of the archives there,
 * and the restore from one of them. An ordinary temporary folder stands for the drive, and a fake
 * clock fixes the date wherever an archive's name is checked. A typical test makes a
 * TempInventory, then a Drive, fills the inventory, calls the shared store and compares its
 * result, its log and the files on disk. The TempInventory has to come first, because choosing the
 * drive folder changes its settings. The store outlives each test, so its backup log is cleared
 * before a test checks it.
 */
#include "support/BackupTesting.h"
#include "support/FakeClock.h"
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"

#include "files/core/ArchiveGuard.h"
#include "files/core/CloudDriveBackup.h"
#include "files/core/ZipBackups.h"
#include "platform/CloudDrive.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

using BackupTesting::inventoryNamed;
using BackupTesting::itemNames;

QNData* store()
{
    return QNData::shared();
}

// The date becomes day_month_year without leading zeros in the archive's name: 5 March 2021 gives
// 5_3_2021.
const QDateTime kFifthOfMarch(QDate(2021, 3, 5), QTime(9, 15));
const QString kDayName = QStringLiteral("stowbookBackup_5_3_2021.zip");
// Compared in full with both the result and the log line, so a change of wording in the program
// has to be made here too.
const QString kNotAvailable =
    QStringLiteral("The cloud drive folder cannot be reached. Is it chosen in Edit > "
                   "Preferences... > Backup, and is the drive connected?");

// The pictures make the archive hold more than the data file. Later calls of home.write on
// Stowbook.json change the item's name only, which is how a test tells an earlier archive from a
// later one.
void fillInventory(const TempInventory& home, const QString& itemName)
{
    home.write(QStringLiteral("Stowbook.json"), inventoryNamed(itemName));
    home.write(QStringLiteral("D1.jpg"), randomBytes(30000, 1));
    home.write(QStringLiteral("D1_t.jpg"), randomBytes(2000, 2));
}

// A file that cannot be opened reads as empty, so comparing the result with known non-empty
// content also fails when the file is missing.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes missing parent folders first, so a test can place a file in the Backups folder before the
// store has made that folder. A failed or short write aborts the whole run, since the checks that
// follow would mean nothing.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The data file inside an archive, unpacked into a scratch folder.
QByteArray dataFileIn(const QString& archive)
{
    // The scratch folder is deleted on return, so the data file's bytes are read out before that.
    // A null error string means the archive was unpacked.
    QTemporaryDir scratch;
    const QString error = ZipBackups::shared()->unzipWithFolderURL(scratch.path(), archive);
    if (!error.isNull())
        qFatal("cannot unzip: %s", qPrintable(error));
    return readFile(scratch.filePath(QStringLiteral("Stowbook.json")));
}

// The application's data folder, where the temporary archive is made.
QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A folder standing for the cloud drive, chosen in the settings of the TempInventory made
// before it.
class Drive {
public:
    // The X's are replaced by QTemporaryDir to give a unique name, so the settings receive the
    // generated path. A parent is passed only when the drive must lie on a particular file system.
    explicit Drive(const QString& parent = {})
        : m_dir(parent.isEmpty() ? QDir::tempPath() + QStringLiteral("/drive-XXXXXX")
                                 : parent + QStringLiteral("/drive-XXXXXX"))
    {
        CloudDrive::setFolder(m_dir.path());
    }
    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    // Without a name this is the Backups folder itself; a name may also hold subfolders, such as
    // "old/loop". It only builds the path and creates nothing.
    QString backups(const QString& name = {}) const
    {
        return m_dir.path() + QStringLiteral("/Documents/Backups") +
               (name.isEmpty() ? QString() : QLatin1Char('/') + name);
    }

private:
    // Deletes the folder and everything in it when the Drive goes out of scope. It also makes a
    // Drive impossible to copy.
    QTemporaryDir m_dir;
};

// Temporary archives still in the data folder. Hidden and system entries are included so that a
// leftover of any kind is seen; an empty list means the backup tidied up after itself.
QStringList leftovers()
{
    return QDir(dataFolder())
        .entryList({QStringLiteral("temp_backup*")},
                   QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// QtTest runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the slot of the same name. QFETCH reads a row's columns by name and type, so both must match
// addColumn.
class TestCloudBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void backupOfTheDayReplacesTheEarlierOne()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));
        store()->clearBackupLog();

        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        QCOMPARE(dataFileIn(drive.backups(kDayName)), inventoryNamed(QStringLiteral("Lamp")));
        const QStringList log = store()->backupLogArray();
        QCOMPARE(log.first(), QStringLiteral("****** backupToICloudDriveFolder START *******\n"));
        QVERIFY(log.contains("backupToICloudDriveFolder:File name:" + kDayName + "\n"));
        QVERIFY(log.contains("backupToICloudDriveFolder:backup file created (temp location)\n"));
        QCOMPARE(log.last(), QStringLiteral("****** backupToICloudDriveFolder END *******\n"));

        // 9:15 plus 8 hours is 17:15 on the same day, so the second backup arrives at the same
        // file name.
        clock.set(kFifthOfMarch.addSecs(8 * 3600));
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        // Exactly one entry shows both that the first archive was replaced and that no partial
        // file stayed beside it.
        QCOMPARE(QDir(drive.backups()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{kDayName});
        QCOMPARE(dataFileIn(drive.backups(kDayName)), inventoryNamed(QStringLiteral("Sofa")));
        QCOMPARE(leftovers(), QStringList());
        // In Qt's permission flags the last two hex digits are the group's and everyone else's
        // rights. A zero result means that only the owner can open the archive.
        QCOMPARE(QFile::permissions(drive.backups(kDayName)) & 0x0077, 0);
    }

    // Another machine syncing the folder may have made the day's archive: it is never replaced.
    // This installation's archive of the day takes the machine's name, and a later backup of
    // the day replaces only that one.
    void anotherMachinesArchiveOfTheDayStays_data()
    {
        QTest::addColumn<QStringList>("theirs");
        QTest::addColumn<bool>("oursReplacedSince");
        QTest::addColumn<QString>("ours");
        const QString machine = CloudDriveBackup::machineName();
        const QString withMachine = "stowbookBackup_5_3_2021." + machine + ".zip";
        QTest::newRow("the day's name taken") << QStringList{kDayName} << false << withMachine;
        // With both names taken a number is added after the machine's name, starting at 2.
        QTest::newRow("the machine's name taken too")
            << QStringList{kDayName, withMachine} << false
            << "stowbookBackup_5_3_2021." + machine + ".2.zip";
        QTest::newRow("our archive replaced since by another machine's")
            << QStringList{kDayName} << true << withMachine;
    }

    void anotherMachinesArchiveOfTheDayStays()
    {
        QFETCH(QStringList, theirs);
        QFETCH(bool, oursReplacedSince);
        QFETCH(QString, ours);
        // The expected names are built from the machine's name, so without one the rows would not
        // describe real file names.
        if (CloudDriveBackup::machineName().isEmpty())
            QSKIP("the machine has no name");
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));
        // In this row our own archive takes the day's name first and is then overwritten below
        // with foreign content. The store must therefore notice that the file under that name is
        // no longer the one it made, and move on to the machine's name.
        if (oursReplacedSince)
            QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        for (const QString& name : theirs)
            writeFile(drive.backups(name), "another machine's " + name.toUtf8());
        store()->clearBackupLog();

        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        QVERIFY(store()->backupLogArray().contains("backupToICloudDriveFolder:File name:" + ours +
                                                   "\n"));
        QCOMPARE(dataFileIn(drive.backups(ours)), inventoryNamed(QStringLiteral("Lamp")));
        clock.set(kFifthOfMarch.addSecs(8 * 3600));
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        QCOMPARE(dataFileIn(drive.backups(ours)), inventoryNamed(QStringLiteral("Sofa")));

        // The second backup must reuse our name and not add another. In the row with two names
        // taken, that makes three files in all, however many backups ran.
        QStringList all = theirs + QStringList{ours};
        all.sort();
        QCOMPARE(QDir(drive.backups()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), all);
        for (const QString& name : theirs)
            QCOMPARE(readFile(drive.backups(name)), "another machine's " + name.toUtf8());
    }

    // A Backups folder that cannot be made says why.
    void backupsFolderThatCannotBeMadeNamesTheReason()
    {
        TempInventory home;
        Drive drive;
        // Documents is a regular file here, so no Backups folder can be made beneath it.
        writeFile(drive.path() + QStringLiteral("/Documents"), "a file in the way");
        QNData::BackupError error;
        // A true result comes with the error filled in, although the folder could not be made, so
        // true must not be read as success.
        QVERIFY(store()->createICloudDriveFolder(&error));
        QCOMPARE(error.description,
                 QStringLiteral("Unable to create the folder \"%1\": Not a directory")
                     .arg(QDir::toNativeSeparators(drive.backups())));
    }

    void withoutADriveNothingIsWritten_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("none chosen") << "";
        QTest::newRow("gone") << "gone";
        QTest::newRow("inside the data folder") << "inside";
        QTest::newRow("the data folder itself") << "data";
        QTest::newRow("a relative path") << "relative";
    }

    void withoutADriveNothingIsWritten()
    {
        QFETCH(QString, folder);
        TempInventory home;
        fillInventory(home, QStringLiteral("Lamp"));
        QTemporaryDir scratch;
        const QString inside = dataFolder() + QStringLiteral("/drive");
        // The folder really exists, so its refusal comes from where it lies and not from its
        // absence. It is made before the snapshot below, which would otherwise report it as a
        // change.
        QDir().mkpath(inside);
        const QHash<QString, QString> chosen = {{"gone", scratch.filePath("gone")},
                                                {"inside", inside},
                                                {"data", dataFolder()},
                                                {"relative", "drive"}};
        // A key that the map lacks gives a null string, which is how a row can stand for no chosen
        // folder.
        CloudDrive::setFolder(chosen.value(folder));
        // Taken from the parent of the data folder, so that something written beside the data
        // folder shows up as well.
        const QStringList before = FolderSnapshot::of(QFileInfo(dataFolder()).path());
        store()->clearBackupLog();

        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::failed(kNotAvailable));
        // The whole log is compared: a failed backup ends with its message and writes no END line.
        QCOMPARE(store()->backupLogArray(),
                 QStringList({"****** backupToICloudDriveFolder START *******\n",
                              "backupToICloudDriveFolder:" + kNotAvailable + "\n"}));
        QCOMPARE(FolderSnapshot::of(QFileInfo(dataFolder()).path()), before);
        // No value means that there is no drive to list, as opposed to the empty list returned for
        // a drive without archives.
        QVERIFY(!store()->getAlliCloudBackupFiles());
    }

    void unreadableFileStoresTheArchiveWithWarnings()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));
        // The link points at a file that does not exist, so the inventory holds an entry that
        // cannot be read.
        QVERIFY(QFile::link(home.path(QStringLiteral("nowhere")), home.path("gone.jpg")));
        store()->clearBackupLog();

        // An unreadable file is a warning and not a failure: the archive is still stored, and the
        // rest of the inventory can be unpacked from it.
        QCOMPARE(store()->backupToICloudDriveFolder(),
                 BackupResult::withWarnings(QString::fromLatin1(ZipBackups::WarningsText)));
        QCOMPARE(dataFileIn(drive.backups(kDayName)), inventoryNamed(QStringLiteral("Lamp")));
        QVERIFY(store()->backupLogArray().contains("backupToICloudDriveFolder:Exception: " +
                                                   QString::fromLatin1(ZipBackups::WarningsText) +
                                                   "\n"));
        QCOMPARE(leftovers(), QStringList());
    }

    // The day's earlier archive stays whole when the new one cannot be put in its place.
    void failedMoveKeepsTheEarlierArchive_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder where the part goes") << "part folder"
                                                      << "Is a directory";
        QTest::newRow("the Backups folder a regular file") << "backups file"
                                                           << "Not a directory";
    }

    void failedMoveKeepsTheEarlierArchive()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, reason);
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        const QByteArray earlier = readFile(drive.backups(kDayName));
        if (obstacle == QLatin1String("part folder")) {
            // A folder occupies the archive's name with .part added. The inner folder keeps it
            // from being empty, so a plain folder removal could not clear it out of the way.
            QVERIFY(QDir().mkpath(drive.backups(kDayName + ".part/inner")));
        } else {
            // The earlier archive goes away with the folder in this row, so the checks at the end
            // look at the obstacle instead.
            QVERIFY(QDir(drive.backups()).removeRecursively());
            writeFile(drive.backups(), "in the way");
        }
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Sofa")));
        store()->clearBackupLog();

        const QString message =
            "Unable to copy backup file to the cloud drive folder <" + reason + ">";
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::failed(message));
        QCOMPARE(store()->backupLogArray().last(), "backupToICloudDriveFolder:" + message + "\n");
        QCOMPARE(leftovers(), QStringList());
        if (obstacle == QLatin1String("part folder")) {
            QCOMPARE(readFile(drive.backups(kDayName)), earlier);
            // Only files are listed, because the .part folder set up as the obstacle is still
            // there.
            QCOMPARE(QDir(drive.backups()).entryList(QDir::Files), QStringList{kDayName});
        } else {
            QCOMPARE(readFile(drive.backups()), QByteArray("in the way"));
        }
    }

    void driveOnAnotherFileSystemGetsACopy()
    {
        // A rename cannot cross file systems, so the archive has to be copied from the data folder
        // to such a drive. Differing st_dev values show that the two places are separate file
        // systems; otherwise the test is skipped.
        struct stat tmp {
        }, shm{};
        if (::stat("/dev/shm", &shm) != 0 ||
            ::stat(QFile::encodeName(QDir::tempPath()).constData(), &tmp) != 0 ||
            tmp.st_dev == shm.st_dev)
            QSKIP("no second file system at /dev/shm");
        TempInventory home;
        Drive drive(QStringLiteral("/dev/shm"));
        QVERIFY(drive.isValid());
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));

        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        QCOMPARE(dataFileIn(drive.backups(kDayName)), inventoryNamed(QStringLiteral("Lamp")));
        QCOMPARE(QDir(drive.backups()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{kDayName});
        // A copy creates a new file, so the owner-only permissions are checked here as well as for
        // a drive on the same file system.
        QCOMPARE(QFile::permissions(drive.backups(kDayName)) & 0x0077, 0);
        QCOMPARE(leftovers(), QStringList());
    }

    void aRunningRestoreRefusesTheBackup()
    {
        TempInventory home;
        Drive drive;
        fillInventory(home, QStringLiteral("Lamp"));
        // Holding the guard stands for a restore in progress. Backup and restore share it, so both
        // are refused until it is released.
        ArchiveGuard running = ArchiveGuard::tryAcquire();
        store()->clearBackupLog();

        QCOMPARE(store()->backupToICloudDriveFolder(),
                 BackupResult::failed(ArchiveGuard::busyText()));
        QCOMPARE(store()->backupLogArray().last(),
                 "backupToICloudDriveFolder:" + ArchiveGuard::busyText() + "\n");
        // The refusal comes before anything is made on the drive, even the Backups folder.
        QVERIFY(!QFileInfo::exists(drive.backups()));
        // No archive of this name exists, yet the answer is the busy text and not "File not
        // found.", so the guard is tried before the file is looked for.
        QCOMPARE(store()->restoreFromCloudFilePath(kDayName), ArchiveGuard::busyText());
        running.release();
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
    }

    void listingHoldsEveryFileAtAnyDepth()
    {
        TempInventory home;
        Drive drive;
        writeFile(drive.backups(QStringLiteral("notes.txt")), "text");
        writeFile(drive.backups(QStringLiteral(".hidden")), "hidden");
        writeFile(drive.backups(QStringLiteral("old/deeper/stowbookBackup_1_1_2020.zip")), "zip");
        // An empty folder must not appear in the listing, which holds files only.
        QVERIFY(QDir().mkpath(drive.backups(QStringLiteral("empty"))));
        // A link back to the Backups folder itself: a listing that followed it would go round in
        // circles or report the same files again.
        QVERIFY(QFile::link(drive.backups(), drive.backups(QStringLiteral("old/loop"))));

        const std::optional<QStringList> files = store()->getAlliCloudBackupFiles();
        QVERIFY(files);
        QStringList names;
        // The paths are made relative to the Backups folder, whose name differs on each run, and
        // then sorted so that the order of the listing does not matter.
        for (const QString& file : *files)
            names.append(QDir(drive.backups()).relativeFilePath(file));
        names.sort();
        QCOMPARE(names,
                 QStringList({".hidden", "notes.txt", "old/deeper/stowbookBackup_1_1_2020.zip"}));
    }

    void listingMakesTheBackupsFolder()
    {
        TempInventory home;
        Drive drive;
        // A drive without a Backups folder gives an empty list, not a missing value, and the
        // folder is made along the way.
        QCOMPARE(store()->getAlliCloudBackupFiles(), std::optional<QStringList>(QStringList()));
        QVERIFY(QFileInfo(drive.backups()).isDir());
    }

    void restoreTakesTheNamedArchiveFromTheBackupsFolder()
    {
        TempInventory home;
        Drive drive;
        FakeClock clock(kFifthOfMarch);
        fillInventory(home, QStringLiteral("Lamp"));
        QCOMPARE(store()->backupToICloudDriveFolder(), BackupResult::done());
        home.write(QStringLiteral("Stowbook.json"), inventoryNamed(QStringLiteral("Changed")));
        // Loads the changed inventory into memory. The later check of itemNames then shows that
        // the restore reloads the data as well as replacing the file on disk.
        QVERIFY(store()->getApplicationData().isNull());
        QCOMPARE(itemNames(), QStringLiteral("Changed"));

        // The archive lies directly in Backups, so only the last part of this path can be what
        // finds it. The log still shows the name as it was passed in.
        const QString name = "x/y/" + kDayName;
        QCOMPARE(store()->restoreFromCloudFilePath(name), QString());
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QCOMPARE(home.read(QStringLiteral("Stowbook.json")),
                 inventoryNamed(QStringLiteral("Lamp")));
        QCOMPARE(store()->restoreLogArray(),
                 QStringList({"Restore start\n", "archivePath: " + name + "\n",
                              "docsDirectoryStr: " + home.documentsFolder() + "\n", "Unzip start\n",
                              "ZIP handling DONE\n"}));
        // The restore must give the guard back, or the next backup or restore would be refused as
        // busy.
        QVERIFY(!ArchiveGuard::isRunning());
    }

    void restoreRefusals_data()
    {
        QTest::addColumn<bool>("withDrive");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::newRow("no drive") << false << kDayName << "File not found.";
        QTest::newRow("no such archive") << true << kDayName << "File not found.";
        // An empty name is reported differently from a missing archive; nothing follows the colon
        // because the path printed there is empty.
        QTest::newRow("no name") << true << QString() << "UNZIP error(2) - invalid archive path: ";
    }

    void restoreRefusals()
    {
        QFETCH(bool, withDrive);
        QFETCH(QString, name);
        QFETCH(QString, result);
        TempInventory home;
        fillInventory(home, QStringLiteral("Lamp"));
        QVERIFY(store()->getApplicationData().isNull());
        // An optional lets the drive exist only in the rows that want one and still live until the
        // end of the test.
        std::optional<Drive> drive;
        if (withDrive)
            drive.emplace();
        // Taken after the data is loaded, so the comparison covers the refused restore alone.
        const QStringList before = FolderSnapshot::of(home.documentsFolder());

        QCOMPARE(store()->restoreFromCloudFilePath(name), result);
        QCOMPARE(FolderSnapshot::of(home.documentsFolder()), before);
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
        QVERIFY(!ArchiveGuard::isRunning());
        // A refused restore must leave the store in working order: the inventory in memory can
        // still be saved.
        QVERIFY(store()->saveData(false).isNull());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestCloudBackup)
#include "tst_cloudbackup.moc"
