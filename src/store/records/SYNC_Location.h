#pragma once

#include "SYNC_NamedRecord.h"

// A property location of the companion's model packet; none of its other fields is sent.
class SYNC_Location : public SYNC_NamedRecord<SYNC_Location> {
public:
    static constexpr const char* ClassName = "SYNC_Location";
};
