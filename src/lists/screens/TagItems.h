#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ItemValues;
class QNP_Model;
class SB_InventoryItem;

// The items of the inventory's first item array that carry a tag, in the store's order, each
// once however often it names the tag, and the sum of their current values.
struct TagItems {
    // Totals alone leaves items empty: a tag row shows only the count and the sum.
    enum class Keep { Items, Totals };

    QList<std::shared_ptr<SB_InventoryItem>> items;
    int count = 0;
    double total = 0;

    // values is brought up to the model's newest snapshot first; a tag without an ID has no
    // items.
    static TagItems of(const QNP_Model& model, const std::optional<QString>& tagID,
                       ItemValues& values, Keep keep = Keep::Items);
};
