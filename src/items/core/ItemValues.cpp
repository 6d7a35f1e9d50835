/*
 * Answers what an item is worth from the newest snapshot, which the constructor copies and hashes
 * once. The hash serves the lookups by item ID; the ordered copy serves indexes(), which compares
 * it with the model's snapshot as it is now. The value methods differ in what they fall back on,
 * so entryOf() keeps an absent entry apart from one without a value.
 */
#include "ItemValues.h"

#include "store/data/RecordScan.h"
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
    const auto& entries = *newest->assetLogs;
    m_source.reserve(entries.size());
    // A null entry becomes a pair of empty values instead of being skipped, so that indexes() can
    // compare the lists place by place.
    for (const auto& entry : entries)
        m_source.append(entry ? qMakePair(entry->categoryID, entry->value)
                              : qMakePair(std::optional<QString>(), std::optional<double>()));
    // Backwards, so that the first entry of an item is the one that stays.
    m_entries.reserve(m_source.size());
    for (auto entry = m_source.crbegin(); entry != m_source.crend(); ++entry)
        if (entry->first)
            m_entries.insert(*entry->first, entry->second);
}

bool ItemValues::indexes(const QNP_Model& model) const
{
    const auto newest = model.currentLog();
    if (model.unitPrice != m_unitPrice || bool(newest) != m_hasSnapshot)
        return false;
    if (!newest || !newest->assetLogs)
        return m_source.isEmpty();
    const auto& entries = *newest->assetLogs;
    if (entries.size() != m_source.size())
        return false;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const auto& entry = entries.at(i);
        const auto& source = m_source.at(i);
        if (entry ? entry->categoryID != source.first || entry->value != source.second
                  : source.first || source.second)
            return false;
    }
    return true;
}

// Null means no entry; a pointer to an empty optional means an entry without a value. The pointer
// leads into m_entries.
const std::optional<double>* ItemValues::entryOf(const SB_InventoryItem& item) const
{
    if (!item.ID)
        return nullptr;
    const auto found = m_entries.constFind(*item.ID);
    return found == m_entries.cend() ? nullptr : &found.value();
}

double ItemValues::currentValue(const SB_InventoryItem& item) const
{
    // An entry without a value counts as 0 and hides the purchase price: with a price of 50 this
    // gives 0, while currentValueShown() gives 50.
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
    // With unit prices, a value of 90 and a whole quantity of 3 give 30; a missing quantity leaves
    // 90.
    qint32 divisor = 1;
    if (m_unitPrice && item.quantity)
        divisor = RecordScan::wholeNumber(item.quantity);
    // Dividing by 0 would give infinity, or no number at all for a value of 0.
    if (divisor == 0)
        divisor = 1;
    return entry->value_or(0) / divisor;
}
