#pragma once

#include "AGRowDelegate.h"

// A row of the selection popover: the check box (in multiple selection), the round image with
// its orange border (unless images are hidden), the name and below it the subtitle.
class GenericSelCellDelegate : public AGRowDelegate {
    Q_OBJECT

public:
    using AGRowDelegate::AGRowDelegate;

    static constexpr int rowHeight = 44;

    // Where the check box of a row lies, given the row's cell rectangle.
    static QRect checkBoxRect(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
