#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting a policy: the screen writes the policy's company into
// itemName(). OK posts "InsuranceDelete" and leaves the popover open; the policy's claims
// stay.
class RBLAskDeleteInsuranceViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteInsuranceViewController(QWidget* parent = nullptr);

    QLabel* itemName() const { return m_nameLabel; }

    void okButtonClick() override;
};
