/*
 * Fills a form from one journal entry and writes the form back through the steps that RecordEditor
 * declares for a save. The date and the amount travel through members: the date field is handed
 * the address of m_date, and readForm() parses the amount text into m_amount. writeFields() copies
 * both members into the record, so readForm() has to succeed before it, and a record must exist by
 * then, given by setObjectRecord() or made by insertRecord().
 */
#include "EditJournalCtl.h"

#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Journal.h"
#include "ui/common/UnsavedChange.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

EditJournalCtl::EditJournalCtl(QWidget* parent) : RecordEditor(parent), m_date(Clock::now())
{
    buildForm();
}

void EditJournalCtl::buildForm()
{
    m_categoryNameCtl = textField(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl = descriptionField(QStringLiteral("categoryDescCtl"));
    // The field gets the address of m_date. Nothing in this class reads the day back from the
    // widget, so a save writes whatever m_date holds.
    m_dateCtl = makeDateField(&m_date);
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));
    m_amountCtl = textField(QStringLiteral("amountCtl"));

    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->addRow(tr("Name:"), m_categoryNameCtl);
    rows->addRow(tr("Description:"), m_categoryDescCtl);
    rows->addRow(tr("Date:"), m_dateCtl);
    rows->addRow(tr("Amount:"), m_amountCtl);
    layOut(form);
}

void EditJournalCtl::setObjectRecord(std::shared_ptr<QNP_Journal> entry)
{
    m_objectRecord = std::move(entry);
}

void EditJournalCtl::setValues()
{
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new journal entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        showDate(m_dateCtl, m_date);
        m_amountCtl->setText(toCurrencyString(0, std::nullopt));
        return;
    }
    const QNP_Journal& entry = *m_objectRecord;
    titleLabel()->setText(tr("Edit journal entry"));
    m_categoryNameCtl->setText(entry.name.value_or(QString()));
    m_categoryDescCtl->setPlainText(entry.desc.value_or(QString()));
    m_originalCategoryName = entry.name.value_or(QString());
    // An entry without a date takes the current time here, and a save then stores that time even
    // if the field was not touched.
    m_date = entry.date.value_or(Clock::now());
    showDate(m_dateCtl, m_date);
    showAmount(m_amountCtl, entry.amount.value_or(0));
}

QStringList EditJournalCtl::requiredTexts() const
{
    return {m_categoryNameCtl->text()};
}

QString EditJournalCtl::requiredMessage() const
{
    return tr("Journal entry cannot be empty!");
}

bool EditJournalCtl::readForm()
{
    // An amount that cannot be read refuses the save rather than dropping the stored one.
    return readAmount(m_amountCtl, tr("Amount"), &m_amount);
}

QString EditJournalCtl::recordID() const
{
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditJournalCtl::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::journal);
}

void EditJournalCtl::insertRecord()
{
    // The current time and the zero amount only start the entry off; the chosen date and the
    // parsed amount reach it through writeFields().
    m_objectRecord = QNData::shared()->insertNewJournal(m_categoryNameCtl->text(),
                                                        m_categoryDescCtl->toPlainText(),
                                                        Clock::now(), inventoryItemID(), 0.0);
}

std::function<void()> EditJournalCtl::withdrawal() const
{
    // The capture holds its own shared pointer, so the entry can still be deleted after
    // forgetRecord() has reset the member.
    return [entry = m_objectRecord] { QNData::shared()->deleteJournal(entry); };
}

std::function<void()> EditJournalCtl::restoration() const
{
    return UnsavedChange::restoring(m_objectRecord);
}

void EditJournalCtl::writeFields()
{
    QNP_Journal& entry = *m_objectRecord;
    entry.name = m_categoryNameCtl->text();
    entry.desc = m_categoryDescCtl->toPlainText();
    entry.date = m_date;
    entry.amount = m_amount;
}

QStringList EditJournalCtl::savedNotifications() const
{
    return {NotificationNames::JournalCategorySave};
}
