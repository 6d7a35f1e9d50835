/*
 * Groups the model's items in one pass by the ID in the member the caller passes; without an item
 * list the result is empty and the values are not updated.
 */
#include "PlaceTally.h"

#include "store/data/ItemValues.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

QHash<QString, PlaceTally> PlaceTally::byPlace(const QNP_Model& model,
                                               std::optional<QString> SB_InventoryItem::*field,
                                               ItemValues& values)
{
    QHash<QString, PlaceTally> tallies;
    if (!model.assetscat)
        return tallies;
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item || !((*item).*field))
            continue;
        // The first item of an ID creates its zeroed entry, so an ID without items is missing from
        // the result.
        PlaceTally& tally = tallies[*((*item).*field)];
        ++tally.count;
        tally.total += values.currentValue(*item);
    }
    return tallies;
}
