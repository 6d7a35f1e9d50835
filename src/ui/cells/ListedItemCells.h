#pragma once

#include "ui/cells/QNCategoryCellView.h"

#include <QCoreApplication>

class SB_InventoryItem;

// The items of a record in the list screens' items panels (rooms, collections, tags, packing
// lists): each item row made fresh, and the texts that count and sum those items.
class ListedItemCells {
    Q_DECLARE_TR_FUNCTIONS(ListedItemCells)

public:
    // The name, the description (its own tooltip), the tags, the flag and the thumbnail, and
    // no value, loan mark or archived colour.
    static QNCategoryCellView itemCell(const SB_InventoryItem& item);
    // The panel's status line: "%d item(s). Current value: %@", the sum as whole money.
    static QString itemsInfo(int count, double total);
    // A record's count tooltip: "%d item(s). Total current value: %@", the total as whole
    // money.
    static QString tallyToolTip(int count, double total);
};
