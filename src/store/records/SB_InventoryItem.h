#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

class BACKSYNC_InventoryItem;

// One inventory item, the central record of an inventory ("a_cat" and "l_cat" of the data file).
class SB_InventoryItem : public RecordOf<SB_InventoryItem> {
public:
    static constexpr const char* ClassName = "SB_InventoryItem";
    static const KeyTable<SB_InventoryItem>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> Name;
    std::optional<QString> desc;
    IdList tags;
    qint32 sortOrder = 0;
    std::optional<QDateTime> purchaseTS;
    std::optional<QString> purchasedFrom;
    std::optional<double> purchasePrice;
    bool isDepreciable = false;
    std::optional<double> depreciationRate;
    std::optional<QString> locationID;
    std::optional<QString> roomID;
    std::optional<QString> collectionID;
    std::optional<QString> zillowID;
    std::optional<QString> propertyAddress;
    std::optional<QString> zillowURL;
    std::optional<QString> notes;
    std::optional<QString> warrantyIssuer;
    std::optional<QString> warrantyContract;
    std::optional<double> warrantyTerm;
    std::optional<double> quantity;
    std::optional<double> yearBuilt;
    std::optional<QString> make;
    std::optional<QString> model;
    std::optional<QString> condition;
    std::optional<QString> serialNumber;
    IdList documentList;
    std::optional<double> zoomLevel;
    std::optional<QString> managerInfo;
    std::optional<QString> floorArea;
    std::optional<QString> lotArea;
    std::optional<QString> PrimaryDocumentID;
    bool trackValues = false;
    std::optional<QString> heirID;
    std::optional<double> customA;
    std::optional<double> customB;
    std::optional<QString> customC;
    std::optional<QString> customD;
    std::optional<QString> customE;
    std::optional<QString> customF;
    std::optional<QString> customG;
    std::optional<QDateTime> createTS;
    bool syncked = false;
    bool archived = false;
    std::optional<QString> InvoiceDocumentID;
    std::optional<double> weight;
    std::optional<double> replacementCost;
    std::optional<QDateTime> updateTS;
    bool flagged = false;
    std::optional<QString> propertyInsurance;

    // Applies an item received from the companion device: its fields overwrite ours, absent
    // values included (but for a missing or empty name, which keeps ours), and the item takes
    // part in value snapshots from now on.
    void updateFromIOS(const BACKSYNC_InventoryItem& received);
};
