/*
 * Draws a settings list row as a name on the left, shortened with an ellipsis if needed, and a
 * check mark on the right when the row's selectedRole is true.
 */
#include "LnChartSettCellView.h"

#include <QPainter>

namespace {

constexpr int margin = 8;
constexpr int markWidth = 18;

} // namespace

QString LnChartSettCellView::categorySelected(const QModelIndex& index)
{
    return index.data(selectedRole).toBool() ? QString(checkMark) : QString();
}

QSize LnChartSettCellView::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

// In a cell 200 wide starting at 0, right() is 199, so the mark starts at 173 and the name spans 8
// to 165, never running under the mark.
void LnChartSettCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    const QRect mark(option.rect.right() - margin - markWidth, option.rect.top(), markWidth,
                     option.rect.height());
    painter->drawText(mark, Qt::AlignCenter, categorySelected(index));
    const QRect name = option.rect.adjusted(margin, 0, -(2 * margin + markWidth), 0);
    painter->drawText(
        name, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, name.width()));
    painter->restore();
}
