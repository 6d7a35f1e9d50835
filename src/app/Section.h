#pragma once

#include <QList>
#include <QString>

// The twelve sections of the sidebar, numbered as their buttons from the top.
enum class Section {
    Dashboard = 1,
    InventoryItems,
    Rooms,
    Tags,
    Collections,
    PropertyLocations,
    Album,
    Charts,
    ValueDistribution,
    PackingList,
    Contacts,
    Reports
};

struct SectionInfo {
    Section section;
    const char* toolTip;   // English text, the key of its translation
    const char* imageStem; // the button's images are the stem followed by N, H or S
    const char* screenClass;

    int number() const { return int(section); }
    QString title() const; // the translated tool tip, which also names the section
};

// Every section in button order.
const QList<SectionInfo>& allSections();
const SectionInfo& sectionInfo(Section section);
