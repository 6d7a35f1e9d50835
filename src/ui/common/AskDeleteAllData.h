#pragma once

#include "ConfirmationVC.h"

// The confirmation before deleting all data, or, after changeWarningType(true), before
// replacing all data with a backup's. OK posts notificationName() and closes the popover
// itself. Owners make a new one for each command.
class AskDeleteAllData : public ConfirmationVC {
    Q_OBJECT

public:
    explicit AskDeleteAllData(QWidget* parent = nullptr);

    bool showRestoreWarning() const { return m_showRestoreWarning; }
    // "DeleteAllDOZAZData", or "RestoreAllDOZAZData" in restore mode; an owner may set its own.
    QString notificationName() const { return m_notificationName; }
    void setNotificationName(const QString& name) { m_notificationName = name; }

    QLabel* titleCtl() const { return m_titleLabel; }
    QLabel* messageCtl() const { return m_messageLabel; }

    // true switches to the restore mode, its texts and its name for good; false changes nothing.
    void changeWarningType(bool restore);

    void okButtonClick() override;
    void okActionClick() { okButtonClick(); }
    void cancelActionClick() { cancelButtonClick(); }

private:
    bool m_showRestoreWarning = false;
    QString m_notificationName;
};
