/*
 * Supplies the wording of a confirmation and, on OK, only announces the choice; the deletion is
 * left to whoever observes the notification.
 */
#include "PackingAskDeleteControl.h"

#include "platform/NotificationNames.h"

PackingAskDeleteControl::PackingAskDeleteControl(QWidget* parent)
    : ConfirmationVC(tr("Delete packing list?"),
                     tr("The packing list is deleted; its items stay in the inventory:"), parent)
{
    setObjectName(QStringLiteral("PackingAskDeleteControl"));
}

void PackingAskDeleteControl::okButtonClick()
{
    postConfirmation(NotificationNames::PListDelete);
}
