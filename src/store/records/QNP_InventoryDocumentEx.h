#pragma once

#include "QNP_InventoryDocument.h"

// A row of the photo report: a document with its owner's names and quantity. Never stored.
class QNP_InventoryDocumentEx : public RecordOf<QNP_InventoryDocumentEx, QNP_InventoryDocument> {
public:
    static constexpr const char* ClassName = "QNP_InventoryDocumentEx";
    static const KeyTable<QNP_InventoryDocumentEx>& keyTable();

    std::optional<QString> ItemName;
    std::optional<QString> LocationName;
    std::optional<QString> RoomName;
    std::optional<QString> CollectionName;
    qint32 quantity = 0;

    static std::shared_ptr<QNP_InventoryDocumentEx> initWith(const QNP_InventoryDocument& document);
};
