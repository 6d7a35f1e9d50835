#pragma once

#include "store/mapping/RecordOf.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// A photo of an item received from the companion device; becomes an item document.
class BACKSYNC_InventoryPhoto : public RecordOf<BACKSYNC_InventoryPhoto> {
public:
    static constexpr const char* ClassName = "BACKSYNC_InventoryPhoto";
    static const KeyTable<BACKSYNC_InventoryPhoto>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QDateTime> dateAdded;
    std::optional<double> type;
    std::optional<QByteArray> imageData;
};
