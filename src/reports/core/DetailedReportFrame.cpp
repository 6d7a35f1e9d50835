/*
 * Works out the page geometry, title page, footer and item rows that the detailed reports share.
 * The constructor fixes the page size, footer date and inventory folder and names the head's
 * filters; getReportData later replaces that filter block with one that also takes in the purchase
 * dates. computeEntriesFromTableRecords sets m_totalPages, which both the footer text and the
 * progress use, so it has to run before the first drawPage. From then on drawPage moves the
 * counters forward and shifts the painter so that elements given in view coordinates land on the
 * current page.
 */
#include "DetailedReportFrame.h"

#include "ListReportEngine.h"
#include "ReportDates.h"
#include "ReportFilters.h"
#include "ReportFonts.h"
#include "ReportStyles.h"
#include "platform/Clock.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItemEx.h"
#include "store/records/ShownName.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// From the filter names' top to 8 points above the totals below them.
constexpr double kFilterRoom = 112;

double singleLineHeight(ReportStyle style)
{
    return ReportFonts::metrics(ReportStyles::font(style)).height();
}

} // namespace

// The filters are named here without the purchase dates and as if rows were found, so a report
// that never calls getReportData still shows the head's filters.
DetailedReportFrame::DetailedReportFrame(const QPageLayout& layout, const ReportHead& head,
                                         const Choices& choices, PaperHeight paperHeight)
    : ReportPrintView(layout), m_head(head), m_choices(choices), m_pageWidth(pageWidthOf(layout)),
      m_pageHeight(pageHeightOf(layout, paperHeight)), m_footerDate(dateText(Clock::now())),
      m_inventoryFolder(QNData::shared()->inventoryFolder())
{
    nameFilters(ReportFilters(head), false);
    initTitlePageObjects();
}

double DetailedReportFrame::pageWidthOf(const QPageLayout& layout)
{
    return ListReportEngine::pageWidthOf(layout);
}

// The margins come off the full paper height. With 841.89 points of paper and margins of 36 above
// and below, AsIs gives 769.89 and WholePoints 769.
double DetailedReportFrame::pageHeightOf(const QPageLayout& layout, PaperHeight rule)
{
    if (rule == PaperHeight::A4Trimmed)
        return ListReportEngine::pageHeightOf(layout);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const double height =
        layout.fullRect(QPageLayout::Point).height() - margins.top() - margins.bottom();
    return rule == PaperHeight::WholePoints ? std::trunc(height) : height;
}

QString DetailedReportFrame::dateText(const std::optional<QDateTime>& date)
{
    if (!date || !date->isValid())
        return {};
    return ReportDates::longDate(date->date());
}

ReportHead::PurchaseDates DetailedReportFrame::purchaseDates() const
{
    return {m_choices.doesFilterByDate, m_choices.filterFromTS, m_choices.filterToTS};
}

DetailedReportFrame::Row DetailedReportFrame::makeRow(const SB_InventoryItem& item)
{
    QNData* store = QNData::shared();
    Row row = SB_InventoryItemEx::initWith(item);
    // The row's own lists, so that a later change of the item's lists never reaches it.
    row->tags = item.tags ? makeIdList(*item.tags) : nullptr;
    row->documentList = item.documentList ? makeIdList(*item.documentList) : nullptr;
    // The names as the report prints and groups them: a record without one is "(unnamed)",
    // apart from the items that name no such record. The row is the report's, never saved.
    row->Name = ShownName::of(item.Name);
    // A lookup that finds nothing leaves the name as initWith made it, so only a record that
    // exists can print as unnamed.
    if (const auto location = store->getLocationFromID(item.locationID))
        row->LocationName = ShownName::of(location->name);
    if (const auto room = store->getRoomFromID(item.roomID))
        row->RoomName = ShownName::of(room->name);
    if (const auto collection = store->getCollectionFromID(item.collectionID))
        row->CollectionName = ShownName::of(collection->name);
    return row;
}

// Null items are skipped, and a missing model or item list gives an empty report. The rows are
// only returned: the caller has to keep them with setRecordsArray.
QList<DetailedReportFrame::Row> DetailedReportFrame::getReportData()
{
    QList<Row> rows;
    const std::shared_ptr<QNP_Model> model = QNData::shared()->appData();
    ReportFilters filters(m_head, purchaseDates());
    if (model && model->assetscat)
        for (const std::shared_ptr<SB_InventoryItem>& item : std::as_const(*model->assetscat))
            if (item && filters.selects(*item))
                rows.append(makeRow(*item));
    // Has to follow the loop, since only then is it known whether a row was selected.
    nameFilters(filters, rows.isEmpty());
    return rows;
}

// The heading depends on the filter text alone, so the line can be filled while the heading is
// empty; titlePageElements therefore tests each by itself.
void DetailedReportFrame::nameFilters(const ReportFilters& filters, bool empty)
{
    setFilterBlock(filters.text().isEmpty() ? QString() : tr("Applied filters"),
                   filters.firstPageText(empty));
}

// The heights are measured once, while the view is made, and titlePageElements only reads them.
void DetailedReportFrame::initTitlePageObjects()
{
    m_titleHeight = singleLineHeight(ReportStyle::Title);
    m_subtitleHeight = singleLineHeight(ReportStyle::Subtitle);
    m_filterHeight = singleLineHeight(ReportStyle::DocumentFilter);
}

void DetailedReportFrame::setFilterBlock(QString heading, QString line)
{
    m_filterTitle = std::move(heading);
    m_filterNames = std::move(line);
}

// Until this is called the label is empty, and titlePageElements then leaves out both the label
// and the amount.
void DetailedReportFrame::setTotalValue(double total)
{
    m_totalsTitle = ListReportEngine::totalsLabel(m_choices.valueType);
    m_totalValueString = ListReportEngine::currencyText(total);
}

// A negative count is taken as none. With a title page, 5 content pages make 6; without one, 0
// content pages still make 1. The returned height is rounded down, while viewHeight keeps the
// fraction.
double DetailedReportFrame::computeEntriesFromTableRecords(int contentPages)
{
    m_totalPages = std::max(0, contentPages) + (m_hasTitlePage ? 1 : 0);
    // A view always has a page to print, if only its footer.
    m_totalPages = std::max(m_totalPages, 1);
    return std::floor(viewHeight());
}

// Each text wraps within its box and ends in an ellipsis where the box is full, so that a long
// title or a name without spaces runs neither into the next text nor off the paper.
QList<ReportElement> DetailedReportFrame::titlePageElements() const
{
    QList<ReportElement> out;
    const double W = m_pageWidth;
    const double w = W - 16;
    out.append(ReportElement::elidedBoxText(ReportStyle::Title, {0, kTitleTop}, w, m_titleHeight,
                                            m_head.mainTitle));
    const double y1 = std::floor(kTitleTop + m_titleHeight + 8);
    out.append(ReportElement::elidedBoxText(ReportStyle::Subtitle, {0, y1}, w, m_subtitleHeight,
                                            m_head.subTitle));
    // Everything below hangs from y2. With a title line of 30 and a subtitle line of 20, y1 is 86
    // and y2 is 122: the rule lies at 114, the filter names run from 258 to 370, and the totals
    // start at 378.
    const double y2 = std::floor(y1 + m_subtitleHeight + 16);
    out.append(ReportElement::elidedBoxText(ReportStyle::CustomTitle, {0, y2}, w, 2 * m_titleHeight,
                                            m_head.customTitle));
    out.append(ReportElement::rule({0, y2 - 8, W, y2 - 8}, 0.6, 1.1));
    if (!m_filterTitle.isEmpty())
        out.append(ReportElement::elidedBoxText(ReportStyle::DocumentFilter, {0, y2 + 120}, W,
                                                m_filterHeight, m_filterTitle));
    // The filter names may fill the room above the totals.
    if (!m_filterNames.isEmpty())
        out.append(ReportElement::elidedBoxText(ReportStyle::DocumentFilter, {0, y2 + 136}, W,
                                                kFilterRoom, m_filterNames));
    if (!m_totalsTitle.isEmpty()) {
        out.append(ReportElement::elidedBoxText(ReportStyle::DocumentFilter, {0, y2 + 256}, W,
                                                m_filterHeight, m_totalsTitle));
        out.append(ReportElement::elidedBoxText(ReportStyle::DocumentFilter, {0, y2 + 272}, W,
                                                m_filterHeight, m_totalValueString));
    }
    return out;
}

QList<ReportElement> DetailedReportFrame::footerElements(int pageIndex) const
{
    // Rounding down after adding 1 puts the footer's bottom edge up to one point below the page's.
    // With a height of 769.5, page index 1 ends at 1539 and its footer at 1539.5.
    const double y = std::floor(m_pageHeight * pageIndex + 1) + m_pageHeight - kFooterH;
    return {ReportElement::boxText(ReportStyle::FooterLeft, {0, y}, m_pageWidth, kFooterH,
                                   m_footerDate),
            ReportElement::boxText(ReportStyle::FooterRight, {0, y}, m_pageWidth, kFooterH,
                                   tr("Page %1 of %2").arg(pageIndex + 1).arg(m_totalPages))};
}

void DetailedReportFrame::drawPage(QPainter& painter, int /*pageIndex*/)
{
    // The request counter, not the index asked for, says which page this is.
    const int page = ++m_drawRectPageCounter;
    // Taken before the increment: m_drawPage starts at 1, so the first of 4 pages reports 0.25 and
    // the last 1. m_totalPages is at least 1, so the division holds.
    m_progress = double(m_drawPage) / m_totalPages;
    ++m_drawPage;
    const double top = (page - 1) * m_pageHeight;
    painter.save();
    painter.translate(0, -top);
    // Set after the shift, so the rectangle is in view coordinates. The extra point leaves room
    // for a footer that reaches past the page's bottom edge.
    painter.setClipRect(QRectF(0, top, m_pageWidth, m_pageHeight + 1));
    if (page == 1 && m_hasTitlePage) {
        for (const ReportElement& element : titlePageElements())
            drawElement(painter, element);
    } else {
        // The number counts the title page too, so content starts at page 2 when there is one and
        // at page 1 otherwise.
        drawContentPage(painter, page);
    }
    for (const ReportElement& element : footerElements(page - 1))
        drawElement(painter, element);
    // Undoes the shift and the clip, which would otherwise add up from page to page if the painter
    // is reused.
    painter.restore();
}

double DetailedReportFrame::progressAfterPage(int /*pageIndex*/) const
{
    return m_progress;
}

void DetailedReportFrame::drawElement(QPainter& painter, const ReportElement& element) const
{
    ReportStyles::draw(painter, element,
                       ReportStyles::colour(element.style, m_head.titleColor, m_head.subTitleColor),
                       element.height);
}

// Does nothing, so a frame that doesn't override it prints its content pages with the footer
// alone.
void DetailedReportFrame::drawContentPage(QPainter& /*painter*/, int /*page*/) {}
