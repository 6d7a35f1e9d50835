/*
 * Asks before a claim is deleted; OK deletes nothing here but posts a notification for its
 * observers to act on.
 */
#include "RBLAskDeleteClaimViewController.h"

#include "platform/NotificationNames.h"

RBLAskDeleteClaimViewController::RBLAskDeleteClaimViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete claim?"), tr("This claim will be deleted:"), parent)
{
}

void RBLAskDeleteClaimViewController::okButtonClick()
{
    postConfirmation(NotificationNames::ClaimDelete);
}
