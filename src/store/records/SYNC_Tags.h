#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

class QNP_Tags;

// A tag of the companion's model packet; hexColorString holds the colour name as stored.
class SYNC_Tags : public RecordOf<SYNC_Tags> {
public:
    static constexpr const char* ClassName = "SYNC_Tags";
    static const KeyTable<SYNC_Tags>& keyTable();
    static std::shared_ptr<SYNC_Tags> initWith(const QNP_Tags& tag);

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    std::optional<QString> hexColorString;
};
