#pragma once

#include "ui/common/ConfirmationVC.h"

// The question before the locations screen deletes the selected location: the screen writes
// the location's name into itemNameCtl() before each showing. OK posts "LocDelete" with the
// confirmation as its object and leaves the popover open; Cancel closes it.
class LocAskDeleteControl : public ConfirmationVC {
    Q_OBJECT

public:
    explicit LocAskDeleteControl(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    void okButtonClick() override;
};
