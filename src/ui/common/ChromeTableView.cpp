#include "ChromeTableView.h"

#include "RowChromeSupport.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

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
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ChromeTableView::selectOnlyRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = model()->index(row, 0);
        selection.select(index, index);
    }
    selectionModel()->select(selection,
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ChromeTableView::paintEvent(QPaintEvent* event)
{
    if (model()) {
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        const QRect area = event->rect();
        const int first = rowAt(area.top());
        int last = rowAt(area.bottom());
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
