#include "InventoryItemsScreen.h"
#include "PlaceScreens.h"
#include "SectionRegistry.h"
#include "places/LocationsViewController.h"

SectionRegistry standardSections()
{
    SectionRegistry registry;
    registry.registerFactory(Section::InventoryItems, [] { return new InventoryItemsScreen; });
    registry.registerFactory(Section::Rooms, [] { return new RoomsScreen; });
    registry.registerFactory(Section::Collections, [] { return new CollectionsScreen; });
    registry.registerFactory(Section::PropertyLocations,
                             [] { return new LocationsViewController; });
    return registry;
}
