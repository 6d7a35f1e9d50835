/*
 * Builds the loan report in one go in the constructor: loans are read from the shared store,
 * filtered and copied into records, and the records are then turned into pages of positioned
 * elements for the engine to draw. Nothing after construction goes back to the store. The order
 * matters, as the filter line needs to know whether records were found and the layout reads both
 * the records and the page height.
 */
#include "LoanReport.h"

#include "ReportFilters.h"

#include "ReportDates.h"
#include "ReportPageFlow.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QLocale>

namespace {

constexpr double kLine = 23; // item height and spacing
constexpr double kItemX = 55;

QString dayText(const QDateTime& date)
{
    return ReportDates::longDate(date.date());
}

} // namespace

LoanReport::LoanReport(const QPageLayout& layout, const ReportHead& head, const Options& options)
    : ListReportEngine(layout, head), m_options(options)
{
    // Must come before contentPages(), which hands the page height to the flow.
    useWholePageHeight();
    ReportFilters filters(head);
    getReportData(filters);
    setFilterLine(filters, m_records.isEmpty());
    layOutPages(contentPages());
}

void LoanReport::getReportData(ReportFilters& filters)
{
    QNData* store = QNData::shared();
    const RecordList<QNP_Loan> loans = store->getAllLoanedItems(m_options.onlyOverdue);
    // Without a list the records stay empty, so the report is treated like one whose filters left
    // nothing.
    if (!loans)
        return;
    for (const std::shared_ptr<QNP_Loan>& loan : std::as_const(*loans)) {
        if (!loan)
            continue;
        // A loan whose item is gone is left out; one whose borrower's contact is gone shows
        // the name the loan was recorded with.
        const auto item = store->getInventoryFromID(loan->itemID);
        const std::optional<QString> borrower = store->borrowerName(*loan);
        // The filters are asked last, so they see only loans that have both an item and a
        // borrower.
        if (!item || !borrower || !filters.selects(*item))
            continue;
        // A missing date becomes an invalid QDateTime, which contentPages() tests for before
        // printing.
        m_records.append({oneLine(ShownName::of(item->Name)), oneLine(borrower),
                          loan->loanDate.value_or(QDateTime()),
                          loan->returnDate.value_or(QDateTime()), loan->returnDateSet});
    }
}

QList<QList<ReportElement>> LoanReport::contentPages() const
{
    // Otherwise the column headings would make a page with no rows under them.
    if (m_records.isEmpty())
        return {};
    const double w = pageWidth();
    ReportPageFlow flow(pageHeight());
    flow.add(ReportElement::lineText(ReportStyle::Item, {25, 25}, 20, QStringLiteral("#")));
    flow.add(ReportElement::lineText(ReportStyle::Item, {kItemX, 25}, 300,
                                     tr("Item Name, Loan/Return Date")));
    flow.add(ReportElement::lineText(ReportStyle::Item, {365, 25}, 180, tr("Loaned To")));
    flow.add(ReportElement::rule({15, 30, w - 15, 30}, 0.5, 0.1));
    // Brings y to 59 for the first record, wherever the headings left it.
    flow.move(59 - flow.y());
    int number = 0;
    for (const LoanReportRecord& record : m_records) {
        const double y = flow.y();
        // The number may use the gap before the item's name: a long one is cut only past that.
        flow.add(ReportElement::lineText(ReportStyle::Item, {25, y}, kItemX - 25,
                                         QStringLiteral("%1.").arg(++number)));
        flow.add(ReportElement::lineText(ReportStyle::RoomInfo, {kItemX, y}, 300, record.ItemName));
        flow.add(ReportElement::lineText(ReportStyle::Item, {365, y}, 180, record.ContactName));
        flow.advance(kLine);
        // A return date is printed only beside a valid loan date, never alone.
        if (record.LoanDate.isValid()) {
            QString dates = dayText(record.LoanDate);
            if (record.ReturnDateSpecified && record.ReturnDate.isValid())
                dates = QStringLiteral("%1 / %2").arg(dates, dayText(record.ReturnDate));
            // Drawn 5 points up, closer to the names: for a record at 59, dates go at 59 + 23 - 5
            // = 77.
            flow.add(
                ReportElement::lineText(ReportStyle::Item, {kItemX, flow.y() - 5}, 300, dates));
        }
        // Advanced even without dates, so each record takes two lines.
        flow.advance(kLine);
    }
    return flow.takePages();
}
