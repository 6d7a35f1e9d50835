// The item's tags and its shared documents.
#include "EditAssetCategoryViewController.h"

#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/TagTokenField.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace {

// The tag's name as its token shows it; tokens are told apart by it.
QString nameOf(const std::shared_ptr<QNP_Tags>& tag)
{
    return ShownName::of(tag->name);
}

// A null list stands for no open inventory or one without a tag list, so callers test the result
// before walking it.
RecordList<QNP_Tags> inventoryTags()
{
    auto model = QNData::shared()->appData();
    return model ? model->tags : RecordList<QNP_Tags>();
}

// The first tag whose name equals the text, ignoring letter case.
std::shared_ptr<QNP_Tags> tagNamedIgnoringCase(const QString& text)
{
    // The whole text has to match: "tools" finds "Tools" but "tool" does not. When two tags differ
    // in case alone, the earlier one in the list wins.
    if (auto tags = inventoryTags())
        for (const auto& tag : std::as_const(*tags))
            if (tag && nameOf(tag).compare(text, Qt::CaseInsensitive) == 0)
                return tag;
    return nullptr;
}

// Row n shows document n of the list, and moveSelectedDocuments relies on that when it turns
// selected rows back into documents. A document without a name therefore gets a blank row rather
// than being left out.
void fillTable(QListWidget* table, const EditAssetCategoryViewController::DocumentList& documents)
{
    table->clear();
    for (const auto& document : documents)
        table->addItem(document->name.value_or(QString()));
}

} // namespace

void EditAssetCategoryViewController::rebuildTagMenu()
{
    m_heading.tokenNamesPopup->clear();
    if (auto tags = inventoryTags())
        for (const auto& tag : std::as_const(*tags))
            if (tag)
                m_heading.tokenNamesPopup->addItem(nameOf(tag), tag->ID.value_or(QString()));
}

// fillTags only appends to the two arrays, so they have to be cleared here before it loads another
// item; otherwise the earlier item's tags would stay among the new ones.
void EditAssetCategoryViewController::prepareTokenField()
{
    m_tokenObjectArray.clear();
    m_tokenFieldArray.clear();
    m_heading.tokenField->setObjectValue(m_tokenFieldArray);
    m_heading.tokenField->setDelegate(this);
}

void EditAssetCategoryViewController::fillTags(const SB_InventoryItem& item)
{
    if (!item.tags || item.tags->isEmpty())
        return;
    // The names come from the tags found, so both arrays match in order and updateTagFieldValues
    // can later pair a token with its tag by name.
    for (const auto& tag : TagTokenField::tagsForIDs(item.tags)) {
        m_tokenObjectArray.append(tag);
        m_tokenFieldArray.append(nameOf(tag));
    }
    m_heading.tokenField->setObjectValue(m_tokenFieldArray);
    setTokenFieldCategoryTags();
}

void EditAssetCategoryViewController::setTokenFieldCategoryTags()
{
    m_heading.tokenField->setCategoryTags(m_tokenObjectArray);
}

QStringList EditAssetCategoryViewController::completionsForSubstring(TokenField*,
                                                                     const QString& substring, int,
                                                                     int*)
{
    QStringList completions;
    const QString prefix = substring.toLower();
    if (auto tags = inventoryTags())
        for (const auto& tag : std::as_const(*tags)) {
            const QString name = tag ? nameOf(tag) : QString();
            // An empty substring is a prefix of any name, so it offers the tags not yet in
            // m_tokenFieldArray. With "ga", "Garage" is offered and "Big garage" is not.
            if (tag && name.toLower().startsWith(prefix) && !m_tokenFieldArray.contains(name))
                completions.append(name);
        }
    return completions;
}

// Every typed token is looked at: one naming a tag in any letter case becomes that tag's exact
// name, so that it stays chosen; any other creates a white tag at once. A tag shown already is
// not shown twice.
QStringList EditAssetCategoryViewController::shouldAddObjects(TokenField*,
                                                              const QStringList& tokens, int)
{
    const QStringList shown = m_heading.tokenField->objectValue();
    QStringList accepted;
    for (const QString& token : tokens) {
        std::shared_ptr<QNP_Tags> tag = tagNamedIgnoringCase(token);
        // With a tag "Red" and the tokens "red" and "RED", the first is accepted as "Red" and the
        // second, which finds the same tag, is skipped. The look into accepted is needed because
        // shown was read before the loop.
        if (tag && (shown.contains(nameOf(tag)) || accepted.contains(nameOf(tag))))
            continue;
        if (!tag) {
            tag = QNData::shared()->insertNewTag(token, QString(), QStringLiteral("WHITE"));
            if (!m_addedTagsArray)
                m_addedTagsArray.emplace();
            // The ID is remembered so that dropRemovedNewTags can delete the tag if it is not
            // kept.
            m_addedTagsArray->append(tag->ID.value_or(QString()));
        }
        m_tokenObjectArray.append(tag);
        accepted.append(nameOf(tag));
    }
    setTokenFieldCategoryTags();
    return accepted;
}

// The chosen tags as the open inventory has them: by ID, else by name, else made anew as a
// typed tag is, so that every tag the field shows is saved with the item.
void EditAssetCategoryViewController::findTagsAgain()
{
    QNData* store = QNData::shared();
    for (std::shared_ptr<QNP_Tags>& tag : m_tokenObjectArray) {
        if (auto found = store->getTagFromID(tag->ID)) {
            tag = found;
        } else if (auto named = tagNamedIgnoringCase(nameOf(tag))) {
            tag = named;
        } else {
            // The new record takes over the description and colour too, with white for a missing
            // colour. writeTags saves IDs, so this method has to run before it for the item to
            // refer to tags of the open inventory.
            tag = store->insertNewTag(tag->name.value_or(QString()), tag->desc.value_or(QString()),
                                      tag->hexColorString.value_or(QStringLiteral("WHITE")));
            if (!m_addedTagsArray)
                m_addedTagsArray.emplace();
            m_addedTagsArray->append(tag->ID.value_or(QString()));
        }
    }
    setTokenFieldCategoryTags();
}

void EditAssetCategoryViewController::addTokenCLick()
{
    if (m_heading.tokenNamesPopup->currentIndex() < 0)
        return;
    const QString title = m_heading.tokenNamesPopup->currentText();
    // Brings m_tokenFieldArray in line with the field first. A tag whose token was deleted could
    // otherwise still be listed there, and the check below would refuse to add it again.
    updateTagFieldValues();
    QStringList shown = m_heading.tokenField->objectValue();
    if (m_tokenFieldArray.contains(title) || shown.contains(title))
        return;
    auto tag = QNData::shared()->getTagFromID(m_heading.tokenNamesPopup->currentData().toString());
    if (!tag)
        return;
    m_tokenObjectArray.append(tag);
    setTokenFieldCategoryTags();
    m_tokenFieldArray.append(title);
    // The tag joins the tokens shown, typed ones included.
    shown.append(title);
    m_heading.tokenField->setObjectValue(shown);
}

// Drops tags whose tokens are gone from the field, and repeats of a name. With the tags Home, Car,
// Home and only Home shown, one Home is kept and Car leaves both arrays. writeTags and
// dropRemovedNewTags go by the tag array, not the field, so this has to come before them for a
// removed token to count.
void EditAssetCategoryViewController::updateTagFieldValues()
{
    if (m_tokenObjectArray.isEmpty())
        return;
    const QStringList shown = m_heading.tokenField->objectValue();
    TagList kept;
    QStringList keptNames;
    for (const auto& tag : m_tokenObjectArray) {
        const QString name = nameOf(tag);
        if (keptNames.contains(name))
            continue;
        keptNames.append(name);
        if (shown.contains(name))
            kept.append(tag);
        else
            m_tokenFieldArray.removeAll(name);
    }
    m_tokenObjectArray = kept;
    setTokenFieldCategoryTags();
}

// A fresh list is built from the chosen tags in their order. With none chosen, a filled list is
// dropped to null, while a null or empty one is left as it is.
void EditAssetCategoryViewController::writeTags(SB_InventoryItem& item)
{
    if (!m_tokenObjectArray.isEmpty()) {
        item.tags = makeIdList();
        for (const auto& tag : m_tokenObjectArray)
            item.tags->append(tag->ID.value_or(QString()));
    } else if (item.tags && !item.tags->isEmpty()) {
        item.tags.reset();
    }
}

// A tag typed and removed again before the save would stay in the inventory with no item; one
// that an item carries all the same (chosen in another editor meanwhile) stays.
void EditAssetCategoryViewController::dropRemovedNewTags()
{
    if (!m_addedTagsArray)
        return;
    QNData* store = QNData::shared();
    // Returning false keeps the ID, so a later call judges it again. With new tags A, B and C,
    // where A is chosen and B is carried by an item, C alone is deleted and the list becomes A, B.
    m_addedTagsArray->removeIf([&](const QString& tagID) {
        const bool chosen = std::any_of(m_tokenObjectArray.cbegin(), m_tokenObjectArray.cend(),
                                        [&](const auto& tag) { return tag->ID == tagID; });
        if (chosen || isCarriedByAnItem(tagID))
            return false;
        if (auto tag = store->getTagFromID(tagID))
            store->deleteTagRecord(tag);
        return true;
    });
}

// Assets and liabilities are both searched, and null lists or items are passed over. With no open
// inventory the tag counts as not carried.
bool EditAssetCategoryViewController::isCarriedByAnItem(const QString& tagID)
{
    auto model = QNData::shared()->appData();
    if (!model)
        return false;
    for (const auto& items : {model->assetscat, model->liabilitycat})
        if (items)
            for (const auto& item : std::as_const(*items))
                if (item && item->tags && item->tags->contains(tagID))
                    return true;
    return false;
}

// ---- Shared documents ----------------------------------------------------------------------

void EditAssetCategoryViewController::fillDocuments(const SB_InventoryItem& item)
{
    auto model = QNData::shared()->appData();
    if (!item.documentList || !model || !model->documentsArray)
        return;
    // An ID whose document is not in the inventory is passed over, so writeDocuments will not
    // write it back.
    for (const QString& documentID : *item.documentList)
        if (auto document =
                RecordScan::firstWith(model->documentsArray, &QNP_CategoryDocument::ID, documentID))
            m_documentsPage.assignedDocuments.append(document);
    // availableDocuments has to be filled before this method, which only narrows it: with A, B and
    // C available and B on the item, A and C remain.
    m_documentsPage.availableDocuments.removeIf(
        [this](const std::shared_ptr<QNP_CategoryDocument>& document) {
            for (const auto& assigned : m_documentsPage.assignedDocuments)
                if (assigned->ID == document->ID)
                    return true;
            return false;
        });
    reloadDocumentTables();
}

// The item's list is emptied and refilled in the order of the assigned table. With nothing
// assigned, a filled list becomes null and a null or empty one is not touched.
void EditAssetCategoryViewController::writeDocuments(SB_InventoryItem& item)
{
    if (!m_documentsPage.assignedDocuments.isEmpty()) {
        if (item.documentList)
            item.documentList->clear();
        else
            item.documentList = makeIdList();
        for (const auto& document : m_documentsPage.assignedDocuments)
            item.documentList->append(document->ID.value_or(QString()));
    } else if (item.documentList && !item.documentList->isEmpty()) {
        item.documentList.reset();
    }
}

void EditAssetCategoryViewController::reloadDocumentTables()
{
    fillTable(m_documentsPage.assetDocsTable, m_documentsPage.assignedDocuments);
    fillTable(m_documentsPage.availableDocsTable, m_documentsPage.availableDocuments);
}

void EditAssetCategoryViewController::assignDocClick()
{
    moveSelectedDocuments(m_documentsPage.availableDocsTable, m_documentsPage.availableDocuments,
                          m_documentsPage.assignedDocuments);
    // The move clears the selection, so there is nothing left to assign until another row is
    // picked.
    m_documentsPage.assignDocumentButton->setEnabled(false);
}

void EditAssetCategoryViewController::removeDocClick()
{
    moveSelectedDocuments(m_documentsPage.assetDocsTable, m_documentsPage.assignedDocuments,
                          m_documentsPage.availableDocuments);
    m_documentsPage.removeDocumentButton->setEnabled(false);
}

// The documents at the table's selected rows, in row order, go to the end of the other list.
void EditAssetCategoryViewController::moveSelectedDocuments(QListWidget* table, DocumentList& from,
                                                            DocumentList& to)
{
    QList<int> rows;
    for (const QListWidgetItem* item : table->selectedItems())
        rows.append(table->row(item));
    std::sort(rows.begin(), rows.end());
    DocumentList moved;
    // The documents are collected before one is removed, since a removal shifts the rows below it.
    // With rows 1 and 3 selected, taking out row 1 first would turn row 3 into row 2.
    for (int row : rows)
        moved.append(from.at(row));
    for (const auto& document : moved) {
        to.append(document);
        from.removeOne(document);
    }
    table->clearSelection();
    reloadDocumentTables();
}
