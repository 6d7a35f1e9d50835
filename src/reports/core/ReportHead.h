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

    // The item is not archived and matches every filter set: its location, room and collection
    // IDs exactly, its tags by containing the tag ID.
    bool selects(const SB_InventoryItem& item) const;
    // The item has a purchase date from `from` to `to`, both instants included.
    static bool purchasedWithin(const SB_InventoryItem& item, const QDateTime& from,
                                const QDateTime& to);
};
