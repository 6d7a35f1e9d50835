/*
 * Makes report rows, either from an item or from a location standing in for one, and extends the
 * item's key table with the fields a report adds.
 */
#include "SB_InventoryItemEx.h"

#include "QNPAssetLocation.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SB_InventoryItemEx, SB_InventoryItem>;

const KeyTable<SB_InventoryItemEx>& SB_InventoryItemEx::keyTable()
{
    using R = SB_InventoryItemEx;
    // Asking for the item's table here makes sure it is built before this one extends it. The
    // row's own fields are runtimeField entries, which take one name instead of two.
    static const KeyTable<R> table =
        KeyTable<R>::extending(SB_InventoryItem::keyTable(),
                               {
                                   runtimeField("LocationName", &R::LocationName),
                                   runtimeField("RoomName", &R::RoomName),
                                   runtimeField("CollectionName", &R::CollectionName),
                                   runtimeField("expired", &R::expired),
                                   runtimeField("expireTS", &R::expireTS),
                                   runtimeField("PolicyNumber", &R::PolicyNumber),
                                   runtimeField("InsuranceCompany", &R::InsuranceCompany),
                                   runtimeField("PolicyOrClaimedAmount", &R::PolicyOrClaimedAmount),
                                   runtimeField("PaidAmount", &R::PaidAmount),
                                   runtimeField("isForLocation", &R::isForLocation),
                               });
    return table;
}

std::shared_ptr<SB_InventoryItemEx> SB_InventoryItemEx::initWith(const SB_InventoryItem& item)
{
    auto row = std::make_shared<SB_InventoryItemEx>();
    // Assigns the base part only, so every item field is copied, later additions included, while
    // the row's own fields keep their defaults.
    static_cast<SB_InventoryItem&>(*row) = item;
    // Has to follow the assignment, which would bring the item's depreciation back.
    row->isDepreciable = false;
    row->depreciationRate.reset();
    return row;
}

std::shared_ptr<SB_InventoryItemEx>
SB_InventoryItemEx::initWithLocation(const QNPAssetLocation& location)
{
    auto row = std::make_shared<SB_InventoryItemEx>();
    row->ID = location.ID;
    row->Name = location.name;
    row->desc = location.desc;
    // The location's name fills both the item name and the location column.
    row->LocationName = location.name;
    row->isForLocation = true;
    row->quantity = 0;
    return row;
}
