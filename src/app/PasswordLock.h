#pragma once

#include "app/core/PasswordKeychain.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <optional>
#include <utility>

class AppDelegate;
class AppPreferences;
class ModalOverlay;
class PasswordOverlayWindowController;
class Popover;
class SimpleAlertViewController;

// The password lock of the main window. With a password set it covers the window at start and
// at the lock command; until the right password is typed the inventory cannot be seen, every
// command that would show or change it is off (AppMenus::onWhileLocked() names those that stay
// on) and the companion service is stopped.
// Without one, the lock command only says that none is set.
class PasswordLock : public QObject {
    Q_OBJECT

public:
    // Plugs itself into the delegate: the start-up's password question, the lock window and the
    // lock command. The preferences are closed while locked.
    PasswordLock(AppDelegate* delegate, AppPreferences* preferences);

    // Shows the lock when a password is set; nothing otherwise. Callers disable the data menu
    // items first.
    void showPwdWindow();
    // The lock command.
    void lockButtonHandler();

    // Shown, or sliding in.
    bool isLocked() const;
    // None before the first lock.
    ModalOverlay* modalOverlay() const;
    PasswordOverlayWindowController* passcodeOverlayWindowController() const;
    // The notice that no password is set; none before its first showing.
    Popover* noticePopover() const;
    SimpleAlertViewController* noticeContent() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Covers the window and asks for the lock's password.
    void lockWith(const PasswordKeychain::Lock& lock);
    void showPasswordView(const PasswordKeychain::Lock& lock);
    void closeOtherWindows();
    void uncoverEditors();
    void completed(bool unlocked);
    void setTitleButtonsVisible(bool visible);
    void setZoomAndMinimiseEnabled(bool enabled);
    // While locked the window keeps the size it has: the window system can neither maximise
    // nor resize it. Its own bounds come back at the unlock.
    void keepWindowSize(bool keep);

    AppDelegate* m_delegate;
    QPointer<AppPreferences> m_preferences;
    QPointer<ModalOverlay> m_modalOverlay;
    QPointer<PasswordOverlayWindowController> m_passcodeOverlayWindowController;
    QPointer<Popover> m_notice;
    QPointer<SimpleAlertViewController> m_noticeContent;
    // The editors hidden under the lock, the one that had the keyboard last.
    QList<QPointer<Popover>> m_coveredEditors;
    bool m_closeQuits = false;
    std::optional<std::pair<QSize, QSize>> m_freeSize; // the bounds before the lock
};
