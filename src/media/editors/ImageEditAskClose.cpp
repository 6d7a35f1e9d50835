/*
 * Supplies the wording of a discard question to ConfirmationVC and turns OK into a notification,
 * leaving the reaction to whoever listens for it.
 */
#include "ImageEditAskClose.h"

#include "platform/NotificationNames.h"

#include <QLabel>

ImageEditAskClose::ImageEditAskClose(QWidget* parent)
    : ConfirmationVC(tr("Discard your changes?"),
                     tr("The picture has changes that were not saved. Closing the editor "
                        "discards them."),
                     parent)
{
    m_nameLabel->hide();
}

void ImageEditAskClose::okButtonClick()
{
    postConfirmation(NotificationNames::ImageCLoseConfirm);
}
