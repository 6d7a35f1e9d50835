#include "ItemValues.h"

#include "RecordScan.h"
#include "SnapshotIndex.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ReadAhead.h"

void ItemValues::update(const QNP_Model& model)
{
    m_unitPrice = model.unitPrice;
    const auto newest = model.currentLog();
    m_hasSnapshot = newest != nullptr;
    SnapshotIndex& index = SnapshotIndex::shared();
    auto entries = newest ? index.entries(model, *newest, &QNP_QNLog::assetLogs) : nullptr;
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    m_keys = index.keys();
    m_firstOfKey.clear();
    if (!m_entries)
        return;
    m_firstOfKey.assign(size_t(m_keys->size()), -1);
    // Backwards, so that the first entry of an item is the one that stays.
    for (qsizetype i = m_entries->size() - 1; i >= 0; --i)
        if (const qint32 key = m_entries->keyAt(i); key >= 0)
            m_firstOfKey[size_t(key)] = i;
}

qsizetype ItemValues::entryPosition(const SB_InventoryItem& item, qsizetype near) const
{
    if (!item.ID || !m_entries)
        return -1;
    const QString& id = *item.ID;
    if (sharesID(near, id))
        return firstOfKey(m_entries->keyAt(near));
    if (const qsizetype first = m_entries->firstOfSharedText(id); first >= 0)
        return first;
    return firstOfKey(m_keys->value(id, -1));
}

// An entry that holds the ID's very text has the ID's key, found without a look-up.
bool ItemValues::sharesID(qsizetype position, const QString& id) const
{
    if (position < 0 || position >= m_entries->size() || m_entries->keyAt(position) < 0)
        return false;
    const std::optional<QString>& entryID = m_entries->at(position)->categoryID;
    return entryID && entryID->constData() == id.constData() && entryID->size() == id.size();
}

qsizetype ItemValues::firstOfKey(qint32 key) const
{
    return key >= 0 && size_t(key) < m_firstOfKey.size() ? m_firstOfKey[size_t(key)] : -1;
}

const QNP_CategoryLog* ItemValues::rawEntry(const SB_InventoryItem& item) const
{
    const qsizetype entry = entryPosition(item);
    return entry >= 0 ? m_entries->at(entry).get() : nullptr;
}

const std::optional<double>* ItemValues::entryOf(const SB_InventoryItem& item) const
{
    const QNP_CategoryLog* entry = rawEntry(item);
    return entry ? &entry->value : nullptr;
}

double ItemValues::currentValue(const SB_InventoryItem& item) const
{
    if (const auto* entry = entryOf(item))
        return entry->value_or(0);
    return item.purchasePrice.value_or(0);
}

std::optional<double> ItemValues::currentValueShown(const SB_InventoryItem& item) const
{
    if (const auto* entry = entryOf(item); entry && *entry)
        return *entry;
    return item.purchasePrice;
}

std::optional<double> ItemValues::loggedValue(const SB_InventoryItem& item) const
{
    return loggedValue(item, entryPosition(item));
}

std::optional<double> ItemValues::loggedValue(const SB_InventoryItem& item, qsizetype entry) const
{
    if (!m_hasSnapshot)
        return std::nullopt;
    if (entry < 0)
        return 0.0;
    qint32 divisor = 1;
    if (m_unitPrice && item.quantity)
        divisor = RecordScan::wholeNumber(item.quantity);
    if (divisor == 0)
        divisor = 1;
    return m_entries->at(entry)->value.value_or(0) / divisor;
}

// A snapshot lists the items in the order of the list when it was made, shifted by the items
// inserted or deleted since: each item's entry is first looked for as far from its position
// as the last one found, which spares most look-ups, and the records are asked for ahead.
std::vector<std::optional<double>> ItemValues::loggedValues(const Items& items) const
{
    std::vector<std::optional<double>> values(size_t(items.size()));
    if (!m_hasSnapshot)
        return values;
    qsizetype shift = 0;
    for (qsizetype p = 0; p < items.size(); ++p) {
        readAhead(items, p, shift);
        const SB_InventoryItem* item = items.at(p).get();
        if (!item)
            continue;
        const qsizetype entry = entryPosition(*item, p + shift);
        if (entry >= 0)
            shift = entry - p;
        values[size_t(p)] = loggedValue(*item, entry);
    }
    return values;
}

// The records lie far apart in memory: asking for them ahead overlaps their reading with the
// work on the items before.
void ItemValues::readAhead(const Items& items, qsizetype position, qsizetype shift) const
{
    const qsizetype at = position + readAheadDistance;
    if (at >= items.size())
        return;
    const SB_InventoryItem* item = ReadAhead::ahead(items, position, readAheadDistance);
    ReadAhead::field(item, &SB_InventoryItem::ID);
    if (m_unitPrice)
        ReadAhead::field(item, &SB_InventoryItem::quantity);
    if (const qsizetype near = at + shift; near >= 0 && near < m_entries->size())
        ReadAhead::field(m_entries->at(near).get(), &QNP_CategoryLog::value);
}
