/*
 * Runs the form that switches the password lock and hands a new password and hint to
 * PasswordKeychain. The first viewDidAppear loads the stored hint and lock state; from then on the
 * widgets hold the user's unsaved edits, and the check box merely enables or disables the fields.
 * saveAction checks the input, writes it and, if that succeeds, calls stored, which announces
 * success and starts a save whose callback may replace that text with an error. Messages all go
 * through showMessage into one label, and a single-shot timer clears the success text.
 */
#include "PrefSecurity_SBVC.h"

#include "app/core/PasswordKeychain.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/NamedColors.h"
#include "ui/common/QN_SecureTextField.h"
#include "ui/common/SaveRunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

PrefSecurity_SBVC::PrefSecurity_SBVC(QWidget* parent)
    : PreferencePane(parent), m_pwdCheck(new QCheckBox(tr("Lock the application with a password"))),
      m_passwordCtl(new QN_SecureTextField), m_password2Ctl(new QN_SecureTextField),
      m_hintCtl(new QLineEdit), m_pwdLabel(new QLabel(tr("Password:"))),
      m_pwd2Label(new QLabel(tr("Repeat password:"))), m_hintLabel(new QLabel(tr("Hint:"))),
      m_errorCtl(new QLabel), m_saveButton(new QPushButton(tr("Save")))
{
    m_passwordCtl->setObjectName(QStringLiteral("passwordCtl"));
    m_password2Ctl->setObjectName(QStringLiteral("password2Ctl"));
    m_hintCtl->setObjectName(QStringLiteral("hintCtl"));
    m_hintCtl->setPlaceholderText(tr("Shown after the second wrong password"));
    // The fields are as wide as the hint's placeholder needs, in every language.
    const int width = std::max(260, widthShowing(m_hintCtl, m_hintCtl->placeholderText()));
    // The casts give the braced list a single element type; with mixed pointer types the loop
    // would not compile.
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_passwordCtl),
                             static_cast<QLineEdit*>(m_password2Ctl), m_hintCtl})
        field->setMinimumWidth(width);
    // Error texts from elsewhere are shown here, so markup characters in them must appear
    // literally.
    m_errorCtl->setTextFormat(Qt::PlainText);
    m_errorCtl->setWordWrap(true);
    // The message line has its room before a message comes and keeps the room a message took
    // after it goes, so that Save stays where it was.
    m_errorCtl->setMinimumHeight(2 * m_errorCtl->fontMetrics().lineSpacing());

    auto* form = new QFormLayout;
    form->addRow(m_pwdLabel, m_passwordCtl);
    form->addRow(m_pwd2Label, m_password2Ctl);
    form->addRow(m_hintLabel, m_hintCtl);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pwdCheck);
    layout->addLayout(form);
    layout->addWidget(m_errorCtl);
    layout->addWidget(m_saveButton, 0, Qt::AlignRight);

    // setChecked does not emit clicked, so viewDidAppear has to call setFieldsEnabled itself after
    // setting the box.
    connect(m_pwdCheck, &QCheckBox::clicked, this, &PrefSecurity_SBVC::passCheckChanged);
    connect(m_saveButton, &QPushButton::clicked, this, &PrefSecurity_SBVC::saveAction);
    m_messageTimer.setSingleShot(true);
    m_messageTimer.setInterval(SuccessShownMs);
    connect(&m_messageTimer, &QTimer::timeout, m_errorCtl, &QLabel::clear);
    setFieldsEnabled(false);
}

int PrefSecurity_SBVC::widthShowing(const QLineEdit* field, const QString& text)
{
    // As QLineEdit measures its own size hint, for this text.
    constexpr int horizontalMargin = 2;
    const QMargins textMargins = field->textMargins();
    const QMargins contentsMargins = field->contentsMargins();
    // A text 300 px wide in a field without margins gives 300 + 2 * 2 = 304, to which the style
    // may then add its frame in sizeFromContents.
    const int width = field->fontMetrics().horizontalAdvance(text) + 2 * horizontalMargin +
                      textMargins.left() + textMargins.right() + contentsMargins.left() +
                      contentsMargins.right();
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    return field->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, field->sizeHint().height()),
                           field)
        .width();
}

QColor PrefSecurity_SBVC::errorColour(const QPalette& palette)
{
    return NamedColors::named(QStringLiteral("AlertText"), palette);
}

QColor PrefSecurity_SBVC::successColour(const QPalette& palette)
{
    return palette.color(QPalette::WindowText);
}

void PrefSecurity_SBVC::viewDidAppear()
{
    // The window calls this at every showing of the pane; loading only once keeps what the user
    // typed but has not saved.
    if (m_uiInitDone)
        return;
    m_uiInitDone = true;
    const PasswordKeychain::Lock lock = PasswordKeychain::read();
    m_hintCtl->setText(lock.passwordHint);
    m_passwordCtl->clear();
    m_password2Ctl->clear();
    const bool set = lock.status != PasswordKeychain::Status::None;
    m_pwdCheck->setChecked(set);
    setFieldsEnabled(set);
}

void PrefSecurity_SBVC::passCheckChanged()
{
    setFieldsEnabled(m_pwdCheck->isChecked());
}

void PrefSecurity_SBVC::setFieldsEnabled(bool enabled)
{
    // The check box and Save are left out, so that the lock can be switched off and that choice
    // saved while the fields are disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_passwordCtl, m_password2Ctl, m_hintCtl, m_pwdLabel, m_pwd2Label, m_hintLabel})
        control->setEnabled(enabled);
}

void PrefSecurity_SBVC::saveAction()
{
    // A timer still running from an earlier success would clear the new message too early: with
    // Save pressed again after 1500 ms, an error would vanish 500 ms later.
    m_messageTimer.stop();
    m_errorCtl->clear();
    QString error;
    if (m_pwdCheck->isChecked()) {
        const QString password = m_passwordCtl->text();
        const QString hint = m_hintCtl->text();
        // The checks run in the order of the fields, and the first that fails returns before
        // anything is written.
        if (password.isEmpty()) {
            showMessage(tr("Please enter a password."), errorColour(palette()));
            return;
        }
        if (password != m_password2Ctl->text()) {
            showMessage(tr("Passwords don't match!"), errorColour(palette()));
            return;
        }
        if (hint.isEmpty()) {
            showMessage(tr("Please enter a password hint."), errorColour(palette()));
            return;
        }
        error = PasswordKeychain::setPassword(password, hint);
    } else {
        // With the box cleared, both strings go in empty; text left in the disabled fields is
        // ignored.
        error = PasswordKeychain::setPassword({}, {});
    }
    // Success is a null string, so an error that is empty but not null still counts as a failure.
    if (!error.isNull()) {
        showMessage(tr("Password information could not be saved."), errorColour(palette()));
        // Must follow showMessage, which empties the tool tip.
        m_errorCtl->setToolTip(error);
        return;
    }
    stored();
}

void PrefSecurity_SBVC::stored()
{
    showMessage(tr("Password information saved successfully."), successColour(palette()));
    m_messageTimer.start();
    // The callback may outlive the pane; the guarded pointer is then null and only the
    // notification is sent.
    QPointer<PrefSecurity_SBVC> self = this;
    SaveRunner::save(this, [self](const QString& error) {
        // Posted even when the save reports an error, for setPassword has already succeeded by
        // now.
        NotificationCenter::defaultCenter()->post(NotificationNames::ApPSettingsChanged);
        if (self && !error.isNull()) {
            // Otherwise the timer started for the success text would clear this error: one
            // arriving after 1800 ms would show for only 200 ms.
            self->m_messageTimer.stop();
            self->showMessage(error, errorColour(self->palette()));
        }
    });
}

void PrefSecurity_SBVC::showMessage(const QString& text, const QColor& colour)
{
    QPalette palette = m_errorCtl->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_errorCtl->setPalette(palette);
    m_errorCtl->setToolTip(QString());
    m_errorCtl->setText(text);
    m_errorCtl->show();
    // The minimum only grows: from 32, a message that needs 48 at the present width raises it to
    // 48, and a later one-line message leaves it there.
    m_errorCtl->setMinimumHeight(
        std::max(m_errorCtl->minimumHeight(), m_errorCtl->heightForWidth(m_errorCtl->width())));
}
