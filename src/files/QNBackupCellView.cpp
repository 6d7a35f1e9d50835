/*
 * Paints one row of the backup list in a fixed height. The count is measured and drawn first at
 * the right edge, and the name gets the width that remains.
 */
#include "QNBackupCellView.h"

#include <QPainter>

namespace {

constexpr int margin = 8;

} // namespace

QSize QNBackupCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

void QNBackupCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const QRect free = option.rect.adjusted(margin, 0, -margin, 0);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    const QString count = index.data(CountFieldRole).toString();
    const int countWidth = option.fontMetrics.horizontalAdvance(count);
    painter->drawText(free, Qt::AlignRight | Qt::AlignVCenter, count);
    // With a count 40 wide the name ends 48 before the right edge of the free area, so the two
    // cannot overlap.
    const QRect nameRect = free.adjusted(0, 0, -(countWidth + margin), 0);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(index.data(NameFieldRole).toString(),
                                                    Qt::ElideRight, nameRect.width()));
    painter->restore();
}
