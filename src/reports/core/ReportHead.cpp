#include "ReportHead.h"

#include "store/records/SB_InventoryItem.h"

bool ReportHead::selects(const SB_InventoryItem& item) const
{
    if (item.archived)
        return false;
    const auto matches = [](const Text& filter, const Text& id) { return !filter || id == filter; };
    if (!matches(filterByLocationID, item.locationID) || !matches(filterByRoomID, item.roomID) ||
        !matches(filterByCollectionID, item.collectionID))
        return false;
    return !filterByTagID || (item.tags && item.tags->contains(*filterByTagID));
}

bool ReportHead::purchasedWithin(const SB_InventoryItem& item, const QDateTime& from,
                                 const QDateTime& to)
{
    return item.purchaseTS && item.purchaseTS->isValid() && *item.purchaseTS >= from &&
           *item.purchaseTS <= to;
}
