#pragma once

#include <QAbstractListModel>

// The rows of the snapshot editor's item table: only their number and that each value is
// editable. The cells paint from the editor's rows, and the editor reads a typed value when
// its field reports; the model keeps no text, so committing a field never resets it.
class QNEntryItemsModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setRowCount(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int m_count = 0;
};
