// Checking the form, writing it into the item, saving, and what Cancel takes back.
#include "EditAssetCategoryViewController.h"

#include "EditAssetCategoryForm.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/mapping/DetachedCopy.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/TagTokenField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

// The numbers of the form, read before anything is changed; none for an empty field.
struct EditAssetCategoryViewController::FormValues {
    std::optional<double> quantity;
    std::optional<double> weight;
    std::optional<double> warrantyTerm;
    std::optional<double> customA;
    std::optional<double> customB;
    std::optional<double> yearBuilt;
    std::optional<double> purchasePrice;
    std::optional<double> replacementCost;
    std::optional<double> percentDepreciation;
};

namespace {

template <class T> std::optional<QString> idOf(const std::shared_ptr<T>& record)
{
    return record ? record->ID : std::nullopt;
}

// An empty field is no number; a text that reads as none refuses the save.
bool readNumberField(const QLineEdit* field, std::optional<double>* value)
{
    const QString text = field->text().trimmed();
    *value = text.isEmpty() ? std::nullopt : EditAssetCategoryForm::readNumber(text);
    return text.isEmpty() || value->has_value();
}

bool readAmountField(const QLineEdit* field, std::optional<double>* value)
{
    value->reset();
    if (field->text().trimmed().isEmpty())
        return true;
    double amount = 0;
    if (!RecordEditor::readMoneyField(field, &amount))
        return false;
    *value = amount;
    return true;
}

// Whole-number fields keep their whole part.
std::optional<double> wholePart(const std::optional<double>& number)
{
    return number ? std::optional(std::trunc(*number)) : std::nullopt;
}

QString fieldLabel(const QString& custom, const QString& fallback)
{
    return custom.isEmpty() ? fallback : custom;
}

template <class M> bool sameValue(const M& a, const M& b)
{
    return a == b;
}

bool sameValue(const IdList& a, const IdList& b)
{
    return (a ? *a : QStringList()) == (b ? *b : QStringList());
}

// The item holds the form as written now, before the item just before that write, and filled
// the form as it was filled, written into a copy of the item. A field whose form value the
// user left as it was filled keeps the item's value from before: a value the form cannot show
// (none, where the form shows 0 or an empty text) and one another writer (the companion
// device) set meanwhile. A field the user changed takes the form's value.
template <class M>
void mergeField(SB_InventoryItem& item, const SB_InventoryItem& before,
                const SB_InventoryItem& filled, M SB_InventoryItem::*field)
{
    if (sameValue(item.*field, filled.*field))
        item.*field = before.*field;
}

template <class... M>
void mergeFields(SB_InventoryItem& item, const SB_InventoryItem& before,
                 const SB_InventoryItem& filled, M SB_InventoryItem::*... fields)
{
    (mergeField(item, before, filled, fields), ...);
}

// A reference the user left alone keeps the record it names, and goes once that record is gone,
// as the form chose none for it.
void mergeReference(std::optional<QString>& reference, const std::optional<QString>& before,
                    const std::optional<QString>& filled,
                    const std::function<bool(const QString&)>& namesRecord)
{
    if (reference == filled)
        reference = before && namesRecord(*before) ? before : std::nullopt;
}

// A list of IDs the user left alone keeps its IDs, less those that name no record, which
// leave it at every save as the form leaves them out; a list that keeps none goes. An empty
// list the form left alone, or none, stays as it was.
void mergeIdList(IdList& list, const IdList& before, const IdList& filled,
                 const std::function<bool(const QString&)>& namesRecord)
{
    if (!sameValue(list, filled) || !before || before->isEmpty())
        return;
    QStringList kept;
    for (const QString& id : *before)
        if (namesRecord(id))
            kept.append(id);
    if (kept.isEmpty()) {
        list.reset();
        return;
    }
    if (!list)
        list = makeIdList();
    *list = kept;
}

// The fields the form writes.
void mergeFormFields(SB_InventoryItem& item, const SB_InventoryItem& before,
                     const SB_InventoryItem& filled)
{
    using I = SB_InventoryItem;
    mergeFields(item, before, filled, &I::trackValues, &I::Name, &I::desc, &I::serialNumber,
                &I::notes, &I::quantity, &I::weight, &I::isDepreciable, &I::condition, &I::model,
                &I::make, &I::propertyAddress, &I::zillowID, &I::zillowURL, &I::warrantyIssuer,
                &I::warrantyContract, &I::purchasedFrom, &I::warrantyTerm, &I::managerInfo,
                &I::floorArea, &I::lotArea, &I::customA, &I::customB, &I::customC, &I::customD,
                &I::customE, &I::customF, &I::customG, &I::yearBuilt, &I::archived, &I::flagged,
                &I::purchasePrice, &I::replacementCost, &I::purchaseTS, &I::createTS,
                &I::depreciationRate);
    QNData* store = QNData::shared();
    mergeReference(item.locationID, before.locationID, filled.locationID,
                   [store](const QString& id) { return store->getLocationFromID(id) != nullptr; });
    mergeReference(item.propertyInsurance, before.propertyInsurance, filled.propertyInsurance,
                   [store](const QString& id) { return store->getInsuranceFromID(id) != nullptr; });
    mergeReference(item.roomID, before.roomID, filled.roomID,
                   [store](const QString& id) { return store->getRoomFromID(id) != nullptr; });
    mergeReference(item.heirID, before.heirID, filled.heirID,
                   [store](const QString& id) { return store->getHeirFromID(id) != nullptr; });
    mergeReference(
        item.collectionID, before.collectionID, filled.collectionID,
        [store](const QString& id) { return store->getCollectionFromID(id) != nullptr; });
    mergeIdList(item.tags, before.tags, filled.tags,
                [store](const QString& id) { return store->getTagFromID(id) != nullptr; });
    const auto model = store->appData();
    mergeIdList(item.documentList, before.documentList, filled.documentList,
                [&model](const QString& id) {
                    return model && RecordScan::firstWith(model->documentsArray,
                                                          &QNP_CategoryDocument::ID, id);
                });
}

} // namespace

void EditAssetCategoryViewController::saveButtonClick()
{
    if (m_saveInFlight)
        return;
    m_heading.errorLabel->hide();
    // Typing still under way counts: a tag typed without a comma, a date not yet left.
    m_heading.tokenField->tokenizeTypedText();
    commitDateFields();
    if (trimWhitespace(m_heading.categoryNameCtl->text()).isEmpty()) {
        showError(tr("ERROR: Inventory item's name cannot be empty!"));
        return;
    }
    FormValues values;
    if (const QString error = readForm(&values); !error.isNull()) {
        showError(error);
        return;
    }
    if (!itemIsThere())
        return;
    findTagsAgain();

    if (!m_assetRecord)
        insertNewItem(m_heading.categoryNameCtl->text(), m_heading.categoryDescCtl->toPlainText());
    else if (!m_unsavedInsert && !m_savedItem)
        m_savedItem = detachedCopy(*m_assetRecord);
    // An item whose first save failed is still new to every screen.
    m_isNewItemRecord = m_unsavedInsert != nullptr;
    SB_InventoryItem& item = *m_assetRecord;
    item.updateTS = Clock::now();
    m_editedItemInventoryItemID = item.ID;
    writeChangedFields(item, values);
    dropRemovedNewTags();
    m_percentDepreciation = values.percentDepreciation.value_or(0);
    QNData::shared()->updateMakeAndPurchaseFromSets();

    m_saveInFlight = true;
    QPointer<EditAssetCategoryViewController> self = this;
    const auto saved = m_assetRecord;
    const bool isNew = m_isNewItemRecord;
    const bool secondary = m_secondaryEdit;
    SaveRunner::saveEditor(
        this, m_heading.errorLabel,
        [self, saved, isNew, secondary] {
            if (self)
                self->saveSucceeded();
            // Posted even when the editor is gone: the item is saved all the same.
            if (isNew)
                NotificationCenter::defaultCenter()->post(NotificationNames::NewInventoryRecordSave,
                                                          QVariant::fromValue(saved));
            else
                postChangedItem(saved, secondary);
        },
        // An editor dropped while its save ran was closed: the failure takes its changes back.
        [self, takeBack = takingBack()] {
            if (self)
                self->saveFailed();
            else
                takeBack();
        });
}

QStringList EditAssetCategoryViewController::editedRecordIDs() const
{
    return {m_assetRecord ? m_assetRecord->ID.value_or(QString()) : QString()};
}

bool EditAssetCategoryViewController::itemIsThere()
{
    if (!m_assetRecord)
        return true;
    const OpenRecord::Found found =
        OpenRecord::follow(m_assetRecord, QNData::shared()->getInventoryFromID(m_assetRecord->ID));
    if (found == OpenRecord::Found::Same)
        return true;
    // What a failed save inserted or changed went with the item object the inventory no longer
    // has: there is nothing to take back.
    m_unsavedInsert.reset();
    m_savedItem.reset();
    if (found == OpenRecord::Found::Anew)
        return true;
    RecordGoneOffer::recordGone(
        this, m_heading.errorLabel,
        [this] {
            // The whole form goes into a new item.
            m_assetRecord.reset();
            m_filledItem.reset();
            saveButtonClick();
        },
        [this] { cancelButtonClick(); });
    return false;
}

QString EditAssetCategoryViewController::readForm(FormValues* values) const
{
    struct NumberField {
        QLineEdit* field;
        QString name;
        std::optional<double>* value;
    };
    const NumberField fields[] = {
        {m_generalPage.quantity, tr("Quantity"), &values->quantity},
        {m_generalPage.weight, tr("Weight"), &values->weight},
        {m_generalPage.yearMade, tr("Year made"), &values->yearBuilt},
        {m_warrantyPage.warrantyTerm, tr("Warranty term"), &values->warrantyTerm},
        {m_customPage.customFields.at(0),
         fieldLabel(m_customPage.customFieldNames.at(0)->text(), tr("Custom field A")),
         &values->customA},
        {m_customPage.customFields.at(1),
         fieldLabel(m_customPage.customFieldNames.at(1)->text(), tr("Custom field B")),
         &values->customB},
        {m_purchasePage.percentCtl, tr("Depreciation rate"), &values->percentDepreciation},
    };
    for (const NumberField& number : fields) {
        if (!readNumberField(number.field, number.value))
            return tr("ERROR: %1 is not a valid number!").arg(number.name);
    }
    values->quantity = wholePart(values->quantity);
    values->warrantyTerm = wholePart(values->warrantyTerm);
    if (!readAmountField(m_purchasePage.purchasePriceCtl, &values->purchasePrice))
        return tr("ERROR: %1 is not a valid amount!").arg(tr("Purchase price"));
    if (!readAmountField(m_purchasePage.purchaseCostCtl, &values->replacementCost))
        return tr("ERROR: %1 is not a valid amount!").arg(tr("Replacement cost"));
    const QString purchaseDate = m_purchasePage.purchaseDateCtl->text().trimmed();
    if (!purchaseDate.isEmpty() && !EditAssetCategoryForm::readDate(purchaseDate))
        return tr("ERROR: %1 is not a valid date!").arg(tr("Purchase date"));
    if (!EditAssetCategoryForm::readDate(m_purchasePage.createDateCtl->text()))
        return tr("ERROR: %1 is not a valid date!").arg(tr("Creation date"));
    return {};
}

// The form as it was filled, written into a copy of the item: what Save compares with.
void EditAssetCategoryViewController::rememberFilledForm()
{
    m_filledItem.reset();
    m_filledNumberTexts.clear();
    FormValues values;
    if (!m_assetRecord || !readForm(&values).isNull())
        return;
    m_filledItem = detachedCopy(*m_assetRecord);
    writeForm(*m_filledItem, values);
    for (const NumberField& number : numberFields())
        m_filledNumberTexts.append(number.field->text());
}

// A new item takes the whole form, its empty numbers none, as nobody knows them yet; a changed
// one takes only the fields its user changed.
void EditAssetCategoryViewController::writeChangedFields(SB_InventoryItem& item,
                                                         const FormValues& values)
{
    const auto before = detachedCopy(item);
    writeForm(item, values);
    if (m_unsavedInsert || !m_filledItem)
        return;
    const auto written = detachedCopy(item);
    mergeFormFields(item, *before, *m_filledItem);
    // A number field the user typed in is the user's, even where it reads as the number it
    // was filled with: an emptied 0 stores none, as an empty field does.
    const QList<NumberField> numbers = numberFields();
    for (qsizetype index = 0; index < numbers.size(); ++index)
        if (numbers.at(index).field->text() != m_filledNumberTexts.value(index))
            item.*numbers.at(index).member = (*written).*numbers.at(index).member;
}

QList<EditAssetCategoryViewController::NumberField>
EditAssetCategoryViewController::numberFields() const
{
    using I = SB_InventoryItem;
    return {{m_generalPage.quantity, &I::quantity},
            {m_generalPage.weight, &I::weight},
            {m_generalPage.yearMade, &I::yearBuilt},
            {m_warrantyPage.warrantyTerm, &I::warrantyTerm},
            {m_customPage.customFields.at(0), &I::customA},
            {m_customPage.customFields.at(1), &I::customB},
            {m_purchasePage.purchasePriceCtl, &I::purchasePrice},
            {m_purchasePage.purchaseCostCtl, &I::replacementCost},
            {m_purchasePage.percentCtl, &I::depreciationRate}};
}

void EditAssetCategoryViewController::writeForm(SB_InventoryItem& item, const FormValues& values)
{
    writeFields(item, values);
    item.purchaseTS = m_purchaseTSB;
    item.createTS = m_createTSB;
    // The form shows a percentage; the item holds the share of the value lost per year.
    item.depreciationRate = values.percentDepreciation
                                ? std::optional(*values.percentDepreciation / 100)
                                : std::nullopt;
}

// The new item goes first in the manual order; every other item moves down one place.
void EditAssetCategoryViewController::insertNewItem(const QString& name, const QString& desc)
{
    auto item = QNData::shared()->insertNewAssetCategory(name, desc);
    item->zoomLevel = 1;
    if (auto model = QNData::shared()->appData(); model && model->assetscat)
        for (const auto& other : std::as_const(*model->assetscat))
            if (other)
                ++other->sortOrder;
    item->sortOrder = 0;
    m_assetRecord = item;
    m_unsavedInsert = item;
}

void EditAssetCategoryViewController::writeFields(SB_InventoryItem& item, const FormValues& values)
{
    item.trackValues = m_purchasePage.trackValues->isChecked();
    item.Name = m_heading.categoryNameCtl->text();
    item.desc = m_heading.categoryDescCtl->toPlainText();
    item.serialNumber = m_generalPage.serialNumber->text();
    item.notes = m_notesPage.notes->toPlainText();
    item.quantity = values.quantity;
    item.weight = values.weight;
    item.isDepreciable = m_isDepreciable;
    item.condition = m_generalPage.conditionCombo->currentText();
    item.model = m_generalPage.model->text();
    item.make = m_generalPage.makeCombo->currentText();
    item.propertyAddress = m_propertyPage.propAddress->text();
    item.zillowID = m_propertyPage.zillowID->text();
    item.zillowURL = m_propertyPage.zillowURL->text();
    item.warrantyIssuer = m_warrantyPage.warrantyIssuer->text();
    item.warrantyContract = m_warrantyPage.warrantyContract->text();
    item.purchasedFrom = m_purchasePage.purchaseFromCombo->currentText();
    item.warrantyTerm = values.warrantyTerm;
    item.managerInfo = m_propertyPage.propertyManager->text();
    item.floorArea = m_propertyPage.floorArea->text();
    item.lotArea = m_propertyPage.lotArea->text();
    item.customA = values.customA;
    item.customB = values.customB;
    std::optional<QString>* texts[] = {&item.customC, &item.customD, &item.customE, &item.customF,
                                       &item.customG};
    for (int index = 0; index < 5; ++index)
        *texts[index] = m_customPage.customFields.at(index + 2)->text();
    item.yearBuilt = values.yearBuilt;
    item.archived = m_heading.archivedCtl->isChecked();
    item.flagged = m_heading.flagCtl->isChecked();
    item.locationID = idOf(newLocRow());
    item.propertyInsurance = idOf(newInsuranceRow());
    item.roomID = idOf(newRoomRow());
    item.heirID = idOf(newHeirRow());
    item.collectionID = idOf(newCollectionRow());
    updateTagFieldValues();
    writeTags(item);
    writeDocuments(item);
    item.purchasePrice = values.purchasePrice;
    item.replacementCost = values.replacementCost;
}

void EditAssetCategoryViewController::showError(const QString& text)
{
    m_heading.errorLabel->setText(text);
    m_heading.errorLabel->show();
}

void EditAssetCategoryViewController::saveSucceeded()
{
    m_saveInFlight = false;
    // What was saved is kept by any later close.
    m_unsavedInsert.reset();
    m_savedItem.reset();
    m_addedTagsArray.reset();
}

void EditAssetCategoryViewController::saveFailed()
{
    m_saveInFlight = false;
    if (m_closedWhileSaving)
        discardUnsavedChanges();
}

void EditAssetCategoryViewController::cancelButtonClick()
{
    discardUnsavedChanges();
    closeEditor();
}

void EditAssetCategoryViewController::discardUnsavedChanges()
{
    takingBack()();
    m_addedTagsArray.reset();
    m_savedItem.reset();
    if (!m_unsavedInsert)
        return;
    if (m_editedItemInventoryItemID == m_unsavedInsert->ID)
        m_editedItemInventoryItemID.reset();
    if (m_assetRecord == m_unsavedInsert)
        m_assetRecord.reset();
    m_unsavedInsert.reset();
    m_isNewItemRecord = false;
}

// A changed item is posted as after a save, so that the screens show it as it is in memory.
std::function<void()> EditAssetCategoryViewController::takingBack() const
{
    return [addedTags = m_addedTagsArray, inserted = m_unsavedInsert, item = m_assetRecord,
            savedItem = m_savedItem, secondary = m_secondaryEdit] {
        QNData* store = QNData::shared();
        if (savedItem) {
            *item = *savedItem;
            store->updateMakeAndPurchaseFromSets();
            postChangedItem(item, secondary);
        }
        if (inserted) {
            store->deleteInventoryItem(inserted);
            if (auto model = store->appData(); model && model->assetscat)
                for (const auto& other : std::as_const(*model->assetscat))
                    if (other)
                        --other->sortOrder;
        }
        // A typed tag that another item was given meanwhile is that item's now.
        if (addedTags)
            for (const QString& tagID : *addedTags)
                if (auto tag = store->getTagFromID(tagID); tag && !isCarriedByAnItem(tagID))
                    store->deleteTagRecord(tag);
    };
}

void EditAssetCategoryViewController::postChangedItem(const std::shared_ptr<SB_InventoryItem>& item,
                                                      bool secondary)
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    if (!secondary)
        center->post(NotificationNames::dataReFetched);
    center->post(NotificationNames::AssetCategorySave, QVariant::fromValue(item));
}

void EditAssetCategoryViewController::closeEditor()
{
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
