#include "ItemValues.h"

#include "RecordScan.h"
#include "SnapshotIndex.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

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
    m_firstOfKey.assign(size_t(m_keys->size()), nullptr);
    // Backwards, so that the first entry of an item is the one that stays.
    for (qsizetype i = m_entries->size() - 1; i >= 0; --i)
        if (const qint32 key = m_entries->keyAt(i); key >= 0)
            m_firstOfKey[size_t(key)] = m_entries->at(i).get();
}

const QNP_CategoryLog* ItemValues::rawEntry(const SB_InventoryItem& item) const
{
    if (!item.ID || !m_entries)
        return nullptr;
    if (const QNP_CategoryLog* entry = m_entries->firstOfSharedText(*item.ID))
        return entry;
    const qint32 key = m_keys->value(*item.ID, -1);
    return key >= 0 && size_t(key) < m_firstOfKey.size() ? m_firstOfKey[size_t(key)] : nullptr;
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
    if (!m_hasSnapshot)
        return std::nullopt;
    const auto* entry = entryOf(item);
    if (!entry)
        return 0.0;
    qint32 divisor = 1;
    if (m_unitPrice && item.quantity)
        divisor = RecordScan::wholeNumber(item.quantity);
    if (divisor == 0)
        divisor = 1;
    return entry->value_or(0) / divisor;
}
