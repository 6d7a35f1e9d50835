#include "RBLAskDeleteFileViewController.h"

#include <QLabel>
#include <QPushButton>

RBLAskDeleteFileViewController::RBLAskDeleteFileViewController(QWidget* parent)
    : ConfirmationVC(parent)
{
    m_titleLabel->setText(tr("Delete the stored file?"));
    m_messageLabel->setText(tr("This file will be deleted from the inventory's folder:"));
    connect(m_okButton, &QPushButton::clicked, this,
            &RBLAskDeleteFileViewController::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &RBLAskDeleteFileViewController::cancelButtonClick);
}

void RBLAskDeleteFileViewController::setPropertiesWithNotificationName(
    const QString& name, const std::optional<QString>& fileDisplayName, const QList<QUrl>&)
{
    m_confirmed = false;
    m_notificationName = name;
    m_nameLabel->setText(fileDisplayName.value_or(QString()));
}

void RBLAskDeleteFileViewController::okButtonClick()
{
    if (m_notificationName.isEmpty())
        return;
    m_confirmed = true;
    postConfirmation(m_notificationName);
}

void RBLAskDeleteFileViewController::cancelButtonClick()
{
    closeWindow();
}
