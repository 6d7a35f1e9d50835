#pragma once

#include "store/data/DeletionCounts.h"

#include <QString>

// The items of an inventory as its list shows them, the archived ones named apart, for the
// questions that say what goes: "2 items", "2 items and 1 archived item", "1 archived item".
namespace ItemCountText {

QString of(const DeletionCounts::Inventory& counts);

} // namespace ItemCountText
