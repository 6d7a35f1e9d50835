#pragma once

#include <QHash>
#include <QString>

#include <optional>

class ItemValues;
class QNP_Model;
class SB_InventoryItem;

// The number of items of a room, collection or location and the sum of their current values.
struct PlaceTally {
    int count = 0;
    double total = 0;

    // Every item of the inventory counted once under the ID its field names (none: no place),
    // at the store's current value (the newest snapshot's entry, else the purchase price). The
    // values are brought up to the model's newest snapshot first.
    static QHash<QString, PlaceTally> byPlace(const QNP_Model& model,
                                              std::optional<QString> SB_InventoryItem::*field,
                                              ItemValues& values);
};
