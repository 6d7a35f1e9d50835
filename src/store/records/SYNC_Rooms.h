#pragma once

#include "SYNC_NamedRecord.h"

// A room of the companion's model packet.
class SYNC_Rooms : public SYNC_NamedRecord<SYNC_Rooms> {
public:
    static constexpr const char* ClassName = "SYNC_Rooms";
};
