#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A collection ("collections").
class QNP_Collections : public RecordOf<QNP_Collections> {
public:
    static constexpr const char* ClassName = "QNP_Collections";
    static const KeyTable<QNP_Collections>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    // Not optional: a collection without a set order has 0, the same as one placed at 0.
    qint32 sortOrder = 0;
};
