#pragma once

#include "QNCollectionCellView.h"
#include "QNLocCellView.h"
#include "QNRoomCellView.h"
#include "places/core/PlaceTally.h"

class QNPAssetLocation;
class QNP_Collections;
class QNP_Rooms;

// What the cells of rooms and collections show, each made fresh from its record and the tally
// of its items.
class PlaceCells {
public:
    static QNRoomCellView roomCell(const QNP_Rooms& room, const PlaceTally& tally);
    static QNCollectionCellView collectionCell(const QNP_Collections& collection,
                                               const PlaceTally& tally);
    // A location: its estimate (the estimated value, else the purchase price, else 0) and the
    // total of its items, both as whole money.
    static QNLocCellView locationCell(const QNPAssetLocation& location, const PlaceTally& tally);
    // "%d item(s). Total current value: %@", the total as whole money.
    static QString tallyToolTip(const PlaceTally& tally);
};
