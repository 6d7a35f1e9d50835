#pragma once

#include "BulkImportItem.h"

#include <QAbstractTableModel>

// The rows of the bulk import list, one column: the name for display and editing, the row's
// picture as decoration, and the placeholder of an empty name.
class BulkImportModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role { PlaceholderRole = Qt::UserRole + 1 };

    using QAbstractTableModel::QAbstractTableModel;

    const BulkImportItemList& items() const { return m_items; }
    void rebuild(BulkImportItemList items);
    // Stores a name typed into the row (BulkImportItem::setTypedName).
    void setTypedName(int row, const QString& text);
    void pick(int row, const QString& itemID, const QString& name);

    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString& placeholder);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void rowChanged(int row);

    BulkImportItemList m_items;
    QString m_placeholder;
};
