/*
 * Shows the inventory's tags as rows and writes their check marks to the store's selection and the
 * user defaults. The model carries only the row count, so a row number is the link to the tag at
 * the same index. After the tags change, reload() must run to bring the count up to date.
 */
#include "ChartTagList.h"

#include "dashboard/core/LineChartSettings.h"
#include "lists/editors/QNTagSelectionCellView.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/ChromeTableView.h"

#include <QHeaderView>
#include <QStandardItemModel>

ChartTagList::ChartTagList(QWidget* parent, RowViewClass rowView)
    : m_table(new ChromeTableView(parent)), m_model(new QStandardItemModel(m_table)),
      m_cells(new QNTagSelectionCellView(m_table))
{
    m_table->setObjectName(QStringLiteral("tagTableView"));
    m_table->setRowViewClass(rowView);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_cells);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(QNTagSelectionCellView::rowHeight);
    reload();
}

void ChartTagList::reload()
{
    // Clearing drops the columns as well as the rows, so the column count has to be set again.
    m_model->clear();
    m_model->setColumnCount(1);
    m_model->setRowCount(numberOfRows());
}

int ChartTagList::numberOfRows()
{
    const auto model = QNData::shared()->appData();
    return model && model->tags ? int(model->tags->size()) : 0;
}

bool ChartTagList::toggleTag(int row, bool on)
{
    // A valid row also proves that the inventory and its tag list exist, which the dereferences
    // below rely on.
    if (row < 0 || row >= numberOfRows())
        return false;
    const auto& tag = QNData::shared()->appData()->tags->at(row);
    const QString id = tag ? tag->ID.value_or(QString()) : QString();
    QStringList& selected = QNData::shared()->selectedTagIDs;
    if (on && !id.isEmpty() && !selected.contains(id))
        selected.append(id);
    else if (!on)
        selected.removeAll(id);
    UserDefaults::setValue(LineChartSettings::tagFilter, selected);
    return true;
}
