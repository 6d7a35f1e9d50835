#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ItemValues;
class QNP_Model;
class SB_InventoryItem;

// The items of one room, collection or location, in the inventory's order, and the sum of their
// current values: the rows of the items panel. The rows are the store's items themselves.
struct PlaceItems {
    QList<std::shared_ptr<SB_InventoryItem>> items;
    double total = 0;

    // The items whose field names the place (exactly; a place or an item without an ID has
    // none), at the store's current value. The values are brought up to the model's newest
    // snapshot first.
    static PlaceItems of(const QNP_Model& model, std::optional<QString> SB_InventoryItem::*field,
                         const std::optional<QString>& placeID, ItemValues& values);
};
