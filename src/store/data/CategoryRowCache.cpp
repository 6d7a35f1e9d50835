/*
 * Hands out the row kept for an item when its isAsset still matches, else a new one, and then
 * replaces the map, which drops the rows of items no longer listed.
 */
#include "CategoryRowCache.h"

CategoryRowCache::Rows
CategoryRowCache::rowsFor(const QList<std::shared_ptr<SB_InventoryItem>>& items, bool isAsset)
{
    Rows rows;
    rows.reserve(items.size());
    QHash<const SB_InventoryItem*, std::shared_ptr<QNP_CategoryEx>> kept;
    kept.reserve(items.size());
    for (const auto& item : items) {
        auto row = m_rows.value(item.get());
        if (!row || row->isAsset != isAsset)
            row = QNP_CategoryEx::initFrom(item, isAsset);
        kept.insert(item.get(), row);
        rows.append(std::move(row));
    }
    m_rows = std::move(kept);
    return rows;
}
