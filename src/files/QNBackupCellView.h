#pragma once

#include "ui/common/AGRowDelegate.h"

// A row of the backup list: the backup's date (nameField) on the left and its item count
// (countField) on the right, both from the row's index.
class QNBackupCellView : public AGRowDelegate {
    Q_OBJECT

public:
    using AGRowDelegate::AGRowDelegate;

    enum Role { NameFieldRole = Qt::DisplayRole, CountFieldRole = Qt::UserRole + 1 };
    static constexpr int rowHeight = 28;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;
};
