#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

class SB_InventoryItem;

// What every report view is made with besides its own options: its titles and their colours,
// and the location, room, collection and tag it is filtered by, with their names for the title
// page. The titles are the user's own text, drawn as plain text.
struct ReportHead {
    using Text = std::optional<QString>;

    QString mainTitle;
    QString subTitle;
    QString customTitle;
    QColor titleColor;
    QColor subTitleColor;
    Text filterByLocationID;
    Text filterByRoomID;
    Text filterByCollectionID;
    Text filterByTagID;
    Text filterByLocationName;
    Text filterByRoomName;
    Text filterByCollectionName;
    Text filterByTagName;

    // The purchase dates a report narrows its items to when `applies` is set: from `from` to
    // `to`, both instants included.
    struct PurchaseDates {
        bool applies = false;
        QDateTime from;
        QDateTime to;

        // Whether the item passes: the range does not apply, or it was purchased within it.
        bool passes(const SB_InventoryItem& item) const;
    };

    // The item selection of the reports: the item is not archived, matches every filter set
    // (its location, room and collection IDs exactly, so that an ID naming no record matches no
    // item; its tags by containing the tag ID) and, when the dates apply, was purchased within
    // them.
    bool selects(const SB_InventoryItem& item, const PurchaseDates& dates) const;
    // The same without a date range.
    bool selects(const SB_InventoryItem& item) const;
    // The item matches every filter set, archived or not.
    bool matchesFilters(const SB_InventoryItem& item) const;
};
