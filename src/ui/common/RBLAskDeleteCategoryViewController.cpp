#include "RBLAskDeleteCategoryViewController.h"

#include "platform/NotificationNames.h"

#include <QLabel>
#include <QPushButton>

RBLAskDeleteCategoryViewController::RBLAskDeleteCategoryViewController(QWidget* parent)
    : ConfirmationVC(parent)
{
    m_titleLabel->setText(tr("Delete inventory items?"));
    m_messageLabel->setText(
        tr("These items will be deleted with their documents, events and journal entries:"));
    connect(m_okButton, &QPushButton::clicked, this,
            &RBLAskDeleteCategoryViewController::okButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this,
            &RBLAskDeleteCategoryViewController::cancelButtonClick);
}

void RBLAskDeleteCategoryViewController::okButtonClick()
{
    postConfirmation(NotificationNames::CategoryDelete);
}

void RBLAskDeleteCategoryViewController::cancelButtonClick()
{
    closeWindow();
}
