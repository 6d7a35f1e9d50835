/*
 * Adds up the dashboard's total from item prices and the newest snapshot's entries, and remembers
 * which of them count. totalOf() asks isCurrent() whether the kept terms still fit the model; if
 * so, sum() rereads prices and values through them, else make() builds the terms afresh and totals
 * them on the way. The pointers in the terms own nothing: the list copies taken in make() keep the
 * records alive.
 */
#include "TotalTerms.h"

#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <algorithm>
#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include <cmath>

namespace {

// With unitPrice the quantity loses its fraction and multiplies the price: 2.9 units at 100 give
// 200. A missing quantity counts as 1, a quantity of 0 gives 0, and so does a missing price.
double priceValue(const SB_InventoryItem& item, bool unitPrice)
{
    double multiplier = 1;
    if (unitPrice && item.quantity)
        multiplier = std::trunc(*item.quantity);
    return item.purchasePrice ? multiplier * *item.purchasePrice : 0;
}

std::u16string_view idView(const std::optional<QString>& id)
{
    return id ? std::u16string_view(reinterpret_cast<const char16_t*>(id->utf16()),
                                    size_t(id->size()))
              : std::u16string_view();
}

QList<std::shared_ptr<SB_InventoryItem>> itemsOf(const QNP_Model& model)
{
    return model.assetscat ? *model.assetscat : QList<std::shared_ptr<SB_InventoryItem>>();
}

RecordList<QNP_CategoryLog> newestEntriesOf(const QNP_Model& model)
{
    const auto newest = model.currentLog();
    return newest ? newest->assetLogs : nullptr;
}

} // namespace

double TotalTerms::totalOf(const QNP_Model& model)
{
    static TotalTerms terms;
    return terms.isCurrent(model) ? terms.sum(model.unitPrice) : terms.make(model);
}

double TotalTerms::sum(bool unitPrice) const
{
    double total = 0;
    // The terms stand in the order make() added them, so rounding cannot make two totals of
    // unchanged data differ.
    for (const Term& term : m_terms)
        total += term.entry ? term.entry->value.value_or(0) : priceValue(*term.item, unitPrice);
    return total;
}

TotalTerms::ItemKey TotalTerms::keyOf(const std::shared_ptr<SB_InventoryItem>& item)
{
    ItemKey key;
    if (item && item->ID)
        key = {item->ID->constData(), item->ID->size()};
    key.counted = item && !item->archived;
    return key;
}

bool TotalTerms::isCurrent(const QNP_Model& model) const
{
    const RecordList<QNP_CategoryLog> entries = newestEntriesOf(model);
    // m_entries shares its data with the snapshot's list, so an edit of that list detaches it and
    // shows here even when the list pointer is the same.
    if (entries != m_entryList || (entries && !m_entries.isSharedWith(*entries)))
        return false;
    const QList<std::shared_ptr<SB_InventoryItem>> items = itemsOf(model);
    // An item can change in place while the list stays the same, hence the keys. IDs compare by
    // data pointer and size; equal text in another buffer just costs a rebuild.
    return items.isSharedWith(m_items) &&
           std::equal(items.cbegin(), items.cend(), m_itemKeys.cbegin(), m_itemKeys.cend(),
                      [](const auto& item, const ItemKey& key) { return keyOf(item) == key; });
}

double TotalTerms::make(const QNP_Model& model)
{
    m_items = itemsOf(model);
    m_entryList = newestEntriesOf(model);
    m_entries = m_entryList ? *m_entryList : QList<std::shared_ptr<QNP_CategoryLog>>();
    // Keyed by views of the records' own IDs: the records outlive the map, and no ID is copied.
    // The standard string hash halves the time of Qt's seeded one here; the nodes come from one
    // arena, freed at once. The map's order is the order the total has always been added up in.
    struct Valued {
        Term term;
        double value = 0;
    };
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<std::u16string_view, Valued> terms(&arena);
    terms.reserve(m_items.size());
    m_itemKeys.clear();
    m_itemKeys.reserve(size_t(m_items.size()));
    for (const auto& item : std::as_const(m_items)) {
        m_itemKeys.push_back(keyOf(item));
        // The last item of an ID wins, and an entry then replaces it: items of 100 and 150 with an
        // entry of 120 add 120. Items without an ID share the empty key, so one of them counts.
        if (item && !item->archived)
            terms.insert_or_assign(idView(item->ID), Valued{{item.get(), nullptr},
                                                            priceValue(*item, model.unitPrice)});
    }
    // An entry without an item ID names nothing whose value it could give.
    for (const auto& entry : std::as_const(m_entries))
        if (entry && entry->categoryID)
            terms.insert_or_assign(idView(entry->categoryID),
                                   Valued{{nullptr, entry.get()}, entry->value.value_or(0)});
    m_terms.clear();
    m_terms.reserve(terms.size());
    double total = 0;
    for (const auto& [id, valued] : terms) {
        m_terms.push_back(valued.term);
        total += valued.value;
    }
    return total;
}
