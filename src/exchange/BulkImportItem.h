#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

// One image file of a bulk import and the item it is meant for: an item picked from the
// inventory (inventoryID with its name), a typed name, or nothing, which leaves the row out
// unless automatic naming names it after its file.
class BulkImportItem {
public:
    QString imagePath;
    QUrl imageURL;
    std::optional<QString> inventoryID;
    QString inventoryName;
    QImage imageThumbnail; // the row's picture
    bool crateNewItem = true;

    // A name typed into the row: a different text drops the picked item and becomes the name;
    // the picked item's own name keeps the pick; an empty text leaves the row empty.
    void setTypedName(const QString& text);
    void pick(const QString& itemID, const QString& name);
};

using BulkImportItemList = QList<BulkImportItem>;

Q_DECLARE_METATYPE(BulkImportItem)
