/*
 * Mirrors the store's documents as rows, each pointing by index at an item slot, which in turn
 * points at its location, room and collection slots. An update compares the kept copies with the
 * records and passes changes upward: a changed place marks its items, a changed item renews its
 * rows, and a renewed row with an item gets a new entry. Slots are shared by the rows that need
 * them. Their indexes hold until compact renumbers them, which the returned Changes report.
 */
#include "AlbumRows.h"

#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ReadAhead.h"
#include "util/TextFold.h"

#include <QTimeZone>

#include <algorithm>

const QString AlbumRows::undefinedKey = QStringLiteral("undefined");

namespace {

// The walks over the records ask for a later record ahead: the records lie apart on the heap,
// and asking early hides most of the wait for memory.
constexpr qsizetype prefetchDistance = 16;

AlbumRows::Text foldedOf(const AlbumRows::Text& text)
{
    return text ? AlbumRows::Text(TextFold::folded(*text)) : std::nullopt;
}

// The record with the ID in one kind's list, and its name.
std::pair<std::shared_ptr<const void>, AlbumRows::Text> lookUp(AlbumRows::PlaceKind kind,
                                                               const QString& id)
{
    const QNData* store = QNData::shared();
    const auto named = [](const auto& record) {
        // The void pointer lets one type hold all three kinds of record; it keeps the record alive
        // and shows whether a later lookup finds the same one. A missing record gives null and no
        // name.
        return std::pair<std::shared_ptr<const void>, AlbumRows::Text>(
            record, record ? record->name : std::nullopt);
    };
    switch (kind) {
    case AlbumRows::Location:
        return named(store->getLocationFromID(id));
    case AlbumRows::Room:
        return named(store->getRoomFromID(id));
    default:
        return named(store->getCollectionFromID(id));
    }
}

const AlbumRows::Text& placeID(const SB_InventoryItem& item, int kind)
{
    switch (kind) {
    case AlbumRows::Location:
        return item.locationID;
    case AlbumRows::Room:
        return item.roomID;
    default:
        return item.collectionID;
    }
}

// The same date in the same representation, so that the entry shows what the record holds.
bool sameDate(const std::optional<QDateTime>& kept, const std::optional<QDateTime>& now)
{
    if (!kept || !now)
        return !kept && !now;
    // QDateTime's own comparison goes by the instant: 12:00 UTC and 13:00 at +01:00 would pass as
    // equal, and the entry would keep the old form.
    if (kept->timeSpec() != now->timeSpec() || kept->date() != now->date() ||
        kept->time() != now->time())
        return false;
    // Only these two keep more than the wall clock; a local time's offset follows from it.
    switch (kept->timeSpec()) {
    case Qt::OffsetFromUTC:
        return kept->offsetFromUtc() == now->offsetFromUtc();
    case Qt::TimeZone:
        return kept->timeZone() == now->timeZone();
    default:
        return true;
    }
}

} // namespace

bool AlbumRows::same(const Text& kept, const Text& now)
{
    if (!kept || !now)
        return !kept && !now;
    // Compares the buffers, not the letters, so long texts cost no more than short ones. The kept
    // copy shares the buffer of the record's text, so writing to that text moves it to a new
    // buffer, and the old address can't be reused meanwhile. An equal text in another buffer
    // counts as changed, which costs just a renewal. Null and empty texts can share an address, so
    // isNull tells them apart.
    return kept->constData() == now->constData() && kept->size() == now->size() &&
           kept->isNull() == now->isNull();
}

AlbumRows::Changes AlbumRows::update(const QNP_Model* model)
{
    static const Documents none;
    const Documents& documents = model && model->documents ? *model->documents : none;
    const quint64 generation = QNData::shared()->inventoryGeneration();
    // Other items may stand behind the same IDs now: every row looks its item up again.
    const bool lookUp = !m_made || generation != m_generation;
    m_generation = generation;
    m_made = true;
    Changes changes;
    // The order counts: rows must stand at their documents' indexes before they are compared,
    // items read the changed flags of places, and rows read those of items.
    changes.renumbered = followMovedDocuments(documents);
    changes.changed = changes.renumbered;
    refreshPlaces();
    refreshItems();
    for (qsizetype i = 0; i < documents.size(); ++i) {
        const QNP_InventoryDocument* ahead = ReadAhead::ahead(documents, i, prefetchDistance);
        ReadAhead::field(ahead, &QNP_InventoryDocument::ID);
        ReadAhead::field(ahead, &QNP_InventoryDocument::path);
        Row& row = m_rows[i];
        row.changed = !isCurrent(row, *documents.at(i), lookUp);
        if (row.changed) {
            renewRow(row, documents.at(i));
            changes.changed = true;
        }
    }
    // Slots no row names stay until they are half of all, so that a single change does not
    // renumber everything.
    if (changes.renumbered || (changes.changed && unusedItems() * 2 > m_items.size())) {
        // With 10 slots, 5 unused ones stay and 6 are cleared out. Rows keep their own indexes,
        // but place indexes may move and the groups go by them, so renumbered has to be set.
        compact();
        changes.renumbered = changes.changed = true;
    }
    return changes;
}

qsizetype AlbumRows::unusedItems() const
{
    QList<bool> used(m_items.size(), false);
    qsizetype unused = m_items.size();
    for (const Row& row : m_rows)
        if (row.item >= 0 && !used.at(row.item)) {
            used[row.item] = true;
            --unused;
        }
    return unused;
}

bool AlbumRows::followMovedDocuments(const Documents& documents)
{
    // m_seen holds on to the list, so a change to the store's own copy gives that copy a new
    // buffer; the same buffer here means the same documents in the same order.
    if (documents.isSharedWith(m_seen) && m_rows.size() == documents.size())
        return false;
    // Appended documents leave the rows before them where they are.
    const qsizetype common = std::min(m_rows.size(), documents.size());
    qsizetype same = 0;
    while (same < common && m_rows.at(same).document == documents.at(same))
        ++same;
    m_seen = documents;
    if (same == m_rows.size()) {
        m_rows.resize(documents.size());
        return false;
    }
    QHash<const QNP_InventoryDocument*, qsizetype> previous;
    previous.reserve(m_rows.size());
    for (qsizetype j = 0; j < m_rows.size(); ++j)
        previous.insert(m_rows.at(j).document.get(), j);
    // From A, B, C to A, C the common start is one long; C's row moves from 2 to 1 with its entry,
    // and B's is dropped. A document not seen before gets an empty row, which isCurrent then
    // rejects.
    QList<Row> moved(documents.size());
    for (qsizetype i = 0; i < documents.size(); ++i)
        if (const auto found = previous.constFind(documents.at(i).get()); found != previous.cend())
            moved[i] = std::move(m_rows[*found]);
    m_rows = std::move(moved);
    return true;
}

void AlbumRows::refreshPlaces()
{
    for (int kind = 0; kind < placeKinds; ++kind)
        for (Place& place : m_places[kind]) {
            const auto [record, name] = lookUp(PlaceKind(kind), place.key);
            place.changed = record != place.record || !same(place.name, name);
            if (place.changed) {
                place.record = record;
                place.name = name;
            }
        }
}

void AlbumRows::refreshItems()
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i + prefetchDistance < m_items.size()) {
            const SB_InventoryItem* ahead = m_items.at(i + prefetchDistance).record.get();
            ReadAhead::field(ahead, &SB_InventoryItem::ID);
            ReadAhead::field(ahead, &SB_InventoryItem::purchaseTS);
            ReadAhead::field(ahead, &SB_InventoryItem::collectionID);
            ReadAhead::field(ahead, &SB_InventoryItem::PrimaryDocumentID);
        }
        Item& slot = m_items[i];
        // The slot keeps its item object, so this sees edits made in that object; an item replaced
        // by another object is found in isCurrent by a new lookup.
        const SB_InventoryItem& item = *slot.record;
        slot.changed = !same(slot.id, item.ID) || !same(slot.name, item.Name) ||
                       !same(slot.primaryDocumentID, item.PrimaryDocumentID) ||
                       !sameDate(slot.purchased, item.purchaseTS);
        // The rows' entries hold copies of the place names, so a changed place makes the item
        // changed too.
        for (int kind = 0; kind < placeKinds; ++kind)
            slot.changed = slot.changed || !same(slot.placeIDs[kind], placeID(item, kind)) ||
                           m_places[kind].at(slot.places[kind]).changed;
        if (slot.changed)
            renewItem(slot);
    }
}

bool AlbumRows::isCurrent(const Row& row, const QNP_InventoryDocument& document, bool lookUp) const
{
    if (row.document.get() != &document || !same(row.id, document.ID) ||
        !same(row.itemID, document.itemID) || !same(row.name, document.name) ||
        !same(row.path, document.path))
        return false;
    if (row.item >= 0 && m_items.at(row.item).changed)
        return false;
    if (!lookUp)
        return true;
    const auto item = QNData::shared()->getInventoryFromID(document.itemID);
    return item ? row.item >= 0 && m_items.at(row.item).record == item : row.item < 0;
}

void AlbumRows::renewRow(Row& row, const std::shared_ptr<QNP_InventoryDocument>& document)
{
    row.document = document;
    row.id = document->ID;
    row.itemID = document->itemID;
    row.name = document->name;
    row.path = document->path;
    row.foldedName = foldedOf(row.name);
    row.nameKey = NameOrder::key(row.name);
    // May append to m_items and move the slots in memory, so the reference to the item is taken
    // afterwards.
    row.item = itemSlot(QNData::shared()->getInventoryFromID(row.itemID));
    row.entry.reset();
    row.isMain = false;
    if (row.item < 0)
        return;
    const Item& item = m_items.at(row.item);
    // Two absent IDs would compare equal; the first test stops a document without an ID from
    // counting as the main one of an item that names none.
    row.isMain = item.primaryDocumentID && item.primaryDocumentID == row.id;
    const auto placeName = [&](PlaceKind kind) {
        return item.placeIDs[kind] ? m_places[kind].at(item.places[kind]).name : std::nullopt;
    };
    // Made as a new object, so lists handed out earlier keep the entry they have. The values go by
    // the order of DocumentViewItem's members. An item name equal to the document's is left blank
    // here, while the slot's foldedName keeps it for the search.
    row.entry = std::make_shared<const DocumentViewItem>(DocumentViewItem{
        row.id,
        row.name,
        item.id,
        item.name && row.name && *item.name == *row.name ? Text(QStringLiteral("")) : item.name,
        row.path,
        item.purchased,
        placeName(Location),
        placeName(Room),
        placeName(Collection),
        std::nullopt,
    });
}

int AlbumRows::itemSlot(const std::shared_ptr<SB_InventoryItem>& item)
{
    if (!item)
        return -1;
    // The slot's record keeps the item alive, so an address in the map can't come to mean another
    // item.
    if (const auto found = m_itemSlots.constFind(item.get()); found != m_itemSlots.cend())
        return *found;
    Item slot;
    slot.record = item;
    renewItem(slot);
    m_items.append(std::move(slot));
    m_itemSlots.insert(item.get(), int(m_items.size() - 1));
    return int(m_items.size() - 1);
}

void AlbumRows::renewItem(Item& slot)
{
    const SB_InventoryItem& item = *slot.record;
    slot.id = item.ID;
    slot.name = item.Name;
    slot.primaryDocumentID = item.PrimaryDocumentID;
    slot.purchased = item.purchaseTS;
    slot.foldedName = foldedOf(slot.name);
    slot.nameKey = NameOrder::key(slot.name);
    for (int kind = 0; kind < placeKinds; ++kind) {
        slot.placeIDs[kind] = placeID(item, kind);
        slot.places[kind] = placeSlot(PlaceKind(kind), slot.placeIDs[kind]);
    }
    // Makes isCurrent reject the rows of this slot later in the same update; the next refreshItems
    // works the flag out anew.
    slot.changed = true;
}

int AlbumRows::placeSlot(PlaceKind kind, const Text& id)
{
    const QString& key = id ? *id : undefinedKey;
    if (const auto found = m_placeSlots[kind].constFind(key); found != m_placeSlots[kind].cend())
        return *found;
    // An ID without a record gets a place too, with a null record, so that refreshPlaces notices
    // when the record appears.
    Place place;
    place.key = key;
    std::tie(place.record, place.name) = lookUp(kind, key);
    m_places[kind].append(std::move(place));
    m_placeSlots[kind].insert(key, int(m_places[kind].size() - 1));
    return int(m_places[kind].size() - 1);
}

void AlbumRows::compact()
{
    QList<int> itemIndex(m_items.size(), -1);
    QList<Item> items;
    // Slots are numbered anew by first use: rows with items 4, -1, 2, 4 end with 0, -1, 1, 0. A
    // slot no row names is left behind.
    for (Row& row : m_rows) {
        if (row.item < 0)
            continue;
        if (itemIndex.at(row.item) < 0) {
            itemIndex[row.item] = int(items.size());
            items.append(std::move(m_items[row.item]));
        }
        row.item = itemIndex.at(row.item);
    }
    m_items = std::move(items);
    // The map still holds the old indexes and the addresses of dropped items, which may be freed
    // by now and their addresses reused.
    m_itemSlots.clear();
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_itemSlots.insert(m_items.at(i).record.get(), int(i));
    // Runs after the items are thinned out, so places that only dropped items used go too.
    for (int kind = 0; kind < placeKinds; ++kind) {
        QList<int> placeIndex(m_places[kind].size(), -1);
        QList<Place> places;
        for (Item& item : m_items) {
            int& index = item.places[kind];
            if (placeIndex.at(index) < 0) {
                placeIndex[index] = int(places.size());
                places.append(std::move(m_places[kind][index]));
            }
            index = placeIndex.at(index);
        }
        m_places[kind] = std::move(places);
        m_placeSlots[kind].clear();
        for (qsizetype i = 0; i < m_places[kind].size(); ++i)
            m_placeSlots[kind].insert(m_places[kind].at(i).key, int(i));
    }
}
