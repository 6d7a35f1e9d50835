#pragma once

#include "ui/common/AGRowDelegate.h"

// The cell of a mapping row ("CSVCell"): the column's title in the file (mapFrom) and, after an
// arrow, the field it is imported into (mapTo), or a dimmed note when it is not imported.
class CSVCellView : public AGRowDelegate {
    Q_OBJECT

public:
    enum Role { MapFromRole = Qt::DisplayRole, MapToRole = Qt::UserRole + 1 };
    static constexpr int rowHeight = 26;

    using AGRowDelegate::AGRowDelegate;

    // The places of the two texts in a cell's rectangle.
    static QRect mapFromRect(const QRect& cell);
    static QRect mapToRect(const QRect& cell);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
