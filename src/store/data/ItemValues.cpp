#include "ItemValues.h"

#include "RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

ItemValues::ItemValues(const QNP_Model& model) : m_unitPrice(model.unitPrice)
{
    const auto newest = model.currentLog();
    if (!newest)
        return;
    m_hasSnapshot = true;
    if (!newest->assetLogs)
        return;
    // Backwards, so that the first entry of an item is the one that stays.
    const auto& entries = *newest->assetLogs;
    m_entries.reserve(entries.size());
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
        if (*entry && (*entry)->categoryID)
            m_entries.insert(*(*entry)->categoryID, (*entry)->value);
}

const std::optional<double>* ItemValues::entryOf(const SB_InventoryItem& item) const
{
    if (!item.ID)
        return nullptr;
    const auto found = m_entries.constFind(*item.ID);
    return found == m_entries.cend() ? nullptr : &found.value();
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
