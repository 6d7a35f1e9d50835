#include "InventoryItemsScreen.h"
#include "SectionRegistry.h"

SectionRegistry standardSections()
{
    SectionRegistry registry;
    registry.registerFactory(Section::InventoryItems, [] { return new InventoryItemsScreen; });
    return registry;
}
