/*
 * Draws the check box rows of a tag selection list and turns clicks and key presses on them into
 * toggle signals. Painting and event handling both go through rowFor, which reads the store afresh
 * each time, so the delegate holds no copy that could go stale. They also share checkBoxRect,
 * which keeps the clickable area on the drawn box. The index supplies just a row number; the tag
 * comes from the store, so the view's rows must stand in the store's tag order.
 */
#include "QNTagSelectionCellView.h"

#include "QNTagCellView.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"
#include "ui/common/NamedImages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int margin = 6;
constexpr int boxSide = 16;
constexpr int imageSide = 16;

} // namespace

std::optional<QNTagSelectionCellView::Row> QNTagSelectionCellView::rowFor(int row)
{
    const auto model = QNData::shared()->appData();
    if (!model || !model->tags || row < 0 || row >= model->tags->size())
        return std::nullopt;
    const QNP_Tags& tag = *model->tags->at(row);
    const QString id = tag.ID.value_or(QString());
    // A tag without an ID yields a null string and is shown unchecked, whatever the set contains.
    return Row{ShownName::of(tag.name), QNTagCellView::imageName(tag.hexColorString),
               !id.isNull() && QNData::shared()->selectedTagIDs.contains(id)};
}

QRect QNTagSelectionCellView::checkBoxRect(const QRect& cell)
{
    // QRect::center() rounds down, which the added 1 makes up for: a row 24 high from 0 has its
    // centre at 11, so the box covers 4 to 19 with 4 free on either side.
    return QRect(cell.left() + margin, cell.center().y() - boxSide / 2 + 1, boxSide, boxSide);
}

QSize QNTagSelectionCellView::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), rowHeight);
}

bool QNTagSelectionCellView::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the box is left to the base class, so a click on the name does not
        // toggle.
        toggle = mouse->button() == Qt::LeftButton &&
                 checkBoxRect(option.rect).contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    // The row is looked up only for a toggle; a row outside the store's tags or a disabled one
    // falls through to the base class.
    const std::optional<Row> row = toggle ? rowFor(index.row()) : std::nullopt;
    if (!row || !(option.state & QStyle::State_Enabled))
        return AGRowDelegate::editorEvent(event, model, option, index);
    // The new state is the opposite of what the store says now, not of what was last painted.
    emit tagCheckBoxToggled(index.row(), !row->tagCheckBox);
    // The repaint is requested after the signal, so that an owner that handles it at once has
    // changed the selection before the row is read again.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        view->viewport()->update(option.rect);
    return true;
}

void QNTagSelectionCellView::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const std::optional<Row> row = rowFor(index.row());
    if (!row)
        return;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    QStyleOptionButton box;
    box.rect = checkBoxRect(option.rect);
    box.state = (option.state & QStyle::State_Enabled) |
                (row->tagCheckBox ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);

    // With the cell starting at 0, the box covers 6 to 21, the image 28 to 43, and the name starts
    // at 50.
    QRect free =
        option.rect.adjusted(box.rect.right() + 1 + margin - option.rect.left(), 0, -margin, 0);
    const QRect image(free.left(), option.rect.center().y() - imageSide / 2 + 1, imageSide,
                      imageSide);
    // Without an image its space stays empty, so the names of all rows start at the same column.
    if (!row->tagImage.isEmpty())
        painter->drawImage(QRectF(image),
                           NamedImages::image(row->tagImage, image.size(),
                                              painter->device()->devicePixelRatioF()));
    free.setLeft(image.right() + 1 + margin);

    // The view hands one painter from row to row, so the pen change must not outlast this one.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(
        free, Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(row->tagNameLabel, Qt::ElideRight, free.width()));
    painter->restore();
}
