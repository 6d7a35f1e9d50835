#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <memory>
#include <optional>

class QNP_CategoryLog;
class SB_InventoryItem;

// The rows of an item's value history: one per monthly snapshot holding a value for the item,
// in the store's snapshot order (newest month first). The display text is the month, the
// amount is under CatLogCellView::LogAmountRole. Rebuilt only by setCategory().
class QNCategoryLogsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // With isAsset the item's entries among the snapshots' asset entries, else among their
    // liability entries; no item gives no rows.
    void setCategory(const SB_InventoryItem* item, bool isAsset);
    // The entries the rows show, the store's own records; empty before an item is set.
    const QList<std::shared_ptr<QNP_CategoryLog>>& sortedCategoryLogs() const
    {
        return m_sortedCategoryLogs;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Row {
        QString logDate;
        std::optional<QString> logAmount{}; // none for an entry without a value
    };

    QList<std::shared_ptr<QNP_CategoryLog>> m_sortedCategoryLogs;
    QList<Row> m_rows;
};
