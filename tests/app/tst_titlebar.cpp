/*
 * Starts the application's shell on a temporary inventory and checks its title bar: where the
 * buttons sit, which images, tool tips and keys they carry, and what follows when they are
 * clicked. A Shell launches the delegate, and tests reach a button through the delegate's window,
 * click it or emit a signal from the timers or the phone server, and then read widgets, menus,
 * popovers, caught links or recorded dialogs. The rename test launches its own delegate, because
 * its inventory has to be on disk before the launch. Popover animation and English plurals are set
 * once, before the first test.
 */
#include "ShellTesting.h"
#include "UrlCatcher.h"
#include "support/RefusingUrlOpener.h"
#include "support/TempInventory.h"
#include "support/ui/EnglishPlurals.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AskManualDownload.h"
#include "app/MainWindow.h"
#include "app/TitleBar.h"
#include "app/WindowButton.h"
#include "companion/SBBonjourServer.h"
#include "files/EditFileInfoVC.h"
#include "files/FileManagerVC.h"
#include "platform/MakerLinks.h"
#include "store/data/FileModelStore.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// Test data columns keep their values in QVariant, so the enum has to be a known metatype before
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(TitleBar::Button)

namespace {

// Members are built in the order written and destroyed in reverse, so the temporary inventory and
// the scripted dialogs exist before the delegate and outlive it. The launch runs in the
// constructor's body, when all three are ready.
struct Shell {
    TempInventory home;
    ScriptedDialogs dialogs;
    AppDelegate delegate{SectionRegistry{}};
    Shell() { launch(delegate); }
    WindowButton* button(TitleBar::Button which) const
    {
        return delegate.window()->titleBar()->button(which);
    }
};

// The names come out in the order Normal, Hover, Pressed, Inactive, and each expected list in
// these tests is written in that order. {"LockN", "LockR", "LockH", "LockN"} therefore means LockR
// under the mouse and LockH while pressed.
QStringList images(const WindowButton* button)
{
    QStringList names;
    for (auto state : {WindowButton::State::Normal, WindowButton::State::Hover,
                       WindowButton::State::Pressed, WindowButton::State::Inactive})
        names.append(button->imageName(state));
    return names;
}

} // namespace

class TestTitleBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Several tests ask whether a popover is shown directly after a click, so opening one must
        // not take animation time.
        Popover::setAnimationDuration(0);
        // The phone transfer test expects "0 items" but "1 item", which needs the English plural
        // forms installed before such a text is made.
        QVERIFY(EnglishPlurals::install());
    }

    void buttonsKeepTheirPlacesAsTheWindowIsResized()
    {
        Shell shell;
        // Lock keeps its distance from the left edge and the other five keep theirs from the
        // right. At width 1000 Settings stands at x = 950 and Help at 813; at 1700 they stand at
        // 1650 and 1513, while Lock remains at 90.
        for (const int width : {1000, 1300, 1700}) {
            shell.delegate.window()->resize(width, 700);
            // Delivers the pending resize and layout events, so that the positions read below
            // belong to the new width.
            QApplication::processEvents();
            const int w = shell.delegate.window()->titleBar()->width();
            // The bar spans the whole window. This also shows that the window really took the
            // requested width, without which the three rounds could measure the same layout.
            QCOMPARE(w, width);
            QCOMPARE(shell.button(TitleBar::Button::Lock)->pos(), QPoint(90, 10));
            QCOMPARE(shell.button(TitleBar::Button::Settings)->pos(), QPoint(w - 50, 8));
            QCOMPARE(shell.button(TitleBar::Button::About)->pos(), QPoint(w - 85, 7));
            QCOMPARE(shell.button(TitleBar::Button::Share)->pos(), QPoint(w - 117, 9));
            QCOMPARE(shell.button(TitleBar::Button::InventoryData)->pos(), QPoint(w - 152, 9));
            QCOMPARE(shell.button(TitleBar::Button::Help)->pos(), QPoint(w - 187, 9));
        }
        QCOMPARE(shell.delegate.window()->titleBar()->height(), 40);
    }

    void buttonsCarryTheirImagesAndToolTips_data()
    {
        QTest::addColumn<TitleBar::Button>("button");
        // In the order that images() returns: Normal, Hover, Pressed, Inactive.
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("lock") << TitleBar::Button::Lock
                              << QStringList{"LockN", "LockR", "LockH", "LockN"}
                              << "Lock the Application";
        QTest::newRow("settings") << TitleBar::Button::Settings
                                  << QStringList{"SettingsN", "SettingsR", "SettingsH", "SettingsN"}
                                  << "Application settings";
        QTest::newRow("about") << TitleBar::Button::About
                               << QStringList{"InfoN", "InfoR", "InfoH", "InfoN"}
                               << "About the Application";
        QTest::newRow("share") << TitleBar::Button::Share
                               << QStringList{"Share2N", "Share2R", "Share2H", "Share2N"}
                               << "Facebook, Twitter share, report issues, ...";
        // This row and the help row use one image for both hover and pressed, unlike the four rows
        // above.
        QTest::newRow("data") << TitleBar::Button::InventoryData
                              << QStringList{"DocumentN", "DocumentH", "DocumentH", "DocumentN"}
                              << "Inventory data";
        QTest::newRow("help") << TitleBar::Button::Help
                              << QStringList{"HelpN", "HelpH", "HelpH", "HelpN"}
                              << "Download Stowbook's documentation from our web site, ...";
    }
    void buttonsCarryTheirImagesAndToolTips()
    {
        QFETCH(TitleBar::Button, button);
        QFETCH(QStringList, images);
        QFETCH(QString, toolTip);
        Shell shell;
        const WindowButton* made = shell.button(button);
        // The leading colons are needed because QFETCH has declared a local variable named images,
        // which hides the function.
        QCOMPARE(::images(made), images);
        QCOMPARE(made->toolTip(), toolTip);
        QCOMPARE(made->size(), QSize(23, 23));
        QVERIFY(!made->isCheckable());
        // The comparison above only matches strings. Loading each name at the button's size shows
        // that there is a picture behind it, and the name is printed when there is none.
        for (const QString& name : images)
            QVERIFY2(!NamedImages::pixmap(name, made->size()).isNull(), qPrintable(name));
    }

    // Command-Shift-S belongs to the inventory data button alone.
    void keysReachTheirCommandsOnce()
    {
        Shell shell;
        // Qt maps Qt::CTRL to the Command key on macOS and to Control elsewhere.
        const QKeySequence shiftS(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QCOMPARE(shell.button(TitleBar::Button::InventoryData)->shortcut(), shiftS);
        QVERIFY(shell.button(TitleBar::Button::Share)->shortcut().isEmpty());
        QVERIFY(shell.button(TitleBar::Button::Help)->shortcut().isEmpty());
        AppMenus* menus = shell.delegate.menus();
        QCOMPARE(menus->action(AppMenus::Command::Lock)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(menus->action(AppMenus::Command::Preferences)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QCOMPARE(menus->action(AppMenus::Command::About)->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
        // findChildren searches the whole tree below the window, so actions owned by nested
        // widgets are counted too.
        const QList<QAction*> all = shell.delegate.window()->findChildren<QAction*>();
        int shiftSActions = 0;
        for (const QAction* action : all)
            shiftSActions += action->shortcut() == shiftS;
        // The button holds the shortcut itself, so no action may hold it as well. Qt treats a key
        // sequence with two enabled owners in the same context as ambiguous and activates neither
        // in the normal way.
        QCOMPARE(shiftSActions, 0);
    }

    void titleImageIsAddedOnce()
    {
        Shell shell;
        TitleBar* bar = shell.delegate.window()->titleBar();
        // Launching has already added the image, so asking for it again must return false and
        // change nothing.
        QVERIFY(bar->titleImageSet());
        QVERIFY(!bar->addTitleImage());
        // A second setup of the same window must not add another title label or a second set of
        // buttons; the counts below would show either.
        shell.delegate.setupMainWindow();
        const QList<QLabel*> images = bar->findChildren<QLabel*>(QStringLiteral("titleImage"));
        QCOMPARE(images.size(), 1);
        // The image takes the bar's full height of 40 and ends at x = 436, which is 120 + 317 - 1.
        QCOMPARE(images.first()->geometry(), QRect(120, 0, 317, 40));
        QVERIFY(!images.first()->pixmap().isNull());
        // One each for Lock, Settings, About, Share, InventoryData and Help.
        QCOMPARE(bar->findChildren<WindowButton*>().size(), 6);
    }

    void buttonsRunTheMenuCommandsTheyShare()
    {
        Shell shell;
        int locks = 0;
        WindowButton* lock = shell.button(TitleBar::Button::Lock);
        // No handler is set for the Lock command yet, and the button shows that by being disabled.
        // Setting a handler on the menus must enable the button at once, since no events are
        // processed in between.
        QVERIFY(!lock->isEnabled());
        shell.delegate.menus()->setHandler(AppMenus::Command::Lock, [&] { ++locks; });
        QVERIFY(lock->isEnabled());
        QTest::mouseClick(lock, Qt::LeftButton);
        // A single click must reach the handler once; a button wired both to the action and to the
        // command itself would count two.
        QCOMPARE(locks, 1);
    }

    void dataButtonPopsUpTheDataMenu()
    {
        Shell shell;
        QMenu* menu = shell.delegate.menus()->backupMenu();
        QTest::mouseClick(shell.button(TitleBar::Button::InventoryData), Qt::LeftButton);
        // The click returns while the menu is still open, so the menu has to be popped up without
        // an event loop of its own. A blocking menu would stop the test at the click.
        QVERIFY(menu->isVisible());
        // An open popup holds the mouse and keyboard, so it is closed before the shell goes away.
        menu->close();
    }

    void shareButtonOffersTheApplicationsOwnServices()
    {
        Shell shell;
        QTest::mouseClick(shell.button(TitleBar::Button::Share), Qt::LeftButton);
        // The share menu is looked up by being visible, among all menus below the window. The
        // pointer stays null when the click opened nothing, and the check after the loop catches
        // that.
        QMenu* shown = nullptr;
        for (QMenu* menu : shell.delegate.window()->findChildren<QMenu*>())
            if (menu->isVisible())
                shown = menu;
        QVERIFY(shown);
        QStringList titles;
        for (const QAction* action : shown->actions())
            titles.append(action->text());
        QCOMPARE(titles, (QStringList{"Report an Issue ...", "Feature request"}));
        shown->close();
    }

    void helpButtonOpensAndClosesTheManualQuestion()
    {
        Shell shell;
        WindowButton* help = shell.button(TitleBar::Button::Help);
        QTest::mouseClick(help, Qt::LeftButton);
        // A QPointer becomes null when its object is deleted, so the later checks can tell a
        // deleted popover from one that is merely hidden.
        QPointer<Popover> first = shell.delegate.GetManualPopover();
        QVERIFY(first && first->isShown());
        QCOMPARE(first->anchorWidget(), help);
        QVERIFY(qobject_cast<AskManualDownload*>(first->contentWidget()));

        // The handler works as a toggle: with the question open, the same call closes it. The
        // delegate must forget the popover at once, while its deletion may need a turn of the
        // event loop, hence the waiting check.
        shell.delegate.helpButtonHandler();
        QVERIFY(!shell.delegate.GetManualPopover());
        QTRY_VERIFY(!first);

        // After a close the next call must open a new question, not find the old one still counted
        // as open.
        shell.delegate.helpButtonHandler();
        QPointer<Popover> second = shell.delegate.GetManualPopover();
        QVERIFY(second->isShown());
        // The first question was closed by calling the handler; here the button itself closes the
        // second.
        QTest::mouseClick(help, Qt::LeftButton);
        QTRY_VERIFY(!second);
    }

    void manualQuestionOpensTheManualOrJustCloses_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("cancel") << false;
    }
    void manualQuestionOpensTheManualOrJustCloses()
    {
        QFETCH(bool, yes);
        Shell shell;
        // Catches web links for the length of the test, so that the answer Yes is recorded and no
        // browser opens.
        UrlCatcher browser({QStringLiteral("https"), QStringLiteral("http")});
        shell.delegate.helpButtonHandler();
        QPointer<Popover> popover = shell.delegate.GetManualPopover();
        auto* button = popover->contentWidget()->findChild<QPushButton*>(
            yes ? QStringLiteral("yesButton") : QStringLiteral("cancelButton"));
        QTest::mouseClick(button, Qt::LeftButton);
        // Either answer closes and deletes the question; they differ only in the link that is
        // opened.
        QTRY_VERIFY(!popover);
        QCOMPARE(browser.urls, yes ? QList<QUrl>{MakerLinks::manual()} : QList<QUrl>());
    }

    // Where no program takes a link, the message names what to open by hand; nothing else is
    // said when one does.
    void aLinkNoProgramTakesIsNamedToOpenByHand_data()
    {
        QTest::addColumn<int>("command"); // -1: the manual question's Open Manual
        QTest::addColumn<QString>("scheme");
        // The text expected at the end of the warning: the page's address for web links, and the
        // plain mail addresses, joined by commas, for the two mail commands.
        QTest::addColumn<QString>("named");
        const QString addresses = MakerLinks::supportAddresses().join(QStringLiteral(", "));
        const QString mail = QStringLiteral("mailto");
        QTest::newRow("Stowbook on the Web")
            << int(AppMenus::Command::Help) << "https" << MakerLinks::productPage().toString();
        QTest::newRow("Report an Issue")
            << int(AppMenus::Command::ReportAnIssue) << mail << addresses;
        QTest::newRow("Feature request")
            << int(AppMenus::Command::FeatureRequest) << mail << addresses;
        QTest::newRow("Open Manual") << -1 << "https" << MakerLinks::manual().toString();
    }
    void aLinkNoProgramTakesIsNamedToOpenByHand()
    {
        QFETCH(int, command);
        QFETCH(QString, scheme);
        QFETCH(QString, named);
        Shell shell;
        // Follows the link once by the route the row names. It is called twice, first with a
        // program that takes the link and then with none.
        const auto follow = [&] {
            // A command of zero or more is a value of AppMenus::Command; -1 goes through the
            // manual question instead.
            if (command >= 0) {
                shell.delegate.menus()->action(AppMenus::Command(command))->trigger();
                return;
            }
            shell.delegate.helpButtonHandler();
            QPointer<Popover> popover = shell.delegate.GetManualPopover();
            QTest::mouseClick(
                popover->contentWidget()->findChild<QPushButton*>(QStringLiteral("yesButton")),
                Qt::LeftButton);
            // The second call must find no question open, because the handler would then close it
            // rather than open a new one.
            QTRY_VERIFY(!popover);
        };
        {
            // The catcher lives in a block of its own, so it is gone before the refusing opener
            // below takes over.
            UrlCatcher taken({scheme});
            follow();
            QCOMPARE(taken.urls.size(), 1);
            QVERIFY(shell.dialogs.requests().isEmpty());
        }
        RefusingUrlOpener desktop;
        follow();
        QCOMPARE(desktop.refused.size(), 1);
        QCOMPARE(desktop.refused.first().scheme(), scheme);
        // The block above ended with no dialogs recorded, so this one message comes from the
        // refused link alone.
        QCOMPARE(shell.dialogs.requests().size(), 1);
        const Dialogs::Request told = shell.dialogs.requests().first();
        QCOMPARE(told.kind, Dialogs::Kind::Warning);
        // The address must stand by itself on the last line, where it can be copied.
        QVERIFY2(told.informativeText.endsWith(u'\n' + named), qPrintable(told.informativeText));
    }

    void runningBackupShowsOnTheDataButton()
    {
        Shell shell;
        const WindowButton* data = shell.button(TitleBar::Button::InventoryData);
        // Emitting the timers' signal directly shows the running state without making a backup.
        emit shell.delegate.timers().automatedBackupRunning(true);
        // While a backup runs, the normal, pressed and inactive images become DocumentR; hovering
        // still shows DocumentH. The end of the backup must bring back the full original set.
        QCOMPARE(images(data), (QStringList{"DocumentR", "DocumentH", "DocumentR", "DocumentR"}));
        emit shell.delegate.timers().automatedBackupRunning(false);
        QCOMPARE(images(data), (QStringList{"DocumentN", "DocumentH", "DocumentH", "DocumentN"}));
    }

    // A phone's transfer shows between the title and the buttons while it runs, counting what
    // it has received, and for a while after it has ended.
    void aPhoneTransferShowsInTheStatusLine()
    {
        Shell shell;
        TitleBar* bar = shell.delegate.window()->titleBar();
        const QLabel* line = bar->statusLine();
        // isHidden tells whether the line itself was hidden, whatever the state of its parents, so
        // the check does not depend on the window being on screen.
        QVERIFY(line->isHidden());
        SBBonjourServer* server = shell.delegate.bonjourServer();
        emit server->transferChanged(true, 0);
        QVERIFY(!line->isHidden());
        QCOMPARE(line->text(), QStringLiteral("Phone transfer running: 0 items received"));
        emit server->transferChanged(true, 1);
        QCOMPARE(line->text(), QStringLiteral("Phone transfer running: 1 item received"));
        // The line must fit between the title image, which ends at x = 436, and the buttons on the
        // right. Help is the leftmost of those and so sets the limit.
        QVERIFY(line->geometry().left() >
                bar->findChild<QLabel*>("titleImage")->geometry().right());
        for (TitleBar::Button which : {TitleBar::Button::Settings, TitleBar::Button::Help})
            QVERIFY(line->geometry().right() < shell.button(which)->geometry().left());
        emit server->transferChanged(false, 1);
        QCOMPARE(line->text(), QStringLiteral("Phone transfer finished: 1 item received"));
        // The finished text remains for transferLineAfterMs before the line hides; the two extra
        // seconds allow for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(line->isHidden(), AppDelegate::transferLineAfterMs + 2000);
    }

    // Renamed in File > Manage as a user types it, the open inventory's new name is the title.
    void theTitleFollowsARenameOfTheOpenInventory()
    {
        // The members of a Shell would launch too early here: the second inventory must be on disk
        // and in the saved list before the delegate starts.
        TempInventory home;
        const QString id = QStringLiteral("second-inventory");
        QVERIFY(QDir(home.documentsFolder()).mkdir(id));
        home.write(id + QStringLiteral("/Stowbook.json"), "{}");
        FileModelStore* files = FileModelStore::shared();
        auto entry = std::make_shared<SBFileInfo>();
        entry->ID = id;
        entry->Name = QStringLiteral("Flat");
        files->filesModel()->FileList.append(entry);
        // Naming the new inventory as the last file makes the launch open it, which the first
        // title check confirms.
        files->filesModel()->LastFile = id;
        // A null result means that the list was saved.
        QVERIFY(files->saveWithModel(files->filesModel()).isNull());
        ScriptedDialogs dialogs;
        AppDelegate delegate{SectionRegistry{}};
        launch(delegate);
        QWidget* window = delegate.window();
        QCOMPARE(window->windowTitle(), QStringLiteral("(Flat)"));

        QPointer<FileManagerVC> sheet = delegate.fileManageMenuHandler();
        QVERIFY(sheet);
        const QAbstractItemModel* rows = sheet->tableView()->model();
        // match() compares the start of the text and stops at the first hit by default, so the
        // result holds one index or none.
        const QModelIndexList flat =
            rows->match(rows->index(0, 0), Qt::DisplayRole, QStringLiteral("Flat"));
        QCOMPARE(flat.size(), 1);
        sheet->tableView()->selectRow(flat.first().row());
        QTest::mouseClick(sheet->editButton(), Qt::LeftButton);
        // The editor may open after the click has returned, so the test waits for it before
        // reaching for its name field.
        QTRY_VERIFY(sheet->editor());
        QLineEdit* name = sheet->editor()->nameCtl();
        // With the old name selected, typing replaces it; otherwise the new letters would be added
        // to "Flat".
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Keller"));
        // Return commits the edit. The title must then change while the sheet is still open.
        QTest::keyClick(name, Qt::Key_Return);
        QTRY_COMPARE(window->windowTitle(), QStringLiteral("(Keller)"));
        sheet->close();
    }
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
