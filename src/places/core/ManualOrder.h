#pragma once

#include <QList>

#include <optional>

// The positions of a manually ordered list after one record is dragged to another place. The
// list is given as its records' positions in array order; the record at row `from` is dropped
// before row `to` (the row count for after the last row).
namespace ManualOrder {

// The new position of each record, in the same array order; none when nothing moves (dropped
// just below itself) or the rows are not rows of the list. Moving down numbers the whole list
// anew, 0, 1, 2, ... in its new order; moving up puts the record at `to`, numbers the records
// from `to` on after it and leaves the records above `to` at their positions.
std::optional<QList<qint32>> positionsAfterMove(const QList<qint32>& positions, qsizetype from,
                                                qsizetype to);

} // namespace ManualOrder
