#pragma once

#include "store/mapping/RecordOf.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QNP_InventoryDocument;

// An entry of a packet item's document list, with its image bytes. The packet sends every item
// with an empty list, so no packet carries one yet.
class SYNC_InventoryDocument : public RecordOf<SYNC_InventoryDocument> {
public:
    static constexpr const char* ClassName = "SYNC_InventoryDocument";
    static const KeyTable<SYNC_InventoryDocument>& keyTable();
    // Copies ID, name, description, date added and type; the image data stays empty.
    static std::shared_ptr<SYNC_InventoryDocument> initWith(const QNP_InventoryDocument& document);

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QDateTime> dateAdded;
    std::optional<double> type;
    std::optional<QByteArray> imageData;
};
