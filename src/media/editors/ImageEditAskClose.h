#pragma once

#include "ui/common/ConfirmationVC.h"

// Asked before the image editor closes with changes that were not saved. OK posts
// "ImageCLoseConfirm" with the confirmation as object and leaves the closing to its editor;
// Cancel closes the popover.
class ImageEditAskClose : public ConfirmationVC {
    Q_OBJECT

public:
    explicit ImageEditAskClose(QWidget* parent = nullptr);

    void okButtonClick() override;
};
