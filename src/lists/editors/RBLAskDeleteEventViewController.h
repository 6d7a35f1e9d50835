#pragma once

#include "ui/common/ConfirmationVC.h"

// The confirmation before deleting an event: the screen writes the event's name into
// itemName(). OK posts "EventsDelete" and leaves the popover open.
class RBLAskDeleteEventViewController : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteEventViewController(QWidget* parent = nullptr);

    QLabel* itemName() const { return m_nameLabel; }

    void okButtonClick() override;
};
