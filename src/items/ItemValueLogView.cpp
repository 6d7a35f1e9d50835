/*
 * Shows an item's name above a list with one line for each of its logged values. setCategory
 * rebuilds both from the shared QNData on each call, and lines() reads the texts back from the
 * list widget, so they match what is on screen. The view does not follow later changes in the
 * store.
 */
#include "ItemValueLogView.h"

#include "store/data/QNData.h"
#include "store/records/SB_InventoryItem.h"
#include "util/NSDate.h"
#include "util/QNCurrencyFormatter.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

ItemValueLogView::ItemValueLogView(QWidget* parent) : QWidget(parent)
{
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("categoryName"));
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_entries = new QListWidget;
    m_entries->setObjectName(QStringLiteral("categoryLogs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_entries);
    setFixedSize(320, 260);
}

void ItemValueLogView::setCategory(const SB_InventoryItem* item, bool isAsset)
{
    m_name->clear();
    m_entries->clear();
    // Checked after the clearing above, so that passing no item empties the view.
    if (!item)
        return;
    m_name->setText(item->Name.value_or(QString()));
    const QNData* store = QNData::shared();
    const QList<QNChartLog> points = isAsset ? store->arrayOfSortedAssetLogsFor(item->ID)
                                             : store->arrayOfSortedLiabilityLogsFor(item->ID);
    for (const QNChartLog& point : points) {
        // A log point has only a year and a month; day 1 completes the date and is not shown. Year
        // 2024 and month 3 give "March 2024" in an English locale.
        const QDate month = NSDate::dayFromComponents(point.year, point.month, 1);
        m_entries->addItem(QLocale().toString(month, QStringLiteral("MMMM yyyy")) +
                           QStringLiteral("   ") +
                           QNCurrencyFormatter::currencyFormattedString(point.qn, false));
    }
}

QStringList ItemValueLogView::lines() const
{
    QStringList texts;
    for (int row = 0; row < m_entries->count(); ++row)
        texts << m_entries->item(row)->text();
    return texts;
}
