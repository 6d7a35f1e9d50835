#pragma once

#include "KeptOrder.h"
#include "KeptTextOrder.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class ItemTextCache;
class ItemTextKeys;
class ItemValues;
class SB_InventoryItem;
struct ItemListSettings;

// The orders of all items of the store's list, one per sort field, value type and direction,
// kept from one rebuild to the next so that a rebuild sorts only what changed: switching back
// to a sort field, or a keystroke, reuses its order while the keys are unchanged.
class ItemSortOrders {
public:
    using Positions = QList<qsizetype>;
    using Items = QList<std::shared_ptr<SB_InventoryItem>>;

    // The positions of every item in the order of the settings; the store's order for a sort
    // field that leaves it. values: the logged values, when sorted by them. moved: since the
    // last call the items stand at other positions.
    const Positions& order(const Items& items, const ItemListSettings& settings,
                           const ItemTextCache& texts, const ItemValues* values, bool moved);

private:
    template <class Key> using Orders = std::map<int, KeptOrder<Key>>;

    const Positions& storeOrder(qsizetype count);
    const Positions& textOrder(int which, bool ascending, const ItemTextKeys& keys);
    template <class Key, class KeyOf>
    const Positions& keyOrder(Orders<Key>& orders, int which, qsizetype count, bool ascending,
                              KeyOf keyOf);

    // Counts the moves, so that an order last used before one sorts again.
    quint64 m_layout = 0;
    Positions m_storeOrder;
    std::map<int, KeptTextOrder> m_textOrders;
    Orders<double> m_numberOrders;
    Orders<qint64> m_timeOrders;
};
