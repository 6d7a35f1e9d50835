#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class ItemValues;
class QNP_Model;
class SB_InventoryItem;

// The items of the inventory's first item array, archived ones included, whose heir is a
// contact, in the store's order, and the sum of their current values (quantity not applied).
struct HeirItems {
    QList<std::shared_ptr<SB_InventoryItem>> items;
    int count = 0;
    double total = 0;

    // values is brought up to the model's newest snapshot first; a contact without an ID is
    // heir to nothing.
    static HeirItems of(const QNP_Model& model, const std::optional<QString>& contactID,
                        ItemValues& values);

    struct Tally {
        int count = 0;
        double total = 0;
    };
    // The count and sum of every heir's items, by contact ID, from one pass over the items:
    // what the rows of one paint need.
    static QHash<QString, Tally> tallies(const QNP_Model& model, ItemValues& values);
};
