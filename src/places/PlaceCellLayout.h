#pragma once

#include "ui/cells/CellPainter.h"
#include "ui/cells/CellText.h"
#include "ui/cells/RecordCellLayout.h"

#include <QRect>

#include <initializer_list>

// The rows of the place lists: the name above the description at the left, and the cell's
// figures right-aligned in columns leftwards from the right edge, the first rightmost.
namespace PlaceCellLayout {

constexpr int rowHeight = 44;
constexpr int figureWidth = 96;

inline CellPainter::Layout titleAndFigures(const QRect& cell, const CellText& name,
                                           const CellText& desc,
                                           std::initializer_list<const CellText*> figures)
{
    using namespace RecordCellLayout;
    CellPainter::Layout layout;
    int right = cell.right() - margin;
    for (const CellText* figure : figures) {
        const QRect column = blockBefore(cell, right, figureWidth);
        CellPainter::placeAmount(layout, column, nullptr, *figure);
        right = column.left() - margin;
    }
    const int left = cell.left() + margin;
    CellPainter::placeTitle(layout, QRect(left, cell.top(), right - left, cell.height()), name,
                            desc);
    return layout;
}

} // namespace PlaceCellLayout
