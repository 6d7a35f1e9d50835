#pragma once

#include "ConfirmationVC.h"

// The generic delete confirmation (rooms, collections, contacts, inventory files): the owner
// gives the title, the explanation and the notification name, and writes the record's name
// into itemNameCtl() before each showing. OK posts the name and leaves the popover open.
class RBLAskDeleteItemVC : public ConfirmationVC {
    Q_OBJECT

public:
    explicit RBLAskDeleteItemVC(QWidget* parent = nullptr);

    QString formTitle() const { return m_formTitle; }
    void setFormTitle(const QString& title);
    QString formDescription() const { return m_formDescription; }
    void setFormDescription(const QString& description);
    QString notificationName() const { return m_notificationName; }
    void setNotificationName(const QString& name) { m_notificationName = name; }

    QLabel* formTitleCtl() const { return m_titleLabel; }
    QLabel* formDescCtl() const { return m_messageLabel; }
    QLabel* itemNameCtl() const { return m_nameLabel; }

    void okButtonClick() override;

private:
    QString m_formTitle;
    QString m_formDescription;
    QString m_notificationName;
};
