#include "RBLAskDeleteCategoryViewController.h"

#include "platform/NotificationNames.h"

#include <QLabel>

RBLAskDeleteCategoryViewController::RBLAskDeleteCategoryViewController(QWidget* parent)
    : ConfirmationVC(
          tr("Delete inventory items?"),
          tr("These items will be deleted with their documents, events and journal entries:"),
          parent)
{
}

void RBLAskDeleteCategoryViewController::okButtonClick()
{
    postConfirmation(NotificationNames::CategoryDelete);
}
