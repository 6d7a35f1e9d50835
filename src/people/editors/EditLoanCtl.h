#pragma once

#include "platform/NotificationCenter.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"

#include <QDateTime>
#include <QPointer>

#include <memory>
#include <optional>

class AGAvatarImageView;
class QCheckBox;
class QDateEdit;
class QNP_Loan;
class QPlainTextEdit;
class QPushButton;

// The add and edit form of a loan of one item to a contact, opened through an EditorOpener.
// The borrower is picked from the inventory's contacts (which this sorts by name) and is
// required. A loan always lends one unit. A save posts "LoanCategorySave" and then
// "LoansUpdated" with the loan.
class EditLoanCtl : public RecordEditor {
    Q_OBJECT

public:
    explicit EditLoanCtl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Loan>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Loan> loan);
    void setValues() override;

    // The photo and the name button: open the borrower list, or close it when it is shown.
    void imageClick();
    void selectBorrower(QWidget* sender);
    // Forgets the borrower; the loan cannot be saved until one is chosen again.
    void deleteImageClick();
    void returnByCheckChanged();

    const std::optional<QString>& borrowerID() const { return m_borrowerID; }
    // What the save writes as the loan and return-by dates.
    const QDateTime& loanTSB() const { return m_loanTSB; }
    const QDateTime& returnTSB() const { return m_returnTSB; }
    // The borrower list while it exists.
    Popover* selectContactPopover() const { return m_selectContactPopover; }
    GenericSelectionVC* selectContactController() const { return m_selectContactController; }

    QPushButton* nameButton() const { return m_nameButton; }
    AGAvatarImageView* photoCtl() const { return m_photoCtl; }
    QPushButton* deleteImageButton() const { return m_deleteImageButton; }
    QPlainTextEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QDateEdit* dateCtl() const { return m_dateCtl; }
    QCheckBox* returnByCheck() const { return m_returnByCheck; }
    QDateEdit* returnByDateCtl() const { return m_returnByDateCtl; }
    QCheckBox* itemReturnedCtl() const { return m_itemReturnedCtl; }

protected:
    QStringList requiredTexts() const override;
    QString requiredMessage() const override;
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
    QVariant savedObject(const QString& notification) const override;

private:
    void buildForm();
    void showPlaceholder();
    void showPhoto(const QImage& picture);
    GenericSelectionRecordList contactList() const;
    void genericSelect_Selected(const NotificationCenter::Notification& notification);
    void genericSelect_Closed(const NotificationCenter::Notification& notification);
    void closeContactList();

    std::shared_ptr<QNP_Loan> m_objectRecord;
    std::optional<QString> m_borrowerID;
    QDateTime m_loanTSB;
    QDateTime m_returnTSB;

    QPointer<Popover> m_selectContactPopover;
    QPointer<GenericSelectionVC> m_selectContactController;

    QPushButton* m_nameButton = nullptr;
    AGAvatarImageView* m_photoCtl = nullptr;
    QPushButton* m_deleteImageButton = nullptr;
    QPlainTextEdit* m_categoryDescCtl = nullptr;
    QDateEdit* m_dateCtl = nullptr;
    QCheckBox* m_returnByCheck = nullptr;
    QDateEdit* m_returnByDateCtl = nullptr;
    QCheckBox* m_itemReturnedCtl = nullptr;
};
