/*
 * Checks the log sheet: the look a communication line gets from its text, what is shown for the
 * store's open, save, backup and restore logs, and what the clear button empties. One test asks
 * for line formats directly, two build a LogSheet on a window that is never shown, and two start
 * the application and reach the sheet through menu commands. Results are read back from the text
 * view, as plain text or as coloured runs. The store is one shared object, so the exact texts hold
 * only if no log lines remain from an earlier test.
 */
#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/CommLogWindowController.h"
#include "app/LogSheet.h"
#include "app/ShellServices.h"
#include "companion/SBBonjourServer.h"
#include "store/data/QNData.h"

#include <QAction>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// One run of text of the sheet with its look.
struct Run {
    QString text;
    QColor color;
    QColor background; // invalid for none
    qreal points;
};

// Walks the document block by block and fragment by fragment. A fragment never crosses a block, so
// two lines of the same look still give two runs, while an empty line has no fragment and gives
// none. Blank lines therefore have to be checked through the plain text.
QList<Run> runsOf(const QTextEdit* view)
{
    QList<Run> runs;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An unset background still reads as a brush with a valid black colour, so the
            // property itself is asked for; an invalid colour then stands for no background.
            const QColor background = format.hasProperty(QTextFormat::BackgroundBrush)
                                          ? format.background().color()
                                          : QColor();
            runs.append({it.fragment().text(), format.foreground().color(), background,
                         format.fontPointSize()});
        }
    }
    return runs;
}

// QColor compares exactly and keeps 16 bits a channel: 0.5 through fromRgbF is not equal to 128
// given as an 8-bit value. An expected colour has to be built the same way as the one it is
// compared with.
const QColor kOrange = QColor::fromRgbF(1, 0.5, 0);
const QColor kRed = QColor::fromRgbF(1, 0, 0);
const QColor kGrey(0xe0, 0xe0, 0xe0);

} // namespace

class TestLogSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void communicationLinesAreColouredByWhatTheySay_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("points");
        // A default QColor is invalid, which the test takes to mean that the format must carry no
        // background property. The white background of the acknowledgement row is a real one and
        // must be set.
        const QColor none;
        QTest::newRow("separator") << "===== new connection\n"
                                   << QColor(Qt::white) << kOrange << 11;
        QTest::newRow("disconnecting") << "Disconnecting peer\n"
                                       << QColor(Qt::white) << kOrange << 11;
        // This line matches two rules at once, the service name and the disconnecting text; the
        // row fixes which one wins, so the order of the checks matters.
        QTest::newRow("disconnecting beats the service") << "Bonjour Service: Disconnecting\n"
                                                         << QColor(Qt::white) << kOrange << 11;
        QTest::newRow("service") << "Bonjour Service published\n"
                                 << QColor::fromRgbF(0, 0, 1) << QColor::fromRgbF(0.9, 0.91, 0.89)
                                 << 11;
        QTest::newRow("acknowledgement")
            << "Wrote Payload ACK\n"
            << QColor::fromRgbF(0.05, 0.97, 0.04) << QColor(Qt::white) << 12;
        QTest::newRow("anything else") << "Read 512 bytes\n"
                                       << QColor::fromRgbF(0.11, 0.49, 0.98) << none << 11;
    }
    void communicationLinesAreColouredByWhatTheySay()
    {
        QFETCH(QString, line);
        QFETCH(QColor, color);
        QFETCH(QColor, background);
        QFETCH(int, points);
        const QTextCharFormat format = LogSheet::communicationLineFormat(line);
        QCOMPARE(format.foreground().color(), color);
        QCOMPARE(format.hasProperty(QTextFormat::BackgroundBrush), background.isValid());
        if (background.isValid())
            QCOMPARE(format.background().color(), background);
        // The column holds an int while fontPointSize returns a qreal, and QCOMPARE wants both
        // sides of one type.
        QCOMPARE(format.fontPointSize(), qreal(points));
        QCOMPARE(format.fontFamilies().toStringList(), QStringList{"Courier New"});
    }

    void backupLogShowsTheFourStoreLogsUnderTheirHeaders()
    {
        TempInventory home;
        QNData* store = QNData::shared();
        store->appendOpenLog(QStringLiteral("Open start\n"));
        store->appendBackupLog(QStringLiteral("Zipping 3 files\n"));
        store->appendBackupLog(QStringLiteral("Error: disk full\n"));
        store->appendRestoreLog(QStringLiteral("===== restore\n"));
        QWidget window;
        // No source for the communication log is given, as this test displays the store's logs
        // alone.
        LogSheet logs(&window, {});

        logs.displayBackupLog();
        QVERIFY(logs.commLogSheet()->isVisible());
        const QList<Run> runs = runsOf(logs.commLogTextView());
        QStringList texts;
        for (const Run& run : runs)
            texts.append(run.text);
        // The save header is directly followed by the backup header because nothing was appended
        // to the save log: an empty log still shows its header.
        QCOMPARE(texts,
                 QStringList({"-------------- OPEN LOG ----------------", "Open start",
                              "-------------- SAVE LOG ----------------",
                              "-------------- BACKUP/EXPORT LOG ----------------",
                              "Zipping 3 files", "Error: disk full",
                              "-------------- RESTORE LOG ----------------", "===== restore"}));
        // One colour for each run above, in the same order. White marks the two lines that stand
        // out, "Error: disk full" at index 5 and "===== restore" at index 7. In the communication
        // log a "=====" line has an orange background, here a red one.
        const QList<QColor> colors = {kOrange, kGrey,     kOrange, kOrange,
                                      kGrey,   Qt::white, kOrange, Qt::white};
        // A failed QCOMPARE leaves the test, so past the comparison of the texts there are exactly
        // eight runs and the index stays within colors.
        for (int i = 0; i < runs.size(); ++i) {
            QCOMPARE(runs.at(i).color, colors.at(i));
            QCOMPARE(runs.at(i).background.isValid(), colors.at(i) == Qt::white);
            if (runs.at(i).background.isValid())
                QCOMPARE(runs.at(i).background, kRed);
        }
        // Each header stands on a line of its own, the last two after an empty line.
        QCOMPARE(logs.commLogTextView()->toPlainText(),
                 QStringLiteral("-------------- OPEN LOG ----------------\nOpen start\n"
                                "-------------- SAVE LOG ----------------\n\n\n"
                                "-------------- BACKUP/EXPORT LOG ----------------\n"
                                "Zipping 3 files\nError: disk full\n\n\n"
                                "-------------- RESTORE LOG ----------------\n===== restore\n"));
    }

    // After start the sheet holds the start-up load's open log and the empty other logs.
    void afterStartTheBackupLogHoldsTheOpenLogOnly()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        ShellServices services(delegate);
        launch(delegate);
        // With an empty open log the comparison below would pass without showing that the start-up
        // lines reach the sheet.
        QVERIFY(!QNData::shared()->lastOpenLog().isEmpty());

        delegate.menus()->action(AppMenus::Command::BackupLog)->trigger();
        const QString text = services.logs()->commLogTextView()->toPlainText();
        // The open log's lines carry their own line ends, so they are joined with nothing between
        // them. The expected text is built from the store because what start-up logs is not fixed
        // here.
        QCOMPARE(text, QStringLiteral("-------------- OPEN LOG ----------------\n") +
                           QNData::shared()->lastOpenLog().join(QString()) +
                           QStringLiteral("-------------- SAVE LOG ----------------\n\n\n"
                                          "-------------- BACKUP/EXPORT LOG ----------------\n\n\n"
                                          "-------------- RESTORE LOG ----------------\n"));
    }

    // Clear empties the log the sheet shows, and that log only.
    void clearEmptiesTheLogShown()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(SectionRegistry{});
        ShellServices services(delegate);
        launch(delegate);
        // A reference to the service's own list, not a copy: lines appended here show up in the
        // sheet, and the clearing is checked on that same list.
        QStringList& commLog = *delegate.bonjourServer()->commLogArray();
        // The service's own start-up lines (its publication) come first.
        const QString startup = commLog.join(QString());
        commLog << QStringLiteral("Bonjour Service published\n")
                << QStringLiteral("Wrote Payload ACK\n");
        QNData::shared()->appendBackupLog(QStringLiteral("Zipping 3 files\n"));
        LogSheet* logs = services.logs();

        delegate.menus()->action(AppMenus::Command::CommunicationLog)->trigger();
        QCOMPARE(logs->commLogTextView()->toPlainText(),
                 startup + QStringLiteral("Bonjour Service published\nWrote Payload ACK\n"));
        // The same button serves both logs; what it empties depends on which one was displayed
        // last, here the communication log.
        logs->commLogSheet()->clearButton()->click();
        QVERIFY(logs->commLogTextView()->toPlainText().isEmpty());
        QVERIFY(commLog.isEmpty());

        QCOMPARE(QNData::shared()->backupLogArray(), QStringList{"Zipping 3 files\n"});
        // Puts a line back into the communication log, so that clearing the store's logs below can
        // be seen to leave it alone.
        commLog << QStringLiteral("Bonjour Service published\n");

        QNData* store = QNData::shared();
        store->appendRestoreLog(QStringLiteral("===== restore\n"));
        QVERIFY(store->saveData(false).isNull());
        delegate.menus()->action(AppMenus::Command::BackupLog)->trigger();
        QVERIFY(logs->commLogTextView()->toPlainText().contains("Zipping 3 files"));
        logs->commLogSheet()->clearButton()->click();
        // The headers go from the view too, not just the lines under them.
        QVERIFY(logs->commLogTextView()->toPlainText().isEmpty());
        QVERIFY(store->lastOpenLog().isEmpty());
        QVERIFY(store->lastSaveLog().isEmpty());
        QVERIFY(store->backupLogArray().isEmpty());
        QVERIFY(store->restoreLogArray().isEmpty());
        QCOMPARE(commLog, QStringList{"Bonjour Service published\n"});
        // The headers are not part of the stored logs, so displaying the emptied logs again brings
        // them back.
        delegate.menus()->action(AppMenus::Command::BackupLog)->trigger();
        QCOMPARE(logs->commLogTextView()->toPlainText(),
                 QStringLiteral("-------------- OPEN LOG ----------------\n"
                                "-------------- SAVE LOG ----------------\n\n\n"
                                "-------------- BACKUP/EXPORT LOG ----------------\n\n\n"
                                "-------------- RESTORE LOG ----------------\n"));

        // The same sheet every time, closed by its button.
        CommLogWindowController* sheet = logs->commLogSheet();
        sheet->closeButton()->click();
        // Reading the sheet after the click needs closing to hide it, not delete it; the pointer
        // is used again below.
        QVERIFY(!sheet->isVisible());
        delegate.menus()->action(AppMenus::Command::CommunicationLog)->trigger();
        QCOMPARE(logs->commLogSheet(), sheet);
        QVERIFY(sheet->isVisible());
        // Window modality blocks the parent window while the sheet is open, so the parent has to
        // be the main window.
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), delegate.window());
    }

    // Before the companion service has a log the sheet keeps what it showed.
    void withoutACommunicationLogTheViewIsLeftAsItWas()
    {
        TempInventory home;
        QWidget window;
        // The source can be called but returns a null list, unlike the empty function in the
        // backup log test.
        LogSheet logs(&window, [] { return std::shared_ptr<QStringList>(); });
        // Fills the view with the four headers first, so that there is something for the
        // communication log command to leave unchanged.
        logs.displayBackupLog();
        const QString shown = logs.commLogTextView()->toPlainText();
        logs.displayCommunicationLog();
        QCOMPARE(logs.commLogTextView()->toPlainText(), shown);
        // Clearing still has to empty the view when there is no communication log list behind it.
        logs.clearCommLogSheet();
        QVERIFY(logs.commLogTextView()->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestLogSheets)
#include "tst_logsheets.moc"
