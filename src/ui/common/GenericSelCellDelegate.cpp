/*
 * Paints a row from left to right out of what the model's roles return: check box, round image,
 * then one or two lines of text. Each part that is present moves the left edge of the free
 * rectangle, so an absent check or image leaves no gap. The place of the check box comes from
 * checkBoxRect(), which the popover also uses to tell a click on the box from a click on the row.
 */
#include "GenericSelCellDelegate.h"

#include "AGAvatarImageView.h"
#include "GenericSelectionModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int margin = 6;
constexpr int boxSize = 18;
constexpr int imageInset = 4;

QColor imageBorder()
{
    QColor orange = QColor::fromRgbF(1.0f, 149.0f / 255.0f, 0.0f);
    orange.setAlphaF(0.5f);
    return orange;
}

} // namespace

// Painting and hit testing both rely on this rectangle, so they stay in step. In a cell at 0,0 of
// height 44, center().y() is 21 and the box starts at 21 - 9 + 1 = 13, which leaves 13 pixels
// above and 13 below it.
QRect GenericSelCellDelegate::checkBoxRect(const QRect& cell)
{
    return QRect(cell.left() + margin, cell.center().y() - boxSize / 2 + 1, boxSize, boxSize);
}

// The width is the base delegate's; the height is fixed, whatever the font or the texts.
QSize GenericSelCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

void GenericSelCellDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QRect free = option.rect.adjusted(margin, 0, -margin, 0);

    const QVariant check = index.data(Qt::CheckStateRole);
    // The model gives no check state in single selection, so the box is neither drawn nor given
    // room.
    if (check.isValid()) {
        QStyleOptionButton box;
        box.rect = checkBoxRect(option.rect);
        box.state =
            QStyle::State_Enabled |
            (check.value<Qt::CheckState>() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        box.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
        // QRect::right() is the last pixel inside the box, hence the 1: with the cell at 0 the box
        // covers 6 to 23 and the next part starts at 30.
        free.setLeft(box.rect.right() + margin + 1);
    }

    const QVariant image = index.data(Qt::DecorationRole);
    if (image.isValid()) {
        // A row of 44 gives an image 36 pixels square, 4 from the top and the bottom.
        const int side = option.rect.height() - 2 * imageInset;
        const QRectF place(free.left(), option.rect.top() + imageInset, side, side);
        AGAvatarImageView::paintAvatar(*painter, place, {image.value<QImage>()}, imageBorder(),
                                       2.0);
        // QRectF::right() is already the edge past the image, so no 1 is added: an image from 30
        // to 66 puts the text at 74.
        free.setLeft(int(place.right()) + margin + 2);
    }

    const QString name = index.data(Qt::DisplayRole).toString();
    const QString subtitle = index.data(GenericSelectionModel::SubtitleRole).toString();
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    QFont nameFont = option.font;
    nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    // Without a subtitle the name is centred over the whole height rather than left in the upper
    // half.
    if (subtitle.isEmpty()) {
        painter->setFont(nameFont);
        painter->drawText(free, Qt::AlignVCenter | Qt::AlignLeft,
                          nameMetrics.elidedText(name, Qt::ElideRight, free.width()));
    } else {
        const QRect top(free.left(), free.top(), free.width(), free.height() / 2);
        // The lower part takes what the division left over, so an odd height of 45 splits into 22
        // and 23 with no line lost.
        const QRect bottom(free.left(), top.bottom() + 1, free.width(),
                           free.height() - top.height());
        painter->setFont(nameFont);
        painter->drawText(top, Qt::AlignBottom | Qt::AlignLeft,
                          nameMetrics.elidedText(name, Qt::ElideRight, top.width()));
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(bottom, Qt::AlignTop | Qt::AlignLeft,
                          option.fontMetrics.elidedText(subtitle, Qt::ElideRight, bottom.width()));
    }
    painter->restore();
}
