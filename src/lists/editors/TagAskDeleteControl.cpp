/*
 * Supplies the wording for deleting tags; OK only announces the confirmation, and the receiver has
 * to delete them.
 */
#include "TagAskDeleteControl.h"

#include "platform/NotificationNames.h"

TagAskDeleteControl::TagAskDeleteControl(QWidget* parent)
    : ConfirmationVC(tr("Delete inventory tag?"),
                     tr("The tag is taken off every item that carries it:"), parent)
{
    setObjectName(QStringLiteral("TagAskDeleteControl"));
}

void TagAskDeleteControl::okButtonClick()
{
    postConfirmation(NotificationNames::TagDelete);
}
