/*
 * Holds the import rows as a one-column table that a view reads through data() and changes through
 * setData(), while the panel also calls setTypedName() and pick() directly. A change to one row
 * ends in rowChanged(), so views refresh just that row. rebuild() swaps the whole list as a model
 * reset, which invalidates the indexes and selection views hold.
 */
#include "BulkImportModel.h"

void BulkImportModel::rebuild(BulkImportItemList items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void BulkImportModel::setTypedName(int row, const QString& text)
{
    // A row outside the list, such as -1, is ignored and sends no signal.
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row].setTypedName(text);
    rowChanged(row);
}

void BulkImportModel::pick(int row, const QString& itemID, const QString& name)
{
    if (row < 0 || row >= m_items.size())
        return;
    m_items[row].pick(itemID, name);
    rowChanged(row);
}

void BulkImportModel::setPlaceholder(const QString& placeholder)
{
    if (placeholder == m_placeholder)
        return;
    m_placeholder = placeholder;
    // An empty list has no cell to report. With 3 rows the signal spans rows 0 to 2.
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_items.size()) - 1, 0), {PlaceholderRole});
}

int BulkImportModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : int(m_items.size());
}

int BulkImportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant BulkImportModel::data(const QModelIndex& index, int role) const
{
    // Also refuses an index of another model or past the end, which keeps at() below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const BulkImportItem& item = m_items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return item.inventoryName;
    case Qt::ToolTipRole:
        return item.imagePath;
    case Qt::DecorationRole:
        return item.imageThumbnail;
    case PlaceholderRole:
        return m_placeholder;
    default:
        return {};
    }
}

bool BulkImportModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    setTypedName(index.row(), value.toString());
    return true;
}

Qt::ItemFlags BulkImportModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void BulkImportModel::rowChanged(int row)
{
    // Naming no roles tells views that everything about the row may have changed.
    emit dataChanged(index(row, 0), index(row, 0));
}
