#pragma once

#include "SYNC_NamedRecord.h"

// A collection of the companion's model packet.
class SYNC_Collections : public SYNC_NamedRecord<SYNC_Collections> {
public:
    static constexpr const char* ClassName = "SYNC_Collections";
};
