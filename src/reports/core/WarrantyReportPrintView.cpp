/*
 * Builds the warranty table once, in the constructor. getReportData walks the stored assets, keeps
 * those with a warranty term whose state is the wanted one and which pass the filters, and sorts
 * them. placedContent then turns these rows into table texts, and layOut of the base class places
 * the pages. The rows carry names and dates while m_values holds the amounts, keyed by the row's
 * address, so an amount is still found after sorting has moved its row.
 */
#include "WarrantyReportPrintView.h"

#include "DetailedReportFrame.h"
#include "ListReportEngine.h"
#include "ReportDates.h"
#include "ReportFonts.h"
#include "ReportText.h"
#include "items/core/RowSort.h"
#include "platform/Clock.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"
#include "util/GraphemeCut.h"
#include "util/NSDate.h"

#include <QLocale>

namespace {

// Both limits count graphemes, without the " ..." that a cut adds.
constexpr qsizetype kNameCut = 70;
constexpr qsizetype kWarrantyCut = 140;

// The text cut to count characters and " ..." when it has more.
QString cut(const QString& text, qsizetype count)
{
    // Counting graphemes keeps a letter and its combining marks together. A name of exactly 70
    // stays whole; one of 71 becomes its first 70 plus " ...", 74 in all.
    if (GraphemeCut::count(text) <= count)
        return text;
    return GraphemeCut::left(text, count) + QStringLiteral(" ...");
}

// By location name (1), room name (2) or item name, in the order of names; ties and rows without
// the name keep the store's order.
void sortRows(WarrantyReportPrintView::Rows& rows, qint32 sortBy, bool ascending)
{
    switch (sortBy) {
    case 1:
        RowSort::stableSortBy(rows, ascending,
                              [](const auto& row) { return RowSort::byName(row->LocationName); });
        return;
    case 2:
        RowSort::stableSortBy(rows, ascending,
                              [](const auto& row) { return RowSort::byName(row->RoomName); });
        return;
    default:
        RowSort::stableSortBy(rows, ascending,
                              [](const auto& row) { return RowSort::byName(row->Name); });
    }
}

} // namespace

WarrantyReportPrintView::WarrantyReportPrintView(const QPageLayout& layout, const ReportHead& head,
                                                 const WarrantyReportOptions& options)
    : TableReportEngine(layout), m_options(options), m_filters(head)
{
    // The rows must be gathered first: placedContent reads m_rows and m_values, and with no rows
    // it would fill in the empty-report line.
    getReportData();
    layOut(placedContent(head));
}

// The quantity is appended after the cut, so a long name can't push it out: 80 characters with
// quantity 3 give 70, then " ...", then " (x3)".
QString WarrantyReportPrintView::nameText(const std::optional<QString>& name, qint32 quantity)
{
    const QString text = cut(ListReportEngine::oneLine(name), kNameCut);
    // Both at once: a name holding "%1" stays as it is.
    return quantity >= 2 ? QStringLiteral("%1 (x%2)").arg(text, QString::number(quantity)) : text;
}

// The cut applies to the joined text, so a long issuer leaves less room for the contract, or none.
QString WarrantyReportPrintView::warrantyText(const std::optional<QString>& issuer,
                                              const std::optional<QString>& contract)
{
    return cut(QStringLiteral("%1-%2").arg(ListReportEngine::oneLine(issuer),
                                           ListReportEngine::oneLine(contract)),
               kWarrantyCut);
}

// An invalid date gives an empty text, which leaves the date cell blank.
QString WarrantyReportPrintView::shortDate(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    return ReportDates::mediumDate(date.date());
}

void WarrantyReportPrintView::getReportData()
{
    m_rows.clear();
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    // Without a store or its asset list the rows stay empty, and the report shows its empty line.
    if (!model || !model->assetscat)
        return;
    const ItemValues snapshot(*model);
    // Taken once before the loop, so that all items are judged against the same moment.
    const QDateTime now = Clock::now();
    for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat)) {
        if (!item)
            continue;
        const qint32 term = RecordScan::wholeNumber(item->warrantyTerm);
        // Zero and negative terms mean no warranty to report; this also makes the unsigned cast
        // below lossless.
        if (term <= 0)
            continue;
        std::optional<QDateTime> expiry;
        if (item->purchaseTS && item->purchaseTS->isValid())
            expiry = NSDate::nextMonth(*item->purchaseTS, unsigned(term));
        // Expired from the start of the expiry day; without a purchase date, expired undated.
        const bool expired = !expiry || !expiry->isValid() || *expiry <= now;
        // The report holds one state only, so an item in the other state is dropped before the
        // filters are asked.
        if (expired != m_options.includeExpired || !m_filters.selects(*item))
            continue;
        std::shared_ptr<SB_InventoryItemEx> row = DetailedReportFrame::makeRow(*item);
        row->expired = expired;
        row->expireTS = expiry;
        // A missing price counts as 0. The price times units is only the fallback: when the
        // snapshot has an entry for the item, the entry's value replaces it.
        std::optional<double> value =
            item->purchasePrice.value_or(0) * ListReportEngine::units(*item, *model);
        if (const QNP_CategoryLog* entry = snapshot.rawEntry(*item))
            value = entry->value;
        // The key must be taken before the move below, which leaves row null. The shared pointer
        // in m_rows keeps the object at the same address, so the key stays good.
        m_values.insert(row.get(), value);
        m_rows.append(std::move(row));
    }
    sortRows(m_rows, m_options.firstSortBy, m_options.isAscending);
}

TableReportContent WarrantyReportPrintView::placedContent(const ReportHead& head) const
{
    TableReportContent content;
    content.columns = m_options.columns;
    content.mainTitle = head.mainTitle;
    content.customTitle = head.customTitle;
    const QString filter = ReportText::isolated(head.subTitle);
    content.subtitle = m_options.includeExpired ? tr("%1 - expired warranty").arg(filter)
                                                : tr("%1 - valid warranty").arg(filter);
    content.titleColor = head.titleColor;
    content.subtitleColor = head.subTitleColor;
    content.customTitleFont = ReportFonts::thin(11.5);
    content.customTitleTop = 12;
    content.filterLine = m_filters.text();
    // Set only for a report without rows, to tell the reader why nothing is listed.
    if (m_rows.isEmpty())
        content.emptyLine = m_filters.emptyReason();
    content.nameHeader = tr("Item name, warranty information");
    content.locationHeader = tr("Location, Room, SN");
    content.valueHeader = tr("Expire date");
    content.totalLabel = tr("Total value:");
    content.footerDate = ReportDates::longDate(Clock::now().date());
    content.pageFormat = tr("Page %1 of %2");
    content.rowFactor = 3;
    for (const auto& row : m_rows) {
        TableReportContent::Row line;
        line.name = nameText(row->Name, RecordScan::wholeNumber(row->quantity));
        line.below = warrantyText(row->warrantyIssuer, row->warrantyContract);
        // The separator alone counts 1 and "A-" counts 2, so neither gets a rule; "A-B" counts 3
        // and does.
        line.ruleUnderName = GraphemeCut::count(line.below) >= 3;
        line.location = locationText(row->LocationName, row->RoomName, m_options.columns);
        line.serial = ListReportEngine::oneLine(row->serialNumber);
        // The value column prints the expiry date here; the amount goes separately into
        // line.value.
        line.valueText = row->expireTS ? shortDate(*row->expireTS) : QString();
        line.value = m_values.value(row.get());
        content.rows.append(std::move(line));
    }
    return content;
}
