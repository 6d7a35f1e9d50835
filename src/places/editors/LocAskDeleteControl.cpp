#include "LocAskDeleteControl.h"

#include "platform/NotificationNames.h"

LocAskDeleteControl::LocAskDeleteControl(QWidget* parent)
    : ConfirmationVC(tr("Confirm deleting selected location/partition"),
                     tr("Please confirm that you want to delete the selected location/partition. "
                        "Its items keep their records but lose their location; its photos and "
                        "documents are deleted."),
                     parent)
{
}

void LocAskDeleteControl::okButtonClick()
{
    postConfirmation(NotificationNames::LocDelete);
}
