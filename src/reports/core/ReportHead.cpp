/*
 * Tests whether an item belongs in a report; the conditions are joined by "and", and an unset
 * filter or date range lets the item through.
 */
#include "ReportHead.h"

#include "store/records/SB_InventoryItem.h"

bool ReportHead::PurchaseDates::passes(const SB_InventoryItem& item) const
{
    // An item without a valid purchase date fails once the range applies.
    return !applies || (item.purchaseTS && item.purchaseTS->isValid() && *item.purchaseTS >= from &&
                        *item.purchaseTS <= to);
}

bool ReportHead::selects(const SB_InventoryItem& item, const PurchaseDates& dates) const
{
    return !item.archived && matchesFilters(item) && dates.passes(item);
}

bool ReportHead::selects(const SB_InventoryItem& item) const
{
    return selects(item, PurchaseDates());
}

bool ReportHead::matchesFilters(const SB_InventoryItem& item) const
{
    // Optionals are compared, so an item without an ID never equals a set filter.
    const auto matches = [](const Text& filter, const Text& id) { return !filter || id == filter; };
    if (!matches(filterByLocationID, item.locationID) || !matches(filterByRoomID, item.roomID) ||
        !matches(filterByCollectionID, item.collectionID))
        return false;
    return !filterByTagID || (item.tags && item.tags->contains(*filterByTagID));
}
