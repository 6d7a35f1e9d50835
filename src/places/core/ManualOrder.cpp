/*
 * Works out new positions for a dragged record without touching the records themselves.
 */
#include "ManualOrder.h"

namespace ManualOrder {

std::optional<QList<qint32>> positionsAfterMove(const QList<qint32>& positions, qsizetype from,
                                                qsizetype to)
{
    const qsizetype n = positions.size();
    if (from < 0 || from >= n || to < 0 || to > n || to == from + 1)
        return std::nullopt;
    QList<qint32> result = positions;
    qint32 next = 0;
    if (from < to) {
        // With 0, 1, 2, 3, moving row 0 before row 3 gives 2, 0, 1, 3.
        for (qsizetype row = 0; row < n; ++row) {
            if (row == to)
                result[from] = next++;
            if (row != from)
                result[row] = next++;
        }
        // The loop never reaches row n, so a drop after the last row is numbered here.
        if (to == n)
            result[from] = next;
        return result;
    }
    // With 0, 1, 2, 3, moving row 3 before row 1 gives 0, 2, 3, 1.
    result[from] = qint32(to);
    next = qint32(to) + 1;
    for (qsizetype row = to; row < n; ++row)
        if (row != from)
            result[row] = next++;
    return result;
}

} // namespace ManualOrder
