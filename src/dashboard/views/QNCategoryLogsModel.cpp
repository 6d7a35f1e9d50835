/*
 * Turns the stored entries of one item into finished display rows. setCategory() fetches the
 * records and formats month and amount once, inside a model reset, so data() only hands out ready
 * text. Rows are appended in the order of the records, so a row number fits both lists. After a
 * change in the store the rows stay as they are until setCategory() runs again.
 */
#include "QNCategoryLogsModel.h"

#include "CatLogCellView.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <QDate>
#include <QLocale>

void QNCategoryLogsModel::setCategory(const SB_InventoryItem* item, bool isAsset)
{
    beginResetModel();
    m_sortedCategoryLogs.clear();
    m_rows.clear();
    // Without an item both lists stay cleared, and the reset still tells the view.
    if (item) {
        const QNData* store = QNData::shared();
        m_sortedCategoryLogs = isAsset ? store->recordsForAssetCategoryLogs(item->ID)
                                       : store->recordsForLiabilityCategoryLogs(item->ID);
        const QLocale locale;
        const QNCurrencyFormatter money(0, QNCurrencyFormatter::parenthesesFormat.toString());
        m_rows.reserve(m_sortedCategoryLogs.size());
        for (const auto& entry : std::as_const(m_sortedCategoryLogs)) {
            // A missing year or month reads 0, which makes no date and so no month text.
            const QDate month(RecordScan::wholeNumber(entry->year),
                              RecordScan::wholeNumber(entry->month), 1);
            // Year 2024 and month 3 give "March 2024" in an English locale; an invalid date gives
            // an empty text.
            Row row{.logDate = locale.toString(month, QStringLiteral("MMMM yyyy"))};
            if (entry->value)
                row.logAmount = money.stringFromNumber(*entry->value);
            m_rows.append(std::move(row));
        }
    }
    endResetModel();
}

int QNCategoryLogsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QNCategoryLogsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant QNCategoryLogsModel::data(const QModelIndex& index, int role) const
{
    // Turns away indexes of another model or past the last row, since at() below needs a row that
    // exists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.logDate;
    case CatLogCellView::LogAmountRole:
        return row.logAmount ? QVariant(*row.logAmount) : QVariant();
    default:
        return {};
    }
}
