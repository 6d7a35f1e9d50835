/*
 * Paints a mapping row as two texts of equal width with an arrow between them, each shortened with
 * an ellipsis when it does not fit. mapFromRect() sets the geometry and mapToRect() derives from
 * it, so a change to the margins or the arrow moves both texts together. The height is fixed at
 * rowHeight, while the width is left to the base delegate.
 */
#include "CSVCellView.h"

#include "exchange/core/CsvFieldNames.h"

#include <QPainter>

namespace {

constexpr int margin = 8;
constexpr int arrowWidth = 28;

} // namespace

QRect CSVCellView::mapFromRect(const QRect& cell)
{
    // A cell 300 wide gives (300 - 16 - 28) / 2 = 128 for each text: pixels 8 to 135 and 164 to
    // 291, with the arrow between them.
    const int width = (cell.width() - 2 * margin - arrowWidth) / 2;
    return QRect(cell.left() + margin, cell.top(), width, cell.height());
}

QRect CSVCellView::mapToRect(const QRect& cell)
{
    const QRect from = mapFromRect(cell);
    return QRect(from.right() + 1 + arrowWidth, cell.top(), from.width(), cell.height());
}

QSize CSVCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

void CSVCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const QRect from = mapFromRect(option.rect);
    const QRect to = mapToRect(option.rect);
    const QString target = CsvFieldNames::displayName(index.data(MapToRole).toString());
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    const QPalette& palette = option.palette;

    painter->save();
    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(from, flags,
                      option.fontMetrics.elidedText(index.data(MapFromRole).toString(),
                                                    Qt::ElideRight, from.width()));
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(QRect(from.right() + 1, option.rect.top(), arrowWidth, option.rect.height()),
                      Qt::AlignCenter, QStringLiteral("→"));
    // The pen is still the dimmed one of the arrow here, which the note keeps; a mapped field sets
    // the text colour again.
    if (target.isEmpty()) {
        painter->drawText(to, flags, tr("not imported"));
    } else {
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(to, flags,
                          option.fontMetrics.elidedText(target, Qt::ElideRight, to.width()));
    }
    painter->restore();
}
