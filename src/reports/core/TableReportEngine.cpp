/*
 * Lays a table report out as numbered rows under a title block and column headers, and paints the
 * pages from the stored elements. layOut takes the content, has measure derive the heights the
 * other methods read, fills page after page, cuts the line texts to their columns and adds the
 * footers last, when the page count is known. Positions are measured from the top of each page.
 * Drawing takes its fonts and colours from the same content, so layOut has to run before there is
 * a page to draw.
 */
#include "TableReportEngine.h"

#include "ListReportEngine.h"
#include "ReportFonts.h"
#include "ReportStyles.h"
#include "ReportText.h"
#include "ReportTextFit.h"
#include "util/GraphemeCut.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNameX = TableReportEngine::kHeaderStartX + TableReportEngine::kRowNumberW +
                          TableReportEngine::kColumnSpacing;
constexpr double kFooterH = 20;
// Kept free below a row's first line, as tall as the footer, so that this line ends above it.
constexpr double kBottomReserve = 20;
// The way from the end of the header area to the baseline of the first row.
constexpr double kRowStart = 24;

} // namespace

// The height is cut to whole points, while the width keeps its fraction.
TableReportEngine::TableReportEngine(const QPageLayout& layout)
    : ReportPrintView(layout), m_width(ListReportEngine::pageWidthOf(layout)),
      m_height(qint64(ListReportEngine::pageHeightOf(layout)))
{
}

// The name column takes over the width of each column left out, but not the gap before it, so a
// table with fewer columns ends further left; tableRight follows the same rule.
double TableReportEngine::nameColumnWidth(const TableColumns& columns)
{
    double width = kNameW;
    if (!columns.hasLocationColumn())
        width += kLocationW;
    if (!columns.includeValue)
        width += kValueW;
    return width;
}

double TableReportEngine::tableRight(const TableColumns& columns)
{
    double right = kNameX + nameColumnWidth(columns);
    if (columns.hasLocationColumn())
        right += kColumnSpacing + kLocationW;
    if (columns.includeValue)
        right += kColumnSpacing + kValueW;
    return right;
}

QString TableReportEngine::locationText(const std::optional<QString>& location,
                                        const std::optional<QString>& room,
                                        const TableColumns& columns)
{
    const QString place = columns.includeLocation ? ListReportEngine::oneLine(location) : QString();
    const QString inRoom = columns.includeRoom ? ListReportEngine::oneLine(room) : QString();
    // Room "Attic" in location "House" gives "Attic @ House". When only one is chosen and filled
    // it stands alone, without the sign. Both names are filled in by one call, so that a "%2"
    // typed in the room's name is not taken for the second marker.
    if (!place.isEmpty() && !inRoom.isEmpty())
        return QStringLiteral("%1 @ %2").arg(inRoom, place);
    return inRoom.isEmpty() ? place : inRoom;
}

QString TableReportEngine::fittedSubtitle(const QString& subtitle, double pageWidth)
{
    const QFontMetricsF metrics =
        ReportFonts::metrics(ReportStyles::font(ReportStyle::TableSubtitle));
    const double width = metrics.horizontalAdvance(subtitle);
    // The 10 points held back leave space for the ending, which the ratio below does not count.
    const double room = pageWidth - 10;
    if (width <= room)
        return subtitle;
    // The ratio of widths may keep more than the box holds when the kept characters are wider
    // than the average: then characters go until the text fits.
    auto kept = qsizetype(room / width * double(GraphemeCut::count(subtitle)));
    QString cut = GraphemeCut::left(subtitle, kept) + QStringLiteral("...)");
    while (kept > 0 && metrics.horizontalAdvance(cut) > pageWidth)
        cut = GraphemeCut::left(subtitle, --kept) + QStringLiteral("...)");
    return cut;
}

QFont TableReportEngine::fontOf(ReportStyle style) const
{
    // The custom title's face is the report's own.
    return style == ReportStyle::TableCustomTitle ? m_content.customTitleFont
                                                  : ReportStyles::font(style);
}

QColor TableReportEngine::colourOf(ReportStyle style) const
{
    return ReportStyles::colour(style, m_content.titleColor, m_content.subtitleColor);
}

double TableReportEngine::heightOf(ReportStyle style) const
{
    return ReportFonts::metrics(fontOf(style)).height();
}

// Needs m_content in place and has to run before the first page is started, since the headers, the
// title block and the rows read the heights kept here.
void TableReportEngine::measure()
{
    m_nameW = nameColumnWidth(m_content.columns);
    m_titleHeight = heightOf(ReportStyle::TableTitle);
    m_subtitleHeight = heightOf(ReportStyle::TableSubtitle);
    m_subtitle = fittedSubtitle(m_content.subtitle, m_width);
    m_headerHeight = heightOf(ReportStyle::TableHeader);
    m_rowHeight = heightOf(ReportStyle::TableFilter);
    // These sums are repeated in startPage and addTitleBlock and have to change together with
    // them, or rows and headers drift apart. With heights of 20 for the title, 14 for the subtitle
    // and 12 for the header, ys is 29, yh 91 and the first page's offset 119; later pages, without
    // the title block, get 37.
    const double ys = std::floor(1 + m_titleHeight + 8);
    const double yh = std::floor(ys + m_subtitleHeight) + 48;
    m_offsetPage1 = std::floor(yh + m_headerHeight + 16);
    m_offset = 9 + m_headerHeight + 16;
}

void TableReportEngine::layOut(TableReportContent content)
{
    m_content = std::move(content);
    measure();
    // Pages and total start afresh, so that the same engine can lay out another content.
    m_pages.clear();
    m_total = 0;
    const TableColumns& columns = m_content.columns;
    const double height = double(m_height);
    QList<ReportElement> page;
    startPage(page, 0);
    const auto nextPage = [&] {
        // The finished page is moved away, so the list is set to an empty one before it is used
        // again. The index passed on is at least 1 here, which keeps the title block on the first
        // page.
        m_pages.append(std::move(page));
        page = {};
        startPage(page, int(m_pages.size()));
    };
    double y = std::floor(m_offsetPage1) + kRowStart;
    // The box starts one row height above the first row's baseline and may wrap over four row
    // heights.
    if (m_content.rows.isEmpty() && !m_content.emptyLine.isEmpty())
        page.append(ReportElement::boxText(ReportStyle::TableRowText, {kNameX, y - m_rowHeight},
                                           m_width - kNameX, 4 * m_rowHeight, m_content.emptyLine));
    int number = 1;
    for (const TableReportContent::Row& row : std::as_const(m_content.rows)) {
        // y is the row's baseline, tested before the row is placed: with a page height of 800 and
        // a row height of 12, a row at 768 stays and one at 769 opens the next page.
        if (y + m_rowHeight + kBottomReserve > height) {
            nextPage();
            y = std::floor(m_offset) + kRowStart;
        }
        placeRow(row, number++, y, page);
        // Amounts of 0.5 or less, negative ones included, do not change the total, though the row
        // still shows its value text.
        if (columns.includeValue && row.value && *row.value > 0.5)
            m_total += *row.value;
        y = std::floor(y + m_content.rowFactor * m_rowHeight + kRowSpacing);
        // y already belongs to the next row, so the rule is placed back from there: for y 200 and
        // a row height of 12 it lies at 192. It stays on this row's page even when the next row
        // opens a new one.
        const double s = std::floor(1 + y - m_rowHeight + 3);
        page.append(ReportElement::rule({0, s, m_width, s}, 0.6, 0.1));
    }
    if (columns.includeValue) {
        // The total stands two row heights and a gap below where the next row would, and moves to
        // a new page with its own headers when there is no room.
        double y2 = std::floor(y + 2 * m_rowHeight + kRowSpacing);
        if (y2 + m_rowHeight + kBottomReserve > height) {
            nextPage();
            y2 = std::floor(m_offset) + kRowStart;
        }
        const double xloc = kNameX + kColumnSpacing + m_nameW;
        const bool located = columns.hasLocationColumn();
        const double xval = located ? xloc + kLocationW + kColumnSpacing : xloc;
        // Without a location column the amount follows the name column directly, and the label
        // goes back by its own width, over the end of the name column.
        const double xlabel = located ? std::floor(xloc) : std::floor(xloc) - kLocationW;
        page.append(ReportElement::lineText(ReportStyle::TableTotal, {xlabel, y2}, kLocationW,
                                            m_content.totalLabel));
        page.append(ReportElement::lineText(ReportStyle::TableTotal, {std::floor(xval), y2},
                                            kValueW, ListReportEngine::currencyText(m_total)));
    }
    // The last page is added even without rows, so there is at least one page to carry the title
    // and the footer.
    m_pages.append(std::move(page));
    // Row numbers stay whole: a cut number would be a wrong one, and from 10000 on a number
    // only reaches across the gap to the name's edge.
    ReportTextFit fit;
    // The cut has to happen here, as drawing a line text does not shorten it. One fit for all
    // pages lets repeated texts share their measured widths.
    for (QList<ReportElement>& placed : m_pages)
        for (ReportElement& element : placed)
            if (element.style != ReportStyle::TableRowNumber)
                fit.fitLine(element);
    addFooters();
}

void TableReportEngine::startPage(QList<ReportElement>& page, int pageIndex) const
{
    // Headers stand at 9 on later pages; on the first they move down below the title block.
    double yh = 9;
    if (pageIndex == 0) {
        addTitleBlock(page);
        const double ys = std::floor(1 + m_titleHeight + 8);
        yh = std::floor(ys + m_subtitleHeight) + 48;
    }
    const double h = m_headerHeight;
    page.append(ReportElement::elidedBoxText(ReportStyle::TableHeader, {kHeaderStartX, yh},
                                             kRowNumberW, h, QStringLiteral("#")));
    page.append(ReportElement::elidedBoxText(ReportStyle::TableHeader, {kNameX, yh}, m_nameW, h,
                                             m_content.nameHeader));
    // x moves on only past columns that are shown, so the value header closes up when there is no
    // location column. placeRow steps in the same way, which keeps the headers over their values.
    double x = kNameX + m_nameW + kColumnSpacing;
    if (m_content.columns.hasLocationColumn()) {
        page.append(ReportElement::elidedBoxText(ReportStyle::TableHeaderRight, {x, yh}, kLocationW,
                                                 h, m_content.locationHeader));
        x += kLocationW + kColumnSpacing;
    }
    if (m_content.columns.includeValue)
        page.append(ReportElement::elidedBoxText(ReportStyle::TableHeaderRight, {x, yh}, kValueW, h,
                                                 m_content.valueHeader));
    // This is the offset from which layOut starts its rows; the rule lies 8 above it.
    const double yr = std::floor(yh + h + 16);
    page.append(ReportElement::rule({0, yr - 8, m_width, yr - 8}, 0.7, 0.8));
}

void TableReportEngine::addTitleBlock(QList<ReportElement>& page) const
{
    const double w = m_width;
    const double ys = std::floor(1 + m_titleHeight + 8);
    const double r = std::floor(ys + m_subtitleHeight);
    // The two titles share the width with 8 points clear on each side of the middle: at a width of
    // 560 the main title ends at 272 and the custom one runs from 288 to 552.
    page.append(ReportElement::elidedBoxText(ReportStyle::TableTitle, {0, 9}, w / 2 - 8,
                                             m_titleHeight, m_content.mainTitle));
    page.append(ReportElement::elidedBoxText(ReportStyle::TableCustomTitle,
                                             {w / 2 + 8, m_content.customTitleTop}, w / 2 - 16,
                                             customTitleHeight(r + 16), m_content.customTitle));
    page.append(ReportElement::elidedBoxText(ReportStyle::TableSubtitle, {0, ys}, w,
                                             m_subtitleHeight, m_subtitle));
    if (!m_content.filterLine.isEmpty())
        page.append(ReportElement::elidedBoxText(ReportStyle::TableFilter, {0, r - 5}, w,
                                                 heightOf(ReportStyle::TableFilter),
                                                 m_content.filterLine));
    // The same height is passed to customTitleHeight above as its limit; moving the rule means
    // changing both.
    page.append(ReportElement::rule({0, r + 16, w, r + 16}, 0.6, 1.1));
}

// Three title heights, but the custom title's lines stay above the rule under the title block,
// and beside the title alone when the subtitle or the filter line reaches the right half.
double TableReportEngine::customTitleHeight(double ruleY) const
{
    const double top = m_content.customTitleTop;
    const double left = m_width / 2 + 8 - kColumnSpacing;
    // The subtitle measured is the one already cut by measure, the text that is really drawn.
    const double subtitle =
        ReportFonts::metrics(fontOf(ReportStyle::TableSubtitle)).horizontalAdvance(m_subtitle);
    const double filter = ReportFonts::metrics(fontOf(ReportStyle::TableFilter))
                              .horizontalAdvance(m_content.filterLine);
    // With a title height of 20 and a top of 12, the box beside the title alone is 17 tall.
    // Otherwise, with the rule at 59, it is 45, as the rule sets the limit before three title
    // heights do.
    if (subtitle > left || filter > left)
        return std::floor(1 + m_titleHeight + 8) - top;
    return std::min(3 * m_titleHeight, ruleY - 2 - top);
}

// y is the baseline of the row's first line. Line texts are placed by it, while boxes are placed
// by their top edge, hence the amounts taken off y for them.
void TableReportEngine::placeRow(const TableReportContent::Row& row, int number, double y,
                                 QList<ReportElement>& page) const
{
    const double rowH = m_rowHeight;
    page.append(ReportElement::lineText(ReportStyle::TableRowNumber, {kHeaderStartX, y},
                                        kRowNumberW, QString::number(number)));
    // Two row heights let a long name wrap to a second line; what is left over ends in an
    // ellipsis.
    page.append(ReportElement::elidedBoxText(ReportStyle::TableRowText, {kNameX, y - 12}, m_nameW,
                                             2 * rowH, row.name));
    // The text under the name is twice the name column wide, and its rule ends at that x; a
    // wide name column (no location column) would take both past the table's right edge.
    const TableColumns& columns = m_content.columns;
    const double right = tableRight(columns);
    if (!row.below.isEmpty())
        page.append(
            ReportElement::elidedBoxText(ReportStyle::TableRowText, {kNameX, y + 2 * rowH - 15},
                                         std::min(2 * m_nameW, right - kNameX), rowH, row.below));
    if (row.ruleUnderName) {
        const double u = std::floor(y + rowH + 2);
        page.append(ReportElement::rule({kNameX, u, std::min(2 * m_nameW, right), u}, 0.6, 0.1));
    }
    const double xloc = kNameX + kColumnSpacing + m_nameW;
    double xval = xloc;
    if (columns.hasLocationColumn()) {
        page.append(ReportElement::lineText(ReportStyle::TableRowRight, {xloc, y}, kLocationW,
                                            row.location));
        // The serial number goes on a second line under the location, and only when there is one,
        // so its place otherwise stays blank.
        if (columns.includeSN && !row.serial.isEmpty())
            page.append(ReportElement::lineText(ReportStyle::TableRowRight, {xloc, y + rowH - 5},
                                                kLocationW, row.serial));
        xval = xloc + kLocationW + kColumnSpacing;
    }
    if (columns.includeValue)
        page.append(
            ReportElement::lineText(ReportStyle::TableRowRight, {xval, y}, kValueW, row.valueText));
}

void TableReportEngine::addFooters()
{
    const double y = 1 + double(m_height) - kFooterH;
    const int count = totalPages();
    // Runs over the finished pages, as each footer names the final count. The date and the page
    // number share one full-width box and are set apart by their styles alone.
    for (int index = 0; index < count; ++index) {
        QList<ReportElement>& page = m_pages[index];
        page.append(ReportElement::boxText(ReportStyle::FooterLeft, {0, y}, m_width, kFooterH,
                                           m_content.footerDate));
        // Each call fills the lowest marker still open: "%1 of %2" on the second of five pages
        // becomes "2 of 5".
        page.append(ReportElement::boxText(ReportStyle::FooterRight, {0, y}, m_width, kFooterH,
                                           m_content.pageFormat.arg(index + 1).arg(count)));
    }
}

QList<ReportElement> TableReportEngine::elementsOfPage(int pageIndex) const
{
    // Indexes count from 0 here; one out of range gives an empty list.
    return m_pages.value(pageIndex);
}

void TableReportEngine::drawPage(QPainter& painter, int pageIndex)
{
    // An index without a page draws nothing, which also covers a call before layOut.
    if (pageIndex < 0 || pageIndex >= m_pages.size())
        return;
    for (const ReportElement& element : std::as_const(m_pages[pageIndex]))
        draw(painter, element);
}

void TableReportEngine::draw(QPainter& painter, const ReportElement& element) const
{
    if (element.kind == ReportElement::Rule) {
        ReportStyles::drawRule(painter, element);
        return;
    }
    // Columns without a text reach this point too, as the layout places their elements empty.
    if (element.text.isEmpty() || element.kind == ReportElement::Picture)
        return;
    painter.setPen(colourOf(element.style));
    const QFont font = fontOf(element.style);
    const Qt::Alignment align = ReportStyles::alignment(element.style);
    // Box texts are wrapped and cut now, by the element's own elide flag; line texts were already
    // cut in layOut and are painted as they are.
    if (element.kind == ReportElement::BoxText)
        ReportText::drawBox(painter, font,
                            QRectF(element.at, QSizeF(element.width, element.height)), align,
                            element.text, element.elide);
    else
        ReportText::drawLine(painter, font, element.at, element.width, align, element.text);
}
