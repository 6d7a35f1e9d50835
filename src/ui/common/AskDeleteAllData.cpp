#include "AskDeleteAllData.h"

#include "platform/NotificationNames.h"

#include <QLabel>
#include <QPushButton>

AskDeleteAllData::AskDeleteAllData(QWidget* parent)
    : ConfirmationVC(parent), m_notificationName(NotificationNames::DeleteAllDOZAZData)
{
    m_titleLabel->setText(tr("Confirm deleting of all application data"));
    m_messageLabel->setText(
        tr("This action will delete all of your current records. It cannot be undone."));
    m_nameLabel->hide();
    connect(m_okButton, &QPushButton::clicked, this, &AskDeleteAllData::okActionClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &AskDeleteAllData::cancelActionClick);
}

void AskDeleteAllData::changeWarningType(bool restore)
{
    if (!restore)
        return;
    m_showRestoreWarning = true;
    m_notificationName = NotificationNames::RestoreAllDOZAZData;
    m_titleLabel->setText(tr("Confirm restoring of all application data"));
    m_messageLabel->setText(tr("This action will delete all of your current records and replace "
                               "them with records saved in a previously saved backup file."));
}

void AskDeleteAllData::okActionClick()
{
    postConfirmation(m_notificationName);
    closeWindow();
}

void AskDeleteAllData::cancelActionClick()
{
    closeWindow();
}
