#pragma once

#include "ConfirmationVC.h"

// The confirmation before the records of a backup file are added to the open inventory. OK
// posts "ImportNewDOZAZData" and closes the popover. Owners make a new one for each command.
class AskImportNewData : public ConfirmationVC {
    Q_OBJECT

public:
    explicit AskImportNewData(QWidget* parent = nullptr);

    QLabel* titleCtl() const { return m_titleLabel; }
    QLabel* messageCtl() const { return m_messageLabel; }

    void okButtonClick() override;
    void okActionClick() { okButtonClick(); }
    void cancelActionClick() { cancelButtonClick(); }
};
