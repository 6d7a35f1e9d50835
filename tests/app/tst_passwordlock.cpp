#include "ShellTesting.h"
#include "support/FakeClock.h"
#include "support/FakeSecretStore.h"
#include "support/FolderSnapshot.h"
#include "support/RefetchCounter.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppPreferences.h"
#include "app/LockAnimations.h"
#include "app/ModalOverlay.h"
#include "app/PasswordLock.h"
#include "app/PasswordOverlayWindowController.h"
#include "app/PrefSecurity_SBVC.h"
#include "app/PreferencesWindowController.h"
#include "app/ShellServices.h"
#include "app/TitleBar.h"
#include "app/UnlockButton.h"
#include "app/core/PasswordKeychain.h"
#include "companion/SBBonjourServer.h"
#include "files/EditFileInfoVC.h"
#include "items/InventoryViewController.h"
#include "platform/ApplicationDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

namespace {

// Mixed case on purpose: one test types it in lower case and expects a refusal.
const QString kPassword = QStringLiteral("Tulpe42");
const QString kHint = QStringLiteral("a spring flower");

// The buttons that have to be hidden while locked and shown again after the unlock.
const QList<TitleBar::Button> kTitleButtons = {
    TitleBar::Button::Lock,  TitleBar::Button::Settings,      TitleBar::Button::About,
    TitleBar::Button::Share, TitleBar::Button::InventoryData, TitleBar::Button::Help};

// Every message written while it lives.
class LogCatcher {
public:
    // The list is static and outlives each catcher, so it is emptied first; otherwise lines from
    // an earlier catcher would be checked again.
    LogCatcher()
    {
        lines().clear();
        // Qt takes a plain function pointer here, so the lambda can capture nothing; this is why
        // the collected lines are reached through a static function. Messages are collected and
        // not passed on to the previous handler.
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
    }
    // Puts the earlier handler back, so messages after this scope go where they went before.
    ~LogCatcher() { qInstallMessageHandler(m_previous); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }

private:
    QtMessageHandler m_previous;
};

// The application as main() makes it, with the secrets in memory.
class Shell {
public:
    // With a password, it is stored before the delegate and the lock are built, so the launch that
    // follows starts locked. An empty one stores nothing, and the launch goes straight to the
    // first screen.
    explicit Shell(const QString& password = {})
    {
        if (!password.isEmpty())
            setPassword(password);
        assemble();
    }
    // Quits and starts again over the same home, launched.
    void restart()
    {
        // Only the delegate is rebuilt. The home and the secrets are members of this object and
        // carry over, while preferences and lock are set anew, so widgets fetched before a restart
        // must be fetched again through content().
        delegate.reset();
        assemble();
        launch(*delegate);
    }

    // Static, so tests on a FullShell can use it too; a shell must already exist, because its
    // FakeSecretStore member keeps the secrets in memory. An empty password removes the stored
    // one. A failing QVERIFY marks the test as failed but returns only from this helper.
    static void setPassword(const QString& password, const QString& hint = kHint)
    {
        QVERIFY(PasswordKeychain::setPassword(password, hint).isNull());
    }

    PasswordOverlayWindowController* content() const
    {
        return lock->passcodeOverlayWindowController();
    }
    // Typed as a person types, onto whatever the field holds, then Return.
    void attempt(const QString& typed)
    {
        QTest::keyClicks(content()->pwdEditCtl(), typed);
        QTest::keyClick(content()->pwdEditCtl(), Qt::Key_Return);
    }
    // True as soon as one data command is on. Its negation is therefore the strong check, that all
    // of them are off; the plain form proves just one.
    bool dataItemsEnabled() const
    {
        for (AppMenus::Command command : AppMenus::dataItems())
            if (delegate->menus()->action(command)->isEnabled())
                return true;
        return false;
    }
    // True only if none of the buttons is hidden. The negation would pass with a single hidden
    // button, so tests of the locked state loop over the buttons themselves.
    bool titleButtonsVisible() const
    {
        for (TitleBar::Button which : kTitleButtons)
            if (delegate->window()->titleBar()->button(which)->isHidden())
                return false;
        return true;
    }
    // Needs both hints, so the negation holds once either is gone.
    bool zoomAndMinimise() const
    {
        const Qt::WindowFlags flags = delegate->window()->windowFlags();
        return flags.testFlag(Qt::WindowMaximizeButtonHint) &&
               flags.testFlag(Qt::WindowMinimizeButtonHint);
    }
    bool broadcasting() const { return delegate->bonjourServer()->isBroadcasting(); }

    // Members are destroyed in reverse order, so the home, dialogs, secrets and sections declared
    // before the delegate are still there while it shuts down. Keep the delegate below them.
    TempInventory home;
    ScriptedDialogs dialogs;
    FakeSecretStore secrets;
    FakeSections sections;
    // Optional so that restart() can destroy it and build another in the same place.
    std::optional<AppDelegate> delegate;
    AppPreferences* preferences;
    PasswordLock* lock;

private:
    void assemble()
    {
        // The order matters: the preferences and the lock take the delegate, and the lock takes
        // the preferences as well.
        delegate.emplace(sections.registry());
        // This shell makes no AppDataCommands, so data commands left without a handler get an
        // empty one; handlers already set stay as they are.
        for (AppMenus::Command command : AppMenus::dataItems())
            if (!delegate->menus()->hasHandler(command))
                delegate->menus()->setHandler(command, [] {});
        preferences = new AppPreferences(&*delegate);
        lock = new PasswordLock(&*delegate, preferences);
    }
};

// Names the one saved item, which the tests select in the item list and send with the JumpToItem
// notification.
const QString kItemID = QStringLiteral("CLOCK-1");

// The application with every command and screen as main() assembles it, over an inventory of
// one item saved in its data file.
class FullShell {
public:
    FullShell()
    {
        // The item is written to the data file before the delegate exists, so the launch finds an
        // inventory there to read and the tests can compare the file's bytes.
        StoreFixture store;
        store.item(kItemID, QStringLiteral("Grandfather Clock"))->purchasePrice = 1200;
        QVERIFY(QNData::shared()->saveData(false).isNull());
        delegate.emplace(standardSections());
        preferences = new AppPreferences(&*delegate);
        data = new AppDataCommands(&*delegate);
        new AppBackupCommands(&*delegate, data);
        lock = new PasswordLock(&*delegate, preferences);
        // Made last and declared last, so the services go before the delegate they were given.
        services.emplace(*delegate);
    }

    AppMenus* menus() const { return delegate->menus(); }
    QAction* action(AppMenus::Command command) const { return menus()->action(command); }
    // Callers check the result for null, so a button missing from the title bar is skipped.
    WindowButton* button(TitleBar::Button which) const
    {
        return delegate->window()->titleBar()->button(which);
    }
    // Replaces the field's text, unlike Shell::attempt(), which types behind whatever is there.
    void attempt(const QString& typed)
    {
        QN_SecureTextField* field = lock->passcodeOverlayWindowController()->pwdEditCtl();
        field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Every command action of the menu bar's menus, of the window's keys and of the title bar.
    QList<QAction*> actions() const
    {
        // Begins with the window's own actions and those owned by AppMenus, then adds what only
        // the menu bar reaches.
        QList<QAction*> found = delegate->window()->actions();
        found += menus()->findChildren<QAction*>();
        QList<QAction*> pending = delegate->window()->menuBar()->actions();
        // Works through the menus as a queue: an action with a submenu is replaced by the
        // submenu's entries, to any depth. Separators are dropped, and an action found earlier is
        // not added again, so it is not triggered twice on that account.
        while (!pending.isEmpty()) {
            QAction* action = pending.takeFirst();
            if (action->menu())
                pending += action->menu()->actions();
            else if (!action->isSeparator() && !found.contains(action))
                found.append(action);
        }
        return found;
    }
    // Compares the action objects themselves, not their texts, with the commands that stay on
    // while locked.
    bool allowed(const QAction* action) const
    {
        for (AppMenus::Command command : AppMenus::onWhileLocked())
            if (menus()->action(command) == action)
                return true;
        return false;
    }
    // Taken once before the commands run and once after; a window found only in the second set was
    // opened under the lock. Pointers of the first set are only compared, so it does no harm if
    // such a window has been deleted since.
    QSet<QWidget*> shownWindows() const
    {
        QSet<QWidget*> shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown.insert(window);
        return shown;
    }

    TempInventory home;
    ScriptedDialogs dialogs;
    FakeSecretStore secrets;
    std::optional<AppDelegate> delegate;
    AppPreferences* preferences;
    AppDataCommands* data;
    PasswordLock* lock;
    std::optional<ShellServices> services;
};

// Until the workers the commands may have started are done and what they posted is delivered.
void settle()
{
    // Each round waits for the workers first, so that what they posted is there to be delivered. A
    // delivered result may start another worker or post again, hence three rounds; longer chains
    // would need more.
    for (int i = 0; i < 3; ++i) {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// Each test builds and launches its own shell, so no password, wait or window carries over from
// one to the next. Only the animation settings of initTestCase() hold for the whole run.
class TestPasswordLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // With animations off, locking, shaking and unlocking are finished when the call returns.
        // Many checks directly after attempt() rely on this and do not wait.
        LockAnimations::setEnabled(false);
        Popover::setAnimationDuration(0);
    }

    // The notice names the place to set a password by the words of the menu and of the
    // preferences as a German user reads them.
    void withoutPasswordTheNoticeNamesTheMenuInGerman()
    {
        // Comes before the shell, so that texts set while the shell is built are already
        // translated.
        GermanTranslation german;
        QVERIFY(german.installed());
        Shell shell;
        launch(*shell.delegate);
        QAction* preferences = shell.delegate->menus()->action(AppMenus::Command::Preferences);
        QMenu* menu = nullptr;
        // An action can belong to several objects, the window among them; the first one that is a
        // menu is taken.
        for (QObject* holder : preferences->associatedObjects())
            menu = menu ? menu : qobject_cast<QMenu*>(holder);
        QVERIFY(menu);
        const QString place = QStringList{menu->title().remove(u'&'), preferences->text(),
                                          PrefSecurity_SBVC().toolbarItemLabel()}
                                  .join(QStringLiteral(" > "));
        // The literal text guards against both sides being untranslated, in which case comparing
        // the notice with the menu's own words would still pass.
        QCOMPARE(place, QStringLiteral("Bearbeiten > Einstellungen... > Sicherheit"));

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QCOMPARE(shell.lock->noticeContent()->alertCtl()->text(),
                 QStringLiteral("Sie haben noch kein Passwort festgelegt. Legen Sie eines unter "
                                "%1 fest.")
                     .arg(place));
    }

    // Without a password there is nothing to unlock with, so the command must leave the
    // application open and only point to the preferences.
    void withoutPasswordTheLockCommandOnlySaysSo()
    {
        Shell shell;
        launch(*shell.delegate);
        QVERIFY(shell.delegate->window()->mainView()->isVisible());
        // The cover is null here, not merely hidden: without a password none has been made.
        QVERIFY(!shell.lock->modalOverlay());
        QVERIFY(shell.broadcasting());
        QAction* lockCommand = shell.delegate->menus()->action(AppMenus::Command::Lock);
        QVERIFY(lockCommand->isEnabled());

        lockCommand->trigger();
        Popover* notice = shell.lock->noticePopover();
        QVERIFY(notice && notice->isShown());
        QCOMPARE(shell.lock->noticeContent()->alertCtl()->text(),
                 QStringLiteral("You haven't set a password yet. Set one in Edit > Preferences... "
                                "> Security."));
        // The notice hangs on the title bar's lock button even though the command came from the
        // menu action.
        QCOMPARE(notice->anchorWidget(),
                 shell.delegate->window()->titleBar()->button(TitleBar::Button::Lock));
        QCOMPARE(notice->behavior(), Popover::Transient);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(shell.dataItemsEnabled());

        // The command toggles the notice: the second trigger hides it, the third shows the same
        // popover again and makes no new one.
        lockCommand->trigger();
        QTRY_VERIFY(!notice->isVisible());
        lockCommand->trigger();
        QCOMPARE(shell.lock->noticePopover(), notice);
        QVERIFY(notice->isShown());
    }

    // A locked start does half the work: the inventory is loaded and named in the title, but the
    // screens, companion service and update offer wait for the unlock, which then does the rest
    // exactly once.
    void lockedStartLoadsTheInventoryAndSetsUpAtTheUnlock()
    {
        Shell shell(kPassword);
        // In place before the launch, so messages of the start as well as of the unlock are
        // collected.
        LogCatcher log;
        launch(*shell.delegate);
        MainWindow* window = shell.delegate->window();

        QVERIFY(shell.lock->isLocked());
        QVERIFY(shell.lock->modalOverlay()->isVisible());
        // The cover is already at its final place and starts below the title bar, leaving that
        // uncovered.
        QCOMPARE(shell.lock->modalOverlay()->geometry(),
                 shell.lock->modalOverlay()->restingGeometry());
        QCOMPARE(shell.lock->modalOverlay()->geometry().top(), TitleBar::Height);
        QVERIFY(window->titleBar()->titleImageSet());
        // After a locked start the main view is not shown at all; when locking later it stays
        // visible under the cover but is disabled.
        QVERIFY(!window->mainView()->isVisible());
        QVERIFY(!shell.delegate->initializedAfterPwd());
        QVERIFY(QNData::shared()->appData());
        QCOMPARE(window->windowTitle(), QStringLiteral("(Primary Inventory)"));
        QVERIFY(!shell.dataItemsEnabled());
        QVERIFY(!shell.broadcasting());
        QVERIFY(!shell.zoomAndMinimise());
        // The field has the focus at once, so a person can type the password without clicking.
        QCOMPARE(window->focusWidget(), shell.content()->pwdEditCtl());
        // Nothing opens over the lock: the update offer waits for the unlock.
        QVERIFY(!shell.delegate->isUpdateCheckScheduled());
        // Neither a maximise nor a drag changes the locked window's size.
        const QSize locked = window->size();
        // Equal minimum and maximum sizes are what fix the window's size.
        QCOMPARE(window->minimumSize(), locked);
        QCOMPARE(window->maximumSize(), locked);

        // Counts from here, after the launch, so the single refetch expected below belongs to the
        // unlock.
        RefetchCounter refetches;
        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(!shell.lock->modalOverlay()->isVisible());
        QCOMPARE(refetches.count, 1);
        QVERIFY(shell.delegate->initializedAfterPwd());
        QVERIFY(window->mainView()->isVisible());
        QVERIFY(window->mainView()->isEnabled());
        QCOMPARE(shell.delegate->currentView(), shell.delegate->screen(Section::InventoryItems));
        QVERIFY(shell.dataItemsEnabled());
        QVERIFY(shell.titleButtonsVisible());
        QVERIFY(shell.zoomAndMinimise());
        QVERIFY(shell.broadcasting());
        // The typed password must not stay in the field once it has done its work.
        QVERIFY(shell.content()->pwdEditCtl()->text().isEmpty());
        QVERIFY(shell.delegate->isUpdateCheckScheduled());
        // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the window can grow again.
        QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

        // Neither the password nor its hint may reach a log message, whether at the start or at
        // the unlock.
        for (const QString& line : LogCatcher::lines()) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(kHint), qPrintable(line));
        }
    }

    // The hint depends on a count of wrong tries: hidden at 1, shown at 2, and back to 0 with an
    // unlock. After locking again, one wrong try must therefore leave it hidden.
    void hintFromTheSecondWrongPasswordAndAgainAfterAnUnlock()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        PasswordOverlayWindowController* content = shell.content();
        // Each wrong password ends one shake, so the number of finished shakes follows the wrong
        // tries: 1, 2 and, after the second lock, 3.
        QSignalSpy shakes(content->shakeAnimation(), &QAbstractAnimation::finished);
        const QPoint panel = content->lockView()->pos();

        // Differs from the password only in the case of its first letter, so it also shows that
        // case counts.
        shell.attempt(QStringLiteral("tulpe42"));
        QCOMPARE(shakes.count(), 1);
        // The shake has to end where it began, or the panel would wander with every wrong try.
        QCOMPARE(content->lockView()->pos(), panel);
        QVERIFY(content->hintLabel()->isHidden());
        // Emptied and told, so that the next password is not typed onto the wrong one.
        QVERIFY(content->pwdEditCtl()->text().isEmpty());
        QCOMPARE(content->messageLabel()->text(), QStringLiteral("Wrong password. Try again."));
        QVERIFY(content->messageLabel()->isVisible());
        QVERIFY(shell.lock->isLocked());

        shell.attempt(QStringLiteral("Tulpe"));
        QCOMPARE(shakes.count(), 2);
        QVERIFY(content->hintLabel()->isVisible());
        QCOMPARE(content->hintLabel()->text(), QStringLiteral("Password hint: ") + kHint);
        QCOMPARE(content->passwordErrorCount(), 2);

        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QCOMPARE(content->passwordErrorCount(), 0);

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QVERIFY(shell.lock->isLocked());
        // The same widget serves every lock, so the hint and the text of the last time have to be
        // cleared when it comes up again.
        QCOMPARE(shell.content(), content);
        QVERIFY(content->hintLabel()->isHidden());
        QVERIFY(content->pwdEditCtl()->text().isEmpty());
        shell.attempt(QStringLiteral("wrong"));
        QVERIFY(content->hintLabel()->isHidden());
        QCOMPARE(shakes.count(), 3);
    }

    // Three wrong tries start a wait of 1 second, and a fourth makes it 2. A try during the wait
    // is refused without being compared, counted or lengthening the wait, so the right password
    // works as soon as the time is up.
    void repeatedWrongPasswordsMakeTheNextTryWait()
    {
        // Time moves only through advanceSecs(), so the waits are exact and the test does not
        // sleep.
        FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        Shell shell(kPassword);
        launch(*shell.delegate);
        PasswordOverlayWindowController* content = shell.content();
        for (int i = 0; i < 3; ++i)
            shell.attempt(QStringLiteral("wrong"));
        QCOMPARE(content->messageLabel()->text(),
                 QStringLiteral("Too many wrong passwords. Try again in 1 second."));
        QVERIFY(content->messageLabel()->isVisible());

        // Even the right password waits; the refused try is not counted.
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        QCOMPARE(content->passwordErrorCount(), 3);

        // The 1 second is over, so this try is really compared: the count goes from 3 to 4 and the
        // wait doubles.
        clock.advanceSecs(1);
        shell.attempt(QStringLiteral("wrong"));
        QCOMPARE(content->passwordErrorCount(), 4);
        QCOMPARE(content->messageLabel()->text(),
                 QStringLiteral("Too many wrong passwords. Try again in 2 seconds."));
        // Only 1 of the 2 seconds has passed, so the right password is still refused; the next
        // second lets it in.
        clock.advanceSecs(1);
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        clock.advanceSecs(1);
        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(content->messageLabel()->isHidden());
    }

    // As after quitting and starting again: the count of the hint starts afresh, the wait does
    // not; an unlock ends it for the next start too.
    void theWaitAfterWrongPasswordsLastsIntoTheNextStart()
    {
        // Made before the shell and kept through both restarts, so the wait is measured on one
        // clock.
        FakeClock clock(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        Shell shell(kPassword);
        launch(*shell.delegate);
        for (int i = 0; i < 3; ++i)
            shell.attempt(QStringLiteral("wrong"));

        // No time has passed, so the wait of the three wrong tries still has its full second to
        // run in the new start.
        shell.restart();
        QVERIFY(shell.lock->isLocked());
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        QCOMPARE(shell.content()->messageLabel()->text(),
                 QStringLiteral("Too many wrong passwords. Try again in 1 second."));
        QVERIFY(shell.content()->hintLabel()->isHidden());
        // The new lock counts from 0, and the refused try adds nothing to it.
        QCOMPARE(shell.content()->passwordErrorCount(), 0);

        clock.advanceSecs(1);
        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());

        // Had the unlock not ended the earlier count, these two wrong tries would follow three
        // others and bring a wait; the plain message shows that they count as the first two.
        shell.restart();
        for (int i = 0; i < 2; ++i)
            shell.attempt(QStringLiteral("wrong"));
        QCOMPARE(shell.content()->messageLabel()->text(),
                 QStringLiteral("Wrong password. Try again."));
    }

    void lockedCommandsAreOffAndRefuseToRun_data()
    {
        // The two rows reach the lock by different ways. Locked at start, no screen has been made
        // yet; locked later, the screens of an open application already exist and must be kept
        // quiet.
        QTest::addColumn<bool>("atStart");
        QTest::newRow("locked at start") << true;
        QTest::newRow("locked later") << false;
    }
    void lockedCommandsAreOffAndRefuseToRun()
    {
        QFETCH(bool, atStart);
        FullShell shell;
        UserDefaults::setValue(QStringLiteral("hideOnboarding"), true);
        if (atStart)
            Shell::setPassword(kPassword);
        launch(*shell.delegate);
        if (!atStart) {
            Shell::setPassword(kPassword);
            shell.action(AppMenus::Command::Lock)->trigger();
        }
        QVERIFY(shell.lock->isLocked());
        // The state to compare with is recorded after locking and before any command is tried, so
        // every difference found later comes from the commands.
        QWidget* const shownScreen = shell.delegate->currentView();
        const QSet<QWidget*> shownWindows = shell.shownWindows();
        const QByteArray dataFile = shell.home.read(QStringLiteral("Stowbook.json"));
        QVERIFY(dataFile.contains("Grandfather Clock"));
        const QStringList documents = FolderSnapshot::of(shell.home.documentsFolder());
        // What a command that slipped through would be given.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("out.json"));
        // With a path and a Yes ready, a command that got as far as asking would go on and leave a
        // trace: a recorded request, a written file or changed data.
        shell.dialogs.answerPaths({target});
        shell.dialogs.answerButton(QMessageBox::Yes);

        // A screen that appears turns the data items on again; the lock keeps them off.
        ApplicationDelegate::shared()->enableManuItems();
        const QList<QAction*> actions = shell.actions();
        // Makes sure the collected list holds real commands, since the loops below would pass on
        // an empty one.
        QVERIFY(actions.contains(shell.action(AppMenus::Command::AddNewRecord)));
        QVERIFY(actions.contains(shell.action(AppMenus::Command::TestView)));
        for (const QAction* action : actions)
            QVERIFY2(shell.allowed(action) || !action->isEnabled(),
                     qPrintable(action->text() + action->shortcut().toString() + " is on"));
        for (TitleBar::Button which : kTitleButtons) {
            if (WindowButton* button = shell.button(which)) {
                QVERIFY(button->isHidden());
                // Lock and About are hidden like the others, but are not required to be disabled.
                if (which != TitleBar::Button::Lock && which != TitleBar::Button::About)
                    QVERIFY2(!button->isEnabled(), qPrintable(button->toolTip()));
            }
        }

        // QAction::trigger() does nothing on a disabled action. Emitting the signal gets past that
        // and reaches the handlers, which must refuse on their own.
        for (QAction* action : actions)
            if (!shell.allowed(action))
                emit action->triggered(false);
        // The same for the buttons: the signal is emitted directly because a click on a disabled
        // button would not arrive.
        for (TitleBar::Button which : kTitleButtons) {
            WindowButton* button = shell.button(which);
            if (button && which != TitleBar::Button::Lock && which != TitleBar::Button::About)
                emit button->clicked(false);
        }
        // Direct calls and notifications reach the commands without any action or button, so being
        // switched off cannot stop these; each has to ask the lock.
        shell.preferences->addNewQNRecord();
        shell.preferences->showPreferences();
        QVERIFY(!shell.delegate->fileManageMenuHandler());
        shell.data->exportToJSON();
        shell.data->importFromCSV();
        NotificationCenter* center = NotificationCenter::defaultCenter();
        center->post(NotificationNames::AddNewRecord);
        center->post(NotificationNames::JumpToItem, kItemID);
        center->post(NotificationNames::LoadSampleData);
        // A worker could still write or open something after the calls return, so the comparison
        // waits for it.
        settle();

        QVERIFY(shell.lock->isLocked());
        QCOMPARE(shell.home.read(QStringLiteral("Stowbook.json")), dataFile);
        QCOMPARE(FolderSnapshot::of(shell.home.documentsFolder()), documents);
        QVERIFY(!QFile::exists(target));
        QVERIFY(shell.dialogs.requests().isEmpty());
        QCOMPARE(shell.delegate->currentView(), shownScreen);
        // Only after a locked start must no screen exist; when locked later, the launch has
        // already made one.
        if (atStart)
            for (const SectionInfo& info : allSections())
                QVERIFY2(!shell.delegate->screen(info.section), info.toolTip);
        // Only windows that are new count; one that has closed since is no failure.
        for (QWidget* window : shell.shownWindows())
            QVERIFY2(shownWindows.contains(window), window->metaObject()->className());
        // Still null, so the refused call did not even build the preferences window out of sight.
        QVERIFY(!shell.preferences->preferencesWindowController());

        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        for (AppMenus::Command command : {AppMenus::Command::AddNewRecord,
                                          AppMenus::Command::Export, AppMenus::Command::DataMenu})
            QVERIFY(shell.action(command)->isEnabled());
    }

    // A device connected before the lock exchanges nothing under it, and nothing starts the
    // service again until the unlock.
    void lockEndsTheCompanionsTransfer()
    {
        // Starts without a password, so the service is running and a device can connect before the
        // lock.
        Shell shell;
        launch(*shell.delegate);
        // The local address is approved before the socket connects, so the exchange can begin
        // without a question to the user.
        UserDefaults::setValue(SBBonjourServer::approvedPeersKey, QStringList{"127.0.0.1"});
        QTcpSocket phone;
        phone.connectToHost(QHostAddress::LocalHost, shell.delegate->bonjourServer()->port());
        QVERIFY(phone.waitForConnected(3000));
        // Waits until data has arrived, so the lock cuts off an exchange that is really under way.
        QTRY_VERIFY(phone.bytesAvailable() > 8);

        Shell::setPassword(kPassword);
        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        // The disconnection reaches the socket through the event loop, so it has to be waited for.
        QTRY_COMPARE(phone.state(), QAbstractSocket::UnconnectedState);
        // A direct call to start the service must have no effect while locked.
        shell.delegate->startCompanionService();
        QVERIFY(!shell.broadcasting());

        shell.attempt(kPassword);
        QVERIFY(shell.broadcasting());
    }

    // A damaged store locks and says how to get in: removing the file it names lifts the lock
    // at the next press of the unlock button, and the window is set up as after an unlock.
    void aDamagedStoreSaysHowToGetIn()
    {
        Shell shell(kPassword);
        // Set after the password was stored and before the launch, so the start meets a store it
        // cannot read. That must lock, not count as having no password.
        shell.secrets.readError = QStringLiteral("\"secrets.json\" is damaged.");
        launch(*shell.delegate);

        QVERIFY(shell.lock->isLocked());
        QLabel* message = shell.content()->messageLabel();
        QVERIFY(message->isVisible());
        QVERIFY(
            message->text().startsWith(QStringLiteral("The password information cannot be "
                                                      "read, so the application stays locked.")));
        QVERIFY(message->text().contains(QStringLiteral("\"secrets.json\" is damaged.")));
        QVERIFY(message->text().contains(QStringLiteral("remove the file \"") +
                                         shell.secrets.location() + QStringLiteral("\"")));
        // Even the right password cannot be checked against an unreadable store, so it neither
        // unlocks nor removes the message.
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        QVERIFY(!shell.delegate->initializedAfterPwd());
        QVERIFY(!shell.broadcasting());
        QVERIFY(message->isVisible());

        // Acts as if the file had been removed: no read error, no items and no store present.
        shell.secrets.readError.clear();
        shell.secrets.items.clear();
        shell.secrets.present = false;
        // The press looks at the store again; with no password left, the lock lifts without one.
        QTest::mouseClick(shell.content()->customUnlockButton(), Qt::LeftButton);
        settle();
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(shell.delegate->initializedAfterPwd());
        QVERIFY(shell.delegate->window()->mainView()->isVisible());
    }

    // The setting an earlier version kept beside the password does not lock on its own.
    void aStoreGoneIsNoLock()
    {
        // An absent store is the counterpart of the damaged one: it reads without an error and
        // holds no password, so the start is open even with the old setting on.
        Shell shell(kPassword);
        UserDefaults::setValue(QStringLiteral("passwordLockSet"), true);
        shell.secrets.items.clear();
        shell.secrets.present = false;
        launch(*shell.delegate);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(shell.delegate->initializedAfterPwd());
    }

    void unlockButtonActsOnThePress()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        UnlockButton* button = shell.content()->customUnlockButton();
        QCOMPARE(button->glyph(), QStringLiteral("UnlockAltN"));
        shell.content()->pwdEditCtl()->setText(kPassword);
        // Press and release are sent apart to show that the unlock happens on the press; the glyph
        // changes only while the button is down.
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(button->glyph(), QStringLiteral("UnlockN"));
        QVERIFY(!shell.lock->isLocked());
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(button->glyph(), QStringLiteral("UnlockAltN"));
    }

    void clickOnTheCoverReachesNothingBeneath()
    {
        // Locks after an open start, so that the sidebar and its buttons lie beneath the cover.
        Shell shell;
        launch(*shell.delegate);
        Shell::setPassword(kPassword);
        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        ModalOverlay* overlay = shell.lock->modalOverlay();
        WindowButton* dashboard = shell.delegate->window()->sidebar()->button(Section::Dashboard);
        // The dashboard button is not inside the overlay, so its centre is converted by way of
        // screen coordinates.
        const QPoint over =
            overlay->mapFromGlobal(dashboard->mapToGlobal(dashboard->rect().center()));
        QVERIFY(overlay->rect().contains(over));
        // QTest sends a click to the widget it is given, whatever lies on top. Asking the overlay
        // which child is at that point finds the one a real click would meet.
        QWidget* hit = overlay->childAt(over);
        // The lock's own background, outside its panel.
        QCOMPARE(hit, shell.content());

        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(overlay, over));
        QVERIFY(shell.lock->isLocked());
        // The Dashboard button lies under the clicked point, so a click that went through would
        // have changed the section.
        QCOMPARE(shell.delegate->currentView(), shell.delegate->screen(Section::InventoryItems));
        // Nor does the keyboard: the screens under the cover cannot take it.
        QVERIFY(!shell.delegate->window()->mainView()->isEnabled());
    }

    void lockingLaterKeepsTheSectionAndShutsThePreferences()
    {
        Shell shell;
        launch(*shell.delegate);
        shell.delegate->showDashboardView();
        shell.preferences->showPreferences();
        QVERIFY(shell.preferences->preferencesWindowController()->isVisible());
        // An editor the screen opened, showing a record.
        auto* editor = new Popover(shell.delegate->currentView());
        editor->setContentWidget(new QLabel(QStringLiteral("Grandfather Clock")));
        editor->showRelativeTo({}, shell.delegate->currentView(), Qt::BottomEdge);
        QVERIFY(editor->isVisible());
        Shell::setPassword(kPassword);
        RefetchCounter refetches;
        MainWindow* window = shell.delegate->window();
        // The minimum differs from the current size, so the checks can tell them apart: the lock
        // fixes the window at 900 by 700, and the unlock must bring back the 400 by 300 minimum.
        window->setMinimumSize(400, 300);
        window->resize(900, 700);

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QVERIFY(shell.lock->isLocked());
        QCOMPARE(window->minimumSize(), QSize(900, 700));
        QCOMPARE(window->maximumSize(), QSize(900, 700));
        QVERIFY(!shell.preferences->preferencesWindowController()->isVisible());
        QTRY_VERIFY(!editor->isVisible());
        QAction* preferences = shell.delegate->menus()->action(AppMenus::Command::Preferences);
        QVERIFY(!preferences->isEnabled());
        for (TitleBar::Button which : kTitleButtons)
            QVERIFY(shell.delegate->window()->titleBar()->button(which)->isHidden());
        QVERIFY(!shell.broadcasting());
        QVERIFY(!shell.zoomAndMinimise());
        QVERIFY(shell.delegate->window()->mainView()->isVisible());

        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QCOMPARE(window->minimumSize(), QSize(400, 300));
        QCOMPARE(window->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        // The window was set up at the launch, so this unlock only uncovers it: no refetch, the
        // same section, and the items screen still made just once.
        QCOMPARE(refetches.count, 0);
        QCOMPARE(shell.delegate->currentView(), shell.delegate->screen(Section::Dashboard));
        QCOMPARE(shell.sections.made.value(Section::InventoryItems), 1);
        QVERIFY(shell.titleButtonsVisible());
        QVERIFY(preferences->isEnabled());
        QVERIFY(shell.broadcasting());
        // A second title image would mean that the unlock had set up the title bar again.
        QCOMPARE(shell.delegate->window()->titleBar()->findChildren<QLabel*>("titleImage").size(),
                 1);
    }

    // The item editor open over the window, typed in: the lock hides it and asks nothing; the
    // unlock shows it again with the typing, which its Save then saves.
    void anEditorOverTheWindowKeepsItsTypingUnderTheLock()
    {
        FullShell shell;
        UserDefaults::setValue(QStringLiteral("hideOnboarding"), true);
        launch(*shell.delegate);
        shell.delegate->showCategoryViewWithSelection(kItemID);
        auto* items =
            qobject_cast<InventoryViewController*>(shell.delegate->screen(Section::InventoryItems));
        QVERIFY(items);
        // The selection may arrive through the event loop, and the editor needs a selected item to
        // open on.
        QTRY_VERIFY(items->selectedInventoryItem());
        items->editInventoryItemMenuHandler();
        // Becomes null if the popover is deleted, so the checks below can tell a hidden editor
        // from one that is gone.
        QPointer<Popover> editor = items->RBLEditCategoryPopover();
        QVERIFY(editor && editor->isShown());
        auto* name = editor->findChild<QLineEdit*>(QStringLiteral("categoryNameCtl"));
        QTest::keyClicks(name, QStringLiteral(" typed"));
        Shell::setPassword(kPassword);

        shell.action(AppMenus::Command::Lock)->trigger();
        QVERIFY(shell.lock->isLocked());
        QVERIFY(shell.dialogs.requests().isEmpty());
        QVERIFY(editor && !editor->isVisible());
        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        // The editor may come back only after the unlock returns, hence the wait; its text shows
        // that it is the same form and was not filled afresh.
        QTRY_VERIFY(editor && editor->isVisible());
        QVERIFY(editor->isShown());
        QCOMPARE(name->text(), QStringLiteral("Grandfather Clock typed"));

        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("saveButton")),
                          Qt::LeftButton);
        // After saving, the popover may be either closed or already deleted; both will do.
        QTRY_VERIFY(!editor || !editor->isShown());
        settle();
        QVERIFY(
            shell.home.read(QStringLiteral("Stowbook.json")).contains("Grandfather Clock typed"));
    }

    // An editor in a window of its own cannot stay under the lock: with typing, the lock asks
    // first; Keep Editing (the default) stops the lock, Discard closes the editor and locks.
    void anEditorElsewhereIsAskedAboutBeforeTheLock_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        // An untouched editor brings no question, so this row prepares no real answer and expects
        // no request.
        QTest::newRow("untouched") << false << int(QMessageBox::NoButton);
        QTest::newRow("typed, Keep Editing") << true << int(QMessageBox::Cancel);
        QTest::newRow("typed, Discard") << true << int(QMessageBox::Discard);
    }
    void anEditorElsewhereIsAskedAboutBeforeTheLock()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        Shell shell;
        launch(*shell.delegate);
        // A top-level window of its own, which the cover inside the main window does not reach.
        QWidget sheet;
        auto* anchor = new QPushButton(QStringLiteral("New"), &sheet);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto* popover = new Popover(&sheet);
        auto* form = new EditFileInfoVC;
        popover->setContentWidget(form);
        form->initFields(nullptr);
        popover->showRelativeTo({}, anchor, Qt::BottomEdge);
        QVERIFY(popover->isShown());
        if (typed)
            QTest::keyClicks(form->nameCtl(), QStringLiteral("Workshop"));
        // The answer is set before the lock command, which asks while it runs.
        shell.dialogs.answerButton(QMessageBox::StandardButton(answer));
        Shell::setPassword(kPassword);

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QCOMPARE(shell.dialogs.requests().size(), typed ? 1 : 0);
        // Only Cancel keeps the editor, and then nothing is locked; in the other two rows the
        // editor closes and the lock comes up.
        const bool kept = answer == QMessageBox::Cancel;
        QCOMPARE(shell.lock->isLocked(), !kept);
        QCOMPARE(popover->isShown(), kept);
        if (kept) {
            QCOMPARE(shell.dialogs.requests().first().text,
                     QStringLiteral("Discard your changes?"));
            QCOMPARE(form->nameCtl()->text(), QStringLiteral("Workshop"));
            QVERIFY(shell.dataItemsEnabled());
        }
    }

    void theNextLockAsksForThePasswordStoredLast()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        shell.attempt(kPassword);
        // Changed while unlocked, after the lock has already been used once, so a password or hint
        // remembered from the start would show up here.
        Shell::setPassword(QStringLiteral("Narzisse"), QStringLiteral("yellow"));

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        // Twice, because the hint appears only from the second wrong try; it must be the new
        // password's hint.
        shell.attempt(kPassword);
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        QCOMPARE(shell.content()->hintLabel()->text(), QStringLiteral("Password hint: yellow"));
        shell.attempt(QStringLiteral("Narzisse"));
        QVERIFY(!shell.lock->isLocked());

        // With the password removed, the command only says so again.
        Shell::setPassword({});
        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(shell.lock->noticePopover()->isShown());
    }
};

// Gives the tests a QApplication, as widgets need one. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestPasswordLock)
#include "tst_passwordlock.moc"
