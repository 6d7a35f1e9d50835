#pragma once

#include "store/mapping/RecordOf.h"

#include <QDateTime>
#include <QString>

// A shared document that items list by ID in their "document_list" ("documents").
class QNP_CategoryDocument : public RecordOf<QNP_CategoryDocument> {
public:
    static constexpr const char* ClassName = "QNP_CategoryDocument";
    static const KeyTable<QNP_CategoryDocument>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> path;
    std::optional<QString> thumbnail;
    std::optional<QDateTime> dateAdded;
};
