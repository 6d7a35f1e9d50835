/*
 * Describes a received item as a plain set of members, which the table from keyTable() makes known
 * to the shared record code. Optional members can tell an absent value from an empty text or a
 * zero.
 */
#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// The name is enough here, since the list holds the photos through shared pointers.
class BACKSYNC_InventoryPhoto;

// One item received from the companion device, with the photos taken for it.
class BACKSYNC_InventoryItem : public RecordOf<BACKSYNC_InventoryItem> {
public:
    static constexpr const char* ClassName = "BACKSYNC_InventoryItem";
    static const KeyTable<BACKSYNC_InventoryItem>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> Name;
    std::optional<QString> desc;
    std::optional<QDateTime> purchaseTS;
    std::optional<double> purchasePrice;
    std::optional<QString> locationID;
    std::optional<QString> roomID;
    std::optional<QString> collectionID;
    std::optional<double> quantity;
    std::optional<double> yearBuilt;
    std::optional<QString> make;
    std::optional<QString> model;
    std::optional<QString> serialNumber;
    // Null until a list is set, which is not the same as an empty list, so check the pointer
    // before going over it.
    RecordList<BACKSYNC_InventoryPhoto> photos;
    std::optional<QString> PrimaryDocumentID;
};
