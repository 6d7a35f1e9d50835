#pragma once

#include "ui/cells/QNCategoryCellView.h"

#include <QCoreApplication>

class ItemValues;
class SB_InventoryItem;

// The item list's row of an item: the shared item cell, with the value field showing what the
// list's sort and value type choose.
class ItemListCells {
    Q_DECLARE_TR_FUNCTIONS(ItemListCells)

public:
    // The item list's state that the item cells show.
    struct ItemContext {
        // 0 name, 1 value, 2 purchase date, 3 create date, 4 make.
        qint64 sortInventoryBy = 0;
        // 0 purchase price, 1 replacement cost, 2 logged value.
        int valueTypeSelected = 0;
        // The logged values of the newest snapshot; none: no logged values.
        const ItemValues* values = nullptr;
    };

    static QNCategoryCellView categoryCell(const SB_InventoryItem& item,
                                           const ItemContext& context);
};
