/*
 * Paints a history row as two texts in the left and right halves of the cell, each cut with an
 * ellipsis when it is too wide. paintCell() takes the rectangles from layout() and the texts from
 * the index.
 */
#include "CatLogCellView.h"

#include <QPainter>

namespace {

constexpr int margin = 10;

void drawText(QPainter& painter, const QRect& rect, const QString& text, Qt::Alignment alignment)
{
    painter.drawText(rect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

// The right half takes the odd pixel: a cell 301 wide leaves 281 inside the margins, 140 for the
// date and 141 for the amount.
CatLogCellView::Layout CatLogCellView::layout(const QRect& cell)
{
    const QRect inner = cell.adjusted(margin, 0, -margin, 0);
    const int half = inner.width() / 2;
    return {.logDate = QRect(inner.left(), inner.top(), half, inner.height()),
            .logAmount =
                QRect(inner.left() + half, inner.top(), inner.width() - half, inner.height())};
}

QSize CatLogCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

void CatLogCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const Layout fields = layout(option.rect);
    // Saved and restored so that this cell's font and pen do not carry over to the next.
    painter->save();
    QFont font = option.font;
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    drawText(*painter, fields.logDate, index.data(Qt::DisplayRole).toString(), Qt::AlignLeft);
    drawText(*painter, fields.logAmount, index.data(LogAmountRole).toString(), Qt::AlignRight);
    painter->restore();
}
