#pragma once

#include "store/mapping/RecordOf.h"

#include <QJsonValue>
#include <QString>

// A packing list holding item IDs in list order ("packing").
class QNP_PackingList : public RecordOf<QNP_PackingList> {
public:
    static constexpr const char* ClassName = "QNP_PackingList";
    static const KeyTable<QNP_PackingList>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> note;
    IdList itemList;
    QJsonValue itemCountList;
};
