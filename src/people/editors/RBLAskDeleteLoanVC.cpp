/*
 * Puts the loan's wording on the shared confirmation and passes OK on as a delete request.
 */
#include "RBLAskDeleteLoanVC.h"

#include "platform/NotificationNames.h"

RBLAskDeleteLoanVC::RBLAskDeleteLoanVC(QWidget* parent)
    : ConfirmationVC(tr("Delete loan?"), tr("This loan record will be deleted:"), parent)
{
}

void RBLAskDeleteLoanVC::okButtonClick()
{
    postConfirmation(NotificationNames::LoanDeleteRequest);
}
