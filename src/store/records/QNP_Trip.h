#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A trip holding packing-list IDs ("trips"); only read and carried along.
class QNP_Trip : public RecordOf<QNP_Trip> {
public:
    static constexpr const char* ClassName = "QNP_Trip";
    static const KeyTable<QNP_Trip>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> note;
    IdList packingList;
};
