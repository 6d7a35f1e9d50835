#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// A photo (type 0), document (1) or receipt (2) attached to an item ("documentsarray") or a
// location ("locdocs"); its file and thumbnail lie in the inventory's folder.
class QNP_InventoryDocument : public RecordOf<QNP_InventoryDocument> {
public:
    static constexpr const char* ClassName = "QNP_InventoryDocument";
    static const KeyTable<QNP_InventoryDocument>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> itemID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> path;
    std::optional<QString> thumbnail;
    std::optional<QDateTime> dateAdded;
    std::optional<double> type;
};
