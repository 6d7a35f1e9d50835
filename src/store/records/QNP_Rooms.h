/*
 * Declares the room record; its texts may be absent, while sortOrder is a plain number starting at
 * 0.
 */
#pragma once

#include "store/mapping/RecordOf.h"

#include <QString>

// A room ("rooms").
class QNP_Rooms : public RecordOf<QNP_Rooms> {
public:
    static constexpr const char* ClassName = "QNP_Rooms";
    static const KeyTable<QNP_Rooms>& keyTable();

    std::optional<QString> ID;
    std::optional<QString> name;
    std::optional<QString> desc;
    qint32 sortOrder = 0;
};
