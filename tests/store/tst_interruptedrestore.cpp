#include "support/BackupTesting.h"
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"
#include "support/TempInventory.h"

#include "files/core/ZipBackups.h"
#include "platform/AtomicFileWriter.h"
#include "store/data/QNData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

using BackupTesting::inventoryNamed;
using BackupTesting::itemNames;
using Files = QList<std::pair<QString, QByteArray>>;

QNData* store()
{
    return QNData::shared();
}

constexpr int kPhotos = 24;

QByteArray photo(int index, int generation)
{
    return randomBytes(2000 + 97 * index + 13 * generation, quint32(index * 10 + generation));
}

// What the documents folder holds before the restore: an item and its photos.
Files earlierFiles()
{
    Files files{{"Stowbook.json", inventoryNamed(QStringLiteral("Lamp"))}};
    for (int i = 0; i < kPhotos; ++i)
        files.append({QStringLiteral("D%1.jpg").arg(i), photo(i, 1)});
    return files;
}

// What the backup holds: another item, other photos under the same names, and an inventory
// folder the documents folder does not have.
Files backupFiles()
{
    QStringList photos;
    for (int i = 0; i < kPhotos; ++i)
        photos.append(QStringLiteral("D%1.jpg").arg(i));
    Files files{{"Stowbook.json", BackupTesting::inventoryWithPhotos("Sofa", photos)},
                {"NEW-1/Stowbook.json", BackupTesting::inventoryWithPhotos("Kayak", {"P1.jpg"})},
                {"NEW-1/P1.jpg", photo(99, 2)}};
    for (int i = 0; i < kPhotos; ++i)
        files.append({photos.at(i), photo(i, 2)});
    return files;
}

void writeFiles(const QString& folder, const Files& files)
{
    for (const auto& [name, bytes] : files) {
        const QString path = folder + QLatin1Char('/') + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
    }
}

QByteArray bytesOf(const Files& files, const QString& wanted)
{
    for (const auto& [name, bytes] : files)
        if (name == wanted)
            return bytes;
    return {};
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// How many of the files are in the folder with exactly that content.
int present(const QString& folder, const Files& files)
{
    int count = 0;
    for (const auto& [name, bytes] : files)
        count += readFile(folder + QLatin1Char('/') + name) == bytes ? 1 : 0;
    return count;
}

QString makeArchive(const QString& folder)
{
    const QString tree = folder + QStringLiteral("/tree");
    writeFiles(tree, backupFiles());
    const QString archive = folder + QStringLiteral("/backup.zip");
    const auto outcome =
        ZipBackups::shared()->zipFileList({tree}, archive, ZipCompressionEx::DefaultCompression);
    if (!outcome.result.isSuccess())
        qFatal("cannot zip: %s", qPrintable(outcome.result.localizedDescription()));
    return archive;
}

// The folder beside the documents folder, where staging folders and kept files go.
QDir besideDocuments(const TempInventory& home)
{
    return QDir(QFileInfo(home.documentsFolder()).absolutePath());
}

QStringList stagingFolders(const TempInventory& home)
{
    return besideDocuments(home).entryList({QStringLiteral(".Documents-unpack-*")},
                                           QDir::Dirs | QDir::Hidden);
}

QStringList keptFolders(const TempInventory& home)
{
    return besideDocuments(home).entryList({QStringLiteral("Documents-before-restore-*")},
                                           QDir::Dirs);
}

QStringList restoreArguments(const QString& stage, int count, const QString& archive)
{
    return {QStringLiteral("--test-mode"), QCoreApplication::applicationName(), stage,
            QString::number(count), archive};
}

// A restore in another process, killed part-way.
void interrupt(const QString& stage, int count, const QString& archive)
{
    QProcess child;
    child.start(QStringLiteral(RESTORE_INTERRUPTER), restoreArguments(stage, count, archive));
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
}

// The store as the next start of the application finds it; the note of its first load.
QNData::RestoreNote startAgain()
{
    store()->reset();
    store()->getApplicationData();
    return store()->takeInterruptedRestoreNote();
}

// The documents folder as a snapshot, without the inventory list and its version copies that
// each load writes.
QStringList inventoryFiles(const TempInventory& home)
{
    QStringList lines = FolderSnapshot::of(home.documentsFolder());
    lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("sbFiles.json")) ||
               line.startsWith(QLatin1String("version_backup"));
    });
    return lines;
}

// The first file of the folder tree, by name.
QString firstFileIn(const QString& folder)
{
    return folder + QLatin1Char('/') + FolderSnapshot::files(folder).value(0);
}

} // namespace

class TestInterruptedRestore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.0.0")); }

    void cleanup() { AtomicFileWriter::setHook({}); }

    // A restore killed while its files move into place is finished while every staged file is
    // still whole, and undone when one is not; only when even that fails are the replaced files
    // kept aside, and the user is told.
    void nextStartFinishesOrUndoesTheRestore_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("cut off after the first move") << 1 << ""
                                                      << "finished";
        QTest::newRow("cut off after most moves") << kPhotos << ""
                                                  << "finished";
        QTest::newRow("a staged file gone") << 5 << "missing"
                                            << "undone";
        QTest::newRow("a staged file changed") << 5 << "changed"
                                               << "undone";
        QTest::newRow("a replaced file cannot go back") << 5 << "blocked"
                                                        << "kept";
    }

    void nextStartFinishesOrUndoesTheRestore()
    {
        QFETCH(int, moves);
        QFETCH(QString, damage);
        QFETCH(QString, outcome);
        TempInventory home;
        QTemporaryDir scratch;
        const QString archive = makeArchive(scratch.path());
        writeFiles(home.documentsFolder(), earlierFiles());
        const QStringList before = inventoryFiles(home);

        interrupt(QStringLiteral("move"), moves, archive);
        const int restored = present(home.documentsFolder(), backupFiles());
        QVERIFY2(restored > 0 && restored < backupFiles().size(), "the kill left no mix");
        QCOMPARE(stagingFolders(home).size(), 1);
        const QString staging = besideDocuments(home).filePath(stagingFolders(home).first());
        QVERIFY(QFileInfo::exists(staging + QStringLiteral("/journal.json")));
        if (damage == QLatin1String("missing") || damage == QLatin1String("blocked"))
            QVERIFY(QFile::remove(firstFileIn(staging + QStringLiteral("/new"))));
        if (damage == QLatin1String("changed")) {
            QFile staged(firstFileIn(staging + QStringLiteral("/new")));
            QVERIFY(staged.open(QIODevice::Append) && staged.write("more") == 4);
        }
        if (damage == QLatin1String("blocked")) {
            // A folder now stands where a replaced file must go back.
            const QString replaced =
                FolderSnapshot::files(staging + QStringLiteral("/old")).first();
            QVERIFY(QFile::remove(home.path(replaced)));
            writeFiles(home.path(replaced), {{"in the way.txt", "x"}});
        }

        const QNData::RestoreNote note = startAgain();
        QCOMPARE(stagingFolders(home), QStringList());
        QVERIFY2(note.text.contains(outcome == QLatin1String("kept") ? QStringLiteral("kept in")
                                                                     : outcome),
                 qPrintable(note.text));
        QCOMPARE(note.failed, outcome == QLatin1String("kept"));
        QVERIFY(store()->lastOpenLog().join(QString()).contains(QLatin1String("restore")));
        if (outcome == QLatin1String("finished")) {
            QCOMPARE(present(home.documentsFolder(), backupFiles()), backupFiles().size());
            QCOMPARE(itemNames(), QStringLiteral("Sofa"));
            QCOMPARE(keptFolders(home), QStringList());
        } else if (outcome == QLatin1String("undone")) {
            QCOMPARE(inventoryFiles(home), before);
            QCOMPARE(itemNames(), QStringLiteral("Lamp"));
            QCOMPARE(keptFolders(home), QStringList());
        } else {
            QCOMPARE(keptFolders(home).size(), 1);
            const QString kept = besideDocuments(home).filePath(keptFolders(home).first());
            QVERIFY(note.text.contains(QDir::toNativeSeparators(kept)));
            const QStringList keptFiles = FolderSnapshot::files(kept);
            QCOMPARE(keptFiles.size(), 1);
            QCOMPARE(readFile(kept + QLatin1Char('/') + keptFiles.first()),
                     bytesOf(earlierFiles(), keptFiles.first()));
        }
        QCOMPARE(store()->takeInterruptedRestoreNote().text, QString());
    }

    // Each kill while the archive is still being unpacked leaves a staging folder and changes
    // nothing else; the next start takes them all away without a word.
    void stagingFoldersOfEarlierKillsAreRemoved()
    {
        TempInventory home;
        QTemporaryDir scratch;
        const QString archive = makeArchive(scratch.path());
        writeFiles(home.documentsFolder(), earlierFiles());
        const QStringList before = inventoryFiles(home);
        interrupt(QStringLiteral("unpack"), 3, archive);
        interrupt(QStringLiteral("unpack"), 10, archive);
        QCOMPARE(stagingFolders(home).size(), 2);
        QCOMPARE(inventoryFiles(home), before);

        const QNData::RestoreNote note = startAgain();
        QCOMPARE(note.text, QString());
        QCOMPARE(stagingFolders(home), QStringList());
        QCOMPARE(inventoryFiles(home), before);
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
    }

    // A version that wrote no journal left replaced files behind: they are not thrown away.
    void replacedFilesWithoutAJournalAreKept()
    {
        TempInventory home;
        writeFiles(home.documentsFolder(), earlierFiles());
        const QString staging = besideDocuments(home).filePath(".Documents-unpack-Ab12Cd");
        writeFiles(staging, {{"old/D1.jpg", photo(1, 0)}, {"new/D2.jpg", photo(2, 2)}});

        const QNData::RestoreNote note = startAgain();
        QVERIFY(note.failed);
        QCOMPARE(stagingFolders(home), QStringList());
        QCOMPARE(keptFolders(home).size(), 1);
        const QString kept = besideDocuments(home).filePath(keptFolders(home).first());
        QVERIFY2(note.text.contains(QDir::toNativeSeparators(kept)), qPrintable(note.text));
        QCOMPARE(readFile(kept + QStringLiteral("/D1.jpg")), photo(1, 0));
        QCOMPARE(present(home.documentsFolder(), earlierFiles()), earlierFiles().size());
    }

    // Another instance in the middle of a restore holds its staging folder: a start meanwhile
    // leaves it alone, and the restore completes.
    void aRestoreRunningInAnotherProcessIsLeftAlone()
    {
        TempInventory home;
        QTemporaryDir scratch;
        const QString archive = makeArchive(scratch.path());
        writeFiles(home.documentsFolder(), earlierFiles());
        QProcess child;
        child.start(QStringLiteral(RESTORE_INTERRUPTER),
                    restoreArguments(QStringLiteral("hold"), 3, archive));
        QVERIFY(child.waitForReadyRead(60000));
        QCOMPARE(child.readAllStandardOutput(), QByteArray("stopped\n"));

        QCOMPARE(startAgain().text, QString());
        QCOMPARE(stagingFolders(home).size(), 1);
        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(present(home.documentsFolder(), backupFiles()), backupFiles().size());
        QCOMPARE(stagingFolders(home), QStringList());
    }

    // Nothing moves unless the journal is on disk first; the failed write says why.
    void aJournalThatCannotBeWrittenMovesNothing()
    {
        TempInventory home;
        QTemporaryDir scratch;
        const QString archive = makeArchive(scratch.path());
        writeFiles(home.documentsFolder(), earlierFiles());
        QVERIFY(store()->getApplicationData().isNull());
        const QStringList before = inventoryFiles(home);
        AtomicFileWriter::setHook([](const QString& path) {
            return path.endsWith(QLatin1String("journal.json"))
                       ? QStringLiteral("Disk quota exceeded")
                       : QString();
        });

        const QString error = store()->restoreFromFilePath(archive);
        QVERIFY2(error.contains(QLatin1String("Disk quota exceeded")), qPrintable(error));
        QCOMPARE(inventoryFiles(home), before);
        QCOMPARE(stagingFolders(home), QStringList());
        QCOMPARE(itemNames(), QStringLiteral("Lamp"));
    }
};

QTEST_GUILESS_MAIN(TestInterruptedRestore)
#include "tst_interruptedrestore.moc"
