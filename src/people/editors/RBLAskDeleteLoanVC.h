#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting a loan: the screen writes the loan's borrower name into
// itemNameCtl(). OK posts "LoanDeleteRequest" and leaves the popover open.
class RBLAskDeleteLoanVC : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteLoanVC(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;
};
