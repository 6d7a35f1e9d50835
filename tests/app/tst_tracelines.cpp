/*
 * Runs three steps of the program and checks whether each prints its trace line. PrintedLines
 * takes over Qt's message handler and collects debug and information lines. Each step runs twice:
 * under the default rules, where the kind of build decides, and then with the trace category
 * turned on, where the line must appear in any build.
 */
#include "support/TempInventory.h"

#include "app/core/ApplicationTimers.h"
#include "companion/SBBonjourServer.h"
#include "platform/TraceLog.h"
#include "store/data/FileModelStore.h"

#include <QLoggingCategory>
#include <QTest>

#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

// The debug and information lines printed while it lives.
struct PrintedLines {
    // Static because Qt's message handler is a plain function that carries no object. Each new
    // PrintedLines therefore empties the list first.
    static inline QStringList lines;
    QtMessageHandler before;

    // Installing returns the previous handler, which the destructor puts back.
    PrintedLines() : before(qInstallMessageHandler(collect)) { lines.clear(); }
    ~PrintedLines() { qInstallMessageHandler(before); }
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            lines << text;
    }
    static bool any(const QString& start)
    {
        return std::any_of(lines.cbegin(), lines.cend(),
                           [&start](const QString& line) { return line.startsWith(start); });
    }
};

#ifdef QT_NO_DEBUG
constexpr bool tracedByDefault = false;
#else
constexpr bool tracedByDefault = true;
#endif

} // namespace

// The program's steps print their trace in a debug build, or when the environment's logging
// rules turn it on; a user's run prints none of it.
class TestTraceLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Filter rules hold for the whole process. Left in place, they would turn the trace on for the
    // next row's first half.
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void stepsPrintTheirTraceOnlyWhenAsked_data()
    {
        QTest::addColumn<std::function<void()>>("step");
        QTest::addColumn<QString>("line");
        QTest::newRow("saving the inventory list") << std::function<void()>([] {
            FileModelStore* files = FileModelStore::shared();
            QVERIFY(files->saveWithModel(files->filesModel()).isNull());
        }) << "Model saved to : ";
        QTest::newRow("starting the timers") << std::function<void()>([] {
            ApplicationTimers timers;
            timers.startApplicationTimer();
        }) << ">>> startApplicationTimer";
        QTest::newRow("the companion service") << std::function<void()>([] {
            SBBonjourServer server;
            server.startBroadCasting();
            server.stopBroadcasting();
        }) << ">>> startBroadcasting";
    }
    void stepsPrintTheirTraceOnlyWhenAsked()
    {
        QFETCH(std::function<void()>, step);
        QFETCH(QString, line);
        TempInventory home;
        {
            // The block ends the first collector, restoring the old handler, before the second is
            // made.
            PrintedLines printed;
            step();
            QCOMPARE(PrintedLines::any(line), tracedByDefault);
        }
        QLoggingCategory::setFilterRules(QStringLiteral("stowbook.trace.debug=true"));
        PrintedLines printed;
        step();
        QVERIFY2(PrintedLines::any(line), qPrintable(PrintedLines::lines.join(u'\n')));
    }
};

QTEST_MAIN(TestTraceLines)
#include "tst_tracelines.moc"
