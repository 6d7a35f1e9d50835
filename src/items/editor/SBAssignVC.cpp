/*
 * Fills one combo box with the records that fit the assign type, remembers the user's pick and
 * writes it to the selected items or their documents. setParams must come first: it stores the
 * selection, forgets older picks and calls loadView. From then on comboItemChange records each
 * pick, and saveButtonClick hands one of three writing methods to SaveRunner. A pick is kept both
 * as the record itself, which addToPackingList changes, and as its ID, which is all that
 * moveDocuments and assignToItems need. The writing methods change records in memory only and
 * leave the saving to the runner.
 */
#include "SBAssignVC.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pop-up's entries carry the record and, beside it, the record's ID.
constexpr int IdRole = Qt::UserRole + 1;

// Indexed by SBAssignVC::Type, so the order must follow the enum. QT_TRANSLATE_NOOP only marks the
// texts for translation; loadView translates them with tr, which finds them because the context is
// the class name.
const char* const kTitles[SBAssignVC::TypeCount] = {
    QT_TRANSLATE_NOOP("SBAssignVC", "Assign a location to selected item(s)"),
    QT_TRANSLATE_NOOP("SBAssignVC", "Assign a room to selected item(s)"),
    QT_TRANSLATE_NOOP("SBAssignVC", "Assign a collection to selected item(s)"),
    QT_TRANSLATE_NOOP("SBAssignVC", "Assign a heir to selected item(s)"),
    QT_TRANSLATE_NOOP("SBAssignVC", "Select destination inventory item"),
    QT_TRANSLATE_NOOP("SBAssignVC", "Select a packing list"),
};

// The order is that of the enum here too. Each text becomes entry 0 of the combo box and carries
// no data, which is how saveButtonClick can tell it from a record.
const char* const kPlaceholders[SBAssignVC::TypeCount] = {
    QT_TRANSLATE_NOOP("SBAssignVC", " - location undefined -"),
    QT_TRANSLATE_NOOP("SBAssignVC", " - room undefined -"),
    QT_TRANSLATE_NOOP("SBAssignVC", " - collection undefined -"),
    QT_TRANSLATE_NOOP("SBAssignVC", " - heir undefined -"),
    QT_TRANSLATE_NOOP("SBAssignVC", " - item undefined -"),
    QT_TRANSLATE_NOOP("SBAssignVC", " - packing list undefined -"),
};

// A missing item and an item without an ID both give a null string, so the result alone does not
// tell them apart.
QString idOf(const std::shared_ptr<SB_InventoryItem>& item)
{
    return item ? item->ID.value_or(QString()) : QString();
}

// One entry per record of the list, in the store's order, titled by the record's name field as
// it is shown.
template <class T>
void addEntries(QComboBox* popup, const RecordList<T>& list, std::optional<QString> T::*title,
                const QString& leftOutID = {})
{
    // A list that is not there adds nothing, and the combo box keeps just its placeholder.
    if (!list)
        return;
    for (const auto& record : std::as_const(*list)) {
        // A null leftOutID leaves nobody out. With leftOutID "7", the record whose ID is "7" is
        // skipped and the others are added.
        if (!record || (!leftOutID.isNull() && record->ID.value_or(QString()) == leftOutID))
            continue;
        // The member pointer picks the field to show, so one template serves record classes that
        // call it name or Name. The record goes into the entry's default data role, where
        // currentData() finds it.
        popup->addItem(ShownName::of((*record).*title), QVariant::fromValue(record));
        // The new entry was appended, so its index is count() - 1.
        popup->setItemData(popup->count() - 1, record->ID.value_or(QString()), IdRole);
    }
}

// The item's first document in the store's order, none without one.
std::optional<QString> firstDocumentOf(const QString& itemID)
{
    const auto documents = QNData::shared()->getInventoryItemDocuments(itemID);
    if (!documents || documents->isEmpty())
        return std::nullopt;
    return documents->first()->ID;
}

} // namespace

SBAssignVC::SBAssignVC(QWidget* parent)
    : QWidget(parent), m_titleLabel(new QLabel), m_comboPopup(new QComboBox),
      m_errorStrLabel(new QLabel), m_saveButton(new QPushButton(tr("Save"))),
      m_cancelButton(new QPushButton(tr("Cancel")))
{
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_comboPopup->setObjectName(QStringLiteral("comboPopup"));
    m_errorStrLabel->setObjectName(QStringLiteral("errorStrLabel"));
    // Plain text keeps characters such as "<" in a message from being read as markup.
    m_errorStrLabel->setTextFormat(Qt::PlainText);
    m_errorStrLabel->setWordWrap(true);
    m_errorStrLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorStrLabel->hide();
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_saveButton->setDefault(true);
    // The signal comes from the user's picks only, so filling the combo box in loadView records no
    // choice.
    connect(m_comboPopup, &QComboBox::activated, this, &SBAssignVC::comboItemChange);
    connect(m_saveButton, &QPushButton::clicked, this, &SBAssignVC::saveButtonClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &SBAssignVC::cancelButtonClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_saveButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_comboPopup);
    layout->addWidget(m_errorStrLabel);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void SBAssignVC::setParams(unsigned type, const QList<std::shared_ptr<SB_InventoryItem>>& items,
                           const std::optional<QString>& object)
{
    // A type outside the enum falls back to Location: 9 becomes 0. The tables and the choice
    // arrays are indexed by m_assignType without a further check, so it must stay below TypeCount.
    m_assignType = type < TypeCount ? type : Location;
    m_selectedInventoryItems = items;
    m_paramObject = object;
    // Picks of an earlier opening are dropped for all types; otherwise Save could use a record
    // that the combo box no longer shows as chosen.
    m_choices.fill(QVariant());
    m_choiceIDs.fill(QString());
    loadView();
}

void SBAssignVC::loadView()
{
    m_comboPopup->clear();
    m_errorStrLabel->clear();
    m_errorStrLabel->hide();
    m_titleLabel->setText(tr(kTitles[m_assignType]));
    // Added before the check for an open inventory, so entry 0 is the placeholder even when there
    // are no records to offer.
    m_comboPopup->addItem(tr(kPlaceholders[m_assignType]));
    const auto model = QNData::shared()->appData();
    if (!model)
        return;
    switch (m_assignType) {
    case Location:
        addEntries(m_comboPopup, model->locationsArray, &QNPAssetLocation::name);
        break;
    case Room:
        addEntries(m_comboPopup, model->rooms, &QNP_Rooms::name);
        break;
    case Collection:
        addEntries(m_comboPopup, model->collections, &QNP_Collections::name);
        break;
    case Heir:
        addEntries(m_comboPopup, model->contacts, &QNP_Contact::name);
        break;
    case DestinationItem:
        // Every item but the one whose documents move.
        addEntries(m_comboPopup, model->assetscat, &SB_InventoryItem::Name,
                   m_selectedInventoryItems.isEmpty() ? QString()
                                                      : idOf(m_selectedInventoryItems.first()));
        break;
    case PackingList:
        addEntries(m_comboPopup, model->packing, &QNP_PackingList::name);
        break;
    }
    m_comboPopup->setCurrentIndex(0);
}

void SBAssignVC::comboItemChange()
{
    // The placeholder has no data, so going back to it stores an invalid variant and a null ID and
    // so withdraws an earlier pick.
    m_choices[m_assignType] = m_comboPopup->currentData();
    m_choiceIDs[m_assignType] = m_comboPopup->currentData(IdRole).toString();
    m_errorStrLabel->clear();
    m_errorStrLabel->hide();
}

void SBAssignVC::showError(const QString& text)
{
    m_errorStrLabel->setText(text);
    m_errorStrLabel->show();
}

void SBAssignVC::saveButtonClick()
{
    const QVariant chosen = m_choices[m_assignType];
    // Moving documents needs the item they move from.
    const bool noSource = m_assignType == DestinationItem && m_selectedInventoryItems.isEmpty();
    // The test reads the recorded pick, not the combo box. Until the user picks an entry the
    // variant is invalid, and Save only shows the message.
    if (!chosen.isValid() || noSource) {
        showError(tr("Please select an item from the drop down list first!"));
        return;
    }
    m_errorStrLabel->hide();
    // An assignment the data file does not hold is taken back; Save can try again.
    QPointer<SBAssignVC> self = this;
    // The pick is captured by value, while the type and the selection are read through self when
    // the command runs. The QPointer turns null if the panel is destroyed, and the first function
    // then changes nothing.
    SaveRunner::saveEditorCommand(
        this, m_errorStrLabel,
        [self, chosen, chosenID = m_choiceIDs[m_assignType]] {
            if (!self)
                return;
            if (self->m_assignType == DestinationItem)
                self->moveDocuments(chosenID);
            else if (self->m_assignType == PackingList)
                self->addToPackingList(chosen);
            else
                self->assignToItems(chosenID);
        },
        [self] {
            // Posted whether or not the panel still exists, because the saved records have changed
            // either way.
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            if (self)
                self->cancelButtonClick();
        });
}

// Only the documents' owner changes. A source item that named a moved document as its main
// photo gets its first remaining document instead (none without one), and loses an invoice
// mark that named one: otherwise it would show the other item's photo and invoice.
void SBAssignVC::moveDocuments(const QString& targetID)
{
    QNData* store = QNData::shared();
    const auto model = store->appData();
    if (!model || !model->documents)
        return;
    // The documents are collected first and changed afterwards, so each ownership test in this
    // loop sees the owners as they were before the move.
    QList<std::shared_ptr<QNP_InventoryDocument>> moved;
    const QString sourceID = idOf(m_selectedInventoryItems.first());
    for (const auto& document : std::as_const(*model->documents)) {
        if (!document)
            continue;
        // With m_paramObject set, the document is matched by its own ID, whoever owns it, and the
        // search ends at the first match. Without it, every document of the first selected item is
        // taken.
        const bool wanted = m_paramObject ? document->ID == m_paramObject
                                          : document->itemID.value_or(QString()) == sourceID;
        if (!wanted)
            continue;
        moved << document;
        if (m_paramObject)
            break;
    }
    for (const auto& document : std::as_const(moved)) {
        // The previous owner must be looked up before itemID is overwritten on the next line.
        const auto source = store->getInventoryFromID(document->itemID);
        document->itemID = targetID;
        // With no previous owner, or with the target as the owner already, there are no marks to
        // mend.
        if (!source || source->ID == targetID)
            continue;
        // Two empty optionals compare equal, so the first test keeps an item without an invoice
        // mark from matching a document without an ID.
        if (source->InvoiceDocumentID && source->InvoiceDocumentID == document->ID)
            source->InvoiceDocumentID.reset();
        // The owner was changed above, so the moved document no longer counts as the source's. If
        // D1 and D2 both move and D1 is the main photo, the first round names D2 and the second,
        // with none left, clears the field.
        if (source->PrimaryDocumentID && source->PrimaryDocumentID == document->ID)
            source->PrimaryDocumentID = firstDocumentOf(source->ID.value_or(QString()));
    }
}

// Writes the same ID into the one field that fits the type. saveButtonClick sends the other two
// types elsewhere, so the default branch has nothing to do.
void SBAssignVC::assignToItems(const QString& recordID)
{
    for (const auto& item : std::as_const(m_selectedInventoryItems)) {
        if (!item)
            continue;
        switch (m_assignType) {
        case Location:
            item->locationID = recordID;
            break;
        case Room:
            item->roomID = recordID;
            break;
        case Collection:
            item->collectionID = recordID;
            break;
        case Heir:
            item->heirID = recordID;
            break;
        default:
            break;
        }
    }
}

// Items already on the list keep their place; the others follow in selection order.
void SBAssignVC::addToPackingList(const QVariant& chosen)
{
    // The variant gives a null pointer if it holds something other than a packing list, and
    // nothing is changed then.
    const auto list = chosen.value<std::shared_ptr<QNP_PackingList>>();
    if (!list)
        return;
    // The entries are built in a new list, so a holder of the old list object does not see it
    // change. With A and B on the list and B and C selected, the result is A, B, C.
    auto entries = std::make_shared<QStringList>(list->itemList ? *list->itemList : QStringList());
    for (const auto& item : std::as_const(m_selectedInventoryItems)) {
        const QString id = idOf(item);
        // Items without an ID are passed over. The test against the growing list also keeps an
        // item selected twice from being added twice.
        if (item && item->ID && !entries->contains(id))
            entries->append(id);
    }
    list->itemList = entries;
}

void SBAssignVC::cancelButtonClick()
{
    // A successful save ends here too, so this closes the panel without undoing anything. Outside
    // a popover, the top-level window is closed instead.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
