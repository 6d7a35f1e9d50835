#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting tags: the tags screen writes the tag's name, or "Multiple
// (%d) items", into itemNameCtl(). OK posts "TagDelete" and leaves the popover open.
class TagAskDeleteControl : public ConfirmationVC {
    Q_OBJECT

public:
    explicit TagAskDeleteControl(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;
};
