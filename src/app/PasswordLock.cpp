/*
 * Puts the window into a locked state and takes it out again. The delegate's start-up hook and the
 * lock command both lead to lockWith(), which closes or hides other windows, freezes the window's
 * size and buttons, stops the companion service and shows the password view. That view reports a
 * try through its completion callback to completed(), which shakes the panel after a failure or
 * undoes the steps of lockWith(). What has to be restored is kept in m_freeSize and
 * m_coveredEditors; the overlay and password view are made at the first lock and used again.
 */
#include "PasswordLock.h"

#include "AppDelegate.h"
#include "AppPreferences.h"
#include "MainWindow.h"
#include "ModalOverlay.h"
#include "PasswordOverlayWindowController.h"
#include "TitleBar.h"
#include "WindowButton.h"
#include "app/core/PasswordKeychain.h"
#include "companion/SBBonjourServer.h"
#include "ui/common/Popover.h"
#include "ui/common/SimpleAlertViewController.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/PreferencesPlace.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWindow>

#include <utility>

namespace {

const QList<TitleBar::Button> kCommandButtons = {
    TitleBar::Button::Lock,  TitleBar::Button::About,         TitleBar::Button::Settings,
    TitleBar::Button::Share, TitleBar::Button::InventoryData, TitleBar::Button::Help};

} // namespace

PasswordLock::PasswordLock(AppDelegate* delegate, AppPreferences* preferences)
    : QObject(delegate), m_delegate(delegate), m_preferences(preferences)
{
    delegate->hooks().passwordIsSet = [] {
        // A store that cannot be read counts as a password set, so damage to it leads to the lock
        // and not past it.
        return PasswordKeychain::read().status != PasswordKeychain::Status::None;
    };
    delegate->hooks().showPwdWindow = [this] { showPwdWindow(); };
    delegate->menus()->setHandler(AppMenus::Command::Lock, [this] { lockButtonHandler(); });
}

ModalOverlay* PasswordLock::modalOverlay() const
{
    return m_modalOverlay;
}

PasswordOverlayWindowController* PasswordLock::passcodeOverlayWindowController() const
{
    return m_passcodeOverlayWindowController;
}

Popover* PasswordLock::noticePopover() const
{
    return m_notice;
}

SimpleAlertViewController* PasswordLock::noticeContent() const
{
    return m_noticeContent;
}

bool PasswordLock::isLocked() const
{
    return m_modalOverlay && m_modalOverlay->isShown();
}

// The lock's items are read once at every lock, so a password changed meanwhile is the one
// asked for.
void PasswordLock::showPwdWindow()
{
    const PasswordKeychain::Lock lock = PasswordKeychain::read();
    if (lock.status != PasswordKeychain::Status::None)
        lockWith(lock);
}

void PasswordLock::lockWith(const PasswordKeychain::Lock& lock)
{
    setTitleButtonsVisible(false);
    if (m_preferences)
        m_preferences->closePreferencesWindow();
    closeOtherWindows();
    // m_closeQuits is not reset at the unlock, so the filter is installed a single time.
    if (!m_closeQuits) {
        m_closeQuits = true;
        m_delegate->window()->installEventFilter(this);
    }
    setZoomAndMinimiseEnabled(false);
    keepWindowSize(true);
    m_delegate->setLocked(true);
    // A device connected before would otherwise go on exchanging under the lock.
    m_delegate->stopCompanionService();
    if (SBBonjourServer* server = m_delegate->bonjourServer())
        server->closeConnection();
    // Nothing beneath the cover takes the keyboard.
    m_delegate->window()->mainView()->setEnabled(false);
    showPasswordView(lock);
    // If the password view outlives this object, the guarded pointer makes the callback do
    // nothing. It is set after showPasswordView(), because the first lock creates the view there.
    QPointer<PasswordLock> self = this;
    m_passcodeOverlayWindowController->completion = [self](bool unlocked) {
        if (self)
            self->completed(unlocked);
    };
}

void PasswordLock::showPasswordView(const PasswordKeychain::Lock& lock)
{
    MainWindow* window = m_delegate->window();
    if (!m_passcodeOverlayWindowController) {
        m_modalOverlay = new ModalOverlay(window->centralWidget(), window->titleBar());
        m_modalOverlay->setBackgroundImage(QStringLiteral("PasscodeBgImage3"));
        m_passcodeOverlayWindowController = new PasswordOverlayWindowController;
        m_modalOverlay->setContentViewController(m_passcodeOverlayWindowController);
        window->titleBar()->addTitleImage();
    }
    // The lock's data goes in before the slide, so a message about an unreadable store is there
    // from the start.
    m_passcodeOverlayWindowController->setLock(lock);
    m_modalOverlay->showOverlay();
    m_passcodeOverlayWindowController->setFocusOnPasswordField();
}

void PasswordLock::completed(bool unlocked)
{
    if (!unlocked) {
        m_passcodeOverlayWindowController->shake();
        return;
    }
    m_delegate->setLocked(false);
    m_delegate->enableManuItems();
    setZoomAndMinimiseEnabled(true);
    keepWindowSize(false);
    m_modalOverlay->closeOverlay();
    setTitleButtonsVisible(true);
    m_delegate->window()->mainView()->setEnabled(true);
    uncoverEditors();
    // At a locked start the rest of the set-up waits for the first unlock; once done, later
    // unlocks skip it. The companion service starts after it.
    if (!m_delegate->initializedAfterPwd())
        m_delegate->initAfterPwdCompleted();
    m_delegate->startCompanionService();
}

void PasswordLock::lockButtonHandler()
{
    const PasswordKeychain::Lock lock = PasswordKeychain::read();
    if (lock.status != PasswordKeychain::Status::None) {
        // An editor outside the window would close with its typing.
        if (!UnsavedChangeQuestion::mayCover(m_delegate->window()))
            return;
        // lockWith() leaves the menu items alone, so they are turned off here; completed() turns
        // them on again.
        m_delegate->disableManuItems();
        lockWith(lock);
        return;
    }
    MainWindow* window = m_delegate->window();
    if (!m_notice) {
        m_notice = new Popover(window);
        m_noticeContent = new SimpleAlertViewController;
        m_notice->setContentWidget(m_noticeContent);
    }
    // A second press while the notice is up takes it down instead of showing it again.
    if (m_notice->isShown()) {
        m_notice->close();
        return;
    }
    m_notice->setBehavior(Popover::Transient);
    m_notice->setCanBecomeKey(true);
    m_noticeContent->alertCtl()->setText(
        tr("You haven't set a password yet. Set one in %1.")
            .arg(PreferencesPlace::of(PreferencesPlace::Pane::Security)));
    QWidget* anchor = window->titleBar()->button(TitleBar::Button::Lock);
    m_notice->showRelativeTo({}, anchor ? anchor : window->titleBar(), Qt::TopEdge);
}

// A sheet or popover opened before would stay above the cover and show its records; like the
// preferences, it closes. An editor over the window hides instead, with its typing, and comes
// back after the unlock.
void PasswordLock::closeOtherWindows()
{
    MainWindow* main = m_delegate->window();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* popover = qobject_cast<Popover*>(window);
        if (popover && popover->isShown() && popover->isShownOver(main) &&
            dynamic_cast<PopoverContent*>(popover->contentWidget())) {
            // The active editor goes to the end and the others to the front: meeting A, B, C with
            // B active gives C, A, B, so uncoverEditors() resumes B last.
            if (popover->isActiveWindow())
                m_coveredEditors.append(popover);
            else
                m_coveredEditors.prepend(popover);
            popover->suspend();
        }
    }
    // A second pass, since the suspended editors are hidden by now and so escape the close.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != main && window->isVisible())
            window->close();
}

void PasswordLock::uncoverEditors()
{
    // The list is emptied before the first resume, so the next lock starts with a fresh one;
    // editors destroyed meanwhile are skipped.
    for (const QPointer<Popover>& popover : std::exchange(m_coveredEditors, {}))
        if (popover)
            popover->resume();
}

void PasswordLock::setTitleButtonsVisible(bool visible)
{
    for (TitleBar::Button which : kCommandButtons)
        if (WindowButton* button = m_delegate->window()->titleBar()->button(which))
            button->setVisible(visible);
}

// Told to the window system as it stands, without making the window anew.
void PasswordLock::setZoomAndMinimiseEnabled(bool enabled)
{
    MainWindow* window = m_delegate->window();
    // With CustomizeWindowHint Qt stops adding its default title bar parts, so title, system menu
    // and close button must be named here or they would vanish.
    Qt::WindowFlags flags = window->windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags.setFlag(Qt::WindowMaximizeButtonHint, enabled);
    flags.setFlag(Qt::WindowMinimizeButtonHint, enabled);
    window->overrideWindowFlags(flags);
    // overrideWindowFlags() changes just the widget's record; the native window, if there is one
    // yet, has to be told separately.
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(flags);
}

void PasswordLock::keepWindowSize(bool keep)
{
    MainWindow* window = m_delegate->window();
    // Bounds are saved only when none are held: a second lock without an unlock would otherwise
    // save the fixed size as the bounds. A window of 1200 by 800 with a minimum of 900 by 640 is
    // held at 1200 by 800 and gets 900 by 640 back as its minimum.
    if (keep && !m_freeSize) {
        m_freeSize = std::pair{window->minimumSize(), window->maximumSize()};
        window->setFixedSize(window->size());
    } else if (!keep && m_freeSize) {
        window->setMinimumSize(m_freeSize->first);
        window->setMaximumSize(m_freeSize->second);
        m_freeSize.reset();
    }
}

// Once locked, the window's close button quits the application, also after the unlock; the
// delegate asks first when the last save failed.
bool PasswordLock::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_delegate->window() && event->type() == QEvent::Close) {
        // Refusing also stops the event here, so the window does not close.
        if (!m_delegate->mayQuit()) {
            event->ignore();
            return true;
        }
        QCoreApplication::quit();
    }
    return QObject::eventFilter(watched, event);
}
