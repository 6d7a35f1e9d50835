/*
 * Joins items to contacts by heir ID, either gathering one contact's items or tallying every heir
 * in a single pass, with each value taken from the caller's ItemValues.
 */
#include "HeirItems.h"

#include "store/data/ItemValues.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

HeirItems HeirItems::of(const QNP_Model& model, const std::optional<QString>& contactID,
                        ItemValues& values)
{
    HeirItems result;
    if (!contactID || !model.assetscat)
        return result;
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        // contactID holds a value by now, so an item without an heir cannot match.
        if (!item || item->heirID != contactID)
            continue;
        ++result.count;
        result.total += values.currentValue(*item);
        result.items.append(item);
    }
    return result;
}

QHash<QString, HeirItems::Tally> HeirItems::tallies(const QNP_Model& model, ItemValues& values)
{
    QHash<QString, Tally> tallies;
    if (!model.assetscat)
        return tallies;
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item || !item->heirID)
            continue;
        // The first item of an heir inserts a zeroed Tally; a contact that is heir to nothing gets
        // no entry.
        Tally& tally = tallies[*item->heirID];
        ++tally.count;
        tally.total += values.currentValue(*item);
    }
    return tallies;
}
