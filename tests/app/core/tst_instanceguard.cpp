/*
 * Tests the guard that lets one start serve a documents folder while later starts on that folder
 * hand over to it. The first group keeps the guards in one process: a later claim runs on a second
 * thread while the event loop here lets the first guard answer. The second group starts a helper
 * program and reads the outcome from the lines it prints. Both work on a Folders object, from
 * whose two paths the guard derives its lock file and its socket, so that guards made for the same
 * paths meet.
 */
#include "app/core/InstanceGuard.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <future>
#include <memory>
#include <vector>

namespace {

// The longest wait for a helper process, in milliseconds. It is spent in full just when an
// expected line or end fails to come, so a generous value does not slow a passing run.
constexpr int kProcessMs = 20000;

// A documents folder and a runtime folder of the test's own, so that neither a running
// application nor a test running beside this one meets its lock.
class Folders {
public:
    // A QTemporaryDir starts out empty, so both folders are made here, before a test links to
    // them, locks or listens.
    Folders()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Documents"));
        QDir(m_dir.path()).mkpath(QStringLiteral("run"));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString documents() const { return path(QStringLiteral("Documents")); }
    QString runtime() const { return path(QStringLiteral("run")); }
    // Where the guard of the documents folder keeps its lock and its socket.
    QString lockFile() const { return InstanceGuard(documents(), runtime()).lockFilePath(); }
    // The guard made here lives for this call and makes no claim, so asking for the name does not
    // take the folder. The result is a full path, which the tests also check as a file.
    QString serverName() const { return InstanceGuard(documents(), runtime()).serverName(); }

private:
    // Removes the whole tree when it ends. Tests therefore declare their Folders before the guards
    // and helpers that use it, so that those are destroyed first.
    QTemporaryDir m_dir;
};

// A later start in this process: it waits for the answer on a thread of its own, while the
// event loop here lets the guard of this thread answer.
InstanceGuard::Claim claimElsewhere(const QString& documents, const QString& runtime,
                                    int answerTimeoutMs = InstanceGuard::AnswerTimeoutMs)
{
    // std::launch::async is needed: a deferred task would not become ready and the loop below
    // would not end. The guard is made inside the task so that it belongs to the thread that uses
    // it, and the arguments are captured by copy.
    auto claim = std::async(std::launch::async, [=] {
        InstanceGuard guard(documents, runtime);
        guard.setAnswerTimeout(answerTimeoutMs);
        return guard.claim();
    });
    // qWait runs the event loop between two looks at the result. Calling get() straight away would
    // block the thread of the first guard, which could then not answer, and the claim would end as
    // NoAnswer.
    while (claim.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QTest::qWait(10);
    return claim.get();
}

// One start of the helper program, which takes the guard as the application does.
class Start {
public:
    explicit Start(const Folders& folders)
    {
        // Error output goes through to the test's own, which leaves standard output to the lines
        // that nextLine() reads.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The macro has to be a string literal, as QStringLiteral takes nothing else. start() does
        // not wait for the program to be up; nextLine() is where a test learns that it is.
        m_process.start(QStringLiteral(INSTANCE_GUARD_HELPER),
                        {folders.documents(), folders.runtime()});
    }
    ~Start()
    {
        // A failed check leaves the test early, so the helper is ended here and cannot outlive the
        // folders it works in.
        m_process.kill();
        m_process.waitForFinished();
    }

    // The next line the start writes; empty when none comes.
    QByteArray nextLine()
    {
        // One deadline covers the whole line, since a read may bring just a part of it and the
        // loop then goes round again.
        QDeadlineTimer deadline(kProcessMs);
        while (!m_process.canReadLine() && !deadline.hasExpired()) {
            // A false result can mean a timeout or the end of the process. The loop is left early
            // just for the latter; a timeout is caught by the deadline.
            if (!m_process.waitForReadyRead(int(deadline.remainingTime())) &&
                m_process.state() == QProcess::NotRunning)
                break;
        }
        return m_process.readLine().trimmed();
    }
    // The exit code once it has ended; -1 when it runs on.
    int exitCode()
    {
        // waitForFinished() also returns false for a process that has already ended, so the state
        // is looked at first.
        if (m_process.state() != QProcess::NotRunning) {
            if (!m_process.waitForFinished(kProcessMs))
                return -1;
        }
        // After a crash or a kill the exit code says nothing, so such an end is told apart from
        // code 0.
        if (m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    void kill()
    {
        // The kill leaves the helper no chance to clean up. Waiting makes sure it is gone before
        // the test looks at what it left behind.
        m_process.kill();
        m_process.waitForFinished(kProcessMs);
    }
    void quit()
    {
        // The end of its input is the helper's sign to finish by itself, unlike kill().
        m_process.closeWriteChannel();
        m_process.waitForFinished(kProcessMs);
    }

private:
    QProcess m_process;
};

} // namespace

// Each test makes its own Folders, so none depends on the order they run in or on what another
// left behind.
class TestInstanceGuard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- In one process ----------------------------------------------------------------------
    void sameFolderHandsOverToTheFirst_data()
    {
        // Each spelling is taken relative to the temporary folder and leads to the same Documents,
        // so each must reach the same lock. "run/../Documents/" goes into run and straight out
        // again.
        QTest::addColumn<QString>("spelling");
        QTest::newRow("same path") << "Documents";
        QTest::newRow("through a link") << "link";
        QTest::newRow("with dots and a slash") << "run/../Documents/";
    }
    void sameFolderHandsOverToTheFirst()
    {
        QFETCH(QString, spelling);
        Folders folders;
        QVERIFY(QFile::link(folders.documents(), folders.path(QStringLiteral("link"))));
        InstanceGuard first(folders.documents(), folders.runtime());
        QSignalSpy asked(&first, &InstanceGuard::activationRequested);
        QCOMPARE(first.claim(), InstanceGuard::Claim::Serving);

        QCOMPARE(claimElsewhere(folders.path(spelling), folders.runtime()),
                 InstanceGuard::Claim::HandedOver);
        QCOMPARE(asked.count(), 1);
        // The second claim shows that the first guard goes on serving after an answer, and that
        // each later start is signalled once.
        QCOMPARE(claimElsewhere(folders.documents(), folders.runtime()),
                 InstanceGuard::Claim::HandedOver);
        QCOMPARE(asked.count(), 2);
    }

    void otherFolderIsServedBesideIt()
    {
        Folders folders;
        QVERIFY(QDir().mkpath(folders.path(QStringLiteral("Other"))));
        InstanceGuard first(folders.documents(), folders.runtime());
        QSignalSpy asked(&first, &InstanceGuard::activationRequested);
        QCOMPARE(first.claim(), InstanceGuard::Claim::Serving);

        // Both guards share the runtime folder, so lock and socket have to differ by documents
        // folder. This claim needs no second thread, because it finds its lock free and waits for
        // no answer.
        InstanceGuard other(folders.path(QStringLiteral("Other")), folders.runtime());
        QCOMPARE(other.claim(), InstanceGuard::Claim::Serving);
        QCOMPARE(asked.count(), 0);
    }

    // A guard that ends frees the folder, and the next one serves it fully: later starts
    // reach it.
    void folderIsFreeOnceTheGuardEnds()
    {
        Folders folders;
        // The guard is a temporary and is destroyed with the end of this statement, so the folder
        // must be free by the next line.
        QCOMPARE(InstanceGuard(folders.documents(), folders.runtime()).claim(),
                 InstanceGuard::Claim::Serving);
        QVERIFY(!QFile::exists(folders.lockFile()));
        QVERIFY(!QFile::exists(folders.serverName()));

        InstanceGuard next(folders.documents(), folders.runtime());
        QSignalSpy asked(&next, &InstanceGuard::activationRequested);
        QCOMPARE(next.claim(), InstanceGuard::Claim::Serving);
        QCOMPARE(claimElsewhere(folders.documents(), folders.runtime()),
                 InstanceGuard::Claim::HandedOver);
        QCOMPARE(asked.count(), 1);
    }

    // A holder that is alive but hung must not be taken for one that came to the front, nor
    // must the later start take the folder from it.
    void holderThatDoesNotAnswerIsReported_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("lock held, nobody listens") << false;
        QTest::newRow("listens, never answers") << true;
    }
    void holderThatDoesNotAnswerIsReported()
    {
        QFETCH(bool, listening);
        Folders folders;
        // Takes the place of a hung holder. This process is alive, so the lock cannot pass for one
        // left behind by a dead one.
        QLockFile held(folders.lockFile());
        QVERIFY(held.tryLock(0));
        QLocalServer silent;
        // A connection succeeds here although nothing is written back, so connecting must not be
        // counted as an answer.
        if (listening)
            QVERIFY(silent.listen(folders.serverName()));

        // 300 ms instead of the default keeps the wait short, as this claim has to run into its
        // timeout.
        QCOMPARE(claimElsewhere(folders.documents(), folders.runtime(), 300),
                 InstanceGuard::Claim::NoAnswer);
        QVERIFY(QFile::exists(folders.lockFile()));
    }

    // Whatever else reaches the socket is dropped unanswered, the request counts once per
    // connection, and the guard goes on serving.
    void strayPeersAreDroppedUnanswered_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("peerCloses");
        QTest::addColumn<QByteArray>("answer");
        // The first line decides: a proper request after a wrong one on the same connection is not
        // honoured.
        QTest::newRow("another request") << QByteArray("quit\nactivate\n") << false << QByteArray();
        // The peer neither ends the line nor closes, so the guard has to give up on it by itself.
        QTest::newRow("a long text without a line end")
            << QByteArray(65536, 'a') << false << QByteArray();
        QTest::newRow("the request cut short") << QByteArray("activ") << true << QByteArray();
        // Fifty requests on one connection bring one answer and one signal.
        QTest::newRow("the request again and again")
            << QByteArray("activate\n").repeated(50) << false << QByteArray("activated\n");
    }
    void strayPeersAreDroppedUnanswered()
    {
        QFETCH(QByteArray, sent);
        QFETCH(bool, peerCloses);
        QFETCH(QByteArray, answer);
        Folders folders;
        InstanceGuard first(folders.documents(), folders.runtime());
        QSignalSpy asked(&first, &InstanceGuard::activationRequested);
        QCOMPARE(first.claim(), InstanceGuard::Claim::Serving);

        QLocalSocket peer;
        peer.connectToServer(first.serverName());
        QVERIFY(peer.waitForConnected(1000));
        peer.write(sent);
        peer.flush();
        // In the other rows the peer stays open, so the disconnection awaited below can come only
        // from the guard.
        if (peerCloses)
            peer.disconnectFromServer();
        // Runs the event loop while it waits, which the guard needs to read and answer, since it
        // lives in this thread.
        QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(peer.readAll(), answer);
        QCOMPARE(asked.count(), answer.isEmpty() ? 0 : 1);

        QCOMPARE(claimElsewhere(folders.documents(), folders.runtime()),
                 InstanceGuard::Claim::HandedOver);
        // The claim just made adds one to the earlier count: 0 becomes 1, and 1 becomes 2.
        QCOMPARE(asked.count(), answer.isEmpty() ? 1 : 2);
    }

    // The application still starts, at once, rather than wait for an answer that cannot come.
    void unusableRuntimeFolderLeavesTheStartUnguarded()
    {
        Folders folders;
        // A plain file stands where the parent of the runtime folder would have to be, so
        // "file/run" cannot be created whatever rights the test runs with.
        QFile blocker(folders.path(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        InstanceGuard guard(folders.documents(), folders.path(QStringLiteral("file/run")));
        // A guard that waited for an answer would now take a minute, which the bound of 10 seconds
        // below tells apart from starting at once.
        guard.setAnswerTimeout(60000);
        // Has to come before claim(). It also makes the test fail if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("Cannot make the lock")));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(guard.claim(), InstanceGuard::Claim::Serving);
        QVERIFY(timer.elapsed() < 10000);
    }

    // ---- Between processes -------------------------------------------------------------------
    void secondStartHandsOverAndEnds_data()
    {
        QTest::addColumn<bool>("heldLong");
        QTest::newRow("first just started") << false;
        // Older than the lock file's own stale time, which must not count.
        QTest::newRow("first running for an hour") << true;
    }
    void secondStartHandsOverAndEnds()
    {
        QFETCH(bool, heldLong);
        Folders folders;
        Start first(folders);
        // Waiting for this line settles who is first; otherwise the second start could win the
        // lock.
        QCOMPARE(first.nextLine(), QByteArray("serving"));
        if (heldLong) {
            // An hour is far beyond the 30 seconds after which QLockFile by default takes a lock
            // for stale. setFileTime needs the file to be open.
            QFile lock(folders.lockFile());
            QVERIFY(lock.open(QIODevice::ReadWrite));
            QVERIFY(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
        }

        Start second(folders);
        QCOMPARE(second.nextLine(), QByteArray("handed over"));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.nextLine(), QByteArray("come to front"));
        QVERIFY(first.isRunning());
    }

    void folderOfAnEndedStartIsTakenOver_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("killed") << true;
        QTest::newRow("quit") << false;
    }
    void folderOfAnEndedStartIsTakenOver()
    {
        QFETCH(bool, killed);
        Folders folders;
        {
            // The inner block destroys this helper before the next one starts, in both rows.
            Start first(folders);
            QCOMPARE(first.nextLine(), QByteArray("serving"));
            if (killed) {
                first.kill();
                // What a killed holder leaves behind.
                QVERIFY(QFile::exists(folders.lockFile()));
                QVERIFY(QFile::exists(folders.serverName()));
            } else {
                first.quit();
                QCOMPARE(first.exitCode(), 0);
            }
        }

        Start next(folders);
        QCOMPARE(next.nextLine(), QByteArray("serving"));
        // "serving" alone would show that the lock was taken over. This start also proves that the
        // new holder listens, even where a killed one left its socket file in place.
        Start later(folders);
        QCOMPARE(later.nextLine(), QByteArray("handed over"));
        QCOMPARE(later.exitCode(), 0);
        QCOMPARE(next.nextLine(), QByteArray("come to front"));
    }

    void startsAtOnceLeaveOneServing()
    {
        Folders folders;
        std::vector<std::unique_ptr<Start>> starts;
        // No start is waited for before the next, so the five compete for the lock and any of them
        // may win.
        for (int i = 0; i < 5; ++i)
            starts.push_back(std::make_unique<Start>(folders));
        Start* serving = nullptr;
        for (const auto& start : starts) {
            const QByteArray said = start->nextLine();
            if (said == "serving") {
                QVERIFY2(!serving, "two starts serve one folder");
                serving = start.get();
                continue;
            }
            QCOMPARE(said, QByteArray("handed over"));
            QCOMPARE(start->exitCode(), 0);
        }
        QVERIFY(serving);
        // Five starts less the one that serves make four requests, and each must have reached it.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(serving->nextLine(), QByteArray("come to front"));
    }
};

// The guard needs an event loop but no window, so a QCoreApplication is enough and the test runs
// without a display.
QTEST_GUILESS_MAIN(TestInstanceGuard)
#include "tst_instanceguard.moc"
