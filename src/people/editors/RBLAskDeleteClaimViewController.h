#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting a claim: the screen writes the claim's title into
// itemName(). OK posts "ClaimDelete" and leaves the popover open.
class RBLAskDeleteClaimViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteClaimViewController(QWidget* parent = nullptr);

    QLabel* itemName() const { return m_nameLabel; }

    void okButtonClick() override;
};
