#pragma once

#include "ConfirmationVC.h"

// The confirmation before deleting items: the owner writes the item's name, or how many are
// selected, into itemNameCtl(). OK posts "CategoryDelete" and leaves the popover open.
class RBLAskDeleteCategoryViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteCategoryViewController(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;
};
