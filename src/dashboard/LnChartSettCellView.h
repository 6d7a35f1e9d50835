#pragma once

#include "ui/common/AGRowDelegate.h"

// A row of the chart settings' item, collection and location lists: the record's name and,
// on the charted record's row, a check mark.
class LnChartSettCellView : public AGRowDelegate {
    Q_OBJECT

public:
    using AGRowDelegate::AGRowDelegate;

    // The roles of the lists' models beside the name (Qt::DisplayRole).
    static constexpr int idRole = Qt::UserRole;
    static constexpr int selectedRole = Qt::UserRole + 1;
    // Our fonts lack the private-use glyph the mark was drawn with.
    static constexpr QChar checkMark{0x2713};
    static constexpr int rowHeight = 22;

    // What categorySelected shows for a row.
    static QString categorySelected(const QModelIndex& index);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
