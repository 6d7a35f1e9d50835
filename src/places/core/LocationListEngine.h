#pragma once

#include "PlaceListEngine.h"
#include "PlaceTally.h"
#include "store/data/ItemValues.h"

#include <QHash>
#include <QList>

#include <memory>

class QNPAssetLocation;
class QNP_Model;

// The list engine of the locations screen. Locations have no position: a rebuild sorts the
// store's own array in place by name (so the data file keeps the order shown), picks the
// locations that match the search, and sums every location's items, whether or not a search is
// active, in one pass over the inventory. GUI thread only, like the saves that read the array.
class LocationListEngine {
public:
    using Rows = QList<std::shared_ptr<QNPAssetLocation>>;

    // Only the direction, the search text and search-all are read: the list is always in name
    // order.
    void rebuild(QNP_Model* model, const PlaceListSettings& settings);
    // The counts and totals anew, the rows as they are (after an item save).
    void retally(const QNP_Model* model);

    // Whether the last rebuild found the store's array.
    bool listed() const { return m_listed; }
    const Rows& rows() const { return m_rows; }
    // None past the end.
    std::shared_ptr<QNPAssetLocation> recordAt(qsizetype row) const;
    // The row of the location, -1 when it is not listed.
    int rowOf(const std::shared_ptr<QNPAssetLocation>& location) const;
    // The count and the total current value of the location's items as of the last rebuild.
    PlaceTally tally(const QNPAssetLocation& location) const;

    // What the location row shows as its estimate: the estimated value when there is one (a
    // stored 0 included), else the purchase price, else 0.
    static double estimateOf(const QNPAssetLocation& location);

private:
    bool m_listed = false;
    Rows m_rows;
    ItemValues m_values;
    QHash<QString, PlaceTally> m_valueDict;
};
