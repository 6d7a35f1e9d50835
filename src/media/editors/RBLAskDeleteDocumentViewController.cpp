/*
 * Gives the shared file deletion confirmation its title and explanation for photos and documents.
 */
#include "RBLAskDeleteDocumentViewController.h"

RBLAskDeleteDocumentViewController::RBLAskDeleteDocumentViewController(QWidget* parent)
    : RBLAskDeleteFileViewController(
          tr("Delete?"), tr("These photos or documents will be deleted with their files:"), parent)
{
}
