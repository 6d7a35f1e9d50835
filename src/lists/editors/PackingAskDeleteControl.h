#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting a packing list: the screen writes the list's name into
// itemNameCtl(). OK posts "PListDelete" and leaves the popover open.
class PackingAskDeleteControl : public ConfirmationVC {
    Q_OBJECT

public:
    explicit PackingAskDeleteControl(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return nameField(); }

    void okButtonClick() override;
};
