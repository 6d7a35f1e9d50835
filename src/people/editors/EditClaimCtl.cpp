/*
 * Edits a claim on an inventory item or a location, or adds a new one. setValues() fills the form,
 * readForm() parses the amounts into members, and writeFields() copies those and the texts into
 * the record, so it needs a record that was set or inserted and a successful readForm() before it.
 * The policy button opens a list in a popover; the choice comes back as a notification through the
 * shared centre, and the editor accepts it only from its own picker.
 */
#include "EditClaimCtl.h"

#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/UnsavedChange.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

EditClaimCtl::EditClaimCtl(QWidget* parent) : RecordEditor(parent), m_date(Clock::now())
{
    buildForm();
    auto* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::GenericSelectSelected, this,
                    [this](const auto& n) { genericSelect_Selected(n); });
    center->observe(NotificationNames::GenericSelectClosed, this,
                    [this](const auto& n) { genericSelect_Closed(n); });
}

void EditClaimCtl::buildForm()
{
    m_inventoryItem = plainLabel();
    m_inventoryItem->setObjectName(QStringLiteral("inventoryItem"));
    m_categoryNameCtl = textField(QStringLiteral("categoryNameCtl"));
    m_categoryDescCtl = descriptionField(QStringLiteral("categoryDescCtl"));
    m_fldPolicy = textField(QStringLiteral("fldPolicy"));
    m_selectPolicyButton = new QPushButton(tr("Select..."));
    m_selectPolicyButton->setObjectName(QStringLiteral("selectPolicyButton"));
    connect(m_selectPolicyButton, &QPushButton::clicked, this,
            [this] { selectPolicyHandler(m_selectPolicyButton); });
    m_fldClaimedAmount = textField(QStringLiteral("fldClaimedAmount"));
    // A line of its own under the claimed amount: beside the field there is no room for it.
    m_policyLimit = plainLabel();
    m_policyLimit->setObjectName(QStringLiteral("policyLimit"));
    m_policyLimit->setWordWrap(false);
    m_fldPaidAmount = textField(QStringLiteral("fldPaidAmount"));
    // The field is handed the address of m_date, and writeFields() takes the date from that
    // member, not from the widget.
    m_dateCtl = makeDateField(&m_date);
    m_dateCtl->setObjectName(QStringLiteral("dateCtl"));

    auto* policy = new QHBoxLayout;
    policy->setContentsMargins(0, 0, 0, 0);
    policy->addWidget(m_fldPolicy, 1);
    policy->addWidget(m_selectPolicyButton);
    auto* form = new QWidget;
    auto* rows = new QFormLayout(form);
    rows->addRow(m_inventoryItem);
    rows->addRow(tr("Title:"), m_categoryNameCtl);
    rows->addRow(tr("Description:"), m_categoryDescCtl);
    rows->addRow(tr("Policy number:"), policy);
    rows->addRow(tr("Date:"), m_dateCtl);
    rows->addRow(tr("Claimed amount:"), m_fldClaimedAmount);
    // rowCount() is one past the last row, so this appends a row with nothing in the label column.
    // It has to stand between the two amounts for the limit to lie under the claimed one.
    rows->setWidget(rows->rowCount(), QFormLayout::FieldRole, m_policyLimit);
    m_policyLimit->hide();
    rows->addRow(tr("Paid amount:"), m_fldPaidAmount);
    layOut(form);
}

void EditClaimCtl::setObjectRecord(std::shared_ptr<QNP_Claim> claim)
{
    m_objectRecord = std::move(claim);
}

void EditClaimCtl::setValues()
{
    if (inventoryItemName())
        m_inventoryItem->setText(*inventoryItemName());
    // The limit is not part of the claim: it shows only after a policy is picked from the list, so
    // each filling of the form begins without it.
    showLimit({});
    if (!m_objectRecord) {
        titleLabel()->setText(tr("Add a new claim entry"));
        m_categoryNameCtl->clear();
        m_categoryDescCtl->clear();
        showDate(m_dateCtl, m_date);
        return;
    }
    const QNP_Claim& claim = *m_objectRecord;
    titleLabel()->setText(tr("Edit claim entry"));
    m_categoryNameCtl->setText(claim.title.value_or(QString()));
    m_categoryDescCtl->setPlainText(claim.desc.value_or(QString()));
    m_fldPolicy->setText(claim.policyNo.value_or(QString()));
    showAmount(m_fldClaimedAmount, claim.claimAmount);
    showAmount(m_fldPaidAmount, claim.paidAmount);
    // A claim without a date shows the present one, and saving then writes that date into the
    // record.
    m_date = claim.date.value_or(Clock::now());
    showDate(m_dateCtl, m_date);
}

// Lists the policies that can cover the claim's owner, each once. If an item names its location's
// policy B as covering it and has a policy A of its own, the result is B, then A, then the
// location's other policies; the last loop meets B again and skips it. Without loaded data the
// list is empty.
GenericSelectionRecordList EditClaimCtl::getPolicyList() const
{
    GenericSelectionRecordList records;
    QNData* store = QNData::shared();
    const auto model = store->appData();
    if (!model || !model->insurance)
        return records;
    // genericSelect_Selected() reads these values back from the chosen record: the policy number
    // as its subtitle and the limit as its obj. A policy without a limit gives an invalid
    // QVariant, which differs from a limit of 0.
    const auto append = [&records](const QNP_Insurance& policy, const QString& name) {
        const QVariant limit = policy.policyLimit ? QVariant(*policy.policyLimit) : QVariant();
        records.append(GenericSelectionRecord::make(
            policy.ID.value_or(QString()), name, policy.policyNo.value_or(QString()), {}, limit));
    };
    // Another owner's policy, a location's, is named with its location, as on the item's
    // insurance tab.
    QList<std::shared_ptr<QNP_Insurance>> listed;
    // Null is skipped, so the result of a lookup can be passed in unchecked. Duplicates are found
    // by the shared object, not by number: two policies with the same number are both listed.
    const auto add = [&](const std::shared_ptr<QNP_Insurance>& policy) {
        if (!policy || listed.contains(policy))
            return;
        listed.append(policy);
        const QString company = policy->company.value_or(QString());
        const auto location = policy->itemID == inventoryItemID()
                                  ? nullptr
                                  : store->getLocationFromID(policy->itemID);
        append(*policy,
               location ? tr("%1 (%2)").arg(company, ShownName::of(location->name)) : company);
    };
    // An item is often insured by its location's contents policy: the one the item names as
    // covering it comes first, then its own, then its location's.
    const auto item = store->getInventoryFromID(inventoryItemID());
    if (item)
        add(store->getInsuranceFromID(item->propertyInsurance));
    // For a claim on a location no item is found and this stays empty. The location's policies
    // then come from the first loop, which compares owners with the claim's own owner, and the
    // second loop adds nothing.
    const std::optional<QString> locationID = item ? item->locationID : std::nullopt;
    for (const auto& policy : *model->insurance)
        if (policy && policy->itemID && *policy->itemID == inventoryItemID())
            add(policy);
    for (const auto& policy : *model->insurance)
        if (policy && policy->itemID && locationID && *policy->itemID == *locationID)
            add(policy);
    return records;
}

// An owner ID that belongs to no inventory item is taken for a location's.
QString EditClaimCtl::noPolicyText() const
{
    if (!QNData::shared()->getInventoryFromID(inventoryItemID()))
        return tr("No policy covers this location yet. Add one on the location's Insurance "
                  "Policies tab under Property Locations.");
    return tr("No policy covers this item yet. Add one on the item's Insurance tab, or on its "
              "location's Insurance Policies tab under Property Locations.");
}

void EditClaimCtl::showNoPolicy(QWidget* sender)
{
    auto* text = new QLabel(noPolicyText());
    text->setObjectName(QStringLiteral("noPolicyText"));
    text->setWordWrap(true);
    text->setMargin(12);
    text->setFixedWidth(320);
    auto* popover = new Popover(this);
    popover->setContentWidget(text);
    popover->setBehavior(Popover::Transient);
    popover->setClosesOnAnchorPress(false);
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    // Kept in the same member as the list's popover, so closePolicyList() closes this one too. The
    // picker member stays null, and the notification handlers therefore ignore it.
    m_selectPolicyPopover = popover;
    popover->showRelativeTo({}, sender, Qt::RightEdge);
}

// The old popover is closed and the policies are gathered again at each press, so one added since
// the last press is listed.
void EditClaimCtl::selectPolicyHandler(QWidget* sender)
{
    closePolicyList();
    const GenericSelectionRecordList records = getPolicyList();
    if (records.isEmpty()) {
        showNoPolicy(sender);
        return;
    }
    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::Transient);
    // The button opens a fresh list each time, so its press must reach it.
    popover->setClosesOnAnchorPress(false);
    // The picker is filled when the popover is about to show, so this connection must be made
    // before showRelativeTo(). The records are captured by value and do not depend on this
    // function's local list.
    connect(popover, &Popover::popoverWillShow, picker, [picker, records] {
        picker->setSelectionRecords(records);
        picker->setUnknownImageName(QString());
        picker->setMultiSelect(false);
        picker->setViewTitle(tr("Select a policy"));
        picker->reloadData();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_selectPolicyPopover = popover;
    m_selectPolicyController = picker;
    popover->showRelativeTo({}, sender, Qt::RightEdge);
}

// The centre is shared, so selections made in other pickers arrive here as well. The null test
// comes first because a notification that names no picker could otherwise match an editor with no
// list open.
void EditClaimCtl::genericSelect_Selected(const NotificationCenter::Notification& notification)
{
    if (!m_selectPolicyController ||
        GenericSelectionVC::controllerOf(notification) != m_selectPolicyController)
        return;
    const auto records = GenericSelectionVC::recordsOf(notification);
    if (records && !records->isEmpty()) {
        // Multiple selection is off, so the first record is the choice. An empty selection leaves
        // the policy field and the limit as they were but still closes the list.
        const GenericSelectionRecord& chosen = *records->first();
        // The claim refers to its policy by this number as text, not by the policy's ID.
        m_fldPolicy->setText(chosen.subtitle);
        // The limit is what the policy pays at most, never what this loss claims.
        showLimit(chosen.obj.isValid()
                      ? tr("Insured amount: %1")
                            .arg(toCurrencyString(chosen.obj.toDouble(), std::nullopt))
                      : QString());
    }
    closePolicyList();
}

// Its line shows only with a limit to name.
void EditClaimCtl::showLimit(const QString& text)
{
    m_policyLimit->setText(text);
    m_policyLimit->setVisible(!text.isEmpty());
}

void EditClaimCtl::genericSelect_Closed(const NotificationCenter::Notification& notification)
{
    if (m_selectPolicyController &&
        GenericSelectionVC::controllerOf(notification) == m_selectPolicyController)
        closePolicyList();
}

// Can be called with nothing open. Forgetting the picker also makes later notifications from it
// fail the test in both handlers.
void EditClaimCtl::closePolicyList()
{
    // A popover not shown any more is already on its way out and drops itself.
    if (m_selectPolicyPopover && m_selectPolicyPopover->isShown())
        m_selectPolicyPopover->close();
    m_selectPolicyPopover = nullptr;
    m_selectPolicyController = nullptr;
}

// requiredMessage() names these two fields, so the two methods must be changed together.
QStringList EditClaimCtl::requiredTexts() const
{
    return {m_categoryNameCtl->text(), m_fldPolicy->text()};
}

QString EditClaimCtl::requiredMessage() const
{
    return tr("Claim title and policy cannot be empty!");
}

// Stops at the first amount that cannot be read; the paid amount is then not looked at and its
// member keeps the former value.
bool EditClaimCtl::readForm()
{
    return readAmount(m_fldClaimedAmount, tr("Claimed amount"), &m_claimAmount) &&
           readAmount(m_fldPaidAmount, tr("Paid amount"), &m_paidAmount);
}

// Empty for a claim that has not been inserted yet.
QString EditClaimCtl::recordID() const
{
    return m_objectRecord ? m_objectRecord->ID.value_or(QString()) : QString();
}

OpenRecord::Found EditClaimCtl::findRecordAgain()
{
    return OpenRecord::findAgain(m_objectRecord, &QNP_Model::claims);
}

// From here on the editor holds a record, which writeFields() relies on for a new claim.
void EditClaimCtl::insertRecord()
{
    m_objectRecord = QNData::shared()->insertNewClaim(inventoryItemID());
}

// The claim is captured by value, so the function keeps the record alive and still deletes the
// right one if the editor moves on to another. It must be made after insertRecord(), or it would
// hold null.
std::function<void()> EditClaimCtl::withdrawal() const
{
    return [claim = m_objectRecord] { QNData::shared()->deleteClaim(claim); };
}

std::function<void()> EditClaimCtl::restoration() const
{
    return UnsavedChange::restoring(m_objectRecord);
}

// Dereferences the record without a test. The amounts come from the members readForm() filled, the
// texts directly from the widgets.
void EditClaimCtl::writeFields()
{
    QNP_Claim& claim = *m_objectRecord;
    claim.title = m_categoryNameCtl->text();
    claim.desc = m_categoryDescCtl->toPlainText();
    claim.policyNo = m_fldPolicy->text();
    claim.claimAmount = m_claimAmount;
    claim.paidAmount = m_paidAmount;
    claim.date = m_date;
}

QStringList EditClaimCtl::savedNotifications() const
{
    return {NotificationNames::ClaimSave, NotificationNames::DashboardInsuranceChange};
}
