/*
 * Paints the rows' chrome beneath an ordinary table. paintEvent() draws the exposed rows through
 * chromeSupport() and then lets QTableView paint the cells on top. Row rectangles cover the full
 * width rather than single columns, and a double click on a cell's button is kept apart from one
 * that opens the row.
 */
#include "ChromeTableView.h"

#include "AGRowDelegate.h"
#include "RowChromeSupport.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

// The base receives two functions, from a row to its rectangle and from a y to its row; a y below
// the last row gives an invalid index. They use this table, so the base's constructor must not
// call them yet.
ChromeTableView::ChromeTableView(QWidget* parent)
    : RowChromeView(
          parent, [this](const QModelIndex& row) { return rowRect(row.row()); },
          [this](int y) {
              const int row = rowAt(y);
              return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
          })
{
    setShowGrid(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
}

int ChromeTableView::hoveredRow() const
{
    const QModelIndex row = chromeSupport().hoveredRow();
    return row.isValid() ? row.row() : -1;
}

QRect ChromeTableView::rowSpan() const
{
    // Scrolled 30 to the right, left is -30: in a viewport 400 wide, columns 500 long give
    // max(500, 430) = 500. Unscrolled columns 300 long give 400, so the row still reaches the
    // edge.
    const int left = -horizontalOffset();
    return QRect(left, 0, qMax(horizontalHeader()->length(), viewport()->width() - left), 0);
}

QRect ChromeTableView::rowRect(int row) const
{
    const QRect span = rowSpan();
    return QRect(span.left(), rowViewportPosition(row), span.width(), rowHeight(row));
}

QList<int> ChromeTableView::sortedSelectedRows() const
{
    QList<int> rows;
    // selectedRows() promises no order, hence the sort below.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Neighbouring rows go in as one range: thousands of kept rows select at once.
void ChromeTableView::selectOnlyRows(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    QItemSelection selection;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        // Rows 2, 3, 3, 4, 7 become the ranges 2 to 4 and 7; comparing with <= also takes in
        // duplicates.
        while (last + 1 < rows.size() && rows.at(last + 1) <= rows.at(last) + 1)
            ++last;
        selection.select(model()->index(rows.at(first), 0), model()->index(rows.at(last), 0));
        first = last + 1;
    }
    // The ranges cover column 0 only, and the Rows flag widens them to whole rows. An empty list
    // clears the selection.
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool ChromeTableView::isCellButtonAt(const QPoint& position) const
{
    const QModelIndex index = indexAt(position);
    const auto* cells = qobject_cast<AGRowDelegate*>(itemDelegateForIndex(index));
    if (!index.isValid() || !cells)
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // initViewItemOption() fills in settings of the view, not the cell's place, and the delegate
    // needs that rectangle to find its button.
    option.rect = visualRect(index);
    return cells->isButtonAt(option, index, position);
}

// The second press of a double click on a cell's button goes to the button's delegate alone,
// which answers the two clicks once; the row is not opened.
void ChromeTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint position = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !isCellButtonAt(position)) {
        RowChromeView::mouseDoubleClickEvent(event);
        return;
    }
    // edit() offers the event to the delegate first; with no trigger given it opens no editor
    // afterwards.
    edit(indexAt(position), NoEditTriggers, event);
    event->accept();
}

void ChromeTableView::paintEvent(QPaintEvent* event)
{
    if (model()) {
        // The painter is confined to this block so that it has ended before QTableView starts its
        // own on the same viewport.
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        const QRect area = event->rect();
        const int first = rowAt(area.top());
        int last = rowAt(area.bottom());
        // Below the last row rowAt() gives -1, so painting runs on to the last row. If first is -1
        // too, the area holds no rows and the loop does not start.
        if (last < 0)
            last = model()->rowCount(rootIndex()) - 1;
        for (int row = qMax(first, 0); first >= 0 && row <= last; ++row) {
            if (!isRowHidden(row))
                chromeSupport().paintRow(painter, model()->index(row, 0, rootIndex()),
                                         alternatingRowColors() && row % 2 == 1);
        }
    }
    QTableView::paintEvent(event);
}
