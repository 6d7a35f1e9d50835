/*
 * Fills the shared confirmation with the delete texts and keeps the name to post in a member, so
 * switching to restore mode only swaps that name and the two texts, and OK posts whichever name is
 * current.
 */
#include "AskDeleteAllData.h"

#include "platform/NotificationNames.h"

#include <QLabel>

AskDeleteAllData::AskDeleteAllData(QWidget* parent)
    : ConfirmationVC(
          tr("Confirm deleting of all application data"),
          tr("This action will delete all of your current records. It cannot be undone."), parent),
      m_notificationName(NotificationNames::DeleteAllDOZAZData)
{
    m_nameLabel->hide();
}

void AskDeleteAllData::changeWarningType(bool restore)
{
    if (!restore)
        return;
    m_showRestoreWarning = true;
    // This replaces a name given earlier through setNotificationName(), so an owner's own name has
    // to be set after the switch.
    m_notificationName = NotificationNames::RestoreAllDOZAZData;
    m_titleLabel->setText(tr("Confirm restoring of all application data"));
    m_messageLabel->setText(tr("This action will delete all of your current records and replace "
                               "them with records saved in a previously saved backup file."));
}

void AskDeleteAllData::okButtonClick()
{
    postConfirmation(m_notificationName);
    closeWindow();
}
