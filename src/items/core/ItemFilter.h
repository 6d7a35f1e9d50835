#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The item filters of the filter box. The IDs are compared exactly; filterTagID holds tag IDs
// joined with ",".
struct ItemFilter {
    std::optional<QString> filterLocationID;
    std::optional<QString> filterRoomID;
    std::optional<QString> filterCollectionID;
    std::optional<QString> filterHeirID;
    std::optional<QString> filterTagID;
    bool isTagRelationship_AND = false;
    bool showArchived = false;
    bool showFlagged = false;
    bool onlyShowMissingOption = false;
    // The kind of assignment missing: 0 room, 1 tags, 2 collection, 3 location, 4 heir.
    int onlyShowMissingSelection = 0;

    // The IDs of the tag filter, each compared whole; none without one.
    QStringList tagIDs() const
    {
        return filterTagID ? filterTagID->split(QLatin1Char(',')) : QStringList();
    }

    // Whether the box holds a filter that changes the list from the one it lists when cleared:
    // a location, room, collection, heir or tag filter, archived items shown, only flagged
    // items, or only the items missing an assignment.
    bool anyInForce() const
    {
        return filterLocationID || filterRoomID || filterCollectionID || filterHeirID ||
               (filterTagID && !filterTagID->isEmpty()) || showArchived || showFlagged ||
               onlyShowMissingOption;
    }

    bool operator==(const ItemFilter&) const = default;
};
