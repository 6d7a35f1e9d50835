/*
 * Moves a file into another folder and checks the error text, what the target holds afterwards and
 * that no other file is listed beside it. A move within one file system and a move between two are
 * both tried, with /dev/shm as the second; the copying cases are skipped where it is missing or is
 * the same file system as the temporary folder. An empty result from moveItem stands for success.
 */
#include "platform/CloudDrive.h"
#include "support/SizeLimitedRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the whole program, because no check means
    // anything without the prepared file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty. The texts compared here are not empty, so a
    // missing target still fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second file system, so that the move has to copy; empty when there is none.
QString otherFileSystem()
{
    struct stat tmp {
    }, shm{};
    // Equal st_dev values mean one file system, where a rename would do and nothing would be
    // copied. A failed stat is treated as having no second file system.
    if (::stat("/dev/shm", &shm) != 0 ||
        ::stat(QFile::encodeName(QDir::tempPath()).constData(), &tmp) != 0 ||
        tmp.st_dev == shm.st_dev)
        return {};
    return QStringLiteral("/dev/shm");
}

} // namespace

class TestCloudDrive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A drive that fills up while the archive is copied onto it says so.
    void aCopyStoppedPartWayNamesTheSystemsReason()
    {
        const QString other = otherFileSystem();
        if (other.isEmpty())
            QSKIP("no second file system at /dev/shm");
        QTemporaryDir here;
        QTemporaryDir drive(other + QStringLiteral("/drive-XXXXXX"));
        const QString source = here.filePath(QStringLiteral("temp_backup.zip"));
        // With 300000 bytes against the limit of 100000 below, the copy has to stop before its
        // end.
        writeFile(source, QByteArray(300000, 'z'));
        const QString target = drive.filePath(QStringLiteral("backup.zip"));

        QCOMPARE(SizeLimitedRun::errorOf(100000,
                                         [&] {
                                             return CloudDrive::moveItem(source, target,
                                                                         CloudDrive::Replace::Yes);
                                         }),
                 QStringLiteral("File too large"));
        // The part already copied must be gone again, so that nobody takes it for a whole backup.
        QCOMPARE(QDir(drive.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // Without leave to replace, a file that is at the target by now stays as it is.
    void aFileAtTheTargetIsReplacedOnlyWithLeave_data()
    {
        QTest::addColumn<bool>("acrossFileSystems");
        QTest::addColumn<bool>("replace");
        QTest::newRow("renamed, no leave") << false << false;
        QTest::newRow("renamed, leave") << false << true;
        QTest::newRow("copied, no leave") << true << false;
        QTest::newRow("copied, leave") << true << true;
    }

    void aFileAtTheTargetIsReplacedOnlyWithLeave()
    {
        QFETCH(bool, acrossFileSystems);
        QFETCH(bool, replace);
        const QString other = otherFileSystem();
        if (acrossFileSystems && other.isEmpty())
            QSKIP("no second file system at /dev/shm");
        QTemporaryDir here;
        // Without the crossing, both folders lie under the temporary path and a rename is enough.
        QTemporaryDir drive(acrossFileSystems ? other + QStringLiteral("/drive-XXXXXX")
                                              : QDir::tempPath() + QStringLiteral("/drive-XXXXXX"));
        const QString source = here.filePath(QStringLiteral("temp_backup.zip"));
        writeFile(source, "ours");
        const QString target = drive.filePath(QStringLiteral("backup.zip"));
        writeFile(target, "theirs");

        const QString error = CloudDrive::moveItem(
            source, target, replace ? CloudDrive::Replace::Yes : CloudDrive::Replace::No);
        QCOMPARE(error, replace ? QString() : QStringLiteral("File exists"));
        QCOMPARE(contents(target), replace ? QByteArray("ours") : QByteArray("theirs"));
        // Exactly one entry in each case: a refused or finished move leaves no helper file listed
        // next to the target.
        QCOMPARE(QDir(drive.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"backup.zip"});
    }
};

QTEST_GUILESS_MAIN(TestCloudDrive)
#include "tst_clouddrive.moc"
