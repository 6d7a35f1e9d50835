#pragma once

#include "ui/common/RBLAskDeleteFileViewController.h"

// The confirmation before photos or documents are deleted with their files, from the album,
// the item screen's documents tab and the location documents tab. It deletes nothing itself:
// OK sets confirmed() and posts the owner's name with the confirmation as the object; the
// owner closes the popover and deletes its own pending documents.
class RBLAskDeleteDocumentViewController : public RBLAskDeleteFileViewController {
    Q_OBJECT

public:
    explicit RBLAskDeleteDocumentViewController(QWidget* parent = nullptr);
};
