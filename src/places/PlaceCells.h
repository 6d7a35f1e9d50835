#pragma once

#include "QNCollectionCellView.h"
#include "QNLocCellView.h"
#include "QNRoomCellView.h"
#include "places/core/PlaceTally.h"
#include "ui/cells/QNCategoryCellView.h"

#include <QCoreApplication>

class QNPAssetLocation;
class QNP_Collections;
class QNP_Rooms;
class SB_InventoryItem;

// What the cells of rooms and collections show, each made fresh from its record and the tally
// of its items.
class PlaceCells {
    Q_DECLARE_TR_FUNCTIONS(PlaceCells)

public:
    static QNRoomCellView roomCell(const QNP_Rooms& room, const PlaceTally& tally);
    static QNCollectionCellView collectionCell(const QNP_Collections& collection,
                                               const PlaceTally& tally);
    // A location: its estimate (the estimated value, else the purchase price, else 0) and the
    // total of its items, both as whole money.
    static QNLocCellView locationCell(const QNPAssetLocation& location, const PlaceTally& tally);
    // "%d item(s). Total current value: %@", the total as whole money.
    static QString tallyToolTip(const PlaceTally& tally);

    // An item row of the items panel: the name, the description (its own tooltip), the tags,
    // the flag and the thumbnail, and no value, loan mark or archived colour.
    static QNCategoryCellView itemCell(const SB_InventoryItem& item);
    // The items panel's status line: "%d item(s). Current value: %@", the sum as whole money.
    static QString itemsInfo(int count, double total);
};
