/*
 * Fills a table that ties each of twelve sections to a function making its screen. The registry is
 * built afresh on each call and returned by value, so callers share no state through this
 * function. A screen whose section is left out of the list gets no factory from here.
 */
#include "InventoryItemsScreen.h"
#include "PlaceScreens.h"
#include "SectionRegistry.h"
#include "dashboard/BigPieChartViewController.h"
#include "dashboard/DashboardController2.h"
#include "dashboard/LineChartViewController.h"
#include "lists/screens/PackingViewController.h"
#include "lists/screens/TagsViewController.h"
#include "media/AlbumViewController.h"
#include "people/screens/ContactsVC.h"
#include "places/LocationsViewController.h"
#include "reports/ReportsViewController.h"

SectionRegistry standardSections()
{
    SectionRegistry registry;
    // The screen is created inside the lambda, so building the table does not in itself construct
    // one. The lambdas capture nothing and pass no parent: each run yields a new screen that its
    // caller has to take over.
    registry.registerFactory(Section::Dashboard, [] { return new DashboardController2; });
    registry.registerFactory(Section::InventoryItems, [] { return new InventoryItemsScreen; });
    registry.registerFactory(Section::Rooms, [] { return new RoomsScreen; });
    registry.registerFactory(Section::Tags, [] { return new TagsViewController; });
    registry.registerFactory(Section::Collections, [] { return new CollectionsScreen; });
    registry.registerFactory(Section::Album, [] { return new AlbumViewController; });
    registry.registerFactory(Section::Charts, [] { return new LineChartViewController; });
    registry.registerFactory(Section::ValueDistribution,
                             [] { return new BigPieChartViewController; });
    registry.registerFactory(Section::Reports, [] { return new ReportsViewController; });
    registry.registerFactory(Section::Contacts, [] { return new ContactsVC; });
    registry.registerFactory(Section::PackingList, [] { return new PackingViewController; });
    registry.registerFactory(Section::PropertyLocations,
                             [] { return new LocationsViewController; });
    return registry;
}
