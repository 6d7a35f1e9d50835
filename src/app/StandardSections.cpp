#include "InventoryItemsScreen.h"
#include "PlaceScreens.h"
#include "SectionRegistry.h"
#include "media/AlbumViewController.h"

SectionRegistry standardSections()
{
    SectionRegistry registry;
    registry.registerFactory(Section::InventoryItems, [] { return new InventoryItemsScreen; });
    registry.registerFactory(Section::Rooms, [] { return new RoomsScreen; });
    registry.registerFactory(Section::Collections, [] { return new CollectionsScreen; });
    registry.registerFactory(Section::Album, [] { return new AlbumViewController; });
    return registry;
}
