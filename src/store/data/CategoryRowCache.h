#pragma once

#include "store/records/QNP_CategoryEx.h"

#include <QHash>
#include <QList>

#include <memory>

// The rows of one item list, kept from one refill to the next. A row shows its item's present
// values, so the row of an item listed before still fits after any edit and is handed out
// again instead of being built anew; a refill then allocates rows only for newly listed items.
class CategoryRowCache {
public:
    using Rows = QList<std::shared_ptr<QNP_CategoryEx>>;

    // A row for each item in the items' order, as QNP_CategoryEx::initFrom makes it; the rows
    // of items no longer listed are let go.
    Rows rowsFor(const QList<std::shared_ptr<SB_InventoryItem>>& items, bool isAsset);

private:
    // Keyed by the item's address: the row holds the item, so while a row is kept no other
    // item can take that address.
    QHash<const SB_InventoryItem*, std::shared_ptr<QNP_CategoryEx>> m_rows;
};
