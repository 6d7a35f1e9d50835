#pragma once

#include "ui/common/AGRowDelegate.h"

// The cells of an item's value history: the month on the left, the amount on the right. Both
// texts come from the model, the month as the display text and the amount under
// LogAmountRole; a row without an amount shows only its month.
class CatLogCellView : public AGRowDelegate {
    Q_OBJECT

public:
    static constexpr int LogAmountRole = Qt::UserRole + 1;
    static constexpr int rowHeight = 26;

    struct Layout {
        QRect logDate;
        QRect logAmount;
    };

    using AGRowDelegate::AGRowDelegate;

    static Layout layout(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
