#pragma once

#include "store/data/DeletionCounts.h"
#include "ui/common/ConfirmationVC.h"

// The question before the locations screen deletes the selected location: the screen writes
// the location's name into itemNameCtl() and what the delete takes along into showCounts()
// before each showing. OK posts "LocDelete" with the confirmation as its object and leaves the
// popover open; Cancel closes it.
class LocAskDeleteControl : public ConfirmationVC {
    Q_OBJECT

public:
    explicit LocAskDeleteControl(QWidget* parent = nullptr);

    QLabel* itemNameCtl() const { return m_nameLabel; }
    QLabel* messageCtl() const { return m_messageLabel; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

    // The explanation names each kind of record the delete changes or takes, with its count.
    void showCounts(const DeletionCounts::Location& counts);

    void okButtonClick() override;
};
