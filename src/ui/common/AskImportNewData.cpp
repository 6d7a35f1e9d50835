/*
 * Supplies the import texts, hides the name label because no particular record is named here, and
 * on OK posts the import notification before it closes the popover.
 */
#include "AskImportNewData.h"

#include "platform/NotificationNames.h"

#include <QLabel>

AskImportNewData::AskImportNewData(QWidget* parent)
    : ConfirmationVC(tr("Confirm importing records from a backup file"),
                     tr("Records of the backup file that this inventory does not have yet will "
                        "be added to it. Nothing that is here now is changed or removed."),
                     parent)
{
    m_nameLabel->hide();
}

void AskImportNewData::okButtonClick()
{
    postConfirmation(NotificationNames::ImportNewDOZAZData);
    closeWindow();
}
