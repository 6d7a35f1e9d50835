/*
 * Turns an index into a painted row: the owner's callback supplies a filled cell, which then draws
 * itself. The base delegate still decides the width, while the height is the same for every row.
 */
#include "FileManagerCellDelegate.h"

#include <QPainter>

FileManagerCellDelegate::FileManagerCellDelegate(Fill fill, QObject* parent)
    : AGRowDelegate(parent), m_fill(std::move(fill))
{
}

std::optional<FileManagerCellView> FileManagerCellDelegate::cellFor(const QModelIndex& index) const
{
    // The callback is never called with an invalid index; without a cell, paintCell draws nothing.
    return index.isValid() ? m_fill(index) : std::nullopt;
}

QSize FileManagerCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    return QSize(AGRowDelegate::sizeHint(option, index).width(), FileManagerCellView::rowHeight);
}

void FileManagerCellDelegate::paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (const auto cell = cellFor(index)) {
        painter->save();
        painter->setFont(option.font);
        cell->paint(painter, option.rect);
        painter->restore();
    }
}
