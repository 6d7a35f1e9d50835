#pragma once

#include "CellPainter.h"
#include "DatedCellFields.h"

#include <QPoint>
#include <QRect>

// The shared geometry of the record rows: a split date at the left, the name and description
// beside it, and what the record adds laid out leftwards from the right edge.
namespace RecordCellLayout {

constexpr int margin = 8;

// Where the date at the row's left edge is drawn.
inline QPoint dateOrigin(const QRect& cell)
{
    return {cell.left() + 6, cell.top() + (cell.height() - CellPainter::calendarSize.height()) / 2};
}

// The column of the name and description, from beside the date to the given right edge.
inline QRect titleColumn(const QRect& cell, int right)
{
    const int left = dateOrigin(cell).x() + CellPainter::calendarSize.width() + margin;
    return QRect(left, cell.top(), right - margin - left, cell.height());
}

// The cell's split date at the row's left edge on its calendar picture, and its name and
// description beside it up to the given right edge.
inline void placeDateAndTitle(CellPainter::Layout& layout, const QRect& cell,
                              const DatedCellFields& fields, const CellImage& calendar, int right)
{
    CellPainter::placeDate(layout, dateOrigin(cell), calendar, fields.monthField, fields.dayField,
                           fields.yearField);
    CellPainter::placeTitle(layout, titleColumn(cell, right), fields.nameField, fields.descField);
}

// A block of the given width ending at right, across the row's height.
inline QRect blockBefore(const QRect& cell, int right, int width)
{
    return QRect(right - width, cell.top(), width, cell.height());
}

// A square of the given side ending at right, vertically centred.
inline QRect squareBefore(const QRect& cell, int right, int side)
{
    return QRect(right - side, cell.top() + (cell.height() - side) / 2, side, side);
}

} // namespace RecordCellLayout
