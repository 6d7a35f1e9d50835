#pragma once

#include "FileManagerCellView.h"

#include "ui/common/AGRowDelegate.h"

#include <functional>
#include <optional>

// Paints the rows of the inventory list from the cell the owner fills for each index.
class FileManagerCellDelegate : public AGRowDelegate {
    Q_OBJECT

public:
    using Fill = std::function<std::optional<FileManagerCellView>(const QModelIndex& index)>;

    explicit FileManagerCellDelegate(Fill fill, QObject* parent = nullptr);

    std::optional<FileManagerCellView> cellFor(const QModelIndex& index) const;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override;

private:
    Fill m_fill;
};
