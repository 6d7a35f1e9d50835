/*
 * Gives the shared confirmation its wording for a policy, telling the user that claims survive,
 * and turns OK into a notification instead of deleting here.
 */
#include "RBLAskDeleteInsuranceViewController.h"

#include "platform/NotificationNames.h"

RBLAskDeleteInsuranceViewController::RBLAskDeleteInsuranceViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete insurance policy?"),
                     tr("This policy will be deleted; its claims are kept:"), parent)
{
}

void RBLAskDeleteInsuranceViewController::okButtonClick()
{
    postConfirmation(NotificationNames::InsuranceDelete);
}
