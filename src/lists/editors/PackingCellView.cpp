/*
 * Copies a packing list's texts into a cell value, so that painting needs no access to the record.
 */
#include "PackingCellView.h"

#include "store/records/QNP_PackingList.h"
#include "store/records/ShownName.h"
#include "ui/cells/RecordCellLayout.h"

PackingCellView PackingCellView::forList(const QNP_PackingList& list)
{
    PackingCellView cell;
    cell.nameField.text = ShownName::of(list.name);
    cell.descField.text = list.note.value_or(QString());
    cell.descField.toolTip = cell.descField.text;
    return cell;
}

CellPainter::Layout PackingCellView::layout(const QRect& cell) const
{
    using RecordCellLayout::margin;
    CellPainter::Layout layout;
    // Only the left and right sides are inset; the title and note share the cell's full height.
    CellPainter::placeTitle(layout, cell.adjusted(margin, 0, -margin, 0), nameField, descField);
    return layout;
}
