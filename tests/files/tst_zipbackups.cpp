/*
 * Tests ZipBackups by packing folders, unpacking its own archives and ready-made fixtures, and
 * comparing what lies on disk afterwards. Most results are strings in which null means success, so
 * QString() is the expected value of the good cases. Archives are also read with minizip, and with
 * Info-ZIP unzip where it is installed, so that the writer is not judged by its own reader alone.
 * Failures are provoked through a write hook and a free-space probe, which are static state of
 * ZipBackups: init() gives each test function and data row a new sandbox, and cleanup() clears
 * both hooks.
 */
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/RandomBytes.h"

#include "files/core/ArchiveGuard.h"
#include "files/core/ZipBackups.h"

#include <minizip/unzip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

ZipBackups* engine()
{
    return ZipBackups::shared();
}

// Creates the parent folders too, so tests can name nested paths directly. A failure aborts the
// whole run, because a test whose input is incomplete would report something misleading. Empty
// content passes, since write() then returns 0, which equals the size.
void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison with the expected content.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The nested binary file of the zip fixtures.
QByteArray fixtureData(int repeat = 1)
{
    QByteArray data;
    // The content follows from the index alone, so the fixtures' bytes can be recomputed here.
    // Byte 100, for example, is (700 + 7) % 256 = 195. One repeat gives 5000 bytes, four give
    // 20000.
    for (int i = 0; i < 5000; ++i)
        data.append(char((i * 7 + i / 13) % 256));
    return data.repeated(repeat);
}

int permissions(const QString& path)
{
    // Zeroed first, so a failed stat() yields 0, which matches none of the modes the tests expect.
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    // Drops the file type and keeps the permission bits with setuid, setgid and sticky: 0100600
    // becomes 0600.
    return int(info.st_mode & 07777);
}

// One entry as minizip reports it, with the raw bytes of its extra field, where Zip64 records
// would show.
struct EntryFacts {
    QString name;
    unz_file_info64 info{};
    QByteArray extra;
};

// What the central directory says about every entry.
QList<EntryFacts> entriesOf(const QString& archive)
{
    QList<EntryFacts> entries;
    unzFile zip = unzOpen64(QFile::encodeName(archive).constData());
    // An archive that cannot be opened gives the same empty list as one without entries, so a test
    // expecting no entries has to check the file in another way.
    if (!zip)
        return entries;
    // The end of the list and a read error both end the loop, as both differ from UNZ_OK.
    for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
        EntryFacts facts;
        char name[1024] = {};
        char extra[256] = {};
        unzGetCurrentFileInfo64(zip, &facts.info, name, sizeof name, extra, sizeof extra, nullptr,
                                0);
        facts.name = QString::fromUtf8(name);
        // The length is the one the entry records, not the number of bytes copied, so the buffer
        // above must be at least as large as the longest extra field read here.
        facts.extra = QByteArray(extra, int(facts.info.size_file_extra));
        entries.append(facts);
    }
    unzClose(zip);
    return entries;
}

QStringList namesOf(const QString& archive)
{
    QStringList names;
    for (const EntryFacts& entry : entriesOf(archive))
        names.append(entry.name);
    // Sorted so that the expected lists don't depend on the order in which the folder was walked.
    // The order is by character code: ".hidden" comes before "ABC-1", and capitals before small
    // letters.
    names.sort();
    return names;
}

bool haveTool(const char* name)
{
    return !QStandardPaths::findExecutable(QLatin1String(name)).isEmpty();
}

// Returns a null string when unzip exits with 0, otherwise its output, so that a failed comparison
// prints what unzip complained about. Info-ZIP also exits with a nonzero code for mere warnings,
// so these fail a test too.
QString unzipTest(const QString& archive)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archive});
    unzip.waitForFinished();
    return unzip.exitCode() == 0 ? QString() : QString::fromLocal8Bit(unzip.readAll());
}

} // namespace

class TestZipBackups : public QObject {
    Q_OBJECT

private:
    // A pointer, because the folder is replaced for each test function and each data row, while
    // the test object lives through the whole run.
    QTemporaryDir* m_sandbox = nullptr;

    QString sandbox(const QString& relative = {}) const
    {
        return relative.isEmpty() ? m_sandbox->path() : m_sandbox->filePath(relative);
    }

    // A folder like a data folder: files at the root and below, a hidden file, an empty folder.
    QString makeTree()
    {
        // Gives four files, a number that several tests count on; the empty folder gets no entry
        // in an archive. The random photo cannot shrink, and the 3000 equal letters of the note
        // shrink well, so both ways of storing an entry occur.
        const QString folder = sandbox(QStringLiteral("tree"));
        write(folder + QStringLiteral("/Stowbook.json"), QByteArrayLiteral("{\"a_cat\":[]}"));
        write(folder + QStringLiteral("/.hidden"), QByteArrayLiteral("hidden"));
        write(folder + QStringLiteral("/ABC-1/photo.jpg"), randomBytes(200000, 1));
        write(folder + QStringLiteral("/ABC-1/deep/er/note.txt"), QByteArray(3000, 'n'));
        QDir().mkpath(folder + QStringLiteral("/empty"));
        return folder;
    }

private Q_SLOTS:
    // Sends QStandardPaths to its test locations, so that nothing here touches the user's own data
    // folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { m_sandbox = new QTemporaryDir; }

    void cleanup()
    {
        // The hooks are static and would otherwise act on the next test. Cleanup also runs after a
        // failed check, so this holds for tests that stop halfway.
        ZipBackups::setWriteHook({});
        ZipBackups::setFreeSpaceProbe({});
        delete m_sandbox;
    }

    void archiveLayout()
    {
        const QString folder = makeTree();
        // The seconds are even on purpose of the format: a zip entry's DOS time counts in steps of
        // two seconds, so 36 survives exactly where 37 could not. The time is local, as DOS time
        // carries no zone.
        const QDateTime stamp(QDate(2023, 7, 9), QTime(14, 25, 36), Qt::LocalTime);
        QFile note(folder + QStringLiteral("/ABC-1/deep/er/note.txt"));
        // ReadWrite keeps the content, where WriteOnly would truncate the note. The file must be
        // open for setFileTime() to work.
        QVERIFY(note.open(QIODevice::ReadWrite));
        QVERIFY(note.setFileTime(stamp, QFileDevice::FileModificationTime));
        note.close();
        const QString archive = sandbox(QStringLiteral("backup.zip"));

        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        QCOMPARE(namesOf(archive), QStringList({".hidden", "ABC-1/deep/er/note.txt",
                                                "ABC-1/photo.jpg", "Stowbook.json"}));
        // Of the four files only the note is deflated. The photo is stored because of its content
        // and name, and the 12 bytes of Stowbook.json and 6 of the hidden file because deflating
        // them gains nothing.
        for (const EntryFacts& entry : entriesOf(archive)) {
            // The photo and the files too small to shrink are stored as they are.
            QCOMPARE(entry.info.compression_method,
                     uLong(entry.name.endsWith(QLatin1String("note.txt")) ? Z_DEFLATED : 0));
            // The mask lets bits 1 to 3 pass and nothing else, so an encryption flag (bit 0) or a
            // UTF-8 name flag (bit 11) would fail here.
            QCOMPARE(entry.info.flag & ~uLong(0x0e), uLong(0)); // only deflate's level bits
            // With host system 0 and no external attributes the entry carries no Unix mode, so
            // unpacking it gives the owner-only default.
            QCOMPARE(entry.info.version, uLong(0));
            QCOMPARE(entry.info.external_fa, uLong(0));
            QCOMPARE(entry.extra, QByteArray()); // no Zip64 records for small files
            if (entry.name == QLatin1String("ABC-1/deep/er/note.txt")) {
                QCOMPARE(int(entry.info.tmu_date.tm_year), 2023);
                // minizip counts months from 0, so July is 6.
                QCOMPARE(int(entry.info.tmu_date.tm_mon), 6);
                QCOMPARE(int(entry.info.tmu_date.tm_mday), 9);
                QCOMPARE(int(entry.info.tmu_date.tm_hour), 14);
                QCOMPARE(int(entry.info.tmu_date.tm_min), 25);
                QCOMPARE(int(entry.info.tmu_date.tm_sec), 36);
            }
        }
        QCOMPARE(permissions(archive), 0600);
        // The archive is written under this name and takes its final name at the end; a leftover
        // would mean that the last step did not happen or left a copy.
        QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
    }

    void roundTripRecreatesEveryFile()
    {
        const QString folder = makeTree();
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        const QString target = sandbox(QStringLiteral("restored"));
        QCOMPARE(engine()->unzipWithFolderURL(target, archive), QString());

        // Only files are listed, so the empty folder, which the archive does not carry, makes no
        // difference. Comparing the whole list first also catches files that were added, which the
        // loop below would not see.
        const QStringList expected = FolderSnapshot::files(folder);
        QCOMPARE(FolderSnapshot::files(target), expected);
        for (const QString& file : expected)
            QCOMPARE(read(target + QLatin1Char('/') + file),
                     read(folder + QLatin1Char('/') + file));
        // Staging is gone, unpacked files are owner-only.
        QCOMPARE(QDir(sandbox()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"backup.zip", "restored", "tree"}));
        QCOMPARE(permissions(target + QStringLiteral("/Stowbook.json")), 0600);
    }

    void unpackingKeepsFilesNotInTheArchive()
    {
        const QString folder = makeTree();
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        // The packed folder is also the destination here. One file changes after the backup and
        // must return to its archived content; the other is new, unknown to the archive, and must
        // stay.
        write(folder + QStringLiteral("/Stowbook.json"), QByteArrayLiteral("changed"));
        write(folder + QStringLiteral("/ABC-1/later.jpg"), QByteArrayLiteral("added later"));

        QCOMPARE(engine()->unzipWithFolderURL(folder, archive), QString());
        QCOMPARE(read(folder + QStringLiteral("/Stowbook.json")), QByteArray("{\"a_cat\":[]}"));
        QCOMPARE(read(folder + QStringLiteral("/ABC-1/later.jpg")), QByteArray("added later"));
    }

    // Covers the choice between storing (method 0) and deflating. The rows up to "zip" hold text
    // that would shrink well, so only the name can be the reason for storing it, whatever the case
    // of its letters. The rows without a telling name depend on the content.
    void compressedContentIsStoredAsItIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<uLong>("method");
        const QByteArray text = QByteArray("a line of text that repeats\n").repeated(4000);
        const QByteArray noise = randomBytes(300000, 7);
        QTest::newRow("photo, by name") << "IMG.JPG" << text << uLong(0);
        QTest::newRow("jpeg") << "a.jpeg" << text << uLong(0);
        QTest::newRow("png") << "a.png" << text << uLong(0);
        QTest::newRow("heic") << "a.HEIC" << text << uLong(0);
        QTest::newRow("pdf") << "a.pdf" << text << uLong(0);
        QTest::newRow("zip") << "a.zip" << text << uLong(0);
        QTest::newRow("noise without an extension") << "blob" << noise << uLong(0);
        // The next row pair shows that the beginning of a file decides: noise in front is stored
        // although 112,000 bytes of text follow, and text in front is deflated although 300,000
        // bytes of noise follow.
        QTest::newRow("noise, then text") << "mixed.bin" << noise + text << uLong(0);
        QTest::newRow("text") << "notes.txt" << text << uLong(Z_DEFLATED);
        QTest::newRow("text, then noise") << "mixed.dat" << text + noise << uLong(Z_DEFLATED);
        // An empty file counts as deflated, unlike the small files elsewhere in these tests that
        // are stored because they do not shrink.
        QTest::newRow("empty") << "empty.txt" << QByteArray() << uLong(Z_DEFLATED);
    }

    void compressedContentIsStoredAsItIs()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(uLong, method);
        const QString folder = sandbox(QStringLiteral("tree"));
        write(folder + QLatin1Char('/') + name, content);
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        const QList<EntryFacts> entries = entriesOf(archive);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().info.compression_method, method);
        // Stored data must have exactly the length of the file, with nothing added by a
        // compressor.
        if (method == 0)
            QCOMPARE(qint64(entries.first().info.compressed_size), qint64(content.size()));
        // An extra check by a second reader; without the tool the test still goes on to its own
        // round trip.
        if (haveTool("unzip"))
            QCOMPARE(unzipTest(archive), QString());
        const QString target = sandbox(QStringLiteral("restored"));
        QCOMPARE(engine()->unzipWithFolderURL(target, archive), QString());
        QCOMPARE(read(target + QLatin1Char('/') + name), content);
    }

    void ourArchivesPassUnzipTest()
    {
        // Reported as skipped rather than passed, as nothing has been checked without the tool.
        if (!haveTool("unzip"))
            QSKIP("Info-ZIP unzip is not installed");
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(makeTree(), archive), QString());
        QCOMPARE(unzipTest(archive), QString());
    }

    void emptyFolderGivesAnArchiveWithoutEntries()
    {
        const QString folder = sandbox(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(folder));
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QStringList warnings;
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive,
                                            [&](const QString& line) { warnings << line; }),
                 QString());
        QVERIFY(warnings.isEmpty());
        // Shows that a file was really written: the record that ends a zip archive is there even
        // without entries. The check on the names could not tell this, as namesOf() is also empty
        // for an archive that does not open.
        QVERIFY(QFileInfo(archive).size() > 0);
        QVERIFY(namesOf(archive).isEmpty());
    }

    void unreadableFilesAreLeftOutWithAWarning()
    {
        const QString folder = makeTree();
        // Two things that cannot be read as files: a link to nothing and a named pipe. A plain
        // open of the pipe for reading would wait for a writer that never comes, so it has to be
        // recognized by its type before it is opened.
        const QString dangling = folder + QStringLiteral("/ABC-1/gone.jpg");
        const QString pipe = folder + QStringLiteral("/pipe");
        QVERIFY(QFile::link(sandbox(QStringLiteral("nowhere")), dangling));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QStringList warnings;

        // WarningsText is not a failure: the archive exists and holds the remaining files, and the
        // callback has received one line for each file left out.
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive,
                                            [&](const QString& line) { warnings << line; }),
                 QString::fromLatin1(ZipBackups::WarningsText));
        // The order of the warnings follows the folder walk, so they are sorted before the
        // comparison.
        warnings.sort();
        QCOMPARE(warnings, QStringList({"Warning for file: " + dangling + ", file skipped\n",
                                        "Warning for file: " + pipe + ", file skipped\n"}));
        QCOMPARE(namesOf(archive).size(), 4);
    }

    // A link in the folder would carry whatever it leads to into the archive, and a restore
    // would put that in the data folder.
    void linksInTheFolderAreNotFollowed_data()
    {
        // The third row leads to a file that is in the backup anyway, and is left out like the
        // others: being a link decides, not where it leads.
        QTest::addColumn<QString>("target");
        QTest::newRow("file outside") << "outside/secret.txt";
        QTest::newRow("folder outside") << "outside";
        QTest::newRow("file inside") << "tree/Stowbook.json";
    }

    void linksInTheFolderAreNotFollowed()
    {
        QFETCH(QString, target);
        const QString folder = makeTree();
        const QByteArray secret = QByteArrayLiteral("the contents of a file outside");
        write(sandbox(QStringLiteral("outside/secret.txt")), secret);
        const QString link = folder + QStringLiteral("/ABC-1/linked.jpg");
        QVERIFY(QFile::link(sandbox(target), link));
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QStringList warnings;

        QCOMPARE(engine()->zipWithFolderUrl(folder, archive,
                                            [&](const QString& line) { warnings << line; }),
                 QString::fromLatin1(ZipBackups::WarningsText));
        QCOMPARE(warnings, QStringList{"Warning for file: " + link + ", file skipped\n"});
        QCOMPARE(namesOf(archive), QStringList({".hidden", "ABC-1/deep/er/note.txt",
                                                "ABC-1/photo.jpg", "Stowbook.json"}));
        const QString unpacked = sandbox(QStringLiteral("unpacked"));
        QCOMPARE(engine()->unzipWithFolderURL(unpacked, archive), QString());
        // Searches the content of every unpacked file, so the secret is found under whatever name
        // it might have been packed.
        for (const QString& file : FolderSnapshot::files(unpacked))
            QVERIFY2(!read(unpacked + QLatin1Char('/') + file).contains(secret), qPrintable(file));
    }

    void archiveNeverTakesInItself()
    {
        const QString folder = makeTree();
        // The archive lies inside the folder being packed, so the walk meets both it and its
        // partial file. Both are passed over without a warning, which is why the result is null
        // and not WarningsText.
        const QString archive = folder + QStringLiteral("/inside.zip");
        write(archive + QStringLiteral(".part"), QByteArrayLiteral("left by a crash"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        QVERIFY(!namesOf(archive).contains(QStringLiteral("inside.zip")));
        QVERIFY(!namesOf(archive).contains(QStringLiteral("inside.zip.part")));
        QCOMPARE(namesOf(archive).size(), 4);
    }

    void writeFailingMidwayLeavesNoArchive()
    {
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        write(archive, QByteArrayLiteral("the previous backup"));
        // A hook sees each write before it happens, with the path and the offset; a non-empty
        // answer becomes the error of that write and an empty one lets it go on. The photo alone
        // takes 200,000 bytes, so the archive grows past 50,000 and the failure comes after
        // writing has begun.
        ZipBackups::setWriteHook([](const QString&, qint64 offset, qint64) {
            return offset > 50000 ? QStringLiteral("No space left on device") : QString();
        });

        const QString result = engine()->zipWithFolderUrl(makeTree(), archive);
        QVERIFY2(result.startsWith(QLatin1String("Unable to write")), qPrintable(result));
        QVERIFY(result.contains(QLatin1String("No space left on device")));
        // The name of the internal error type must not reach the message shown to the user.
        QVERIFY2(!result.contains(QLatin1String("ZipErrorEx")), qPrintable(result));
        // The earlier archive survives because the new one is written to the partial file, and
        // replaces it only when complete.
        QCOMPARE(read(archive), QByteArray("the previous backup"));
        QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
    }

    // Whichever write fails, an entry's header, its data or the central directory, the backup
    // fails with the reason and leaves nothing behind (nor anything of minizip's allocated).
    void aWriteFailingAnywhereLeavesNoArchive()
    {
        const QString tree = makeTree();
        // A first run with a hook that only counts shows how many writes this tree takes; the loop
        // then repeats the backup once for each of them.
        int writes = 0;
        ZipBackups::setWriteHook([&writes](const QString&, qint64, qint64) {
            ++writes;
            return QString();
        });
        QCOMPARE(engine()->zipWithFolderUrl(tree, sandbox(QStringLiteral("whole.zip"))), QString());
        // With four entries there must be more writes than entries, or headers and the central
        // directory would not be covered.
        QVERIFY(writes > 4);
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        for (int failing = 0; failing < writes; ++failing) {
            int seen = 0;
            // Lets the first writes through and fails from then on, as a full disk does. With
            // failing = 2, writes 0 and 1 succeed and write 2 and all later ones fail. The hook
            // refers to a variable of this loop pass, so nothing may be written after the loop
            // until cleanup() has cleared it.
            ZipBackups::setWriteHook([&seen, failing](const QString&, qint64, qint64) {
                return seen++ < failing ? QString() : QStringLiteral("No space left on device");
            });
            const QString result = engine()->zipWithFolderUrl(tree, archive);
            QVERIFY2(result.contains(QLatin1String("No space left on device")),
                     qPrintable(QStringLiteral("write %1: %2").arg(failing).arg(result)));
            // No earlier archive exists in this test, so the final name must stay free as well.
            QVERIFY(!QFileInfo::exists(archive));
            QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
        }
    }

    void archiveThatCannotBeCreated()
    {
        // A plain file stands where the archive's folder should be. This fails with ENOTDIR for
        // any user, whereas a folder without write permission would not stop root.
        write(sandbox(QStringLiteral("plain-file")), "x");
        const QString archive = sandbox(QStringLiteral("plain-file/backup.zip"));
        const ZipBackups::ZipOutcome outcome =
            engine()->zipFileList({makeTree()}, archive, ZipCompressionEx::DefaultCompression);
        // zipFileList() reports a failure to create the archive separately from the result, with
        // the system's error number and its text, so a caller can tell it from a failure during
        // packing.
        QVERIFY(outcome.notCreated);
        QCOMPARE(outcome.createErrorCode, ENOTDIR);
        QCOMPARE(outcome.createError, QStringLiteral("Not a directory"));
        QCOMPARE(outcome.result.error(), std::optional(ZipErrorEx::zipFail));
    }

    void foreignArchivesUnpack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("files");
        // In the order in which FolderSnapshot lists files, by character code, since the lists are
        // compared element by element.
        const QStringList tree = {"Stowbook.json", "folder/inner/data.bin", "notes.txt",
                                  "private.txt", "wide.txt"};
        QTest::newRow("Python zipfile") << "zip/python.zip" << tree;
        QTest::newRow("Info-ZIP zip") << "zip/infozip.zip" << tree;
        QTest::newRow("Zip64 records")
            << "zip/zip64.zip"
            << QStringList({"Stowbook.json", "after.txt", "folder/data.bin", "folder/more.bin"});
        // The expected names lack the leading folder: unpacking removes "Documents/", so the
        // inventory lands directly in the destination.
        QTest::newRow("Documents/ in front")
            << "zip/documents_prefix.zip" << QStringList({"Stowbook.json", "folder/data.bin"});
        // Backslashes in entry names are taken as folder separators, so these entries become
        // nested files and not files with odd names.
        QTest::newRow("backslash separators")
            << "zip/backslashes.zip" << QStringList({"Stowbook.json", "folder/inner/data.bin"});
    }

    void foreignArchivesUnpack()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, files);
        const QString target = sandbox(QStringLiteral("target"));
        QCOMPARE(engine()->unzipWithFolderURL(target, Fixture::path(fixture)), QString());
        QCOMPARE(FolderSnapshot::files(target), files);
        QCOMPARE(read(target + QStringLiteral("/Stowbook.json")),
                 QByteArray(R"({"a_cat":[{"ID":"ITEM-1","name":"Lamp"}]})"));
        // Each data.bin must be 5000 computed bytes, except folder/data.bin in the Zip64 fixture,
        // which is four times as long. Both conditions are needed, because the "Documents/"
        // fixture has a file of the same path with a single repeat.
        for (const QString& file : files)
            if (file.endsWith(QLatin1String("data.bin")))
                QCOMPARE(read(target + QLatin1Char('/') + file),
                         fixtureData(file == QLatin1String("folder/data.bin") &&
                                             fixture.contains(QLatin1String("zip64"))
                                         ? 4
                                         : 1));
    }

    // Stored bits with owner read are kept up to 0644; others leave the owner-only default.
    void permissionsOfForeignArchives_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("Python zipfile") << "zip/python.zip";
        QTest::newRow("Info-ZIP zip") << "zip/infozip.zip";
    }

    void permissionsOfForeignArchives()
    {
        QFETCH(QString, fixture);
        const QString target = sandbox(QStringLiteral("target"));
        QCOMPARE(engine()->unzipWithFolderURL(target, Fixture::path(fixture)), QString());
        // 0644 is the upper limit: a stored 0600 stays as it is, and a wider mode such as 0777
        // comes out as 0644, without write permission for others and without execute bits.
        QCOMPARE(permissions(target + QStringLiteral("/notes.txt")), 0644);
        QCOMPARE(permissions(target + QStringLiteral("/private.txt")), 0600);
        QCOMPARE(permissions(target + QStringLiteral("/wide.txt")), 0644);
        // A folder entry is recreated even when nothing lies in it.
        QVERIFY(QFileInfo(target + QStringLiteral("/empty")).isDir());
    }

    void archiveExtensions_data()
    {
        // The same valid archive is copied under each name, so only the extension can decide. The
        // comparison is exact: ".zip" and ".cbz" pass, ".ZIP" does not.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("zip") << "backup.zip" << true;
        QTest::newRow("cbz") << "backup.cbz" << true;
        QTest::newRow("upper case") << "backup.ZIP" << false;
        QTest::newRow("none") << "backup" << false;
    }

    void archiveExtensions()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        const QString archive = sandbox(name);
        QVERIFY(QFile::copy(Fixture::path(QStringLiteral("zip/python.zip")), archive));
        const QString result = engine()->unzipWithFolderURL(sandbox(QStringLiteral("t")), archive);
        // Success is a null string, which isNull() tells apart from one that is merely empty.
        QCOMPARE(result.isNull(), accepted);
        if (!accepted)
            QCOMPARE(result, QStringLiteral(
                                 "\"%1\" is not a backup of an inventory: backups are .zip files.")
                                 .arg(name));
    }

    void missingArchiveIsNotFound()
    {
        // The extension is an accepted one, so this reaches the check for the file itself.
        QCOMPARE(engine()->unzipWithFolderURL(sandbox(QStringLiteral("t")),
                                              sandbox(QStringLiteral("missing.zip"))),
                 QStringLiteral("File not found."));
    }

    void hostileArchivesAreRefused_data()
    {
        // Each row gives the complete message, so its wording is part of what is tested. The rows
        // go from bad names and entry types, through clashes between entries and excessive sizes,
        // to damaged data.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("../x") << "zip/dotdot.zip"
                              << "The entry \"../x.txt\" leads outside the destination folder.";
        QTest::newRow("/abs") << "zip/absolute.zip"
                              << "The entry \"/abs.txt\" has an absolute path.";
        // Backslashes are read as separators when the path is judged, yet the message shows the
        // name as the archive has it.
        QTest::newRow("a\\..\\..\\x")
            << "zip/backslash_dotdot.zip"
            << "The entry \"a\\..\\..\\x.txt\" leads outside the destination folder.";
        // The character is shown as a backslash and a zero; left raw, it could cut the message
        // short.
        QTest::newRow("NUL in a name") << "zip/nul.zip"
                                       << "The entry name \"a\\0b.txt\" holds a NUL character.";
        QTest::newRow("empty name") << "zip/empty_name.zip"
                                    << "An entry of the archive has no name.";
        QTest::newRow("symbolic link") << "zip/symlink.zip"
                                       << "The entry \"link\" is a symbolic link.";
        QTest::newRow("duplicate names") << "zip/duplicate.zip"
                                         << "The archive holds \"dup.txt\" more than once.";
        QTest::newRow("file and folder")
            << "zip/file_folder.zip"
            << "The archive holds \"a\" both as a file and as a folder.";
        QTest::newRow("entries sharing their data")
            << "zip/overlap_bomb.zip"
            << "Entries of the archive share their data; the archive is refused as a zip bomb.";
        QTest::newRow("more than a restore accepts")
            << "zip/huge.zip"
            << "The archive would unpack to 2.0 TB, more than the 1.0 TB a restore accepts; it "
               "is refused as a zip bomb.";
        QTest::newRow("truncated") << "zip/truncated.zip"
                                   << "The archive is damaged or incomplete.";
        // This row and the next can be found out only while the data is being read, so unpacking
        // has started and its staging folder must be removed again.
        QTest::newRow("bad CRC") << "zip/badcrc.zip"
                                 << "The entry \"bad.txt\" fails its CRC check.";
        QTest::newRow("more data than declared")
            << "zip/oversize.zip"
            << "The entry \"big.bin\" holds more data than it declares.";
    }

    // Refused before anything is moved: the destination and everything beside it stay as they
    // were, so no staging folder is left either.
    void hostileArchivesAreRefused()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        // Two levels down, so that an entry climbing out of the target would still land inside the
        // sandbox, where the snapshot shows it.
        const QString target = sandbox(QStringLiteral("a/b/target"));
        // The archive with the bad CRC holds a good first.txt ahead of the bad entry. If files
        // were moved one at a time as they were unpacked, this content would be replaced before
        // the error is found.
        write(target + QStringLiteral("/first.txt"), QByteArrayLiteral("the earlier first"));
        write(target + QStringLiteral("/keep.txt"), QByteArrayLiteral("kept"));
        write(sandbox(QStringLiteral("a/x.txt")), QByteArrayLiteral("beside"));
        const QStringList before = FolderSnapshot::of(sandbox());

        const QString result = engine()->unzipWithFolderURL(target, Fixture::path(fixture));
        QCOMPARE(result, reason);
        QCOMPARE(FolderSnapshot::of(sandbox()), before);
    }

    void linksAlreadyInTheDestinationAreNotWrittenThrough_data()
    {
        // The links bear names that python.zip also uses: "folder" is the parent of
        // folder/inner/data.bin, and "notes.txt" is a file. The last row points inside the target
        // and is refused all the same.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("pointsTo");
        QTest::newRow("folder to outside") << "folder"
                                           << "outside";
        QTest::newRow("file to outside") << "notes.txt"
                                         << "outside/secret.txt";
        QTest::newRow("folder to inside") << "folder"
                                          << "target/elsewhere";
    }

    void linksAlreadyInTheDestinationAreNotWrittenThrough()
    {
        QFETCH(QString, link);
        QFETCH(QString, pointsTo);
        const QString target = sandbox(QStringLiteral("target"));
        write(sandbox(QStringLiteral("outside/secret.txt")), QByteArrayLiteral("secret"));
        // Also creates the target itself, which must exist before a link can be placed in it.
        QVERIFY(QDir().mkpath(sandbox(QStringLiteral("target/elsewhere"))));
        QVERIFY(QFile::link(sandbox(pointsTo), target + QLatin1Char('/') + link));
        const QStringList before = FolderSnapshot::of(sandbox());

        const QString result =
            engine()->unzipWithFolderURL(target, Fixture::path(QStringLiteral("zip/python.zip")));
        QVERIFY2(!result.isEmpty() && !result.contains(QLatin1String("ZipErrorEx")),
                 qPrintable(result));
        // One link in the way refuses the whole archive: the entries that do not touch it are not
        // written either.
        QCOMPARE(FolderSnapshot::of(sandbox()), before);
    }

    void destinationReachedThroughALink()
    {
        // In contrast to links inside the destination, the destination itself may be a link. The
        // files arrive in the folder it leads to.
        const QString real = sandbox(QStringLiteral("disk/inventories"));
        QVERIFY(QDir().mkpath(real));
        const QString linked = sandbox(QStringLiteral("Documents"));
        QVERIFY(QFile::link(real, linked));
        QCOMPARE(
            engine()->unzipWithFolderURL(linked, Fixture::path(QStringLiteral("zip/python.zip"))),
            QString());
        QVERIFY(QFileInfo::exists(real + QStringLiteral("/folder/inner/data.bin")));
        // Nothing but the real folder is left on its side of the link, so no staging folder
        // remains there.
        QCOMPARE(QDir(sandbox(QStringLiteral("disk")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"inventories"}));
    }

    void archiveLargerThanTheFreeSpaceIsRefused()
    {
        // 4000 bytes is less than the 5000 of the fixture's data.bin alone, so the check must
        // refuse the archive whatever the real disk offers.
        ZipBackups::setFreeSpaceProbe([](const QString&) { return qint64(4000); });
        const QString target = sandbox(QStringLiteral("target"));
        const QString result =
            engine()->unzipWithFolderURL(target, Fixture::path(QStringLiteral("zip/python.zip")));
        QVERIFY2(result.contains(QLatin1String("of free space, but only")), qPrintable(result));
        QVERIFY(FolderSnapshot::of(target).isEmpty());
    }

    // A nearly blank scan deflates over 1000 : 1; an archive holding it unpacks like any other.
    void archivesOfHighlyCompressibleFilesUnpack()
    {
        const QString folder = sandbox(QStringLiteral("tree"));
        // 16 MiB with 16 nonzero bytes. Deflate cannot do better than about 1032 : 1, so this
        // comes close to the highest ratio that an honest file can reach.
        QByteArray scan(16 << 20, '\0');
        for (qsizetype at = 0; at < scan.size(); at += 1 << 20)
            scan[at] = 'x';
        write(folder + QStringLiteral("/SCAN-1.tif"), scan);
        write(folder + QStringLiteral("/Stowbook.json"), QByteArrayLiteral("{\"a_cat\":[]}"));
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        // Makes sure of the premise: the entry must take less than 16,778 bytes, or the test would
        // say nothing about high ratios.
        for (const EntryFacts& entry : entriesOf(archive))
            if (entry.name == QLatin1String("SCAN-1.tif"))
                QVERIFY(entry.info.uncompressed_size > 1000 * entry.info.compressed_size);

        const QString target = sandbox(QStringLiteral("target"));
        QCOMPARE(engine()->unzipWithFolderURL(target, archive), QString());
        QCOMPARE(FolderSnapshot::of(target, false), FolderSnapshot::of(folder, false));
    }

    // Files on their way into an inventory, staged by an attach or a bulk import, belong to no
    // backup; what only looks alike does.
    void stagedFilesAreNotBackedUp()
    {
        const QString folder = makeTree();
        // The first two have six characters after the dash, one of them in a subfolder, and are
        // left out like the bulk file. ".attach-notes" has only five and is packed as a normal
        // file. The null result shows that staged files cause no warning.
        for (const QString& name :
             {".attach-Ab12Cd", "ABC-1/.attach-Zz99Yy", ".bulk-0f6e2c1a_t.jpg", ".attach-notes"})
            write(folder + QLatin1Char('/') + name, QByteArrayLiteral("on its way"));
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        QCOMPARE(namesOf(archive),
                 QStringList({".attach-notes", ".hidden", "ABC-1/deep/er/note.txt",
                              "ABC-1/photo.jpg", "Stowbook.json"}));
    }

    // An archive that the unpacking would refuse is not written.
    void folderLargerThanARestoreAcceptsIsNotBackedUp()
    {
        const QString folder = sandbox(QStringLiteral("tree"));
        write(folder + QStringLiteral("/Stowbook.json"), QByteArrayLiteral("{\"a_cat\":[]}"));
        QFile sparse(folder + QStringLiteral("/film.mkv"));
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        // One byte over the limit. The resize sets the length without writing data, so on file
        // systems with sparse files it takes almost no space.
        if (!sparse.resize(ZipBackups::MaxUnpackedSize + 1))
            QSKIP("the file system holds no sparse file of a tebibyte");
        sparse.close();
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        QCOMPARE(
            engine()->zipWithFolderUrl(folder, archive),
            QStringLiteral("The files come to more than 1.0 TB, more than a restore accepts."));
        // Neither name exists, so the sizes are refused without leaving even a partial archive.
        QVERIFY(!QFileInfo::exists(archive));
        QVERIFY(!QFileInfo::exists(archive + QStringLiteral(".part")));
    }

    // A refusal that names an entry says what the entry holds, as the caller tells; a failure to
    // write says nothing of the kind.
    void refusalsSayWhatTheEntryHolds()
    {
        // The describer gets the name of the refused entry and a reader for other entries of the
        // same archive. It asks for one that exists and one that does not, for which the reader
        // gives no value, so " and more" stays out of the sentence.
        const ZipBackups::EntryDescriber describe = [](const QString& name,
                                                       const ZipBackups::EntryReader& readEntry) {
            const std::optional<QByteArray> first = readEntry(QStringLiteral("first.txt"));
            const std::optional<QByteArray> missing = readEntry(QStringLiteral("none.txt"));
            // All three values go into one arg() call, so a percent sign in the file's text would
            // not be taken for a placeholder.
            return QStringLiteral("%1 lies beside \"%2\"%3.")
                .arg(name, QString::fromUtf8(first.value_or("?")).trimmed(),
                     missing ? QStringLiteral(" and more") : QString());
        };
        const ZipResult bad =
            engine()->unzipArchive(Fixture::path(QStringLiteral("zip/badcrc.zip")),
                                   sandbox(QStringLiteral("t")), {}, describe);
        QCOMPARE(bad.detail(), QStringLiteral("The entry \"bad.txt\" fails its CRC check. bad.txt "
                                              "lies beside \"written before the bad entry\"."));

        // The archive itself is good here and the disk is at fault, so describing the entry would
        // mislead the user.
        ZipBackups::setWriteHook([](const QString& path, qint64, qint64) {
            return path.endsWith(QLatin1String("data.bin")) ? QStringLiteral("Disk full")
                                                            : QString();
        });
        const ZipResult full =
            engine()->unzipArchive(Fixture::path(QStringLiteral("zip/python.zip")),
                                   sandbox(QStringLiteral("u")), {}, describe);
        QVERIFY2(full.detail().contains(QLatin1String("Disk full")), qPrintable(full.detail()));
        QVERIFY2(!full.detail().contains(QLatin1String("lies beside")), qPrintable(full.detail()));
    }

    void failedWriteWhileUnpackingChangesNothing()
    {
        const QString target = sandbox(QStringLiteral("target"));
        write(target + QStringLiteral("/notes.txt"), QByteArrayLiteral("before"));
        const QStringList before = FolderSnapshot::of(sandbox());
        // Matches by the end of the path, so it works in whatever folder the file is being
        // written.
        ZipBackups::setWriteHook([](const QString& path, qint64, qint64) {
            return path.endsWith(QLatin1String("data.bin")) ? QStringLiteral("Disk full")
                                                            : QString();
        });
        const QString result =
            engine()->unzipWithFolderURL(target, Fixture::path(QStringLiteral("zip/python.zip")));
        QVERIFY2(result.contains(QLatin1String("Disk full")), qPrintable(result));
        // The notes.txt from before still has its old content, although the archive holds another
        // one.
        QCOMPARE(FolderSnapshot::of(sandbox()), before);
    }

    void verifierCanRefuseTheUnpackedTree()
    {
        const QString target = sandbox(QStringLiteral("target"));
        QString seen;
        // The callback gets the folder with the unpacked files before they are moved to the
        // target. Reading notes.txt there proves that they are complete by then; the non-empty
        // text it returns becomes the result, and the target receives nothing.
        const QString result = engine()->unzipWithFolderURL(
            target, Fixture::path(QStringLiteral("zip/python.zip")), [&](const QString& folder) {
                seen = read(folder + QStringLiteral("/notes.txt"));
                return QStringLiteral("Not an inventory.");
            });
        QCOMPARE(seen, QStringLiteral("A note about the lamp.\n"));
        QCOMPARE(result, QStringLiteral("Not an inventory."));
        QVERIFY(FolderSnapshot::of(target).isEmpty());
    }

    // Straight into a new folder: the tree, permissions included, that unpacking over a
    // destination gives, and nothing beside it.
    void newFolderGetsTheSameTree_data() { foreignArchivesUnpack_data(); }

    void newFolderGetsTheSameTree()
    {
        QFETCH(QString, fixture);
        const QString archive = Fixture::path(fixture);
        const QString over = sandbox(QStringLiteral("over"));
        // Serves as the reference, so the list of files that comes with these rows is not needed.
        QVERIFY(engine()->unzipArchive(archive, over).isSuccess());
        // The new folder gets a parent of its own, in which anything left beside it would show.
        QVERIFY(QDir().mkpath(sandbox(QStringLiteral("beside"))));
        const QString fresh = sandbox(QStringLiteral("beside/fresh"));

        const ZipResult result = engine()->unzipArchiveIntoNewFolder(archive, fresh);
        QVERIFY2(result.isSuccess(), qPrintable(result.localizedDescription()));
        QCOMPARE(FolderSnapshot::of(fresh), FolderSnapshot::of(over));
        // The mode of the folder itself is checked on its own, apart from the comparison of the
        // two trees.
        QCOMPARE(permissions(fresh), 0700);
        QCOMPARE(QDir(sandbox(QStringLiteral("beside")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"fresh"}));
    }

    void newFolderMustNotBeThere_data()
    {
        QTest::addColumn<QString>("inTheWay");
        // Even a link to a folder counts as something in the way; following it would unpack into
        // outside/.
        QTest::newRow("folder") << "folder";
        QTest::newRow("file") << "file";
        QTest::newRow("link to a folder") << "link";
    }

    void newFolderMustNotBeThere()
    {
        QFETCH(QString, inTheWay);
        const QString fresh = sandbox(QStringLiteral("fresh"));
        write(sandbox(QStringLiteral("outside/keep.txt")), QByteArrayLiteral("kept"));
        if (inTheWay == QLatin1String("folder"))
            write(fresh + QStringLiteral("/notes.txt"), QByteArrayLiteral("earlier"));
        else if (inTheWay == QLatin1String("file"))
            write(fresh, QByteArrayLiteral("a file"));
        else
            QVERIFY(QFile::link(sandbox(QStringLiteral("outside")), fresh));
        const QStringList before = FolderSnapshot::of(sandbox());

        const ZipResult result = engine()->unzipArchiveIntoNewFolder(
            Fixture::path(QStringLiteral("zip/python.zip")), fresh);
        QVERIFY(
            result.localizedDescription().contains(QLatin1String("Unable to create the folder")));
        // What was in the way stays as it was, including the folder behind the link.
        QCOMPARE(FolderSnapshot::of(sandbox()), before);
    }

    // Refused while scanning, or failing while writing: no folder is left.
    void failureIntoNewFolderLeavesNothing_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("reason");
        QTest::newRow("hostile name") << "zip/dotdot.zip"
                                      << "leads outside";
        QTest::newRow("bad CRC") << "zip/badcrc.zip"
                                 << "fails its CRC check";
        QTest::newRow("failed write") << "zip/python.zip"
                                      << "Disk full";
    }

    void failureIntoNewFolderLeavesNothing()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, reason);
        // Set for every row, but the first two archives are expected to fail for their own
        // reasons; only python.zip is brought down by the hook.
        ZipBackups::setWriteHook([](const QString& path, qint64, qint64) {
            return path.endsWith(QLatin1String("data.bin")) ? QStringLiteral("Disk full")
                                                            : QString();
        });
        const ZipResult result = engine()->unzipArchiveIntoNewFolder(
            Fixture::path(fixture), sandbox(QStringLiteral("fresh")));
        QVERIFY2(result.localizedDescription().contains(reason),
                 qPrintable(result.localizedDescription()));
        // The sandbox was empty at the start, so an empty snapshot covers both the new folder and
        // any staging.
        QCOMPARE(FolderSnapshot::of(sandbox()), QStringList());
    }

    void oneOperationAtATime()
    {
        const QString folder = makeTree();
        const QString archive = sandbox(QStringLiteral("backup.zip"));
        {
            ArchiveGuard running = ArchiveGuard::tryAcquire();
            QVERIFY(running.isHeld());
            QVERIFY(ZipBackups::isRunning());
            // The guard cannot be taken twice, not even by the thread that holds it. The failed
            // attempt is destroyed at once and must not release the running one, which the busy
            // answers below confirm.
            QVERIFY(!ArchiveGuard::tryAcquire().isHeld());
            QCOMPARE(engine()->zipWithFolderUrl(folder, archive), ArchiveGuard::busyText());
            QCOMPARE(engine()->unzipWithFolderURL(folder, archive), ArchiveGuard::busyText());
            // The busy answer comes before any file is created.
            QVERIFY(!QFileInfo::exists(archive));
        }
        // The end of the block released the guard. The backup that follows takes it and must give
        // it back by itself.
        QVERIFY(!ZipBackups::isRunning());
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        QVERIFY(!ZipBackups::isRunning());
    }

    void cloudBackupsFolder()
    {
        const QString container = sandbox(QStringLiteral("cloud"));
        QVERIFY(QDir().mkpath(container + QStringLiteral("/Documents/Backups")));
        QVERIFY(QFile::copy(Fixture::path(QStringLiteral("zip/python.zip")),
                            container +
                                QStringLiteral("/Documents/Backups/stowbookBackup_5_3_2021.zip")));
        const QString target = sandbox(QStringLiteral("target"));

        // With neither a file name nor a container there is nothing to look for, which is reported
        // like a missing file.
        QCOMPARE(engine()->unzipCloudWithFolderURL(target, QString(), QString()),
                 QStringLiteral("File not found."));
        // Only the last part of the given path counts: "x/y/" does not exist in the container, and
        // the file is found in its Documents/Backups folder.
        QCOMPARE(engine()->unzipCloudWithFolderURL(
                     target, QStringLiteral("x/y/stowbookBackup_5_3_2021.zip"), container),
                 QString());
        QVERIFY(QFileInfo::exists(target + QStringLiteral("/notes.txt")));
    }

    // Zip64 for an entry over 4 GiB and one behind it, deflated as every backup is; slow and
    // disk-hungry, so only on request.
    void entryOverFourGibibytes()
    {
        if (qEnvironmentVariableIsEmpty("SB_LARGE_TESTS"))
            QSKIP("set SB_LARGE_TESTS=1 to write a 4.5 GiB archive");
        const QString folder = sandbox(QStringLiteral("large"));
        QVERIFY(QDir().mkpath(folder));
        QFile large(folder + QStringLiteral("/large.bin"));
        QVERIFY(large.open(QIODevice::WriteOnly));
        // 4.5 GiB is 4,831,838,208 bytes, more than the 4,294,967,295 that a 32-bit size field can
        // hold, so this entry needs a Zip64 record.
        QVERIFY(large.resize(qint64(4) * 1024 * 1024 * 1024 + 512 * 1024 * 1024));
        large.close();
        write(folder + QStringLiteral("/after.txt"), QByteArrayLiteral("after the large file"));
        const QString archive = sandbox(QStringLiteral("large.zip"));
        QCOMPARE(engine()->zipWithFolderUrl(folder, archive), QString());
        // Only the large entry may have an extra field. Its zeros deflate to a few megabytes, so
        // the offset of an entry behind it still fits into 32 bits and needs no Zip64 record.
        for (const EntryFacts& entry : entriesOf(archive))
            QCOMPARE(entry.extra.isEmpty(), entry.name != QLatin1String("large.bin"));
        if (haveTool("unzip"))
            QCOMPARE(unzipTest(archive), QString());
        // Gives its space back before unpacking writes the same 4.5 GiB again; the name is still
        // known after close().
        QVERIFY(QFile::remove(large.fileName()));

        const QString target = sandbox(QStringLiteral("target"));
        QCOMPARE(engine()->unzipWithFolderURL(target, archive), QString());
        QCOMPARE(QFileInfo(target + QStringLiteral("/large.bin")).size(),
                 qint64(4) * 1024 * 1024 * 1024 + 512 * 1024 * 1024);
        QCOMPARE(read(target + QStringLiteral("/after.txt")), QByteArray("after the large file"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestZipBackups)
#include "tst_zipbackups.moc"
