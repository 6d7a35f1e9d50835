/*
 * Connects the members of a location with their stored keys. Reading and writing are left to the
 * shared record code, which finds a member's name, key and place in the table, so a new member
 * needs an entry here as well as its declaration.
 */
#include "QNPAssetLocation.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNPAssetLocation>;

const KeyTable<QNPAssetLocation>& QNPAssetLocation::keyTable()
{
    using R = QNPAssetLocation;
    // The keys don't follow from the member names by one rule: useGeoLocation is "use_geo_loc",
    // propertyTypeID is "prop_type_id" and managerID is "_manager_id", with a leading underscore.
    // Copy a key exactly, since a value stored under one key is not found under another.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("address", "address", &R::address),
        field("longitude", "longitude", &R::longitude),
        field("latitude", "latitude", &R::latitude),
        field("useGeoLocation", "use_geo_loc", &R::useGeoLocation),
        field("zoomLevel", "zoom_level", &R::zoomLevel),
        field("purchaseTS", "purchase_ts", &R::purchaseTS),
        field("purchasePrice", "purchase_price", &R::purchasePrice),
        field("estimatedValue", "estimated_value", &R::estimatedValue),
        field("mortgageAmount", "mortgage_amount", &R::mortgageAmount),
        field("interestRate", "interest_rate", &R::interestRate),
        field("zillowID", "zillow_id", &R::zillowID),
        field("zillowURL", "zillow_url", &R::zillowURL),
        field("managerInfo", "manager_info", &R::managerInfo),
        field("tenantInfo", "tenant_info", &R::tenantInfo),
        field("bankInfo", "bank_info", &R::bankInfo),
        field("floorArea", "floor_area", &R::floorArea),
        field("lotArea", "lot_area", &R::lotArea),
        field("PrimaryDocumentID", "primary_doc_id", &R::PrimaryDocumentID),
        field("propertyTypeID", "prop_type_id", &R::propertyTypeID),
        field("tenantID", "tenant_id", &R::tenantID),
        field("managerID", "_manager_id", &R::managerID),
        field("hoaInfo", "hoa_info", &R::hoaInfo),
        field("hoaFee", "hoa_fee", &R::hoaFee),
        field("hoaPeriod", "hoa_period", &R::hoaPeriod),
    });
    return table;
}
