/*
 * Lays out a table of insurance policies or, with m_isInsurance false, of claims, with name,
 * insurer, policy number, amount and date. Policies and claims are first brought to one Entry
 * shape, then matched through the owner ID to an item or a location, giving one row type for both.
 * Construction has a fixed order: rows are gathered, calculatePage measures line heights, layOut
 * places elements page by page while adding up the sums, and the page count comes last. Positions
 * lie in one tall view, page index i starting at i times the page height.
 */
#include "InsuranceReportPrintView.h"

#include "ListReportEngine.h"
#include "ReportDates.h"
#include "ReportFilters.h"
#include "ReportFonts.h"
#include "ReportStyles.h"
#include "ReportTextFit.h"
#include "TableReportEngine.h"
#include "items/core/RowSort.h"
#include "platform/Clock.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItemEx.h"
#include "store/records/ShownName.h"
#include "util/GraphemeCut.h"
#include "util/QNCurrencyFormatter.h"

#include <QLocale>

#include <cmath>

namespace {

double lineHeight(ReportStyle style, const QString& text = QStringLiteral("#"))
{
    return ReportFonts::textSize(text, ReportStyles::font(style)).height();
}

double widthOf(ReportStyle style, const QString& text)
{
    return ReportFonts::metrics(ReportStyles::font(style)).horizontalAdvance(text);
}

// The text cut to `count` characters and marked, when it is longer.
QString cut(const QString& text, qsizetype count)
{
    // No more code units than the count is no more characters either.
    if (text.size() <= count || GraphemeCut::count(text) <= count)
        return text;
    // The mark comes on top of the count: "abcdef" cut to 4 gives "abcd ...".
    return QStringLiteral("%1 ...").arg(GraphemeCut::left(text, count));
}

QString shortDate(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return {};
    return ReportDates::mediumDate(date->date());
}

// What a policy or a claim gives its row.
struct Entry {
    // May belong to an item or to a location: getReportData looks it up as both.
    std::optional<QString> ownerID;
    // The end date for a policy, the claim's own date for a claim; the range check and the date
    // column both use it.
    std::optional<QDateTime> date;
    std::optional<QString> policyNo;
    std::optional<QString> insurer;
    std::optional<double> amount;
    // Policies hold 0 here, which layOutRow never prints.
    std::optional<double> paid;
};

QList<Entry> entriesOf(const QNP_Model& model, bool isInsurance)
{
    QList<Entry> out;
    if (isInsurance) {
        if (model.insurance)
            for (const auto& policy : std::as_const(*model.insurance))
                if (policy)
                    out.append({policy->itemID, policy->dateTo, policy->policyNo, policy->company,
                                policy->policyLimit, 0.0});
        return out;
    }
    if (!model.claims)
        return out;
    QNData* store = QNData::shared();
    for (const auto& claim : std::as_const(*model.claims)) {
        if (!claim)
            continue;
        // The insurer is read from the policy that has the claim's number; if none is found, the
        // row shows a dash.
        const auto policy = store->findInsurance(claim->policyNo);
        out.append({claim->itemID, claim->date, claim->policyNo,
                    policy ? policy->company : std::nullopt, claim->claimAmount,
                    claim->paidAmount});
    }
    return out;
}

} // namespace

InsuranceReportPrintView::InsuranceReportPrintView(const QPageLayout& layout,
                                                   const ReportHead& head, bool isInsurance,
                                                   const QDateTime& dateFrom,
                                                   const QDateTime& dateTo)
    : DetailedReportFrame(layout, head, Choices{}, PaperHeight::WholePoints),
      m_isInsurance(isInsurance), m_dateFrom(dateFrom), m_dateTo(dateTo)
{
    // Without a title page the first table page is page 1, which elementsOfPage counts on.
    setHasTitlePage(false);
    setRecordsArray(getReportData());
    calculatePage();
    layOut();
    computeEntriesFromTableRecords(int(m_pages.size()));
}

bool InsuranceReportPrintView::inRange(const std::optional<QDateTime>& date) const
{
    // An undated policy or claim is not left out by the range.
    if (!date || !date->isValid())
        return true;
    // Both ends count, and to the moment, not the day: a dateTo at midnight leaves out an entry
    // dated later that same day.
    return *date >= m_dateFrom && *date <= m_dateTo;
}

// An owner ID found as an item can give one row, and found as a location another. An entry whose
// owner is neither is not listed.
QList<DetailedReportFrame::Row> InsuranceReportPrintView::getReportData()
{
    QList<Row> rows;
    QNData* store = QNData::shared();
    const std::shared_ptr<QNP_Model> model = store->appData();
    if (!model)
        return rows;
    ReportFilters filters(head());
    // One moment serves the whole report, so that two policies ending at the same time cannot
    // differ in state.
    const QDateTime now = Clock::now();
    for (const Entry& entry : entriesOf(*model, m_isInsurance)) {
        if (!inRange(entry.date))
            continue;
        QList<Row> made;
        const auto item = entry.ownerID ? store->getInventoryFromID(entry.ownerID) : nullptr;
        // A claim is listed whatever became of its item: a stolen item is archived and
        // claimed for, and its row says it is archived.
        if (item && (m_isInsurance ? filters.selects(*item) : filters.matches(*item)))
            made.append(makeRow(*item));
        const auto location = store->getLocationFromID(entry.ownerID);
        // A row for a location itself answers to the location filter alone; the filters for items
        // are not asked.
        if (location && (!head().filterByLocationID || location->ID == head().filterByLocationID)) {
            const Row row = SB_InventoryItemEx::initWithLocation(*location);
            row->Name = row->LocationName = ShownName::of(location->name);
            made.append(row);
        }
        for (const Row& row : std::as_const(made)) {
            // An entry with no usable date counts as expired. The flag is set for claims too, but
            // layOutRow heeds it just for policies.
            row->expired = !entry.date || !entry.date->isValid() || *entry.date <= now;
            row->expireTS = entry.date;
            row->PolicyNumber = entry.policyNo;
            row->InsuranceCompany = entry.insurer;
            row->PolicyOrClaimedAmount = entry.amount;
            row->PaidAmount = entry.paid;
            rows.append(row);
        }
    }
    // Sorting waits until all rows are gathered, so items and locations mix by name; layOut
    // numbers them in this order.
    RowSort::stableSortBy(rows, true, [](const Row& row) { return RowSort::byName(row->Name); });
    // The reason comes from the same filters object the items went through, so it is asked after
    // the loop.
    if (rows.isEmpty())
        m_emptyLine = filters.emptyReason();
    return rows;
}

// An archived lamp with quantity 3 reads "Lamp (x3) [ARCHIVED]".
QString InsuranceReportPrintView::nameText(const SB_InventoryItemEx& row)
{
    return nameFormat(row).arg(cutName(row));
}

// The property mark is added before the cut, so it counts toward kNameCut.
QString InsuranceReportPrintView::cutName(const SB_InventoryItemEx& row)
{
    const QString name = row.Name.value_or(QString());
    return cut(row.isForLocation ? tr("%1 [PROP.]").arg(name) : name, kNameCut);
}

// Returns a pattern that still holds one %1 for the name, so that layOutRow can shorten the name
// apart from the quantity and the archived mark.
QString InsuranceReportPrintView::nameFormat(const SB_InventoryItemEx& row)
{
    const qint32 quantity = RecordScan::wholeNumber(row.quantity);
    // Both arguments go in one arg call: %1 is replaced by itself and a quantity of 3 goes to %2,
    // giving "%1 (x3)". Chained calls would put the number where the name belongs.
    const QString format =
        quantity >= 2
            ? QStringLiteral("%1 (x%2)").arg(QStringLiteral("%1"), QString::number(quantity))
            : QStringLiteral("%1");
    return row.archived && !row.isForLocation ? tr("%1 [ARCHIVED]").arg(format) : format;
}

QString InsuranceReportPrintView::amountText(double amount) const
{
    // What was claimed and paid counts to the cent; a policy's limit is a round sum.
    return m_isInsurance ? ListReportEngine::currencyText(amount)
                         : QNCurrencyFormatter::exactCurrencyString(amount);
}

// Has to run before layOut, which derives its positions from these heights.
void InsuranceReportPrintView::calculatePage()
{
    m_titleHeight = lineHeight(ReportStyle::TableTitle, head().mainTitle);
    m_subtitle = head().subTitle;
    // Measured on the subtitle as given; the fitted one replaces it afterwards.
    m_subtitleHeight = lineHeight(ReportStyle::TableSubtitle, m_subtitle);
    m_subtitle = TableReportEngine::fittedSubtitle(m_subtitle, pageWidth());
    m_filterHeight = lineHeight(ReportStyle::TableFilter, filterNames());
    m_tableHeaderHight = lineHeight(ReportStyle::TableHeader);
    // The row step uses the filter style's line height, while the name's box uses that of the row
    // text.
    m_tableRowHeight = lineHeight(ReportStyle::TableFilter);
    m_nameLineHeight = lineHeight(ReportStyle::TableRowText);
}

// The index counts from 0. Pages up to it are created empty, so the size of m_pages serves as the
// page count.
void InsuranceReportPrintView::place(int pageIndex, ReportElement element)
{
    while (m_pages.size() <= pageIndex)
        m_pages.append(QList<ReportElement>());
    m_pages[pageIndex].append(std::move(element));
}

// Each text wraps within its box and ends in an ellipsis where the box is full. The custom title
// beside the title stays above the subtitle when the subtitle or the filter line reaches the
// right half, and above the rule under the block otherwise.
void InsuranceReportPrintView::placeTitleBlock(double top)
{
    const double W = pageWidth();
    // With a title 20 high, a subtitle 14 high and top 0, y1 is 29 and y2 is 43, so the rule falls
    // at 59.
    const double y1 = std::floor(top + 1 + m_titleHeight + 8);
    const double y2 = std::floor(y1 + m_subtitleHeight);
    const double customTop = top + 12;
    const double right = W / 2 + 8 - columnSpacing;
    const bool lowerLinesReachRight = widthOf(ReportStyle::TableSubtitle, m_subtitle) > right ||
                                      widthOf(ReportStyle::TableFilter, filterNames()) > right;
    // With the same numbers the custom title runs from 12 down to 29 if the lower lines reach it,
    // and otherwise to 57, the smaller of 72 and 57.
    const double customBottom =
        lowerLinesReachRight ? y1 : std::min(customTop + 3 * m_titleHeight, y2 + 16 - 2);
    place(0, ReportElement::elidedBoxText(ReportStyle::TableTitle, {0, top + 9}, W / 2 - 8,
                                          m_titleHeight, head().mainTitle));
    place(0,
          ReportElement::elidedBoxText(ReportStyle::TableCustomTitle, {W / 2 + 8, customTop},
                                       W / 2 - 16, customBottom - customTop, head().customTitle));
    place(0, ReportElement::elidedBoxText(ReportStyle::TableSubtitle, {0, y1}, W, m_subtitleHeight,
                                          m_subtitle));
    place(0, ReportElement::elidedBoxText(ReportStyle::TableFilter, {0, y2 - 5}, W, m_filterHeight,
                                          filterNames()));
    place(0, ReportElement::rule({0, y2 + 16, W, y2 + 16}, 0.6, 1.1));
}

// Places the column heads of a page, below the title block on the first page and 9 points from the
// top on the others.
void InsuranceReportPrintView::drawPageDetails(int pageIndex)
{
    const double W = pageWidth();
    const double b = qint32(pageIndex * pageHeight());
    double y = b + 9;
    if (pageIndex == 0) {
        placeTitleBlock(b);
        // Repeats the sums for y1 and y2 in placeTitleBlock and goes 48 further, 32 below that
        // block's rule; a change there has to be made here too.
        y = std::floor(std::floor(b + 1 + m_titleHeight + 8) + m_subtitleHeight) + 48;
    }
    const double h = m_tableHeaderHight;
    const QString amount = m_isInsurance ? tr("Amount") : tr("Claimed/Paid Amount");
    const QString date = m_isInsurance ? tr("Expire date") : tr("Claim date");
    place(pageIndex, ReportElement::elidedBoxText(ReportStyle::TableHeader, {headerStartX, y},
                                                  ColumnW_ROWNUM, h, QStringLiteral("#")));
    place(pageIndex, ReportElement::elidedBoxText(ReportStyle::TableHeader, {45, y}, ColumnW_NAME,
                                                  h, tr("Item name, policy information")));
    place(pageIndex, ReportElement::elidedBoxText(ReportStyle::TableHeaderRight, {250, y},
                                                  ColumnW_LOCATION, h, amount));
    place(pageIndex, ReportElement::elidedBoxText(ReportStyle::TableHeaderRight, {465, y},
                                                  ColumnW_VALUE, h, date));
    const double yh = std::floor(y + h + 16);
    place(pageIndex, ReportElement::rule({0, yh - 8, W, yh - 8}, 0.7, 0.8));
    // Both offsets are set on the first page, so layOut must call this for page 0 before it uses
    // either. With heads 12 high, later pages get 9 + 12 + 16 = 37.
    if (pageIndex == 0) {
        m_tableVerticalOffset_Page1 = yh;
        m_tableVerticalOffset = 9 + h + 16;
    }
}

// Adds the row's amounts to m_sumAmounts and m_sumPaid while placing them, so each row must be
// laid out exactly once and the totals placed after the last.
void InsuranceReportPrintView::layOutRow(ReportTextFit& fit, const SB_InventoryItemEx& row,
                                         int number, int page, double y)
{
    const double h = m_tableRowHeight;
    const double Y = page * pageHeight() + y;
    const auto line = [&](ReportStyle style, double x, double width, double baseline,
                          const QString& text) {
        place(page, fit.elidedLine(style, {x, baseline}, width, text));
    };
    const auto box = [&](const QRectF& rect, const QString& text) {
        for (ReportElement& element : fit.wrappedBox(ReportStyle::TableRowText, rect, text))
            place(page, std::move(element));
    };
    line(ReportStyle::TableRowNumber, headerStartX, ColumnW_ROWNUM, Y, QString::number(number));
    // One line: a second would run into the insurer's line below. The quantity is never cut.
    box({45, Y - 12, ColumnW_NAME, m_nameLineHeight},
        fit.fittedName(ReportStyle::TableRowText, nameFormat(row), cutName(row), ColumnW_NAME));
    const QString insurer = row.InsuranceCompany ? *row.InsuranceCompany : QStringLiteral("-");
    // The paid amount shares the insurer's line: the insurer stops short of it.
    const QString paid = !m_isInsurance && row.PaidAmount ? amountText(*row.PaidAmount) : QString();
    // With no paid text the insurer may take twice the name's width; otherwise it ends
    // columnSpacing before the paid text, reckoned back from the column's right edge at 250 +
    // ColumnW_LOCATION.
    const double insurerEnd =
        paid.isEmpty()
            ? 45 + 2 * ColumnW_NAME
            : std::min(45 + 2 * ColumnW_NAME, 250 + ColumnW_LOCATION - columnSpacing -
                                                  fit.width(ReportStyle::InsurancePaid, paid));
    // With h at 15, the insurer's box spans Y to Y + 15, the policy number's Y + 12 to Y + 27, and
    // the paid amount's baseline is Y + 12, beside the insurer.
    box({45, Y + h - 15, insurerEnd - 45, h}, cut(insurer, kInsurerCut));
    const QString policyNo = row.PolicyNumber.value_or(QString());
    box({45, Y + 1.8 * h - 15, 2 * ColumnW_NAME, h},
        m_isInsurance && row.expired ? tr("Policy #: %1 (EXPIRED)").arg(policyNo)
                                     : tr("Policy #: %1").arg(policyNo));
    // A missing amount leaves its cell blank and adds nothing to the sum.
    if (row.PolicyOrClaimedAmount) {
        line(ReportStyle::TableRowRight, 250, ColumnW_LOCATION, Y,
             amountText(*row.PolicyOrClaimedAmount));
        m_sumAmounts += *row.PolicyOrClaimedAmount;
    }
    if (!paid.isEmpty()) {
        line(ReportStyle::InsurancePaid, 250, ColumnW_LOCATION, Y + 1.8 * h - 15, paid);
        m_sumPaid += *row.PaidAmount;
    }
    // Claims take the plain style; for policies the style tells an expired one from one in cover.
    const ReportStyle dateStyle = !m_isInsurance ? ReportStyle::TableRowRight
                                  : row.expired  ? ReportStyle::InsuranceExpired
                                                 : ReportStyle::InsuranceInCover;
    line(dateStyle, 465, ColumnW_VALUE, Y, shortDate(row.expireTS));
}

void InsuranceReportPrintView::layOut()
{
    const double H = pageHeight();
    const double W = pageWidth();
    const double h = m_tableRowHeight;
    ReportTextFit fit;
    drawPageDetails(0);
    int i = 0;
    double y = std::floor(m_tableVerticalOffset_Page1 + 24);
    // Takes and returns a y within the page. When the row would reach the footer it starts a page
    // and raises i, so callers must read i after the call.
    const auto fitOrNewPage = [&](double top) {
        if (top + h + kFooterH <= H)
            return top;
        drawPageDetails(++i);
        // With an offset of 37, rows on later pages start at 61.
        return std::floor(m_tableVerticalOffset + 24);
    };
    // An empty report says, where its rows would be, which filter left none.
    if (recordsArray().isEmpty() && !m_emptyLine.isEmpty()) {
        for (ReportElement& element :
             fit.wrappedBox(ReportStyle::TableRowText, {45, y - 12, W - 45, 3 * h}, m_emptyLine))
            place(0, std::move(element));
        // Moves on by one row's height, so that the totals of a claims report come below the
        // message.
        y = std::floor(y + 3 * h + rowSpacing);
    }
    int number = 0;
    for (const Row& row : recordsArray()) {
        y = fitOrNewPage(y);
        layOutRow(fit, *row, ++number, i, y);
        y = std::floor(y + 3 * h + rowSpacing);
        // y already belongs to the next row here, so with h at 15 the rule lies 11 above that
        // row's first baseline.
        const double ruleY = std::floor(qint32(i * H) + 1 + y - h + 3);
        place(i, ReportElement::rule({0, ruleY, W, ruleY}, 0.6, 0.1));
    }
    // Policies end with the last row; the totals below are for claims.
    if (m_isInsurance)
        return;
    // Comes before base and paidBase, because it may move the totals to a new page and raise i.
    const double yt = fitOrNewPage(std::floor(y + rowSpacing + h));
    const double base = i * H + yt;
    // The same offset as in layOutRow, so the paid total sits under the claimed total as it does
    // in a row.
    const double paidBase = std::floor(i * H + 1.8 * h + yt - 15);
    const auto line = [&](ReportStyle style, double x, double width, double baseline,
                          const QString& text) {
        place(i, fit.elidedLine(style, {x, baseline}, width, text));
    };
    line(ReportStyle::TableRowRight, 250, ColumnW_LOCATION, base, tr("Total claimed:"));
    line(ReportStyle::TableRowRight, 465, ColumnW_VALUE, base, amountText(m_sumAmounts));
    line(ReportStyle::TableRowRight, 250, ColumnW_LOCATION, paidBase, tr("Total paid:"));
    line(ReportStyle::InsurancePaid, 465, ColumnW_VALUE, paidBase, amountText(m_sumPaid));
}

QList<ReportElement> InsuranceReportPrintView::elementsOfPage(int page) const
{
    // Page 1 reads list 0, and a page outside the layout gives an empty list.
    const qsizetype index = page - 1;
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : QList<ReportElement>();
}

void InsuranceReportPrintView::drawContentPage(QPainter& painter, int page)
{
    for (const ReportElement& element : elementsOfPage(page))
        drawElement(painter, element);
}
