#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// One item's value in a monthly value snapshot. It has no ID: it is found by its item ID
// within its snapshot.
class QNP_CategoryLog : public RecordOf<QNP_CategoryLog> {
public:
    static constexpr const char* ClassName = "QNP_CategoryLog";
    static const KeyTable<QNP_CategoryLog>& keyTable();

    std::optional<double> year;
    std::optional<double> month;
    std::optional<double> value;
    std::optional<QString> categoryID;
    std::optional<double> exchangeRate;
    std::optional<double> foreignValue;
};
