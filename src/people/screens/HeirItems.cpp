#include "HeirItems.h"

#include "store/data/ItemValues.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

HeirItems HeirItems::of(const QNP_Model& model, const std::optional<QString>& contactID,
                        ItemValues& values, Keep keep)
{
    HeirItems result;
    if (!contactID || !model.assetscat)
        return result;
    values.update(model);
    for (const auto& item : std::as_const(*model.assetscat)) {
        if (!item || item->heirID != contactID)
            continue;
        ++result.count;
        result.total += values.currentValue(*item);
        if (keep == Keep::Items)
            result.items.append(item);
    }
    return result;
}
