#pragma once

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include <memory>

// An open inventory holding one item, "A" named "Armchair", which the cases change as they
// need.
struct ItemInventory {
    ItemInventory() : item(store.item(QStringLiteral("A"), QStringLiteral("Armchair"))) {}

    TempInventory home;
    StoreFixture store;
    std::shared_ptr<SB_InventoryItem> item;
};
