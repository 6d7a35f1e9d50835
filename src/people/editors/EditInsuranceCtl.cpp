/*
 * Fills, checks and saves the form of one insurance policy, which is created under the ID of its
 * owner. readForm parses the amounts into m_amounts, and writeFields copies these, the texts and
 * the two date members into the record, so it relies on a successful readForm and a set
 * m_objectRecord. While a new policy is being entered, its end date stays one year after its start
 * until the end date itself is changed; m_endFollowsStart holds that state.
 */
#include "EditInsuranceCtl.h"

#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Insurance.h"
#include "ui/common/UnsavedChange.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

// Both dates come from one clock reading. Members are initialized in the order of their
// declaration, so m_dateFrom has to stay declared ahead of m_dateTo.
EditInsuranceCtl::EditInsuranceCtl(QWidget* parent)
    : RecordEditor(parent), m_dateFrom(Clock::now()), m_dateTo(m_dateFrom.addYears(1))
{
    buildForm();
}

void EditInsuranceCtl::buildForm()
{
    m_inventoryItem = plainLabel();
    m_inventoryItem->setObjectName(QStringLiteral("inventoryItem"));
    m_categoryNameCtl = textField(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl = descriptionField(QStringLiteral("categoryDescCtl"));
    m_fldPolicy = textField(QStringLiteral("fldPolicy"));
    m_fldContact = textField(QStringLiteral("fldContact"));
    m_fldWeb = textField(QStringLiteral("fldWeb"));
    m_fldAmount = textField(QStringLiteral("fldAmount"));
    m_fldLiability = textField(QStringLiteral("fldLiability"));
    m_fldDeductible = textField(QStringLiteral("fldDeductible"));
    m_fldPremium = textField(QStringLiteral("fldPremium"));
    m_dateCtl = makeDateField(&m_dateFrom);
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));
    m_dateExpireCtl = makeDateField(&m_dateTo);
    m_dateExpireCtl->setObjectName(QStringLiteral("dateExpireCtl"));
    // followValidFrom reads m_dateFrom, not the date the signal carries, so the member has to be
    // current by then. Qt calls slots in the order they were connected, which is why this comes
    // after makeDateField.
    connect(m_dateCtl, &QDateEdit::dateChanged, this, &EditInsuranceCtl::followValidFrom);
    // An end date changed in the field is kept from then on. followValidFrom blocks this signal
    // for its own changes.
    connect(m_dateExpireCtl, &QDateEdit::dateChanged, this, [this] { m_endFollowsStart = false; });

    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->addRow(m_inventoryItem);
    rows->addRow(tr("Company:"), m_categoryNameCtl);
    rows->addRow(tr("Policy number:"), m_fldPolicy);
    rows->addRow(tr("Description:"), m_categoryDescCtl);
    rows->addRow(tr("Contact:"), m_fldContact);
    rows->addRow(tr("Web:"), m_fldWeb);
    rows->addRow(tr("Valid from:"), m_dateCtl);
    rows->addRow(tr("Valid to:"), m_dateExpireCtl);
    rows->addRow(tr("Insured amount:"), m_fldAmount);
    rows->addRow(tr("Liability:"), m_fldLiability);
    rows->addRow(tr("Deductible:"), m_fldDeductible);
    rows->addRow(tr("Premium:"), m_fldPremium);
    layOut(form);
}

void EditInsuranceCtl::setObjectRecord(std::shared_ptr<QNP_Insurance> policy)
{
    m_objectRecord = std::move(policy);
}

void EditInsuranceCtl::setValues()
{
    // An owner without a name leaves the label as it is.
    if (inventoryItemName())
        m_inventoryItem->setText(*inventoryItemName());
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new insurance entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        showDate(m_dateCtl, m_dateFrom);
        // Has to be set before the call below, which does nothing while the flag is false.
        m_endFollowsStart = true;
        followValidFrom();
        return;
    }
    const QNP_Insurance& policy = *m_objectRecord;
    // A stored policy keeps its own end date. The flag has to drop before the dates are shown
    // below, or a changed start could move m_dateTo.
    m_endFollowsStart = false;
    titleLabel()->setText(tr("Edit insurance entry"));
    m_categoryNameCtl->setText(policy.company.value_or(QString()));
    m_categoryDescCtl->setPlainText(policy.desc.value_or(QString()));
    m_fldWeb->setText(policy.web.value_or(QString()));
    m_fldContact->setText(policy.contactInfo.value_or(QString()));
    m_fldPolicy->setText(policy.policyNo.value_or(QString()));
    showAmount(m_fldAmount, policy.policyLimit);
    showAmount(m_fldLiability, policy.liability);
    showAmount(m_fldDeductible, policy.policyDeductible);
    showAmount(m_fldPremium, policy.policyPremium);
    // A missing date is shown as the present moment, and since writeFields stores both members, a
    // save writes it into the policy.
    m_dateFrom = policy.dateFrom.value_or(Clock::now());
    m_dateTo = policy.dateTo.value_or(Clock::now());
    showDate(m_dateCtl, m_dateFrom);
    showDate(m_dateExpireCtl, m_dateTo);
}

void EditInsuranceCtl::followValidFrom()
{
    if (!m_endFollowsStart)
        return;
    // A start of 1 March 2024 gives 1 March 2025; 29 February 2024 gives 28 February 2025, as Qt
    // falls back to the last valid day.
    m_dateTo = m_dateFrom.addYears(1);
    // Without the blocker, the new date would emit dateChanged, the slot in buildForm would clear
    // m_endFollowsStart, and the end would follow the first change only.
    const QSignalBlocker blocker(m_dateExpireCtl);
    showDate(m_dateExpireCtl, m_dateTo);
}

QStringList EditInsuranceCtl::requiredTexts() const
{
    return {m_categoryNameCtl->text(), m_fldPolicy->text()};
}

QString EditInsuranceCtl::requiredMessage() const
{
    return tr("Insurance company and policy cannot be empty!");
}

bool EditInsuranceCtl::readForm()
{
    // Stops at the first amount that cannot be read, so later ones are not tried. Amounts before
    // it are already in m_amounts, but the policy is unchanged.
    return readAmount(m_fldAmount, tr("Insured amount"), &m_amounts.limit) &&
           readAmount(m_fldLiability, tr("Liability"), &m_amounts.liability) &&
           readAmount(m_fldDeductible, tr("Deductible"), &m_amounts.deductible) &&
           readAmount(m_fldPremium, tr("Premium"), &m_amounts.premium);
}

QString EditInsuranceCtl::recordID() const
{
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditInsuranceCtl::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::insurance);
}

void EditInsuranceCtl::insertRecord()
{
    // Only the owner is given here; the policy's fields come from writeFields.
    m_objectRecord = QNData::shared()->insertNewInsurance(inventoryItemID());
}

std::function<void()> EditInsuranceCtl::withdrawal() const
{
    // Captures the pointer by value, so the policy can be deleted even after the member has been
    // reset or replaced.
    return [policy = m_objectRecord] { QNData::shared()->deleteInsurance(policy); };
}

std::function<void()> EditInsuranceCtl::restoration() const
{
    return UnsavedChange::restoring(m_objectRecord);
}

void EditInsuranceCtl::writeFields()
{
    QNP_Insurance& policy = *m_objectRecord;
    policy.company = m_categoryNameCtl->text();
    policy.desc = m_categoryDescCtl->toPlainText();
    policy.web = m_fldWeb->text();
    policy.contactInfo = m_fldContact->text();
    policy.policyNo = m_fldPolicy->text();
    // These are the numbers of the last readForm; text typed after it is not seen here.
    policy.policyLimit = m_amounts.limit;
    policy.liability = m_amounts.liability;
    policy.policyDeductible = m_amounts.deductible;
    policy.policyPremium = m_amounts.premium;
    policy.dateFrom = m_dateFrom;
    policy.dateTo = m_dateTo;
}

QStringList EditInsuranceCtl::savedNotifications() const
{
    return {NotificationNames::InsuranceSave, NotificationNames::DashboardInsuranceChange};
}
