/*
 * Builds the confirmation's widgets and turns clicks and Return into its answer. Both paths end in
 * a button's clicked signal, which calls the virtual okButtonClick() or cancelButtonClick(), so
 * overrides are reached either way. postConfirmation() sends the widget along as the object, and
 * confirmationOf() and isShownConfirmation() read it back on the observer's side.
 */
#include "ConfirmationVC.h"

#include "Popover.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* plainLabel()
{
    auto* label = new QLabel;
    // Names come from the user's records: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

ConfirmationVC::ConfirmationVC(const QString& title, const QString& message, QWidget* parent,
                               DefaultAnswer answer)
    : QWidget(parent), m_titleLabel(plainLabel()), m_messageLabel(plainLabel()),
      m_nameLabel(plainLabel()), m_okButton(new QPushButton(tr("OK"))),
      m_cancelButton(new QPushButton(tr("Cancel")))
{
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_nameLabel->setFont(bold);
    (answer == DefaultAnswer::Ok ? m_okButton : m_cancelButton)->setDefault(true);
    m_titleLabel->setText(title);
    m_messageLabel->setText(message);
    // The lambda makes its virtual call at the click, when the subclass that implements
    // okButtonClick() is fully constructed.
    connect(m_okButton, &QPushButton::clicked, this, [this] { okButtonClick(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);
    layout->addWidget(m_nameLabel);
    layout->addLayout(buttons);
    setMinimumWidth(280);
}

void ConfirmationVC::postConfirmation(const QString& name, const QVariantMap& userInfo)
{
    NotificationCenter::defaultCenter()->post(name, QVariant::fromValue<QObject*>(this), userInfo);
}

void ConfirmationVC::cancelButtonClick()
{
    closeWindow();
}

void ConfirmationVC::closeWindow()
{
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}

bool ConfirmationVC::isShownConfirmation(const NotificationCenter::Notification& notification) const
{
    // A notification without a confirmation as its object gives null here, which differs from this
    // and is refused too.
    if (confirmationOf(notification) != this || !isVisible())
        return false;
    const Popover* popover = Popover::enclosing(this);
    // Visibility alone decides when there is no enclosing popover.
    return !popover || popover->isShown();
}

ConfirmationVC* ConfirmationVC::confirmationOf(const NotificationCenter::Notification& notification)
{
    return qobject_cast<ConfirmationVC*>(notification.object.value<QObject*>());
}

void ConfirmationVC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog would press a default button on Return by itself; this plain widget has to look
        // for it. With the default button hidden, the key falls through to the base class.
        for (QPushButton* button : {m_okButton, m_cancelButton})
            if (button->isDefault() && button->isVisible()) {
                button->click();
                return;
            }
    }
    QWidget::keyPressEvent(event);
}
