/*
 * Checks that file writes either replace the target completely or leave the old content in place
 * with a usable error text. Failures are provoked in four ways: a regular file standing where a
 * folder is needed, an injected hook, the full device and a file size limit. Tests that write
 * files work in their own temporary folder, but the hook is static state shared by the whole run,
 * so a test that sets it must clear it again.
 */
#include "platform/AtomicFileWriter.h"
#include "support/SizeLimitedRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike; callers compare with non-empty text.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAtomicFileWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replacesTheFileAndLeavesNoTemporary()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Stowbook.json"));
        // A null string means success, which is stricter than an empty one.
        QVERIFY(AtomicFileWriter::write(path, "old").isNull());
        QVERIFY(AtomicFileWriter::write(path, "new").isNull());
        QCOMPARE(contents(path), QByteArray("new"));
        // A leftover with a visible name would show up as a second entry here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Stowbook.json"});
    }

    void createsAMissingFolder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ABC-1/Stowbook.json"));
        QVERIFY(AtomicFileWriter::write(path, "{}").isNull());
        QCOMPARE(contents(path), QByteArray("{}"));
    }

    void folderThatIsAFileGivesTheReason()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        // A regular file cannot hold children, so creating a folder at this path fails whatever
        // the user's permissions.
        QVERIFY(AtomicFileWriter::write(blocker, "x").isNull());
        const QString error =
            AtomicFileWriter::write(blocker + QStringLiteral("/Stowbook.json"), "{}");
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(QStringLiteral("blocker")), qPrintable(error));
    }

    // For a message that names the file itself: the same failures, without the path.
    void reasonAloneLeavesThePathOut()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(AtomicFileWriter::write(blocker, "x").isNull());
        QCOMPARE(AtomicFileWriter::writeGivingReason(blocker + QStringLiteral("/out.csv"), "{}"),
                 QStringLiteral("the folder cannot be created"));
        const QString path = dir.filePath(QStringLiteral("out.csv"));
        AtomicFileWriter::setHook([](const QString&) { return QStringLiteral("disk full"); });
        const QString error = AtomicFileWriter::writeGivingReason(path, "lost");
        // Cleared before the comparison, because a failing QCOMPARE returns at once and would
        // leave the hook active for later tests.
        AtomicFileWriter::setHook({});
        QCOMPARE(error, QStringLiteral("disk full"));
        // The same path now succeeds, which shows that the hook alone caused the failure.
        QVERIFY(AtomicFileWriter::writeGivingReason(path, "new").isNull());
        QCOMPARE(contents(path), QByteArray("new"));
    }

    void hookFailureLeavesTheTargetAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Stowbook.json"));
        QVERIFY(AtomicFileWriter::write(path, "kept").isNull());
        AtomicFileWriter::setHook([](const QString&) { return QStringLiteral("disk full"); });
        const QString error = AtomicFileWriter::write(path, "lost");
        AtomicFileWriter::setHook({});
        QVERIFY(error.contains(QStringLiteral("disk full")));
        QCOMPARE(contents(path), QByteArray("kept"));
    }

    // A write small enough for a buffer fails only when flushed; a large one stops part-way.
    void fullDeviceGivesTheSystemsReason_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("unbuffered");
        QTest::newRow("small, buffered") << 3 << false;
        QTest::newRow("large, buffered") << 100000 << false;
        // Without a buffer even 3 bytes go straight to the device, so the write itself fails
        // rather than the flush.
        QTest::newRow("small, unbuffered") << 3 << true;
    }
    void fullDeviceGivesTheSystemsReason()
    {
        QFETCH(int, size);
        QFETCH(bool, unbuffered);
        // This Linux device opens normally but refuses written data for lack of space.
        QFile full(QStringLiteral("/dev/full"));
        QIODevice::OpenMode mode = QIODevice::WriteOnly;
        if (unbuffered)
            mode |= QIODevice::Unbuffered;
        QVERIFY(full.open(mode));
        QCOMPARE(AtomicFileWriter::writeAll(full, QByteArray(size, 'x')),
                 QStringLiteral("No space left on device"));
    }

    void fileSizeLimitGivesTheReasonAndKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::newRow("small file") << 100 << 10;
        // The first 40000 of 100000 fit, so the failure comes after some data has been written.
        QTest::newRow("limit reached part-way") << 100000 << 40000;
    }
    void fileSizeLimitGivesTheReasonAndKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Stowbook.json"));
        // Written outside the limited run, so the old content is in place before the limit
        // applies.
        QVERIFY(AtomicFileWriter::write(path, "kept").isNull());
        const QString error = SizeLimitedRun::errorOf(
            limit, [&] { return AtomicFileWriter::write(path, QByteArray(size, 'n')); });
        QCOMPARE(error, QStringLiteral("Unable to write \"%1\": File too large")
                            .arg(QDir::toNativeSeparators(path)));
        QCOMPARE(contents(path), QByteArray("kept"));
        // The partly written data must not remain beside the old file either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Stowbook.json"});
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAtomicFileWriter)
#include "tst_atomicfilewriter.moc"
