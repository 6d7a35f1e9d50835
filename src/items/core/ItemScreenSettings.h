#pragma once

#include "ItemFilter.h"
#include "RecordTabs.h"

#include <QString>

#include <array>

// The item screen's settings and the user defaults that keep them. Per-screen keys are the
// screen's class name, "_" and the setting's name; the record tabs' keys are those of their
// descriptions (RecordTabs).
class ItemScreenSettings {
public:
    using Tab = RecordTabs::Tab;

    // One record tab's stored settings, with the keys that keep them; a tab without a search
    // or a hide-returned check box has no key for it (empty) and keeps the flag off.
    struct TabSettings {
        QString directionKey;
        QString searchAllKey;
        QString hideReturnedKey;
        qint64 sortBy = 0;
        bool ascending = true;
        bool searchAll = false;
        bool hideReturned = false;
    };

    // Builds the keys and reads what the screen's creation reads: the seven sort fields (absent
    // counts as 0), the map flag and the filters.
    explicit ItemScreenSettings(const QString& className);

    // Reads the directions, the search-all flags and hide-returned; a flag without a stored
    // value keeps its initial value and that value is written under its key.
    void loadFlags();
    // Reads the five filter IDs and the tag relation, archived and flagged options; an absent
    // or empty ID is no filter, an absent option is off.
    void readFilter();
    // Writes the five filter IDs; an absent one removes its key.
    void writeFilterIDs() const;

    TabSettings& tab(Tab which) { return m_tabs[size_t(which)]; }
    const TabSettings& tab(Tab which) const { return m_tabs[size_t(which)]; }

    const QString itemsSortOrderKey;
    // Under the plain key of its name.
    qint64 sortInventoryBy = 0;
    bool itemsSortOrderAscending = true;

    bool showAllAssetsOnTheMap = false;
    // Location, room and tag filters, the tag relation and the archived and flagged options;
    // the collection and heir filters are read by the filter box (readFilter).
    ItemFilter filter;

private:
    std::array<TabSettings, RecordTabs::count> m_tabs;
};
