/*
 * Chooses the kept order that matches the sort settings and brings it up to date with the items'
 * current keys. Names and makes take their keys from the text cache, prices and dates from the
 * records, and logged values from the snapshot. Each field and direction has its own entry,
 * created on first use, and all of them are handed the same layout counter. The returned reference
 * points into this object, so a later call may change what it shows.
 */
#include "ItemSortOrders.h"

#include "ItemListEngine.h"
#include "ItemTextCache.h"
#include "RowSort.h"
#include "store/records/SB_InventoryItem.h"

#include <numeric>

namespace {

template <class Key> bool sameValue(const std::optional<Key>& now, const std::optional<Key>& kept)
{
    return now == kept;
}

// The key of the map of orders: field, value type and direction.
int orderKey(int field, bool ascending)
{
    // Field 0 takes 0 descending and 1 ascending, field 1 takes 2 and 3, so no two orders of one
    // map share a key.
    return field * 2 + (ascending ? 1 : 0);
}

} // namespace

const ItemSortOrders::Positions& ItemSortOrders::order(const Items& items,
                                                       const ItemListSettings& settings,
                                                       const ItemTextCache& texts,
                                                       const ItemValues* values, bool moved)
{
    // moved is reported for a single call, but the counter also reaches orders that are not asked
    // for until much later.
    if (moved)
        ++m_layout;
    const qsizetype count = items.size();
    const bool up = settings.itemsSortOrderAscending;
    const auto item = [&](qsizetype p) { return items.at(p).get(); };
    // Builds a key reader for one member. The member pointer is captured by value because it is a
    // parameter of the outer lambda, gone when the reader runs; a null item has no key.
    const auto number = [&](std::optional<double> SB_InventoryItem::*field) {
        return [&, field](qsizetype p) {
            return item(p) ? (*item(p)).*field : std::optional<double>();
        };
    };
    // Times are reduced to whole numbers, so the kept keys compare as plain integers.
    const auto time = [&](std::optional<QDateTime> SB_InventoryItem::*field) {
        return [&, field](qsizetype p) {
            return item(p) ? RowSort::instant((*item(p)).*field) : std::optional<qint64>();
        };
    };
    switch (settings.sortInventoryBy) {
    case 0:
        return textOrder(0, up, texts.nameKeys());
    case 1:
        if (settings.valueTypeSelected == 0)
            return keyOrder(m_numberOrders, 0, count, up, number(&SB_InventoryItem::purchasePrice));
        if (settings.valueTypeSelected == 1)
            return keyOrder(m_numberOrders, 1, count, up,
                            number(&SB_InventoryItem::replacementCost));
        // Without a snapshot there is nothing to sort by, and the items stay in the store's order.
        if (settings.valueTypeSelected == 2 && values && values->hasSnapshot()) {
            // Looked up once for all positions; the vector must outlive the keyOrder call, whose
            // reader refers to it.
            const std::vector<std::optional<double>> logged = values->loggedValues(items);
            return keyOrder(m_numberOrders, 2, count, up,
                            [&](qsizetype p) { return logged[size_t(p)]; });
        }
        return storeOrder(count);
    case 2:
        return keyOrder(m_timeOrders, 0, count, up, time(&SB_InventoryItem::purchaseTS));
    case 3:
        return keyOrder(m_timeOrders, 1, count, up, time(&SB_InventoryItem::createTS));
    case 4:
        return textOrder(1, up, texts.makeKeys());
    default:
        return storeOrder(count);
    }
}

const ItemSortOrders::Positions& ItemSortOrders::storeOrder(qsizetype count)
{
    // The content depends on the count alone (3 items give 0, 1, 2), so a move needs no refill
    // here.
    if (m_storeOrder.size() != count) {
        m_storeOrder.resize(count);
        std::iota(m_storeOrder.begin(), m_storeOrder.end(), 0);
    }
    return m_storeOrder;
}

const ItemSortOrders::Positions& ItemSortOrders::textOrder(int which, bool ascending,
                                                           const ItemTextKeys& keys)
{
    return m_textOrders[orderKey(which, ascending)].update(keys, ascending, m_layout);
}

template <class Key, class KeyOf>
const ItemSortOrders::Positions& ItemSortOrders::keyOrder(Orders<Key>& orders, int which,
                                                          qsizetype count, bool ascending,
                                                          KeyOf keyOf)
{
    // Numbers and times live in separate maps, so both can use 0 and 1 for their fields.
    return orders[orderKey(which, ascending)].update(count, ascending, m_layout, keyOf,
                                                     sameValue<Key>);
}
