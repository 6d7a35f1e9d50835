/*
 * Picks out the inventory items that carry one tag and adds up their current values, for the rows
 * and the detail list of the tags screen.
 */
#include "TagItems.h"

#include "store/data/ItemValues.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

TagItems TagItems::of(const QNP_Model& model, const std::optional<QString>& tagID,
                      ItemValues& values, Keep keep)
{
    TagItems result;
    if (!tagID || !model.assetscat)
        return result;
    // Must precede the loop, or values of an older snapshot could be added up.
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item || !item->tags || !item->tags->contains(*tagID))
            continue;
        ++result.count;
        result.total += values.currentValue(*item);
        if (keep == Keep::Items)
            result.items.append(item);
    }
    return result;
}
