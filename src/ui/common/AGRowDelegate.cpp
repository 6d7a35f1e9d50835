/*
 * Paints a cell in a fixed order: paint() clears the option, refills it from the index and passes
 * it to paintCell(), which subclasses replace. The thumbnail and button queries answer "none"
 * unless overridden.
 */
#include "AGRowDelegate.h"

#include <QApplication>
#include <QStyle>

void AGRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    // Clearing has to precede initStyleOption(), which leaves some fields alone when the model has
    // no data for them; leftovers would then show in this cell.
    QStyleOptionViewItem cell = clearedOption(option);
    initStyleOption(&cell, index);
    paintCell(painter, cell, index);
}

QRect AGRowDelegate::thumbnailRect(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {};
}

bool AGRowDelegate::isButtonAt(const QStyleOptionViewItem&, const QModelIndex&, const QPoint&) const
{
    return false;
}

QStyleOptionViewItem AGRowDelegate::clearedOption(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem cleared(option);
    cleared.text.clear();
    cleared.icon = QIcon();
    cleared.checkState = Qt::Unchecked;
    cleared.backgroundBrush = QBrush();
    cleared.features = QStyleOptionViewItem::None;
    cleared.index = QModelIndex();
    // Other state bits, such as enabled, are kept.
    cleared.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver | QStyle::State_HasFocus);
    return cleared;
}

void AGRowDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex&) const
{
    const QWidget* widget = option.widget;
    // Painting without a widget falls back to the application's style.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &option, painter, widget);
}
