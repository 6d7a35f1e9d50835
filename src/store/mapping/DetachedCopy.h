#pragma once

#include "KeyTable.h"

#include <memory>

// A copy of the record whose ID lists and record lists are lists of its own holding the same
// IDs and records: it keeps the field values of now while the record's lists change in place.
template <class R> std::shared_ptr<R> detachedCopy(const R& record)
{
    std::shared_ptr<R> copy = record.copy();
    R::keyTable().detach(*copy);
    return copy;
}
