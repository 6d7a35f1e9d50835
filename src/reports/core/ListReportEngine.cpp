/*
 * Turns prepared report content into numbered pages: a title page at index 0, then content pages,
 * each described as a list of elements that are painted in order. Content arrives in one of two
 * ways, as rows that a walk breaks into pages or as pages a subclass has already placed, and
 * either way sets the page count the footers print. The page starts found during layout are kept,
 * so a page can be produced on its own without walking those before it. Page height and content
 * must therefore be settled before layout and left alone after it. The value and text helpers are
 * shared with the reports that build the content.
 */
#include "ListReportEngine.h"

#include "ReportDates.h"
#include "ReportFilters.h"
#include "ReportFonts.h"
#include "ReportImageLoader.h"
#include "ReportStyles.h"
#include "ReportText.h"
#include "ReportTextFit.h"
#include "media/core/ImageResizer.h"
#include "platform/Clock.h"
#include "store/data/ItemValues.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A4 is 297 mm high, which is 841.89 points; the page layout gives it rounded to 842.
// pageHeightOf() swaps the rounded height for the finer one.
constexpr double kA4Height = 842;
constexpr double kA4HeightUsed = 841.889862;
constexpr double kTitleTop = 48;
// The title and the subtitle wrap to this many lines at most.
constexpr int kTitleLines = 3;
// The height the custom title and the filter names may fill: both are followed by the next text
// of the title page 120 points below their top.
constexpr double kBlockRoom = 112;
constexpr double kFooterH = 20;

} // namespace

ListReportEngine::ListReportEngine(const QPageLayout& layout, const ReportHead& head)
    : ReportPrintView(layout), m_head(head), m_width(pageWidthOf(layout)),
      m_height(pageHeightOf(layout)), m_footerDate(ReportDates::longDate(Clock::now().date()))
{
    // These are the defaults from the report head; setFilterLine() replaces both. The footer date
    // is also fixed at construction, so it is the same on every page.
    m_filterNames = ReportFilters::text(head);
    m_filtersNamed = !m_filterNames.isEmpty();
}

// The heading "Applied filters" depends on the filters' own text, not on the joined lines: with no
// filter set, a note or an empty-report message still prints, but without that heading. Empty
// lines are removed so that they leave no gap.
void ListReportEngine::setFilterLine(const ReportFilters& filters, bool empty, const QString& note)
{
    m_filtersNamed = !filters.text().isEmpty();
    QStringList lines{filters.firstPageText(empty), note};
    lines.removeAll(QString());
    m_filterNames = lines.join(QLatin1Char('\n'));
}

double ListReportEngine::pageWidthOf(const QPageLayout& layout)
{
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    return layout.fullRect(QPageLayout::Point).width() - margins.left() - margins.right();
}

// With margins of 36 points above and below, A4 gives 841.889862 - 72 = 769.889862. The exact
// comparison works because the rounded height is a whole number; other paper heights pass through
// unchanged.
double ListReportEngine::pageHeightOf(const QPageLayout& layout)
{
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    double paper = layout.fullRect(QPageLayout::Point).height();
    if (paper == kA4Height)
        paper = kA4HeightUsed;
    return paper - margins.top() - margins.bottom();
}

QString ListReportEngine::totalsLabel(qint32 valueType)
{
    switch (valueType) {
    case 0:
        return tr("Total purchase value of listed items: ");
    case 1:
        return tr("Total replacement value of listed items: ");
    default:
        return tr("Total value of listed items: ");
    }
}

QString ListReportEngine::currencyText(double amount)
{
    // Printed for readers of the paper: a loss in the locale's own form ("-26 €"), not in the
    // screens' parentheses.
    static const QNCurrencyFormatter formatter(0, std::nullopt);
    return formatter.stringFromNumber(amount);
}

// The factor is 1 unless prices are per unit and the item has a quantity, so a price of 12.50 with
// a quantity of 4 counts as 50 or as 12.50.
double ListReportEngine::units(const SB_InventoryItem& item, const QNP_Model& model)
{
    return model.unitPrice && item.quantity ? RecordScan::wholeNumber(item.quantity) : 1;
}

// For type 2, an item without an entry in the snapshot falls back to its purchase price. With a
// unit price of 100 and a quantity of 3, an entry of 250 gives 250 and no entry gives 300. An
// entry that has no value gives 0, not the fallback.
double ListReportEngine::itemValue(const SB_InventoryItem& item, const QNP_Model& model,
                                   const ItemValues& snapshot, qint32 valueType)
{
    const double q = units(item, model);
    if (valueType == 1)
        return q * replacementValue(item);
    // A logged value is the whole item's, so it is not multiplied by the quantity.
    if (valueType == 2)
        if (const QNP_CategoryLog* entry = snapshot.rawEntry(item))
            return entry->value.value_or(0);
    return q * item.purchasePrice.value_or(0);
}

// A missing, zero or negative cost counts as 0; the purchase price is not used in its place.
double ListReportEngine::replacementValue(const SB_InventoryItem& item)
{
    return item.replacementCost && *item.replacementCost > 0 ? *item.replacementCost : 0;
}

QString ListReportEngine::decimalText(double amount)
{
    // The locale's decimal style: grouped, at most three fraction digits, no trailing zeros.
    const QLocale locale;
    QString text = locale.toString(amount, 'f', 3);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        // The decimal point stops the loop, so zeros of the whole part survive: in an English
        // locale 100 goes from "100.000" through "100." to "100", and 1234.5 becomes "1,234.5".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

QString ListReportEngine::oneLine(const std::optional<QString>& text)
{
    return text ? ReportText::oneLine(*text) : QString();
}

void ListReportEngine::layOut(ListReportContent content, bool displayColumnNames, Columns headings,
                              QString totalsTitle, QString totalValue)
{
    m_content = std::move(content);
    m_displayColumnNames = displayColumnNames;
    m_headings = std::move(headings);
    m_totalsTitle = std::move(totalsTitle);
    m_totalValueString = std::move(totalValue);
    // The walk reads the stored content and the page size, so the content must be in place first,
    // and a later change to either would leave these starts out of step with what elementsOfPage()
    // draws.
    m_pageStarts = ListReportWalk(m_content, m_width, m_height).pageStarts();
    m_totalPages = 1 + int(m_pageStarts.size());
}

// Clearing the content also resets includeTotalValue, so the title page of such a report prints no
// total. Three content pages make four in all.
void ListReportEngine::layOutPages(QList<QList<ReportElement>> contentPages)
{
    m_ownPages = true;
    m_content = {};
    m_contentPages = std::move(contentPages);
    m_totalPages = 1 + int(m_contentPages.size());
}

// Uses the paper height as the layout reports it, not the finer A4 height: 842 - 72 stays 770,
// where truncating pageHeightOf()'s result would give 769. It changes the height alone and
// recomputes no page starts, so it belongs before layOut().
void ListReportEngine::useWholePageHeight()
{
    const QMarginsF margins = pageLayout().margins(QPageLayout::Point);
    m_height = std::trunc(pageLayout().fullRect(QPageLayout::Point).height() - margins.top() -
                          margins.bottom());
}

// Page indexes start at 0 with the title page, so content page k is found at k - 1 in the stored
// lists. An index out of range gives an empty list.
QList<ReportElement> ListReportEngine::elementsOfPage(int pageIndex) const
{
    QList<ReportElement> out;
    if (pageIndex < 0 || pageIndex >= m_totalPages)
        return out;
    if (pageIndex == 0) {
        addTitlePage(out);
    } else if (m_ownPages) {
        out = m_contentPages.at(pageIndex - 1);
    } else {
        addColumnHeadings(pageIndex, out);
        ListReportWalk(m_content, m_width, m_height)
            .walkPage(pageIndex, m_pageStarts.at(pageIndex - 1), &out);
    }
    // The footer is added after the fitting, so its texts are left as they are.
    ReportTextFit().fitLines(out);
    addFooter(pageIndex, out);
    return out;
}

double ListReportEngine::lineHeight(ReportStyle style) const
{
    return ReportFonts::metrics(fontOf(style)).height();
}

void ListReportEngine::addTitlePage(QList<ReportElement>& out) const
{
    ReportTextFit fit;
    // Each text wraps within its box; what the box cannot hold ends in an ellipsis, so that no
    // text runs into the next or off the page.
    const auto place = [&](ReportStyle style, const QRectF& box, const QString& text) {
        const QList<ReportElement> lines = fit.wrappedBox(style, box, text);
        out.append(lines);
        // An empty text still counts as one line, so the texts below keep their distance.
        return std::max<qsizetype>(lines.size(), 1) * lineHeight(style);
    };
    const double w = m_width - 16;
    const double titleHeight =
        place(ReportStyle::Title, {0, kTitleTop, w, kTitleLines * lineHeight(ReportStyle::Title)},
              m_head.mainTitle);
    const double y1 = std::floor(titleHeight + 8 + kTitleTop);
    const double subtitleHeight =
        place(ReportStyle::Subtitle, {0, y1, w, kTitleLines * lineHeight(ReportStyle::Subtitle)},
              m_head.subTitle);
    const double y2 = std::floor(subtitleHeight + 16 + y1);
    // The custom title may be twice as high as the title above it but no more than the room before
    // the filters: 60 for a title height of 30, 112 for one of 60.
    place(ReportStyle::CustomTitle, {0, y2, w, std::min(2 * titleHeight, kBlockRoom)},
          m_head.customTitle);
    out.append(ReportElement::rule({0, y2 - 8, m_width, y2 - 8}, 0.6, 1.1));
    const double line = lineHeight(ReportStyle::DocumentFilter);
    if (!m_filterNames.isEmpty()) {
        if (m_filtersNamed)
            place(ReportStyle::DocumentFilter, {0, y2 + 120, m_width, line}, tr("Applied filters"));
        place(ReportStyle::DocumentFilter, {0, y2 + 136, m_width, kBlockRoom}, m_filterNames);
    }
    if (m_content.includeTotalValue) {
        place(ReportStyle::DocumentFilter, {0, y2 + 256, m_width, line}, m_totalsTitle);
        place(ReportStyle::DocumentFilter, {0, y2 + 272, m_width, line}, m_totalValueString);
    }
}

void ListReportEngine::addColumnHeadings(int pageIndex, QList<ReportElement>& out) const
{
    if (!m_displayColumnNames)
        return;
    const double y0 = 7;
    // The quantity box ends at c + 30, exactly where the third column's box begins, and that one
    // ends 20 points short of the page width. Moving one edge means moving the other.
    const double c = m_width - 200;
    out.append(ReportElement::lineText(ReportStyle::ColumnName, {30, y0}, 200, m_headings.name));
    if (m_content.includeQuantity)
        out.append(ReportElement::lineText(ReportStyle::ColumnNameRight, {c - 45, y0}, 75,
                                           m_headings.quantity));
    if (!m_headings.third.isEmpty())
        out.append(ReportElement::lineText(ReportStyle::ColumnNameRight, {c + 30, y0}, 150,
                                           m_headings.third));
    // Whole points are taken in the view, whose pages follow each other.
    const double top = pageIndex * m_height;
    // On page index 1 with a height of 769.889862, floor(778.889862) - 769.889862 puts the rule at
    // about 8.11 within the page, a whole point in the view.
    const double y = std::floor(top + y0 + 2) - top;
    out.append(ReportElement::rule({15, y, m_width - 15, y}, 0.5, 0.01));
}

void ListReportEngine::addFooter(int pageIndex, QList<ReportElement>& out) const
{
    const double top = pageIndex * m_height;
    // The same rounding as for the heading rule: on page index 1 of that height the footer starts
    // at 750 within its page.
    const double y = std::floor(top + 1) - top + m_height - kFooterH;
    out.append(
        ReportElement::boxText(ReportStyle::FooterLeft, {0, y}, m_width, kFooterH, m_footerDate));
    out.append(ReportElement::boxText(ReportStyle::FooterRight, {0, y}, m_width, kFooterH,
                                      tr("Page %1 of %2").arg(pageIndex + 1).arg(m_totalPages)));
}

QFont ListReportEngine::fontOf(ReportStyle style) const
{
    return ReportStyles::font(style);
}

Qt::Alignment ListReportEngine::alignmentOf(ReportStyle style) const
{
    return ReportStyles::alignment(style);
}

QColor ListReportEngine::colourOf(ReportStyle style) const
{
    return ReportStyles::colour(style, m_head.titleColor, m_head.subTitleColor);
}

// Scales the picture to the height of its space and centres it in the width less 10. A 400 by 300
// picture in a space 150 high becomes 200 wide, and on a page 523 wide starts at 156.5. The
// empty-size test also prevents a division by zero.
QRectF ListReportEngine::photoRect(const ReportElement& space, const QSize& pictureSize) const
{
    if (pictureSize.isEmpty())
        return {};
    const double h = space.height;
    const double w = pictureSize.width() * h / pictureSize.height();
    return {(m_width - 10 - w) / 2, space.at.y(), w, h};
}

void ListReportEngine::drawPage(QPainter& painter, int pageIndex)
{
    for (const ReportElement& element : elementsOfPage(pageIndex))
        draw(painter, element);
}

void ListReportEngine::draw(QPainter& painter, const ReportElement& element) const
{
    switch (element.kind) {
    case ReportElement::Picture: {
        const QImage picture =
            ReportImageLoader::load(element.path, {element.width, element.height});
        // A photo that cannot be loaded paints nothing; its space was set during layout, so the
        // rows around it do not move.
        if (picture.isNull())
            return;
        // The resizer gives the shape the space is drawn in; the picture keeps the resolution
        // it was decoded at.
        const QImage shape = ImageResizer::resizeMaintainingAspectRatioWithSize(
            {m_width - 30, element.height}, picture);
        // Only the size of the resized image is used, and if resizing gave nothing, the picture's
        // own proportions serve instead.
        const QRectF target = photoRect(element, shape.isNull() ? picture.size() : shape.size());
        painter.drawImage(target, picture);
        return;
    }
    case ReportElement::Mark:
        painter.drawImage(QRectF(element.at, QSizeF(element.width, element.height)), element.image);
        return;
    case ReportElement::Rule:
    case ReportElement::LineText:
    case ReportElement::BoxText:
        ReportStyles::draw(painter, element, colourOf(element.style), m_height);
        return;
    }
}
