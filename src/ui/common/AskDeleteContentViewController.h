#pragma once

#include "ConfirmationVC.h"

// The confirmation before deleting a monthly value snapshot: the owner writes what will be
// deleted into itemsNameCtl(). OK posts "qnRecordDelete" and leaves the popover open.
class AskDeleteContentViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit AskDeleteContentViewController(QWidget* parent = nullptr);

    QLabel* itemsNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;
};
