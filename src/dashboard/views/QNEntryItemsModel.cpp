/*
 * Gives the view a row count and editable rows but no data for any role; a new count arrives as a
 * model reset.
 */
#include "QNEntryItemsModel.h"

void QNEntryItemsModel::setRowCount(int count)
{
    beginResetModel();
    m_count = count;
    endResetModel();
}

int QNEntryItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant QNEntryItemsModel::data(const QModelIndex&, int) const
{
    return {};
}

Qt::ItemFlags QNEntryItemsModel::flags(const QModelIndex& index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}
