/*
 * Collects the items of one place and their total in a single pass over the inventory.
 */
#include "PlaceItems.h"

#include "store/data/ItemValues.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

PlaceItems PlaceItems::of(const QNP_Model& model, std::optional<QString> SB_InventoryItem::*field,
                          const std::optional<QString>& placeID, ItemValues& values)
{
    PlaceItems result;
    if (!placeID || !model.assetscat)
        return result;
    // Has to precede the loop, or currentValue could add up figures from an older snapshot.
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item)
            continue;
        const std::optional<QString>& place = (*item).*field;
        if (!place || *place != *placeID)
            continue;
        result.total += values.currentValue(*item);
        result.items.append(item);
    }
    return result;
}
