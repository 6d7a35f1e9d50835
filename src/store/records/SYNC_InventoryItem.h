#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

class SB_InventoryItem;
class SYNC_InventoryDocument;

// An item of the companion's model packet: the item's main fields under the keys the phone app
// reads. List order, weight, invoice, times, the synchronised, archived and flagged flags,
// replacement cost, property policy, custom fields E to G and shared documents are not sent.
class SYNC_InventoryItem : public RecordOf<SYNC_InventoryItem> {
public:
    static constexpr const char* ClassName = "SYNC_InventoryItem";
    static const KeyTable<SYNC_InventoryItem>& keyTable();
    // The tag list is a copy of the item's, empty when it has none; the document list is empty.
    static std::shared_ptr<SYNC_InventoryItem> initWith(const SB_InventoryItem& item);

    std::optional<QString> ID;
    std::optional<QString> Name;
    std::optional<QString> desc;
    IdList tags;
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
    RecordList<SYNC_InventoryDocument> documents;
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
};
