#pragma once

#include "app/core/PasswordKeychain.h"
#include "app/core/UnlockThrottle.h"

#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QPropertyAnimation;
class QN_SecureTextField;
class SafeLockView;
class UnlockButton;

// The content of the lock: a panel with the padlock, the password field, the unlock button, the
// hint line and a message line. Each attempt calls completion: with false after a wrong
// password (the owner shakes the panel), with true once the padlock has turned after the right
// one. From the second wrong password on the hint is shown; from the third in a row on, counted
// across starts of the application, each next try has to wait longer.
class PasswordOverlayWindowController : public QWidget {
    Q_OBJECT

public:
    enum class ButtonEvent { MouseDown, MouseUp };

    explicit PasswordOverlayWindowController(QWidget* parent = nullptr);

    std::function<void(bool unlocked)> completion;

    // The lock that entries are checked against: the stored hash and hint, or why they cannot
    // be read (then no entry opens it, and the message line says why).
    void setLock(const PasswordKeychain::Lock& lock);
    const PasswordKeychain::Lock& lock() const { return m_lock; }

    // Empties the field and the hint line, hides the hint and gives the field the keyboard.
    void setFocusOnPasswordField();
    // One attempt with the field's text.
    void unlockBtnPress();
    // The unlock button's press (an attempt at once) and release.
    void subtleButtonEvent(ButtonEvent event);
    // The end of the padlock's turn.
    void animationDidStop();
    // Shakes the panel from side to side; it ends where it started.
    void shake();

    // Wrong passwords since this content was made or since the last unlock.
    int passwordErrorCount() const { return m_passwordErrorCount; }
    bool isUnlocking() const { return m_unlocking; }
    QWidget* lockView() const { return m_lockView; }
    QN_SecureTextField* pwdEditCtl() const { return m_pwdEditCtl; }
    QLabel* hintLabel() const { return m_hintLabel; }
    QLabel* messageLabel() const { return m_messageLabel; }
    SafeLockView* safeLockImage() const { return m_safeLockImage; }
    UnlockButton* customUnlockButton() const { return m_customUnlockButton; }
    QPropertyAnimation* shakeAnimation() const { return m_shake; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void failed();
    // The padlock turns; its end reports the unlock.
    void unlock();
    void showMessage(const QString& text);
    void showWaitMessage(int seconds);
    void placeLockView();
    void finish(bool unlocked);

    QWidget* m_lockView;
    SafeLockView* m_safeLockImage;
    QN_SecureTextField* m_pwdEditCtl;
    UnlockButton* m_customUnlockButton;
    QLabel* m_hintLabel;
    QLabel* m_messageLabel;
    QPropertyAnimation* m_animation;
    QPropertyAnimation* m_shake;
    PasswordKeychain::Lock m_lock;
    UnlockThrottle m_throttle;
    QTimer m_waitOver;
    int m_passwordErrorCount = 0;
    bool m_unlocking = false;
};
