#include "ItemValues.h"

#include "RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

void ItemValues::update(const QNP_Model& model)
{
    m_unitPrice = model.unitPrice;
    const auto newest = model.currentLog();
    m_hasSnapshot = newest != nullptr;
    const RecordList<QNP_CategoryLog> entries = newest ? newest->assetLogs : nullptr;
    if (entries && entries == m_list && m_indexed.isSharedWith(*entries))
        return;
    m_entries.clear();
    m_list = entries;
    m_indexed = entries ? *entries : QList<std::shared_ptr<QNP_CategoryLog>>();
    m_entries.reserve(m_indexed.size());
    // Backwards, so that the first entry of an item is the one that stays.
    for (auto entry = m_indexed.crbegin(); entry != m_indexed.crend(); ++entry)
        if (*entry && (*entry)->categoryID)
            m_entries.insert(*(*entry)->categoryID, entry->get());
}

const QNP_CategoryLog* ItemValues::rawEntry(const SB_InventoryItem& item) const
{
    if (!item.ID)
        return nullptr;
    return m_entries.value(*item.ID, nullptr);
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
