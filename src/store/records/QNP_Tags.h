#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A tag ("tags"). Despite its key, hexColorString holds one of the eight colour names.
class QNP_Tags : public RecordOf<QNP_Tags> {
public:
    static constexpr const char* ClassName = "QNP_Tags";
    static const KeyTable<QNP_Tags>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> hexColorString;
};
