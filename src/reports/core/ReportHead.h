#pragma once

#include <QColor>
#include <QString>

#include <optional>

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
};
