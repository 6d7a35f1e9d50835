#pragma once

#include "ui/common/RecordEditor.h"

#include <QDateTime>

#include <memory>

class QDateEdit;
class QLineEdit;
class QNP_Journal;
class QPlainTextEdit;

// The add and edit form of a journal entry of an item: a name, a description, a date and an
// amount, opened through an EditorOpener. The name is required. A save posts
// "JournalCategorySave".
class EditJournalCtl : public RecordEditor {
    Q_OBJECT

public:
    explicit EditJournalCtl(QWidget* parent = nullptr);

    const std::shared_ptr<QNP_Journal>& objectRecord() const { return m_objectRecord; }
    void setObjectRecord(std::shared_ptr<QNP_Journal> entry);
    void setValues() override;

    // The entry's name when the form was filled.
    const QString& originalCategoryName() const { return m_originalCategoryName; }
    // What the save writes as the entry's date.
    const QDateTime& date() const { return m_date; }

    QLineEdit* categoryNameCtl() const { return m_categoryNameCtl; }
    QPlainTextEdit* categoryDescCtl() const { return m_categoryDescCtl; }
    QDateEdit* dateCtl() const { return m_dateCtl; }
    QLineEdit* amountCtl() const { return m_amountCtl; }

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

    std::shared_ptr<QNP_Journal> m_objectRecord;
    QString m_originalCategoryName;
    QDateTime m_date;
    double m_amount = 0;

    QLineEdit* m_categoryNameCtl = nullptr;
    QPlainTextEdit* m_categoryDescCtl = nullptr;
    QDateEdit* m_dateCtl = nullptr;
    QLineEdit* m_amountCtl = nullptr;
};
