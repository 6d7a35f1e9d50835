#pragma once

#include "ui/common/RecordEditor.h"

#include <QDateTime>

#include <memory>

class QDateEdit;
class QLabel;
class QLineEdit;
class QNP_Insurance;
class QPlainTextEdit;

// The add and edit form of an insurance policy of an item or of a location, opened through an
// EditorOpener. Company and policy number are required. A save writes the eleven fields the
// form shows and keeps the others (liability premium and deductible, cancelled, pay period),
// then posts "InsuranceSave" and "DashboardInsuranceChange". A new policy is valid for a year:
// its "Valid to" follows "Valid from" a year on until a date is chosen for it.
class EditInsuranceCtl : public RecordEditor {
    Q_OBJECT

public:
    explicit EditInsuranceCtl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Insurance>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Insurance> policy);
    void setValues() override;

    // What the save writes as valid-from and valid-to dates.
    const QDateTime& dateFrom() const { return m_dateFrom; }
    const QDateTime& dateTo() const { return m_dateTo; }

    QLabel* inventoryItem() const { return m_inventoryItem; }
    QLineEdit* categoryNameCtl() const { return m_categoryNameCtl; }
    QPlainTextEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QLineEdit* fldWeb() const { return m_fldWeb; }
    QLineEdit* fldContact() const { return m_fldContact; }
    QLineEdit* fldPolicy() const { return m_fldPolicy; }
    QLineEdit* fldAmount() const { return m_fldAmount; }
    QLineEdit* fldLiability() const { return m_fldLiability; }
    QLineEdit* fldDeductible() const { return m_fldDeductible; }
    QLineEdit* fldPremium() const { return m_fldPremium; }
    QDateEdit* dateCtl() const { return m_dateCtl; }
    QDateEdit* dateExpireCtl() const { return m_dateExpireCtl; }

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
    struct Amounts {
        double limit = 0;
        double liability = 0;
        double deductible = 0;
        double premium = 0;
    };

    void buildForm();
    void followValidFrom();

    std::shared_ptr<QNP_Insurance> m_objectRecord;
    QDateTime m_dateFrom;
    QDateTime m_dateTo;
    // A new policy's end, until the user sets it, lies a year after its start.
    bool m_endFollowsStart = false;
    Amounts m_amounts;

    QLabel* m_inventoryItem = nullptr;
    QLineEdit* m_categoryNameCtl = nullptr;
    QPlainTextEdit* m_categoryDescCtl = nullptr;
    QLineEdit* m_fldWeb = nullptr;
    QLineEdit* m_fldContact = nullptr;
    QLineEdit* m_fldPolicy = nullptr;
    QLineEdit* m_fldAmount = nullptr;
    QLineEdit* m_fldLiability = nullptr;
    QLineEdit* m_fldDeductible = nullptr;
    QLineEdit* m_fldPremium = nullptr;
    QDateEdit* m_dateCtl = nullptr;
    QDateEdit* m_dateExpireCtl = nullptr;
};
