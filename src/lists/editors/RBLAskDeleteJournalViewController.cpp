/*
 * Supplies the wording for deleting a journal entry; OK only announces the confirmation and itself
 * removes nothing.
 */
#include "RBLAskDeleteJournalViewController.h"

#include "platform/NotificationNames.h"

RBLAskDeleteJournalViewController::RBLAskDeleteJournalViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete journal entry?"), tr("This journal entry will be deleted:"), parent)
{
}

void RBLAskDeleteJournalViewController::okButtonClick()
{
    postConfirmation(NotificationNames::JournalDelete);
}
