/*
 * Supplies the texts for deleting one snapshot and leaves the name label unhidden for the owner's
 * text; OK only posts, so closing the popover is left to the owner.
 */
#include "AskDeleteContentViewController.h"

#include "platform/NotificationNames.h"

#include <QLabel>

AskDeleteContentViewController::AskDeleteContentViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete the value snapshot?"),
                     tr("This snapshot and the item values recorded in it will be deleted:"),
                     parent)
{
}

void AskDeleteContentViewController::okButtonClick()
{
    postConfirmation(NotificationNames::qnRecordDelete);
}
