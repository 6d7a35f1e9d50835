/*
 * Supplies the wording for deleting an event; OK only announces the confirmation, and the deletion
 * is left to its receiver.
 */
#include "RBLAskDeleteEventViewController.h"

#include "platform/NotificationNames.h"

RBLAskDeleteEventViewController::RBLAskDeleteEventViewController(QWidget* parent)
    : ConfirmationVC(tr("Delete event?"), tr("This event and its reminder will be deleted:"),
                     parent)
{
}

void RBLAskDeleteEventViewController::okButtonClick()
{
    postConfirmation(NotificationNames::EventsDelete);
}
