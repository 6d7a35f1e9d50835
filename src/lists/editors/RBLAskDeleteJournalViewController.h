#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting a journal entry: the screen writes the entry's name into
// itemNameCtl(). OK posts "JournalDelete" and leaves the popover open.
class RBLAskDeleteJournalViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteJournalViewController(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;
};
