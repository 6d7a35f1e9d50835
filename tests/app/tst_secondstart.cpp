/*
 * Checks both sides of a start that may find the same documents folder already in use. In the
 * first test the other side is absent, a helper process that answers, or a bare lock that nobody
 * serves, and handOver() must give the matching exit code and warning. In the second this process
 * is the holder, and a claim from a thread must bring its window back. The sides meet through the
 * folder paths given to each guard.
 */
#include "support/ui/ScriptedDialogs.h"

#include "app/SecondStart.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <future>

namespace {

// A documents folder and a runtime folder of the test's own.
struct Folders {
    Folders()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Documents"));
        QDir(dir.path()).mkpath(QStringLiteral("run"));
    }
    QString documents() const { return dir.filePath(QStringLiteral("Documents")); }
    QString runtime() const { return dir.filePath(QStringLiteral("run")); }
    QTemporaryDir dir;
};

// Answering is a separate process that serves requests; Hung is only a lock file held by the test,
// with nothing behind it to reply.
enum class Holder { None, Answering, Hung };

} // namespace

Q_DECLARE_METATYPE(Holder)

class TestSecondStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void laterStartEndsWithoutOpeningTheInventory_data()
    {
        QTest::addColumn<Holder>("holder");
        // No value means that this start goes on; a value is the code to end with.
        QTest::addColumn<std::optional<int>>("exitCode");
        QTest::addColumn<bool>("told");
        QTest::newRow("first start") << Holder::None << std::optional<int>() << false;
        QTest::newRow("another start answers")
            << Holder::Answering << std::optional<int>(EXIT_SUCCESS) << false;
        QTest::newRow("another start hangs")
            << Holder::Hung << std::optional<int>(EXIT_FAILURE) << true;
    }
    void laterStartEndsWithoutOpeningTheInventory()
    {
        QFETCH(Holder, holder);
        QFETCH(std::optional<int>, exitCode);
        QFETCH(bool, told);
        Folders folders;
        InstanceGuard guard(folders.documents(), folders.runtime());
        guard.setAnswerTimeout(500);
        QProcess answering;
        // Constructing the lock file object takes no lock; only tryLock() in the Hung case does.
        QLockFile hung(guard.lockFilePath());
        if (holder == Holder::Answering) {
            answering.start(QStringLiteral(INSTANCE_GUARD_HELPER),
                            {folders.documents(), folders.runtime()});
            // The helper must report that it is serving before handOver() runs, or this start
            // could come first.
            QVERIFY(answering.waitForReadyRead(20000));
            QCOMPARE(answering.readLine().trimmed(), QByteArray("serving"));
        } else if (holder == Holder::Hung) {
            QVERIFY(hung.tryLock(0));
        }
        ScriptedDialogs dialogs;

        QCOMPARE(SecondStart::handOver(guard), exitCode);
        QCOMPARE(dialogs.requests().size(), told ? 1 : 0);
        if (told)
            QCOMPARE(dialogs.requests().first().kind, Dialogs::Kind::Warning);
        answering.kill();
        answering.waitForFinished();
    }

    void laterStartBringsTheWindowToTheFront()
    {
        Folders folders;
        InstanceGuard guard(folders.documents(), folders.runtime());
        QCOMPARE(guard.claim(), InstanceGuard::Claim::Serving);
        QWidget window;
        SecondStart::raiseOnRequest(guard, &window);
        window.showMinimized();
        QWidget other;
        other.show();
        other.activateWindow();
        QTRY_VERIFY(other.isActiveWindow());

        // The later start waits for the answer on a thread, as the other process would.
        auto later = std::async(std::launch::async, [&folders] {
            return InstanceGuard(folders.documents(), folders.runtime()).claim();
        });
        // Polling without blocking keeps this thread's event loop running, so the window can react
        // while the later start waits.
        QTRY_VERIFY(later.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready);
        QCOMPARE(later.get(), InstanceGuard::Claim::HandedOver);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
        QTRY_VERIFY(window.isActiveWindow());
    }
};

QTEST_MAIN(TestSecondStart)
#include "tst_secondstart.moc"
