/*
 * Asks for the password and reports the outcome of a try through the completion callback. The
 * Return key and a press of the unlock button both lead to unlockBtnPress(), which refuses while
 * the throttle asks for a wait, or else ends in failed() or unlock(). A failure is reported at
 * once; a success first plays the padlock's turn and is reported from animationDidStop(), with
 * m_unlocking blocking further tries in between. The owner calls setLock() before showing the
 * panel, as the checks work on the stored copy.
 */
#include "PasswordOverlayWindowController.h"

#include "LockAnimations.h"
#include "SafeLockView.h"
#include "UnlockButton.h"
#include "platform/SecretStore.h"
#include "ui/common/QN_SecureTextField.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QSize kPanelSize(400, 300);
const QSize kFieldSize(260, 40);
// The panel is light in either look, and so is its field: a grey that keeps 4.5:1 on white.
const QColor kPlaceholder(0x76, 0x76, 0x76);
const QColor kMessage(0xc0, 0x1c, 0x1c);
constexpr int kShakes = 10;
// A share of the panel's width: 0.015 of 400 pixels is a swing of 6.
constexpr qreal kShakeAmplitude = 0.015;

// A spring of stiffness 500, damping 40 and mass 4 let go from rest, as its share of the way
// after the given share of the turn's time; it is cut off at the end of the turn.
qreal springTurn(qreal progress)
{
    if (progress >= 1)
        return 1;
    const qreal stiffness = 500, damping = 40, mass = 4;
    const qreal omega = std::sqrt(stiffness / mass);
    const qreal zeta = damping / (2 * std::sqrt(stiffness * mass));
    // The values give an underdamped spring: zeta is about 0.45, damped is 10 and the decay rate 5
    // per second. It first peaks near 0.31 seconds at about 1.21, so the padlock overshoots 360
    // degrees by some 75 before it swings back. A zeta of 1 or more would break the square root or
    // the division below.
    const qreal damped = omega * std::sqrt(1 - zeta * zeta);
    const qreal t = progress * LockAnimations::TurnMs / 1000.0;
    const qreal decay = std::exp(-zeta * omega * t);
    return 1 - decay * (std::cos(damped * t) + zeta * omega / damped * std::sin(damped * t));
}

QLabel* makeLine(QWidget* parent)
{
    auto* label = new QLabel(parent);
    // Hints and error texts are shown letter for letter, even if they look like markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->hide();
    return label;
}

} // namespace

PasswordOverlayWindowController::PasswordOverlayWindowController(QWidget* parent)
    : QWidget(parent), m_lockView(new QWidget(this)), m_safeLockImage(new SafeLockView),
      m_pwdEditCtl(new QN_SecureTextField), m_customUnlockButton(new UnlockButton),
      m_hintLabel(makeLine(m_lockView)), m_messageLabel(makeLine(m_lockView)),
      m_animation(new QPropertyAnimation(m_safeLockImage, "rotation", this)),
      m_shake(new QPropertyAnimation(m_lockView, "pos", this))
{
    setObjectName(QStringLiteral("PasswordOverlayWindowController"));
    m_lockView->setObjectName(QStringLiteral("lockView"));
    m_lockView->setFixedSize(kPanelSize);
    m_lockView->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the style off the widgets inside the panel.
    m_lockView->setStyleSheet(
        QStringLiteral("#lockView { background: rgba(250, 250, 250, 225); border-radius: 14px; }"));

    QFont font(QStringLiteral("Helvetica Neue"));
    font.setPixelSize(20);
    m_pwdEditCtl->setFont(font);
    m_pwdEditCtl->setFixedSize(kFieldSize);
    m_pwdEditCtl->setPlaceholderText(tr("Enter Your Password"));
    QPalette field = m_pwdEditCtl->palette();
    field.setColor(QPalette::Base, Qt::white);
    field.setColor(QPalette::Text, Qt::black);
    field.setColor(QPalette::PlaceholderText, kPlaceholder);
    m_pwdEditCtl->setPalette(field);
    connect(m_pwdEditCtl, &QLineEdit::returnPressed, this,
            &PasswordOverlayWindowController::unlockBtnPress);

    m_customUnlockButton->setToolTip(tr("Unlock"));
    connect(m_customUnlockButton, &QAbstractButton::pressed, this,
            [this] { subtleButtonEvent(ButtonEvent::MouseDown); });
    connect(m_customUnlockButton, &QAbstractButton::released, this,
            [this] { subtleButtonEvent(ButtonEvent::MouseUp); });

    QPalette message = m_messageLabel->palette();
    message.setColor(QPalette::WindowText, kMessage);
    m_messageLabel->setPalette(message);
    QPalette hint = m_hintLabel->palette();
    hint.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    m_hintLabel->setPalette(hint);

    auto* entry = new QHBoxLayout;
    entry->setSpacing(8);
    entry->addStretch();
    entry->addWidget(m_pwdEditCtl);
    entry->addWidget(m_customUnlockButton);
    entry->addStretch();
    auto* layout = new QVBoxLayout(m_lockView);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(m_safeLockImage, 0, Qt::AlignHCenter);
    layout->addLayout(entry);
    layout->addWidget(m_hintLabel);
    layout->addWidget(m_messageLabel);
    layout->addStretch();

    m_animation->setStartValue(0.0);
    m_animation->setEndValue(360.0);
    QEasingCurve spring;
    spring.setCustomType(springTurn);
    m_animation->setEasingCurve(spring);
    connect(m_animation, &QAbstractAnimation::finished, this,
            &PasswordOverlayWindowController::animationDidStop);
    m_waitOver.setSingleShot(true);
    // The timer must not hide the text about an unreadable store, which tells the user how to go
    // on.
    connect(&m_waitOver, &QTimer::timeout, this, [this] {
        if (m_lock.status != PasswordKeychain::Status::Unreadable)
            m_messageLabel->hide();
    });
}

void PasswordOverlayWindowController::setLock(const PasswordKeychain::Lock& lock)
{
    m_lock = lock;
    if (lock.status == PasswordKeychain::Status::Unreadable)
        showMessage(
            tr("The password information cannot be read, so the application stays locked.\n%1\n"
               "To open it without a password, remove the file \"%2\" and press the unlock "
               "button. Your records are not touched; you can set a new password in the Security "
               "pane of the Preferences afterwards.")
                .arg(lock.error, QDir::toNativeSeparators(SecretStore::shared()->location())));
    else
        m_messageLabel->hide();
}

void PasswordOverlayWindowController::setFocusOnPasswordField()
{
    // Leaves nothing of an earlier lock in the field or the hint. The message label is not
    // touched, since setLock() decides what it shows.
    m_pwdEditCtl->clear();
    m_hintLabel->clear();
    m_hintLabel->hide();
    m_pwdEditCtl->setFocus(Qt::OtherFocusReason);
}

void PasswordOverlayWindowController::unlockBtnPress()
{
    if (m_unlocking)
        return;
    // The store is read again: the user may have mended it, or removed it to lift the lock.
    if (m_lock.status == PasswordKeychain::Status::Unreadable) {
        // Three results: None unlocks without a password, a store still unreadable reports a
        // failure, and one that reads again goes on to the password check below with the fresh
        // data.
        setLock(PasswordKeychain::read());
        if (m_lock.status == PasswordKeychain::Status::None) {
            unlock();
            return;
        }
        if (m_lock.status == PasswordKeychain::Status::Unreadable) {
            finish(false);
            return;
        }
    }
    // A try refused for the wait is emptied too: the password is typed afresh once it is over.
    if (const int wait = m_throttle.secondsToWait()) {
        m_pwdEditCtl->clear();
        showWaitMessage(wait);
        finish(false);
        return;
    }
    // A timer left from an earlier wait would otherwise hide the message that this try may show.
    m_waitOver.stop();
    m_messageLabel->hide();
    if (!PasswordKeychain::checkPassword(m_lock, m_pwdEditCtl->text())) {
        failed();
        return;
    }
    unlock();
}

void PasswordOverlayWindowController::unlock()
{
    m_passwordErrorCount = 0;
    m_throttle.reset();
    m_pwdEditCtl->clear();
    // Set before the start: with animations off the length is 0, and animationDidStop() runs
    // inside start(). Set afterwards, the flag would stay on and block every later try.
    m_unlocking = true;
    m_animation->stop();
    m_animation->setDuration(LockAnimations::duration(LockAnimations::TurnMs));
    m_animation->start();
}

// The field is emptied, so that the next password is not typed onto the wrong one.
void PasswordOverlayWindowController::failed()
{
    // Taken before the count goes up, so the hint comes with the second wrong password and those
    // after it, not with the first.
    const bool hintDue = m_passwordErrorCount >= 1;
    ++m_passwordErrorCount;
    m_throttle.recordFailure();
    m_pwdEditCtl->clear();
    showMessage(tr("Wrong password. Try again."));
    if (hintDue) {
        m_hintLabel->setText(m_lock.passwordHint.isEmpty()
                                 ? tr("No password hint was saved.")
                                 : tr("Password hint: %1").arg(m_lock.passwordHint));
        m_hintLabel->show();
    }
    // Asked after recordFailure(), so a wait caused by this very try replaces the plain message.
    if (const int wait = m_throttle.secondsToWait())
        showWaitMessage(wait);
    finish(false);
}

void PasswordOverlayWindowController::showMessage(const QString& text)
{
    m_messageLabel->setText(text);
    m_messageLabel->show();
}

// Gone again once the wait is over.
void PasswordOverlayWindowController::showWaitMessage(int seconds)
{
    showMessage(seconds == 1
                    ? tr("Too many wrong passwords. Try again in 1 second.")
                    : tr("Too many wrong passwords. Try again in %1 seconds.").arg(seconds));
    m_waitOver.start(seconds * 1000);
}

void PasswordOverlayWindowController::subtleButtonEvent(ButtonEvent event)
{
    if (event == ButtonEvent::MouseDown) {
        m_customUnlockButton->setGlyph(QStringLiteral("UnlockN"));
        unlockBtnPress();
    } else {
        m_customUnlockButton->setGlyph(QStringLiteral("UnlockAltN"));
    }
}

void PasswordOverlayWindowController::animationDidStop()
{
    // Cleared before the report, so the panel can take tries again at the next lock. The angle
    // returns to 0, which looks the same as 360.
    m_unlocking = false;
    m_safeLockImage->setRotation(0);
    finish(true);
}

void PasswordOverlayWindowController::finish(bool unlocked)
{
    // Called through a copy, so a callback that sets completion anew does not destroy the function
    // that is running.
    if (const auto done = completion)
        done(unlocked);
}

void PasswordOverlayWindowController::shake()
{
    m_shake->stop();
    // Centred first: a shake cut short would leave the panel off centre, and that place would
    // become the new origin.
    placeLockView();
    const QPoint origin = m_lockView->pos();
    const int swing = qRound(kShakeAmplitude * m_lockView->width());
    const int steps = 2 * kShakes + 1;
    m_shake->setDuration(LockAnimations::duration(LockAnimations::ShakeMs));
    m_shake->setStartValue(origin);
    // With 10 shakes the time has 21 parts: left at 1/21, right at 2/21, and so on to right at
    // 20/21, then back to the origin at the end.
    for (int i = 0; i < kShakes; ++i) {
        m_shake->setKeyValueAt(qreal(2 * i + 1) / steps, origin - QPoint(swing, 0));
        m_shake->setKeyValueAt(qreal(2 * i + 2) / steps, origin + QPoint(swing, 0));
    }
    m_shake->setEndValue(origin);
    m_shake->start();
}

void PasswordOverlayWindowController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_shake->state() != QAbstractAnimation::Running)
        placeLockView();
}

void PasswordOverlayWindowController::placeLockView()
{
    // A panel of 400 in a width of 1000 starts at 300; in an overlay narrower than the panel the
    // result is negative and both sides are cut alike.
    m_lockView->move((width() - m_lockView->width()) / 2, (height() - m_lockView->height()) / 2);
}
