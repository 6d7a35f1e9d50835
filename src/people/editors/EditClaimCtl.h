#pragma once

#include "platform/NotificationCenter.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QNP_Claim;
class QPlainTextEdit;
class QPushButton;

// The add and edit form of an insurance claim of an item or of a location, opened through an
// EditorOpener. Title and policy number are required; the policy is picked among every policy
// that covers the owner: its own and, for an item, the one it names as covering it and those of
// its location. Picking fills the policy number and shows the policy's limit beside the claimed
// amount, which keeps what was typed. A save posts "ClaimSave" and "DashboardInsuranceChange".
class EditClaimCtl : public RecordEditor {
    Q_OBJECT

public:
    explicit EditClaimCtl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Claim>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Claim> claim);
    void setValues() override;

    // Opens a fresh list of the owner's policies next to sender, also while one is shown.
    void selectPolicyHandler(QWidget* sender);
    // One row per policy that covers the owner: for an item, the one it names as covering it,
    // then its own, then its location's others (those named with their location); each once,
    // in the store's order: company, number as subtitle, limit as obj.
    GenericSelectionRecordList getPolicyList() const;
    // Without any policy, what the policy button shows in place of the list: that there is
    // none, and where to add one.
    QString noPolicyText() const;

    // What the save writes as the claim's date.
    const QDateTime& date() const { return m_date; }
    // The policy list while it exists.
    Popover* selectPolicyPopover() const { return m_selectPolicyPopover; }
    GenericSelectionVC* selectPolicyController() const { return m_selectPolicyController; }

    QLabel* inventoryItem() const { return m_inventoryItem; }
    QLineEdit* categoryNameCtl() const { return m_categoryNameCtl; }
    QPlainTextEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit* fldPolicy() const { return m_fldPolicy; }
    QPushButton* selectPolicyButton() const { return m_selectPolicyButton; }
    QLineEdit* fldClaimedAmount() const { return m_fldClaimedAmount; }
    // The picked policy's limit, beside the claimed amount.
    QLabel* policyLimit() const { return m_policyLimit; }
    QLineEdit* fldPaidAmount() const { return m_fldPaidAmount; }
    QDateEdit* dateCtl() const { return m_dateCtl; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
    bool readForm() override;
    bool hasRecord() const override { return m_objectRecord != nullptr; }
    OpenRecord::Found findRecordAgain() override;
    QString recordID() const override;
    void forgetRecord() override { m_objectRecord.reset(); }
    bool isOwned() const override { return true; }
    void insertRecord() override;
    std::function<void()> withdrawal() const override;
    std::function<void()> restoration() const override;
    void writeFields() override;
    QStringList savedNotifications() const override;

private:
    void buildForm();
    void genericSelect_Selected(const NotificationCenter::Notification& notification);
    void genericSelect_Closed(const NotificationCenter::Notification& notification);
    void closePolicyList();
    void showNoPolicy(QWidget* sender);
    void showLimit(const QString& text);

    std::shared_ptr<QNP_Claim> m_objectRecord;
    QDateTime m_date;
    double m_claimAmount = 0;
    double m_paidAmount = 0;

    QPointer<Popover> m_selectPolicyPopover;
    QPointer<GenericSelectionVC> m_selectPolicyController;

    QLabel* m_inventoryItem = nullptr;
    QLineEdit* m_categoryNameCtl = nullptr;
    QPlainTextEdit* m_categoryDescCtl = nullptr;
    QLineEdit* m_fldPolicy = nullptr;
    QPushButton* m_selectPolicyButton = nullptr;
    QLineEdit* m_fldClaimedAmount = nullptr;
    QLabel* m_policyLimit = nullptr;
    QLineEdit* m_fldPaidAmount = nullptr;
    QDateEdit* m_dateCtl = nullptr;
};
