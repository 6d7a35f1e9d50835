#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class SB_InventoryItemEx;

// One room group inside a location group of a report: its name as the first row gave it (none
// for the rows without a room), its count of rows and their summed value.
class SummaryRoomInfo {
public:
    using Rows = QList<std::shared_ptr<SB_InventoryItemEx>>;

    std::optional<QString> roomName;
    double totalValue = 0;
    qint32 numberOfItems = 0;
    // The room's rows in the order they were added; none until a listing report adds one.
    std::shared_ptr<Rows> itemDictionary;
};
