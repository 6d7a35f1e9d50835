#pragma once

#include "ItemsScreen.h"
#include "items/InventoryViewController.h"

// The inventory items screen as the shell talks to it.
class InventoryItemsScreen : public InventoryViewController, public ItemsScreen {
public:
    using InventoryViewController::InventoryViewController;

    void filterClearHandler() override { InventoryViewController::filterClearHandler(); }
    void setPreselectedItemID(const QString& itemID) override
    {
        InventoryViewController::setPreselectedItemID(itemID);
    }
};
