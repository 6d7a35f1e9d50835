/*
 * Holds the fixed table of sidebar sections and finds a row by its enum value. Rows keep the
 * English text, and title translates it at each call.
 */
#include "Section.h"

#include <QCoreApplication>

const QList<SectionInfo>& allSections()
{
    // Rows must stand in enum order, because sectionInfo goes by position. QT_TRANSLATE_NOOP only
    // marks a text for translation; its context has to equal the one that title passes.
    static const QList<SectionInfo> sections = {
        {Section::Dashboard, QT_TRANSLATE_NOOP("Sidebar", "Dashboard"), "Dashboard",
         "DashboardController2"},
        {Section::InventoryItems, QT_TRANSLATE_NOOP("Sidebar", "Inventory Items"), "Category",
         "InventoryViewController"},
        {Section::Rooms, QT_TRANSLATE_NOOP("Sidebar", "Rooms"), "LCategory", "RoomsVC"},
        {Section::Tags, QT_TRANSLATE_NOOP("Sidebar", "Inventory Tags"), "Tags",
         "TagsViewController"},
        {Section::Collections, QT_TRANSLATE_NOOP("Sidebar", "Collections"), "Collection",
         "CollectionsVC"},
        {Section::PropertyLocations, QT_TRANSLATE_NOOP("Sidebar", "Property Locations"), "GPS",
         "LocationsViewController"},
        {Section::Album, QT_TRANSLATE_NOOP("Sidebar", "Photo & Document Album"), "Photo",
         "AlbumViewController"},
        {Section::Charts, QT_TRANSLATE_NOOP("Sidebar", "Inventory Charts"), "LineChart",
         "LineChartViewController"},
        {Section::ValueDistribution, QT_TRANSLATE_NOOP("Sidebar", "Inventory Value Distribution"),
         "PieChart", "BigPieChartViewController"},
        {Section::PackingList, QT_TRANSLATE_NOOP("Sidebar", "Packing List"), "Packing",
         "PackingViewController"},
        {Section::Contacts, QT_TRANSLATE_NOOP("Sidebar", "Contacts Manager"), "Contact",
         "ContactsVC"},
        {Section::Reports, QT_TRANSLATE_NOOP("Sidebar", "Reports"), "Report",
         "ReportsViewController"},
    };
    return sections;
}

const SectionInfo& sectionInfo(Section section)
{
    // The enum starts at 1 and the list at 0: Dashboard (1) reads row 0, Reports (12) row 11. A
    // new enum value needs its row, or at() is out of range.
    return allSections().at(int(section) - 1);
}

QString SectionInfo::title() const
{
    return QCoreApplication::translate("Sidebar", toolTip);
}
