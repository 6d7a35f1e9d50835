/*
 * Serves the popover's rows to the table from a list of shared records, which it does not copy. A
 * check set through setData() or by the controller therefore lands in the owner's own record and
 * outlives the next rebuild(), such as one for a new search. Code that changes a record directly
 * has to call refreshRow() afterwards, as the model cannot notice it.
 */
#include "GenericSelectionModel.h"

void GenericSelectionModel::rebuild(const GenericSelectionRecordList& rows, bool multiSelect,
                                    bool showsImages, const QImage& standIn)
{
    // The reset makes the table's selection model drop its selection and current row without a
    // selectionChanged signal, so a highlight has to be set again afterwards.
    beginResetModel();
    m_rows = rows;
    m_multiSelect = multiSelect;
    m_showsImages = showsImages;
    m_standIn = standIn;
    endResetModel();
}

std::shared_ptr<GenericSelectionRecord> GenericSelectionModel::recordAt(int row) const
{
    // Out of range gives null, which covers the -1 of an invalid index as well.
    return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
}

void GenericSelectionModel::refreshRow(int row)
{
    if (row >= 0 && row < m_rows.size())
        emit dataChanged(index(row), index(row), {Qt::CheckStateRole});
}

int GenericSelectionModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a row has no children, so a valid parent counts none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GenericSelectionModel::data(const QModelIndex& index, int role) const
{
    const auto record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return record->name;
    case SubtitleRole:
        return record->subtitle;
    case Qt::DecorationRole:
        if (!m_showsImages)
            return {};
        // When both images are null the variant still counts as valid, and the delegate keeps the
        // image's place.
        return record->image.isNull() ? m_standIn : record->image;
    case Qt::CheckStateRole:
        if (!m_multiSelect)
            return {};
        return record->isSelected ? Qt::Checked : Qt::Unchecked;
    default:
        return {};
    }
}

bool GenericSelectionModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto record = index.isValid() ? recordAt(index.row()) : nullptr;
    if (!record || role != Qt::CheckStateRole || !m_multiSelect)
        return false;
    // Any state but Checked, a partial one included, clears the check.
    record->isSelected = value.value<Qt::CheckState>() == Qt::Checked;
    refreshRow(index.row());
    return true;
}

Qt::ItemFlags GenericSelectionModel::flags(const QModelIndex& index) const
{
    // ItemIsUserCheckable is left out: Qt's stock delegate toggles checks by that flag, while here
    // the controller toggles them itself.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
