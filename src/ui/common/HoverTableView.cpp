/*
 * Builds plain list tables and adds two things to the base table: ruled lines in the empty space
 * under the rows, and a selection made on right press. The lines are painted after the base class
 * has drawn its rows and start from yPositionPastLastRow().
 */
#include "HoverTableView.h"

#include "RowPainter.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

HoverTableView* HoverTableView::makeList(const char* name, int rowHeight, SelectionMode mode)
{
    auto* table = new HoverTableView;
    table->setObjectName(QLatin1String(name));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(mode);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->viewport()->setAttribute(Qt::WA_Hover);
    return table;
}

int HoverTableView::yPositionPastLastRow() const
{
    if (!model() || model()->rowCount(rootIndex()) == 0)
        return 0;
    // The header's length is the height of all rows together, and taking off the scroll offset
    // gives viewport coordinates: 200 pixels of rows scrolled by 50 end at 150.
    return verticalHeader()->length() - verticalOffset();
}

void HoverTableView::paintEvent(QPaintEvent* event)
{
    AGTableView::paintEvent(event);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // A step of zero would keep the loop below from ever ending.
    if (rowHeight <= 0)
        return;
    QPainter painter(viewport());
    const QRect span = rowSpan();
    const int bottom = viewport()->height();
    // With rows ending at 60, a row height of 20 and a viewport 120 high, lines are drawn at 80
    // and 100.
    for (int y = yPositionPastLastRow() + rowHeight; y < bottom; y += rowHeight)
        RowPainter::drawFadingSeparatorInRect(painter, QRect(span.left(), y, span.width(), 1));
}

void HoverTableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton || !model()) {
        AGTableView::mousePressEvent(event);
        return;
    }
    // The selection is settled here, before the context menu that follows the press; a
    // right-click below the last row leaves it as it is.
    const int row = rowAt(event->position().toPoint().y());
    // A row that is already selected keeps the whole selection, so a menu can act on several rows.
    if (row >= 0 && !selectionModel()->rowIntersectsSelection(row, rootIndex()))
        selectionModel()->setCurrentIndex(model()->index(row, 0, rootIndex()),
                                          QItemSelectionModel::ClearAndSelect |
                                              QItemSelectionModel::Rows);
    event->accept();
}
