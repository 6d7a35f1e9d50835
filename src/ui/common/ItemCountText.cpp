/*
 * Words an inventory's counts as translated text, with %Ln supplying both the plural form and the
 * number in the locale's format.
 */
#include "ItemCountText.h"

#include <QCoreApplication>

QString ItemCountText::of(const DeletionCounts::Inventory& counts)
{
    const QString archived = QCoreApplication::translate("ItemCountText", "%Ln archived item(s)",
                                                         nullptr, int(counts.archived));
    // Archived items stand alone only when there are some; with both counts zero the text falls
    // through to the plain zero items.
    if (counts.items == 0 && counts.archived > 0)
        return archived;
    const QString items =
        QCoreApplication::translate("ItemCountText", "%Ln item(s)", nullptr, int(counts.items));
    if (counts.archived == 0)
        return items;
    return QCoreApplication::translate("ItemCountText", "%1 and %2").arg(items, archived);
}
