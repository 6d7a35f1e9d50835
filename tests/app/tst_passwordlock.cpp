#include "ShellTesting.h"
#include "support/FakeClock.h"
#include "support/FakeSecretStore.h"
#include "support/RefetchCounter.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppPreferences.h"
#include "app/LockAnimations.h"
#include "app/ModalOverlay.h"
#include "app/PasswordLock.h"
#include "app/PasswordOverlayWindowController.h"
#include "app/PreferencesWindowController.h"
#include "app/TitleBar.h"
#include "app/UnlockButton.h"
#include "app/core/PasswordKeychain.h"
#include "companion/SBBonjourServer.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SimpleAlertViewController.h"

#include <QAction>
#include <QLabel>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString kPassword = QStringLiteral("Tulpe42");
const QString kHint = QStringLiteral("a spring flower");

const QList<TitleBar::Button> kTitleButtons = {
    TitleBar::Button::Lock,  TitleBar::Button::Settings,      TitleBar::Button::About,
    TitleBar::Button::Share, TitleBar::Button::InventoryData, TitleBar::Button::Help};

// Every message written while it lives.
class LogCatcher {
public:
    LogCatcher()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; });
    }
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
    explicit Shell(const QString& password = {})
    {
        if (!password.isEmpty())
            setPassword(password);
        delegate.emplace(sections.registry());
        for (AppMenus::Command command : AppMenus::dataItems())
            if (!delegate->menus()->hasHandler(command))
                delegate->menus()->setHandler(command, [] {});
        preferences = new AppPreferences(&*delegate);
        lock = new PasswordLock(&*delegate, preferences);
    }

    static void setPassword(const QString& password, const QString& hint = kHint)
    {
        QVERIFY(PasswordKeychain::setPassword(password, hint).isNull());
    }

    PasswordOverlayWindowController* content() const
    {
        return lock->passcodeOverlayWindowController();
    }
    void attempt(const QString& typed)
    {
        content()->pwdEditCtl()->setText(typed);
        QTest::keyClick(content()->pwdEditCtl(), Qt::Key_Return);
    }
    bool dataItemsEnabled() const
    {
        for (AppMenus::Command command : AppMenus::dataItems())
            if (delegate->menus()->action(command)->isEnabled())
                return true;
        return false;
    }
    bool titleButtonsVisible() const
    {
        for (TitleBar::Button which : kTitleButtons)
            if (delegate->window()->titleBar()->button(which)->isHidden())
                return false;
        return true;
    }
    bool zoomAndMinimise() const
    {
        const Qt::WindowFlags flags = delegate->window()->windowFlags();
        return flags.testFlag(Qt::WindowMaximizeButtonHint) &&
               flags.testFlag(Qt::WindowMinimizeButtonHint);
    }
    bool broadcasting() const { return delegate->bonjourServer()->isBroadcasting(); }

    TempInventory home;
    ScriptedDialogs dialogs;
    FakeSecretStore secrets;
    FakeSections sections;
    std::optional<AppDelegate> delegate;
    AppPreferences* preferences;
    PasswordLock* lock;
};

} // namespace

class TestPasswordLock : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        LockAnimations::setEnabled(false);
        Popover::setAnimationDuration(0);
    }

    void withoutPasswordTheLockCommandOnlySaysSo()
    {
        Shell shell;
        launch(*shell.delegate);
        QVERIFY(shell.delegate->window()->mainView()->isVisible());
        QVERIFY(!shell.lock->modalOverlay());
        QVERIFY(shell.broadcasting());
        QAction* lockCommand = shell.delegate->menus()->action(AppMenus::Command::Lock);
        QVERIFY(lockCommand->isEnabled());

        lockCommand->trigger();
        Popover* notice = shell.lock->noticePopover();
        QVERIFY(notice && notice->isShown());
        QCOMPARE(shell.lock->noticeContent()->alertCtl()->text(),
                 QStringLiteral("You haven't set your password yet ('Settings' form)! "));
        QCOMPARE(notice->anchorWidget(),
                 shell.delegate->window()->titleBar()->button(TitleBar::Button::Lock));
        QCOMPARE(notice->behavior(), Popover::Transient);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(shell.dataItemsEnabled());

        lockCommand->trigger();
        QTRY_VERIFY(!notice->isVisible());
        lockCommand->trigger();
        QCOMPARE(shell.lock->noticePopover(), notice);
        QVERIFY(notice->isShown());
    }

    void lockedStartLoadsTheInventoryAndSetsUpAtTheUnlock()
    {
        Shell shell(kPassword);
        LogCatcher log;
        launch(*shell.delegate);
        MainWindow* window = shell.delegate->window();

        QVERIFY(shell.lock->isLocked());
        QVERIFY(shell.lock->modalOverlay()->isVisible());
        QCOMPARE(shell.lock->modalOverlay()->geometry(),
                 shell.lock->modalOverlay()->restingGeometry());
        QCOMPARE(shell.lock->modalOverlay()->geometry().top(), TitleBar::Height);
        QVERIFY(window->titleBar()->titleImageSet());
        QVERIFY(!window->mainView()->isVisible());
        QVERIFY(!shell.delegate->initializedAfterPwd());
        QVERIFY(QNData::shared()->appData());
        QCOMPARE(window->windowTitle(), QStringLiteral("(Primary Inventory)"));
        QVERIFY(!shell.dataItemsEnabled());
        QVERIFY(!shell.broadcasting());
        QVERIFY(!shell.zoomAndMinimise());
        QCOMPARE(window->focusWidget(), shell.content()->pwdEditCtl());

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
        QVERIFY(shell.content()->pwdEditCtl()->text().isEmpty());

        for (const QString& line : LogCatcher::lines()) {
            QVERIFY2(!line.contains(kPassword), qPrintable(line));
            QVERIFY2(!line.contains(kHint), qPrintable(line));
        }
    }

    void hintFromTheSecondWrongPasswordAndAgainAfterAnUnlock()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        PasswordOverlayWindowController* content = shell.content();
        QSignalSpy shakes(content->shakeAnimation(), &QAbstractAnimation::finished);
        const QPoint panel = content->lockView()->pos();

        shell.attempt(QStringLiteral("tulpe42"));
        QCOMPARE(shakes.count(), 1);
        QCOMPARE(content->lockView()->pos(), panel);
        QVERIFY(content->hintLabel()->isHidden());
        QCOMPARE(content->pwdEditCtl()->text(), QStringLiteral("tulpe42"));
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
        QCOMPARE(shell.content(), content);
        QVERIFY(content->hintLabel()->isHidden());
        QVERIFY(content->pwdEditCtl()->text().isEmpty());
        shell.attempt(QStringLiteral("wrong"));
        QVERIFY(content->hintLabel()->isHidden());
        QCOMPARE(shakes.count(), 3);
    }

    void repeatedWrongPasswordsMakeTheNextTryWait()
    {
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

        clock.advanceSecs(1);
        shell.attempt(QStringLiteral("wrong"));
        QCOMPARE(content->passwordErrorCount(), 4);
        QCOMPARE(content->messageLabel()->text(),
                 QStringLiteral("Too many wrong passwords. Try again in 2 seconds."));
        clock.advanceSecs(1);
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        clock.advanceSecs(1);
        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QVERIFY(content->messageLabel()->isHidden());
    }

    void unreadableSecretsKeepTheApplicationLocked_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged store") << true;
        QTest::newRow("store gone") << false;
    }
    void unreadableSecretsKeepTheApplicationLocked()
    {
        QFETCH(bool, damaged);
        Shell shell(kPassword);
        if (damaged)
            shell.secrets.readError = QStringLiteral("\"secrets.json\" is damaged.");
        else
            shell.secrets.items.clear();
        launch(*shell.delegate);

        QVERIFY(shell.lock->isLocked());
        QLabel* message = shell.content()->messageLabel();
        QVERIFY(message->isVisible());
        QVERIFY(
            message->text().startsWith(QStringLiteral("The password information cannot be "
                                                      "read, so the application stays locked.")));
        if (damaged)
            QVERIFY(message->text().contains(QStringLiteral("\"secrets.json\" is damaged.")));
        shell.attempt(kPassword);
        shell.attempt(kPassword);
        QVERIFY(shell.lock->isLocked());
        QVERIFY(!shell.delegate->initializedAfterPwd());
        QVERIFY(!shell.delegate->window()->mainView()->isVisible());
        QVERIFY(!shell.broadcasting());
        QVERIFY(message->isVisible());
    }

    void unlockButtonActsOnThePress()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        UnlockButton* button = shell.content()->customUnlockButton();
        QCOMPARE(button->glyph(), QStringLiteral("UnlockAltN"));
        shell.content()->pwdEditCtl()->setText(kPassword);
        QTest::mousePress(button, Qt::LeftButton);
        QCOMPARE(button->glyph(), QStringLiteral("UnlockN"));
        QVERIFY(!shell.lock->isLocked());
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(button->glyph(), QStringLiteral("UnlockAltN"));
    }

    void clickOnTheCoverReachesNothingBeneath()
    {
        Shell shell;
        launch(*shell.delegate);
        Shell::setPassword(kPassword);
        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        ModalOverlay* overlay = shell.lock->modalOverlay();
        WindowButton* dashboard = shell.delegate->window()->sidebar()->button(Section::Dashboard);
        const QPoint over =
            overlay->mapFromGlobal(dashboard->mapToGlobal(dashboard->rect().center()));
        QVERIFY(overlay->rect().contains(over));
        QWidget* hit = overlay->childAt(over);
        // The lock's own background, outside its panel.
        QCOMPARE(hit, shell.content());

        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(overlay, over));
        QVERIFY(shell.lock->isLocked());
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
        Shell::setPassword(kPassword);
        RefetchCounter refetches;

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
        QVERIFY(shell.lock->isLocked());
        QVERIFY(!shell.preferences->preferencesWindowController()->isVisible());
        QAction* preferences = shell.delegate->menus()->action(AppMenus::Command::Preferences);
        QVERIFY(!preferences->isEnabled());
        for (TitleBar::Button which : kTitleButtons)
            QVERIFY(shell.delegate->window()->titleBar()->button(which)->isHidden());
        QVERIFY(!shell.broadcasting());
        QVERIFY(!shell.zoomAndMinimise());
        QVERIFY(shell.delegate->window()->mainView()->isVisible());

        shell.attempt(kPassword);
        QVERIFY(!shell.lock->isLocked());
        QCOMPARE(refetches.count, 0);
        QCOMPARE(shell.delegate->currentView(), shell.delegate->screen(Section::Dashboard));
        QCOMPARE(shell.sections.made.value(Section::InventoryItems), 1);
        QVERIFY(shell.titleButtonsVisible());
        QVERIFY(preferences->isEnabled());
        QVERIFY(shell.broadcasting());
        QCOMPARE(shell.delegate->window()->titleBar()->findChildren<QLabel*>("titleImage").size(),
                 1);
    }

    void theNextLockAsksForThePasswordStoredLast()
    {
        Shell shell(kPassword);
        launch(*shell.delegate);
        shell.attempt(kPassword);
        Shell::setPassword(QStringLiteral("Narzisse"), QStringLiteral("yellow"));

        shell.delegate->menus()->action(AppMenus::Command::Lock)->trigger();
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

QTEST_MAIN(TestPasswordLock)
#include "tst_passwordlock.moc"
