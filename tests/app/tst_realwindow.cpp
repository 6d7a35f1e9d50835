/*
 * Drives the application's window with synthetic keys and clicks, then checks both what is shown
 * and what the shared data holds. Each test makes its own TempInventory and ScriptedDialogs ahead
 * of the AppDelegate, so the delegate is destroyed while both still exist. Objects that work with
 * the delegate are made before launch(), and input is sent only once the window is exposed or
 * active. Answers to file choosers and message boxes are queued before the step that asks for
 * them, and the growing list of requests tells afterwards which dialogs came up.
 */
#include "ShellTesting.h"
#include "support/FakeSecretStore.h"
#include "support/TempInventory.h"
#include "support/ui/Contrast.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDataCommands.h"
#include "app/AppPreferences.h"
#include "app/Appearance.h"
#include "app/LockAnimations.h"
#include "app/ModalOverlay.h"
#include "app/PasswordLock.h"
#include "app/PasswordOverlayWindowController.h"
#include "app/PreferencesWindowController.h"
#include "app/core/PasswordKeychain.h"
#include "exchange/CSVImportPanelVC.h"
#include "files/Backup_SBVC.h"
#include "files/EditFileInfoVC.h"
#include "files/FileManagerVC.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AskDeleteAllData.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SimpleAlertViewController.h"

#include "app/MainWindow.h"
#include "app/Sidebar.h"
#include "app/TitleBar.h"
#include "app/WindowButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

namespace {

// The pixels that a mark of the keys changes clearly (by 2:1 at least) from the control
// without it; a text cursor alone changes too few.
int markedPixels(const QImage& marked, const QImage& unmarked)
{
    // Pictures of different sizes cannot be compared point by point, so a control that changes its
    // size with the focus counts as changed all over: one of 20 x 10 gives 200.
    if (marked.size() != unmarked.size())
        return marked.width() * marked.height();
    int changed = 0;
    for (int y = 0; y < marked.height(); ++y)
        for (int x = 0; x < marked.width(); ++x)
            if (Contrast::ratio(marked.pixelColor(x, y), unmarked.pixelColor(x, y)) >= 2)
                ++changed;
    return changed;
}

} // namespace

// The application's own window on a real X server: what a user sees at the first start.
class TestRealWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowAppearsWithTheInventoryAndTheSidebar()
    {
        // Exposure, activation and focus are to come from an X server here, so another platform
        // plugin fails at once.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(window->windowTitle(), QStringLiteral("(Primary Inventory)"));
        const QList<WindowButton*> sidebar = window->sidebar()->buttons();
        QCOMPARE(sidebar.size(), 12);
        for (const WindowButton* button : sidebar) {
            QVERIFY(button->isVisible());
            // The button's corner is mapped into window coordinates, and contains() wants the
            // whole rectangle inside. In a window 720 high, a button of height 30 at y 700 would
            // end at row 729 and fail.
            QVERIFY(
                window->rect().contains(QRect(button->mapTo(window, QPoint()), button->size())));
        }
        QVERIFY(sidebar.at(1)->isChecked());
        QVERIFY(window->titleBar()->titleImageSet());
        for (const WindowButton* button : window->titleBar()->findChildren<WindowButton*>())
            QVERIFY(button->isVisible());
        QVERIFY(delegate.currentView()->isVisible());
        // A first start must neither ask nor warn about anything.
        QVERIFY(dialogs.requests().isEmpty());
    }

    // A keyboard user sees where Return or Space will act: Tab across every screen's
    // controls, the item screen's command bars' image buttons among them, and each draws a
    // mark of the keys while it has them, in the light and the dark look; Tab always moves on,
    // a list among them.
    void everyControlTabReachesShowsItHasTheKeys_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void everyControlTabReachesShowsItHasTheKeys()
    {
        QFETCH(bool, dark);
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        QVERIFY(QNData::shared()->getTrialApplicationData().error.isNull());
        QApplication::setPalette(dark ? Appearance::darkPalette()
                                      : QApplication::style()->standardPalette());
        // A failed QVERIFY returns from the function at once, so a scope guard puts the
        // application-wide palette back on that path too and the next row or test starts in the
        // standard look.
        const auto lightAgain =
            qScopeGuard([] { QApplication::setPalette(QApplication::style()->standardPalette()); });
        MainWindow* window = delegate.window();
        window->activateWindow();
        // QApplication::focusWidget() is null while no window of the application is active, and
        // the walk below would then end before its first step.
        QVERIFY(QTest::qWaitForWindowActive(window));

        // Findings are collected over all the sections and checked at the end, so one run names
        // every offending control instead of stopping at the first.
        QStringList unmarked;
        QStringList kept;
        int barButtons = 0;
        for (const SectionInfo& info : allSections()) {
            delegate.showSection(info.section);
            QTRY_VERIFY(delegate.currentView() && delegate.currentView()->isVisible());
            QTest::keyClick(window, Qt::Key_Tab);
            QList<QWidget*> reached;
            // The walk over a screen ends when a control comes round again, when nothing has the
            // focus, or after 120 steps, which keeps a chain that never closes from running on.
            for (int step = 0; step < 120 && QApplication::focusWidget(); ++step) {
                QWidget* focused = QApplication::focusWidget();
                if (reached.contains(focused))
                    break;
                reached << focused;
                // Updates caused by the focus change are handled first, so that the picture shows
                // the control's settled look.
                QCoreApplication::processEvents();
                const QImage marked = focused->grab().toImage();
                // Tab is sent to the control itself. Once the focus has moved on, the same control
                // is grabbed again, and the difference between the two pictures is its mark.
                QTest::keyClick(focused, Qt::Key_Tab);
                QCoreApplication::processEvents();
                // A control that keeps the focus gives no unmarked picture to compare with, so it
                // is noted separately and the rest of this screen is left out.
                if (QApplication::focusWidget() == focused) {
                    kept << QStringLiteral("%1: %2 %3")
                                .arg(QLatin1String(info.screenClass),
                                     QLatin1String(focused->metaObject()->className()),
                                     focused->objectName());
                    break;
                }
                // An outline one pixel thick around a control of 20 x 12 has 2 * (20 + 12) - 4 =
                // 60 pixels and just passes, while a text cursor of 1 x 16 changes only 16.
                if (markedPixels(marked, focused->grab().toImage()) < 60)
                    unmarked << QStringLiteral("%1: %2 %3 \"%4\"")
                                    .arg(QLatin1String(info.screenClass),
                                         QLatin1String(focused->metaObject()->className()),
                                         focused->objectName(), focused->toolTip());
                if (qobject_cast<CommandBarButton*>(focused))
                    ++barButtons;
            }
        }
        // Without this count the test would also pass if Tab skipped the command bars, since a
        // control that is never reached is never reported.
        QVERIFY(barButtons >= 3);
        QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QStringLiteral("\n"))));
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join(QStringLiteral("\n"))));
    }

    // The lock covers everything below the title strip and takes the keyboard at once.
    void lockedStartIsUnlockedFromTheKeyboard()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        FakeSecretStore secrets;
        // With the animations off, the overlay is expected to be gone as soon as Return is
        // handled, which is why its visibility is checked below without waiting.
        LockAnimations::setEnabled(false);
        // The password is stored before the lock is made and the window launched, so that this
        // start already finds one. A null result means that storing it succeeded.
        QVERIFY(PasswordKeychain::setPassword(QStringLiteral("Tulpe42"), QStringLiteral("hint"))
                    .isNull());
        AppDelegate delegate(standardSections());
        auto* lock = new PasswordLock(&delegate, new AppPreferences(&delegate));
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowActive(window));

        const ModalOverlay* overlay = lock->modalOverlay();
        QVERIFY(overlay->isVisible());
        // Both rectangles are mapped into window coordinates, as the two widgets need not have the
        // same parent.
        const QRect covered(overlay->mapTo(window, QPoint()), overlay->size());
        const QRect strip(window->titleBar()->mapTo(window, QPoint()), window->titleBar()->size());
        // QRect::bottom() is the last row inside the rectangle, so the overlay starts one below
        // it: a strip over rows 0 to 37 puts the overlay's top at 38.
        QCOMPARE(covered.top(), strip.bottom() + 1);
        QCOMPARE(covered.bottom(), window->centralWidget()->geometry().bottom());
        QCOMPARE(covered.width(), window->width());
        QVERIFY(window->titleBar()->isVisible());
        QWidget* field = lock->passcodeOverlayWindowController()->pwdEditCtl();
        // No click is sent beforehand: the password field has to get the focus by itself, and the
        // keys below go to whatever widget has it.
        QTRY_COMPARE(QApplication::focusWidget(), field);

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tulpe42"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!overlay->isVisible());
        QVERIFY(delegate.currentView()->isVisible());
        for (const WindowButton* button : window->sidebar()->buttons())
            QVERIFY(button->isVisible());
        LockAnimations::setEnabled(true);
    }

    // A second inventory keeps its own items: made from File > New, opened, given an item, and
    // the primary one opened again.
    void secondInventoryKeepsItsOwnItems()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        Popover::setAnimationDuration(0);
        AppDelegate delegate(standardSections());
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Adds to whichever inventory is open at the time of the call, because appData() is asked
        // anew each time. It returns the error of the save, null on success.
        const auto addItem = [](const QString& name) {
            auto item = std::make_shared<SB_InventoryItem>();
            item->ID = QNData::GetUUID();
            item->Name = name;
            QNData::shared()->appData()->assetscat->append(item);
            return QNData::shared()->saveData(true);
        };
        // Reads the open inventory's list in its own order; an item without a name gives an empty
        // string, so the count still matches.
        const auto itemNames = [] {
            QStringList names;
            for (const auto& item : *QNData::shared()->appData()->assetscat)
                names.append(item->Name.value_or(QString()));
            return names;
        };
        QVERIFY(addItem(QStringLiteral("Piano")).isNull());

        delegate.menus()->action(AppMenus::Command::FileNew)->trigger();
        auto* sheet = window->findChild<FileManagerVC*>();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QTRY_VERIFY(sheet->editor() && sheet->popover()->isShown());
        QTest::keyClicks(sheet->editor()->nameCtl(), QStringLiteral("Workshop"));
        QTest::mouseClick(sheet->editor()->saveButton(), Qt::LeftButton);
        // The primary inventory and the new one make two rows; openRow below relies on the primary
        // being row 0 and Workshop row 1.
        QTRY_COMPARE(sheet->tableView()->model()->rowCount(), 2);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        // The sheet must be gone before the next command, or the search by type in openRow could
        // find this one instead of the new one.
        QTRY_VERIFY(!window->findChild<FileManagerVC*>());

        // Opens the inventory in the given row through File > Open and checks the message and the
        // window title that follow.
        const auto openRow = [&](int row, const QString& title) {
            delegate.menus()->action(AppMenus::Command::FileOpen)->trigger();
            auto* open = window->findChild<FileManagerVC*>();
            QVERIFY(open && QTest::qWaitForWindowExposed(open));
            QVERIFY(open->buttonView()->isHidden());
            open->tableView()->selectRow(row);
            // Requests add up over the calls, so the count from before the click is kept. Waiting
            // for one more makes sure that last() is this opening's message and not the same text
            // from an earlier one.
            const qsizetype alerts = dialogs.requests().size();
            QTest::mouseClick(open->openButton(), Qt::LeftButton);
            QTRY_COMPARE(dialogs.requests().size(), alerts + 1);
            QCOMPARE(dialogs.requests().last().text, QStringLiteral("Inventory File Opened:"));
            QCOMPARE(window->windowTitle(), title);
        };
        // The new inventory starts empty although Piano was saved before it was made. Going back
        // to the primary one and then to Workshop again shows that each list survives a switch and
        // takes nothing from the other.
        openRow(1, QStringLiteral("(Workshop)"));
        QVERIFY(itemNames().isEmpty());
        QVERIFY(addItem(QStringLiteral("Drill")).isNull());
        openRow(0, QStringLiteral("(Primary Inventory)"));
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Piano")});
        openRow(1, QStringLiteral("(Workshop)"));
        QCOMPARE(itemNames(), QStringList{QStringLiteral("Drill")});
    }

    // A user exports the inventory to a CSV file and imports it back through the panel,
    // replacing everything: the same items come back with their purchase dates.
    void exportedCsvIsImportedBack()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        Popover::setAnimationDuration(0);
        AppDelegate delegate(standardSections());
        auto* commands = new AppDataCommands(&delegate);
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<QPair<QString, QDate>> bought = {{QStringLiteral("Piano"), QDate(2019, 5, 14)},
                                                     {QStringLiteral("Drill"), QDate(2023, 11, 2)}};
        for (const auto& [name, date] : bought) {
            auto item = std::make_shared<SB_InventoryItem>();
            item->ID = QNData::GetUUID();
            item->Name = name;
            // Noon keeps the date clear of midnight on both sides: a shift of two hours gives
            // 10:00 or 14:00, still on 14 May 2019.
            item->purchaseTS = QDateTime(date, QTime(12, 0));
            QNData::shared()->appData()->assetscat->append(item);
        }
        QVERIFY(QNData::shared()->saveData(true).isNull());

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("stowbookExport.csv"));
        // The path is queued before the command runs, since the command asks for it while it is
        // being handled. The import below is given the same path.
        dialogs.answerPaths({file});
        delegate.menus()->action(AppMenus::Command::ExportCSV)->trigger();
        QTRY_VERIFY(commands->resultView());
        QTRY_COMPARE(commands->resultView()->alertCtl()->text(),
                     QStringLiteral("Stowbook data successfully exported to selected CSV file."));
        commands->resultPopover()->close();

        delegate.menus()->action(AppMenus::Command::ImportCSV)->trigger();
        Popover* popover = commands->ImportCSVPopover();
        QVERIFY(popover && QTest::qWaitForWindowExposed(popover));
        auto* panel = qobject_cast<CSVImportPanelVC*>(popover->contentWidget());
        dialogs.answerPaths({file});
        panel->selectImportCSVFileBtnClick();
        QVERIFY(panel->mappedArray().contains(QStringLiteral("Purchase date")));
        // A check box reacts only to clicks on its indicator and label, and the centre of a wide
        // box can lie beyond both, so the click goes near the left edge at half height.
        QTest::mouseClick(panel->overwriteAllData(), Qt::LeftButton, {},
                          QPoint(8, panel->overwriteAllData()->height() / 2));
        QVERIFY(panel->overwriteAllData()->isChecked());
        QVERIFY(panel->messageLabel()->isVisible());
        // Typing over a selection replaces what the field already holds instead of adding to it.
        panel->dateFormatLabel()->selectAll();
        QTest::keyClicks(panel->dateFormatLabel(), QStringLiteral("yyyy-MM-dd"));
        // Replacing everything is asked first.
        dialogs.answerButton(QMessageBox::Yes);
        QTest::mouseClick(panel->importBtn(), Qt::LeftButton);
        // The popover going away is taken as the end of the import, which is given up to 20
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!commands->ImportCSVPopover(), 20000);

        QStringList names;
        for (const auto& item : *QNData::shared()->appData()->assetscat) {
            names << item->Name.value_or(QString());
            QVERIFY(item->purchaseTS);
            // The name has just been added, so size() - 1 is the index of this item: the first
            // gives 1 - 1 = 0, Piano with 14 May 2019. The time is made local before its date is
            // taken, as the day may differ in another zone.
            QCOMPARE(item->purchaseTS->toLocalTime().date(), bought.at(names.size() - 1).second);
        }
        // Exactly two names in the old order show that the import replaced the items and did not
        // add to them.
        QCOMPARE(names, (QStringList{QStringLiteral("Piano"), QStringLiteral("Drill")}));
        delegate.showSection(Section::InventoryItems);
        auto* list = delegate.currentContentViewController()->findChild<QTableView*>(
            QStringLiteral("tableViewA"));
        QVERIFY(list && QTest::qWaitForWindowExposed(list->window()));
        QTRY_COMPARE(list->model()->rowCount(), 2);
    }

    // A new user keeps backups in a cloud drive folder: chooses the folder, switches automatic
    // backups on, backs up at once and restores that backup.
    void backupIsMadeAndRestoredInThePreferences()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        QTemporaryDir drive;
        Popover::setAnimationDuration(0);
        AppDelegate delegate(standardSections());
        auto* preferences = new AppPreferences(&delegate);
        launch(delegate);
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        preferences->showPreferences();
        PreferencesWindowController* window = preferences->preferencesWindowController();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The pane is picked by position, the fourth action; the cast below fails if the toolbar's
        // order changes.
        window->toolbar()->actions().at(3)->trigger();
        auto* pane = qobject_cast<Backup_SBVC*>(window->selectedPane());
        QVERIFY(pane && pane->isVisible());

        dialogs.answerPaths({drive.path()});
        QTest::mouseClick(pane->chooseFolderBtn(), Qt::LeftButton);
        QCOMPARE(pane->folderLabel()->text(), QDir::toNativeSeparators(drive.path()));
        QTest::mouseClick(pane->enableBackups(), Qt::LeftButton);
        QVERIFY(pane->enableBackups()->isChecked());
        QVERIFY(pane->frequencyCombo()->isEnabled());

        QTest::mouseClick(pane->backupBtn(), Qt::LeftButton);
        // The count covers the whole test: one request was made before the backup, its message
        // makes two, and the message after the restore makes three.
        QTRY_COMPARE(dialogs.requests().size(), 2);
        QCOMPARE(dialogs.requests().last().informativeText,
                 QStringLiteral("Backup successfully created"));
        QCOMPARE(pane->mainTableView()->model()->rowCount(), 1);

        HoverTableView* list = pane->mainTableView();
        // The rows are drawn in the viewport and visualRect() uses its coordinates, so the click
        // must go there and not to the table itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(0, 0)).center());
        QVERIFY(pane->restoreBtn()->isEnabled());
        QTest::mouseClick(pane->restoreBtn(), Qt::LeftButton);
        // This question comes in a popover and not through the scripted dialogs, so the test has
        // to find and click its button itself.
        QTRY_VERIFY(pane->deleteAllPopover() && pane->deleteAllPopover()->isVisible());
        QPushButton* ok = nullptr;
        for (QPushButton* button : pane->askRestore()->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                ok = button;
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE(dialogs.requests().size(), 3);
        QCOMPARE(dialogs.requests().last().text, QStringLiteral("Backup restored successfully"));
        // Restoring must leave the list of backups as it was, with neither an extra entry nor a
        // missing one.
        QCOMPARE(pane->mainTableView()->model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
