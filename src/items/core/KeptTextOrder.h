#pragma once

#include "KeptPositions.h"

class ItemTextKeys;

// A kept order of a text key, in the order of names. The keys are the text cache's: the order
// holds no copies of them, it asks the keys which positions changed since it last looked.
class KeptTextOrder : public KeptPositions {
public:
    // The order for the keys as they are now; layout counts the times the items moved to
    // other positions.
    const Positions& update(const ItemTextKeys& keys, bool ascending, quint64 layout);

private:
    void sortAll(const ItemTextKeys& keys, bool ascending, quint64 layout);

    quint64 m_version = 0;
};
