/*
 * Runs the export and import commands of a started shell through their menu actions and checks the
 * dialogs, popovers, messages and notifications that result. Each test builds its own Shell, which
 * starts a delegate over a temporary inventory and reads the outcome back from the command object.
 * Answers to file dialogs are queued before the command is triggered, and a command without a
 * queued answer counts as cancelled. Results and the deletion of closed popovers may need the
 * event loop, so those checks poll, while a change that must be immediate is checked directly.
 */
#include "ShellTesting.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDataCommands.h"
#include "app/AppLanguage.h"
#include "app/AppMenus.h"
#include "app/TitleBar.h"
#include "exchange/BulkImportPanelVC.h"
#include "exchange/CSVImportPanelVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

namespace {

using Command = AppMenus::Command;

// Takes the translators back out, so that later tests see the English texts again. Only children
// of qApp are reached. findChildren returns its own list, so deleting a translator, which also
// drops it from qApp's children, does not disturb the loop.
void removeTranslators()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

// The commands that must go on and off together; one left out of this list goes unchecked in
// theCommandsAreOnOnlyWhileUnlocked.
const QList<Command> kCommands = {Command::Export, Command::ExportCSV, Command::ImportCSV,
                                  Command::BulkImport};

// How many times a notification was posted.
struct Posts {
    // Counts from its construction on, so it is built just before the posts that matter. The
    // lambda writes through this, so the object must stay where it was built; its QObject member
    // already rules out copying.
    explicit Posts(const QString& name)
    {
        NotificationCenter::defaultCenter()->observe(name, &context,
                                                     [this](const auto&) { ++count; });
    }
    QObject context;
    int count = 0;
};

// A started shell with the data commands plugged in, over an inventory of one item.
struct Shell {
    // The data commands are attached before the launch, the item is added after it.
    Shell()
    {
        commands = new AppDataCommands(&delegate);
        launch(delegate);
        store.item(QStringLiteral("1"), QStringLiteral("Lamp"));
    }
    void trigger(Command command) { delegate.menus()->action(command)->trigger(); }
    // For test rows, which carry the command as an int; the cast is unchecked, so the number must
    // come from a Command.
    void trigger(int command) { trigger(Command(command)); }
    WindowButton* button(TitleBar::Button which) const
    {
        return delegate.window()->titleBar()->button(which);
    }
    // Empty as long as no result has been shown, so a test can poll this from before the first
    // message on.
    QString result() const
    {
        return commands->resultView() ? commands->resultView()->alertCtl()->text() : QString();
    }

    // The order counts: members are built from the top down and destroyed from the bottom up. The
    // temporary inventory and the scripted dialogs are thus in place before the delegate exists
    // and outlive it, and the store is ready before the constructor's body launches the shell.
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    AppDataCommands* commands;
    StoreFixture store;
};

} // namespace

// A failed check returns from its slot at once, so whatever must be undone hangs on locals whose
// destructors run in that case too.
class TestDataCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Popovers then appear and vanish without an animation to wait for.
        Popover::setAnimationDuration(0);
    }

    // Calls the delegate's two switches directly instead of locking the shell. The first loop
    // shows that the launch leaves the commands on, the last that switching them off can be
    // undone.
    void theCommandsAreOnOnlyWhileUnlocked()
    {
        Shell shell;
        for (Command command : kCommands)
            QVERIFY(shell.delegate.menus()->action(command)->isEnabled());
        shell.delegate.disableManuItems();
        for (Command command : kCommands)
            QVERIFY(!shell.delegate.menus()->action(command)->isEnabled());
        shell.delegate.enableManuItems();
        for (Command command : kCommands)
            QVERIFY(shell.delegate.menus()->action(command)->isEnabled());
    }

    // The failure texts keep their %1, which exports() fills with the reason it expects.
    void exports_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("success");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("filter");
        QTest::newRow("JSON") << int(Command::Export) << "stowbookExport.json"
                              << "Export inventory items to a JSON file"
                              << "Stowbook data successfully exported to selected JSON file."
                              << "Error while exporting to a JSON file: %1"
                              << "JSON files (*.json);;All files (*)";
        QTest::newRow("CSV") << int(Command::ExportCSV) << "stowbookExport.csv"
                             << "Export inventory items to a CSV file"
                             << "Stowbook data successfully exported to selected CSV file."
                             << "Error while exporting to a CSV file: %1"
                             << "CSV files (*.csv);;All files (*)";
    }

    // One shell goes through a cancelled, a successful, a second cancelled and two failing
    // exports. The order matters: the third step needs the path left by the second, and the last
    // takes away the shared data that the others export.
    void exports()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, success);
        QFETCH(QString, failure);
        QFETCH(QString, filter);
        Shell shell;
        QTemporaryDir dir;

        shell.trigger(command); // cancelled
        QCOMPARE(shell.dialogs.requests().size(), 1);
        const Dialogs::Request& asked = shell.dialogs.requests().first();
        QCOMPARE(asked.kind, Dialogs::Kind::SaveFile);
        QCOMPARE(asked.text, title);
        // With no earlier export, the proposal is the default name in the documents folder.
        QCOMPARE(asked.directory,
                 QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                     .filePath(name));
        QCOMPARE(asked.filter, filter);
        // That nothing appears cannot be polled for, so the event loop gets 20 ms in which a
        // wrongly shown result would turn up.
        QTest::qWait(20);
        QVERIFY(!shell.commands->resultPopover());

        const QString path = dir.filePath(name);
        shell.dialogs.answerPaths({path});
        shell.trigger(command);
        // The file must be there as soon as the trigger returns; only the message may come later.
        QVERIFY(QFile::exists(path));
        QTRY_COMPARE(shell.result(), success);
        QVERIFY(shell.commands->resultPopover()->isShown());
        QCOMPARE(shell.commands->resultPopover()->anchorWidget(),
                 shell.button(TitleBar::Button::InventoryData));
        shell.trigger(command); // cancelled: proposed where the last export went
        QCOMPARE(shell.dialogs.requests().last().directory, path);

        {
            // The block limits the seam's life to this one export. For JSON the expected text is
            // "Error while exporting to a JSON file: Disk full", then a line with "File: " and the
            // path.
            WriteSeam seam;
            seam.failWith(QStringLiteral("Disk full"));
            const QString failed = dir.filePath(QStringLiteral("failed"));
            shell.dialogs.answerPaths({failed});
            shell.trigger(command);
            QTRY_COMPARE(shell.result(), failure.arg(QStringLiteral("Disk full")) +
                                             QStringLiteral("\nFile: ") + failed);
            QVERIFY(!QFile::exists(failed));
        }

        // Comes last because the data object is shared and stays empty for the rest of the test.
        // The path itself is writable, so the message can only stem from the absent inventory.
        QNData::shared()->setAppData(nullptr);
        const QString none = dir.filePath(QStringLiteral("none"));
        shell.dialogs.answerPaths({none});
        shell.trigger(command);
        QTRY_COMPARE(shell.result(), failure.arg(QStringLiteral("No inventory is open.")) +
                                         QStringLiteral("\nFile: ") + none);
    }

    // A target that cannot be written, even by root: the message gives the reason first and
    // the file after it, whole, in the user's language, and the popover shows all its lines.
    void aFailedExportShowsItsWholeReason_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("underAFile"); // else in /proc/sys
        const QString json = QStringLiteral("Fehler beim Exportieren in eine JSON-Datei: ");
        const QString csv = QStringLiteral("Fehler beim Exportieren in eine CSV-Datei: ");
        QTest::newRow("JSON, a folder that is a file") << int(Command::Export) << json << true;
        QTest::newRow("CSV, a folder that is a file") << int(Command::ExportCSV) << csv << true;
        QTest::newRow("JSON, /proc/sys") << int(Command::Export) << json << false;
        QTest::newRow("CSV, /proc/sys") << int(Command::ExportCSV) << csv << false;
    }
    void aFailedExportShowsItsWholeReason()
    {
        QFETCH(int, command);
        QFETCH(QString, failure);
        QFETCH(bool, underAFile);
        Shell shell;
        // The language changes while the shell is already running, so the German texts expected
        // below show that a message is translated when it is made, not at the start.
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        // Set only once the install has succeeded, and run on every later exit, before the shell
        // is destroyed.
        const auto english = qScopeGuard(removeTranslators);
        QTemporaryDir dir;
        const QString blocker = dir.filePath(QStringLiteral("a folder with a long name"));
        // The temporary QFile creates an empty file and closes it at the end of the statement. The
        // path below then has a file where its folder should be, which no access rights can
        // overcome.
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        const QString path = underAFile ? blocker + QStringLiteral("/stowbookExport")
                                        : QStringLiteral("/proc/sys/stowbookExport");
        shell.dialogs.answerPaths({path});
        shell.trigger(command);
        QTRY_VERIFY(shell.commands->resultPopover());
        const QString shown = shell.result();
        const QString file = QStringLiteral("\nDatei: ") + path;
        QVERIFY2(shown.startsWith(failure) && shown.endsWith(file), qPrintable(shown));
        // The message is failure, reason and file in a row, so the reason is what remains between
        // the two known ends. For JSON under /proc/sys these take 44 and 32 characters: in a text
        // of n characters the reason starts at 44 and is n - 76 long.
        const QString reason =
            shown.mid(failure.size(), shown.size() - failure.size() - file.size());
        // Only this case has a fixed wording; for /proc/sys it is enough that there is a reason
        // and that it does not repeat the path.
        if (underAFile)
            QCOMPARE(reason, QStringLiteral("der Ordner kann nicht angelegt werden"));
        QVERIFY2(!reason.isEmpty() && !reason.contains(path), qPrintable(reason));

        QLabel* label = shell.commands->resultView()->alertCtl();
        Popover* popover = shell.commands->resultPopover();
        QTRY_VERIFY(popover->isVisible());
        // Measures the room the text needs when wrapped at the label's real width; the height of
        // 10000 is merely too large to be a limit. Wrapping breaks between words only, so a long
        // path without spaces would make the rectangle wider than the label, which the width check
        // below catches.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, label->contentsRect().width(), 10000), Qt::TextWordWrap, shown);
        QVERIFY2(needed.height() <= label->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 of %2")
                                .arg(label->contentsRect().height())
                                .arg(needed.height())));
        QVERIFY(needed.width() <= label->contentsRect().width());
        // A label large enough for its text could still be clipped by the popover, so its place
        // inside it is checked as well.
        const QRect inPopover(label->mapTo(popover, QPoint(0, 0)), label->size());
        QVERIFY(popover->rect().contains(inPopover));
    }

    // A long result is never cut, and one that takes the place of a shown one is shown whole
    // too, the popover grown to its lines.
    void aResultIsShownWholeAndASecondOneReplacesIt()
    {
        Shell shell;
        const QString first = QStringLiteral("short");
        shell.commands->exportImportErrorMessage(first);
        const QString words = QStringLiteral("Das Archiv ist beschädigt oder unvollständig. ");
        // 8 times 46 characters less the trailing space makes 367, enough for several lines where
        // the first message needed one.
        const QString second = words.repeated(8).trimmed();
        // Follows the first message without a turn of the event loop, so the popover has to take
        // new text while it is just opening.
        shell.commands->exportImportErrorMessage(second);
        QCOMPARE(shell.result(), second);
        Popover* popover = shell.commands->resultPopover();
        QTRY_VERIFY(popover->isVisible());
        QLabel* label = shell.commands->resultView()->alertCtl();
        QTRY_VERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("%1 of %2")
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))));
        QVERIFY(popover->isShown());
        QCOMPARE(popover->behavior(), Popover::Transient);
        popover->close();
        QTRY_VERIFY(!popover->isVisible());
        shell.commands->exportImportErrorMessage(QStringLiteral("again"));
        // A closed result popover is used again, unlike the import popovers, which are made anew
        // each time.
        QCOMPARE(shell.commands->resultPopover(), popover);
        QVERIFY(popover->isShown());
        QCOMPARE(shell.result(), QStringLiteral("again"));
    }

    void theImportCommandsToggleAFreshPanel_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("csv");
        QTest::newRow("CSV") << int(Command::ImportCSV) << true;
        QTest::newRow("bulk") << int(Command::BulkImport) << false;
    }

    void theImportCommandsToggleAFreshPanel()
    {
        QFETCH(int, command);
        QFETCH(bool, csv);
        Shell shell;
        // Asks the command object anew at each call, so it shows the present popover and not an
        // earlier one.
        const auto popover = [&] {
            return csv ? shell.commands->ImportCSVPopover() : shell.commands->BulkImportPopover();
        };
        shell.trigger(command);
        // The QPointer turns null when the popover is deleted. The command must forget it at once,
        // while the deletion itself may wait for the event loop.
        QPointer<Popover> first = popover();
        QVERIFY(first && first->isShown());
        QCOMPARE(first->behavior(), Popover::ApplicationDefined);
        QVERIFY(csv ? bool(qobject_cast<CSVImportPanelVC*>(first->contentWidget()))
                    : bool(qobject_cast<BulkImportPanelVC*>(first->contentWidget())));
        // Leaves a line in the first panel, so that a reused panel would give itself away after
        // the third trigger. In the bulk row the cast gives null and the step is skipped.
        if (auto* panel = qobject_cast<CSVImportPanelVC*>(first->contentWidget())) {
            QCOMPARE(panel->helpUrl().isValid(), true);
            panel->setImportedArray({{QStringLiteral("SB_Name")}});
        }

        shell.trigger(command);
        QVERIFY(!popover());
        QTRY_VERIFY(!first);

        shell.trigger(command);
        QVERIFY(popover() && popover()->isShown());
        if (auto* panel = qobject_cast<CSVImportPanelVC*>(popover()->contentWidget()))
            QVERIFY(panel->dataLines().isEmpty());
    }

    void thePanelsReportsCloseThePopovers_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("csv");
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("imported");
        QTest::newRow("CSV") << int(Command::ImportCSV) << true
                             << QString(NotificationNames::CSVImporterClose)
                             << QString(NotificationNames::CSVImporterImport);
        QTest::newRow("bulk") << int(Command::BulkImport) << false
                              << QString(NotificationNames::BULKImporterClose)
                              << QString(NotificationNames::BULKImporterImport);
    }

    void thePanelsReportsCloseThePopovers()
    {
        QFETCH(int, command);
        QFETCH(bool, csv);
        QFETCH(QString, close);
        QFETCH(QString, imported);
        Shell shell;
        const auto popover = [&] {
            return csv ? shell.commands->ImportCSVPopover() : shell.commands->BulkImportPopover();
        };
        // Built after the shell, so posts made during its launch do not count.
        Posts refetched(NotificationNames::dataReFetched);
        NotificationCenter* center = NotificationCenter::defaultCenter();

        shell.trigger(command);
        QPointer<Popover> shown = popover();
        center->post(close);
        QVERIFY(!popover());
        QTRY_VERIFY(!shown);
        // Closing without an import changes no data, so nothing is fetched again.
        QCOMPARE(refetched.count, 0);

        shell.trigger(command);
        shown = popover();
        center->post(imported);
        QVERIFY(!popover());
        QTRY_VERIFY(!shown);
        QCOMPARE(refetched.count, 1);

        // The refetch depends on the report alone, not on an open popover: the count still goes
        // from 1 to 2.
        center->post(imported); // none shown
        QCOMPARE(refetched.count, 2);
    }

    void aCommandOpensAtTheControlItCameFrom()
    {
        Shell shell;
        shell.trigger(Command::ImportCSV); // from the menu bar: a sheet over the window
        Popover* popover = shell.commands->ImportCSVPopover();
        QVERIFY(popover->isSheet() && !popover->arrowShown());
        const QPoint offset =
            popover->frameGeometry().center() - shell.delegate.window()->geometry().center();
        // Leaves room for rounding when the two sizes are halved: an offset of (1, -1) adds up to
        // 2 and passes, (2, 1) adds up to 3 and fails.
        QVERIFY(offset.manhattanLength() <= 2);
        shell.trigger(Command::ImportCSV);

        shell.delegate.exportButtonHandler();
        QMenu* menu = shell.delegate.menus()->backupMenu();
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(shell.delegate.dataMenuAtButton());
        menu->hide();
        // The mark that the menu was opened at the button must survive the hide, or the command
        // would open as a sheet. It is cleared only later, which is why the last check polls.
        shell.trigger(Command::BulkImport); // the item's command, which runs after the hide
        QCOMPARE(shell.commands->BulkImportPopover()->anchorWidget(),
                 shell.button(TitleBar::Button::InventoryData));
        QVERIFY(shell.commands->BulkImportPopover()->arrowShown());
        QTRY_VERIFY(!shell.delegate.dataMenuAtButton());
    }
};

QTEST_MAIN(TestDataCommands)
#include "tst_datacommands.moc"
