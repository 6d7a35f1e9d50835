#include "AskDeleteContentViewController.h"

#include "platform/NotificationNames.h"

#include <QLabel>
#include <QPushButton>

AskDeleteContentViewController::AskDeleteContentViewController(QWidget* parent)
    : ConfirmationVC(parent)
{
    m_titleLabel->setText(tr("Delete the value snapshot?"));
    m_messageLabel->setText(
        tr("This snapshot and the item values recorded in it will be deleted:"));
    connect(m_okButton, &QPushButton::clicked, this,
            &AskDeleteContentViewController::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &AskDeleteContentViewController::cancelButtonClick);
}

void AskDeleteContentViewController::okButtonClick()
{
    postConfirmation(NotificationNames::qnRecordDelete);
}

void AskDeleteContentViewController::cancelButtonClick()
{
    closeWindow();
}
