#include "platform/CloudDrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A second file system, so that the move has to copy; empty when there is none.
QString otherFileSystem()
{
    struct stat tmp {
    }, shm{};
    if (::stat("/dev/shm", &shm) != 0 ||
        ::stat(QFile::encodeName(QDir::tempPath()).constData(), &tmp) != 0 ||
        tmp.st_dev == shm.st_dev)
        return {};
    return QStringLiteral("/dev/shm");
}

// Moves in a child process whose files may grow to limit bytes, as a drive that fills up stops
// a write part-way; SIGXFSZ is ignored there so that the write fails with EFBIG.
QString moveUnderSizeLimit(const QString& source, const QString& target, rlim_t limit)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const QByteArray error =
            CloudDrive::moveItem(source, target, CloudDrive::Replace::Yes).toUtf8();
        const ssize_t sent = ::write(pipeEnds[1], error.constData(), size_t(error.size()));
        ::_exit(sent == error.size() ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    QByteArray received;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? QString::fromUtf8(received)
                                                         : QStringLiteral("child failed");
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
        writeFile(source, QByteArray(300000, 'z'));
        const QString target = drive.filePath(QStringLiteral("backup.zip"));

        QCOMPARE(moveUnderSizeLimit(source, target, 100000), QStringLiteral("File too large"));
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
        QCOMPARE(QDir(drive.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"backup.zip"});
    }
};

QTEST_GUILESS_MAIN(TestCloudDrive)
#include "tst_clouddrive.moc"
