/*
 * Keeps a row's item name and picked inventory ID in step as the user types or picks.
 */
#include "BulkImportItem.h"

void BulkImportItem::setTypedName(const QString& text)
{
    if (inventoryID && !text.isEmpty() && text == inventoryName)
        return;
    inventoryName = text;
    inventoryID.reset();
}

void BulkImportItem::pick(const QString& itemID, const QString& name)
{
    inventoryID = itemID;
    inventoryName = name;
}
