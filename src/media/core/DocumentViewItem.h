#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One entry of the album: an item document with what the album shows and sorts of its item.
struct DocumentViewItem {
    std::optional<QString> DocumentID;
    std::optional<QString> DocumentName;
    std::optional<QString> InventoryID;
    // The item's name, or "" when it equals the document's name.
    std::optional<QString> InventoryName;
    std::optional<QString> Path;
    std::optional<QDateTime> InvItemPurchaseDate;
    std::optional<QString> LocationName;
    std::optional<QString> RoomName;
    std::optional<QString> CollectionName;
    // Never filled.
    std::optional<QStringList> Tags;
};
