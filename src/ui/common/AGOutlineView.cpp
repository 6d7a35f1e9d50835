/*
 * Paints each row's chrome beneath the tree's own drawing and offers keys to connected signals
 * before the tree handles them. The constructor gives the base two functions, from row to
 * rectangle and from height to row; they use the tree, so they may run only once it is
 * constructed.
 */
#include "AGOutlineView.h"

#include "AGKeyPressTableViewAdditions.h"
#include "RowChromeSupport.h"

#include <QHeaderView>
#include <QKeyEvent>

AGOutlineView::AGOutlineView(QWidget* parent)
    : RowChromeView(
          parent, [this](const QModelIndex& row) { return rowRect(row); },
          [this](int y) { return indexAt(QPoint(0, y)).siblingAtColumn(0); })
{
}

QModelIndex AGOutlineView::hoveredRow() const
{
    return chromeSupport().hoveredRow();
}

QRect AGOutlineView::rowRect(const QModelIndex& index) const
{
    const QRect cell = visualRect(index.siblingAtColumn(0));
    const int left = -horizontalOffset();
    // With a header 500 long, a viewport of 300 and a scroll of 100, left is -100 and the width
    // 500; a header of 200, unscrolled, gives 300, filling the viewport.
    const int width = qMax(header()->length(), viewport()->width() - left);
    return QRect(left, cell.top(), width, cell.height());
}

void AGOutlineView::keyPressEvent(QKeyEvent* event)
{
    if (!AGKeyPressTableViewAdditions::handleKeyPress(
            this, event, [this](const QMetaMethod& signal) { return isSignalConnected(signal); }))
        QTreeView::keyPressEvent(event);
}

void AGOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    // The chrome must come first, or it would cover the row's content.
    chromeSupport().paintRow(*painter, index.siblingAtColumn(0),
                             option.features.testFlag(QStyleOptionViewItem::Alternate));
    QTreeView::drawRow(painter, option, index);
}
