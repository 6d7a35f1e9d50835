/*
 * Breaks items into pages by adding up line heights, and later draws a page from the result. The
 * constructor runs layOut(), which fills m_pages with slots: ranges of line indexes into m_items,
 * each with its y. drawLines() turns a page's slots back into lines through linesOf(), which puts
 * the band before a continued range. Layout and drawing must therefore agree on each height, the
 * band's included.
 */
#include "ReportLinePages.h"

#include "PDFReportLineRenderer.h"
#include "ReportText.h"

ReportLinePages::ReportLinePages(QList<Item> items, bool twoPerPage, bool appendInvoice,
                                 const Geometry& geometry)
    : m_items(std::move(items)), m_geometry(geometry)
{
    // layOut() reads m_items and m_geometry, so it runs after both are set.
    layOut(twoPerPage, appendInvoice);
}

double ReportLinePages::extent(const PDFReportLineInfo& line)
{
    // A strip counts with its full maxH, a paragraph with its number of wrapped lines, and other
    // lines with the lines their values take: a height of 15 and three value lines make 45.
    switch (line.type) {
    case PDFReportLineInfo::ImageStrip:
        return line.maxH;
    case PDFReportLineInfo::Paragraph:
        return line.height * line.numParagraphLines;
    default:
        return line.height * line.valueLines();
    }
}

bool ReportLinePages::isSpacing(const PDFReportLineInfo& line)
{
    return line.type == PDFReportLineInfo::Gap || line.type == PDFReportLineInfo::Separator;
}

qsizetype ReportLinePages::firstShown(const QList<PDFReportLineInfo>& lines, qsizetype from)
{
    // Returns lines.size() when only gaps and rules are left, which layOut() takes as the end of
    // the item.
    while (from < lines.size() && isSpacing(lines[from]))
        ++from;
    return from;
}

bool ReportLinePages::isHeading(const QList<PDFReportLineInfo>& lines, qsizetype index)
{
    const PDFReportLineInfo& line = lines[index];
    // The test of index + 1 comes before the access, so the last line of an item is never a
    // heading.
    return line.type == PDFReportLineInfo::Single && line.column1Value.value_or("").isEmpty() &&
           index + 1 < lines.size() && lines[index + 1].type == PDFReportLineInfo::Paragraph;
}

void ReportLinePages::layOut(bool twoPerPage, bool appendInvoice)
{
    // With a page height of 700 and a bottom gap of 20, a line may reach down to 680 and no
    // further.
    const double limit = m_geometry.pageHeight - m_geometry.bottomGap;
    const int perPage = twoPerPage ? 2 : 1;
    Page page;
    double y = m_geometry.firstLine;
    // Closes the current page and resets y. An empty page is not appended, so a call with nothing
    // placed leaves no blank page.
    const auto nextPage = [&] {
        if (!page.parts.isEmpty())
            m_pages.append(page);
        page = {};
        y = m_geometry.firstLine;
    };
    for (int first = 0; first < m_items.size(); first += perPage) {
        const int last = std::min<int>(first + perPage, int(m_items.size()));
        for (int item = first; item < last; ++item) {
            const QList<PDFReportLineInfo>& lines = m_items[item].lines;
            if (!page.parts.isEmpty())
                y += m_geometry.itemGap;
            qsizetype next = 0;
            bool continued = false;
            while (next < lines.size()) {
                // A continued item loses the band's height before its first line, since linesOf()
                // will draw the band there.
                double at = y + (continued ? bandHeight() : 0);
                qsizetype end = next;
                while (end < lines.size() && at + extent(lines[end]) <= limit)
                    at += extent(lines[end++]);
                // This cannot repeat for the same line: after nextPage() the page has no parts, so
                // the next round places at least one line.
                if (end == next && !page.parts.isEmpty()) {
                    // Not one line fits below the item before: the item starts a page.
                    nextPage();
                    continued = next > 0;
                    continue;
                }
                if (end == next) // A line taller than a page stands alone, cut at its edge.
                    at += extent(lines[end++]);
                // The heading moves on only when other lines stay before it. Giving up a sole line
                // would leave an empty slot and the loop would not advance.
                if (end < lines.size() && end - next > 1 && isHeading(lines, end - 1)) {
                    // A paragraph's heading goes on with it.
                    --end;
                    at -= extent(lines[end]);
                }
                // A page never goes on for one line alone: the last line shown before goes
                // with it.
                if (firstShown(lines, end) < lines.size() &&
                    firstShown(lines, firstShown(lines, end) + 1) == lines.size()) {
                    qsizetype back = end;
                    while (back > next && isSpacing(lines[back - 1]))
                        --back;
                    // At least two lines must remain on this page; with fewer the break stays
                    // where it was.
                    if (back - next > 2) {
                        for (qsizetype moved = back - 1; moved < end; ++moved)
                            at -= extent(lines[moved]);
                        end = back - 1;
                    }
                }
                // The slot keeps the y at which it starts, band included, so it is appended before
                // y moves to its end.
                page.parts.append({item, next, end, continued, y});
                y = at;
                // Space left over at a page's foot opens no page of its own, and a continued
                // item starts under its band.
                next = firstShown(lines, end);
                if (next < lines.size()) {
                    nextPage();
                    continued = true;
                }
            }
        }
        // Ends the page after each item or pair, so the next group starts afresh and the invoice
        // pages below come after all its lines.
        nextPage();
        if (appendInvoice)
            for (int item = first; item < last; ++item)
                for (int page = 0; page < m_items[item].invoicePages; ++page)
                    m_pages.append({{}, item, page});
    }
}

QList<PDFReportLineInfo> ReportLinePages::linesOf(const Slot& slot) const
{
    const Item& item = m_items[slot.item];
    QList<PDFReportLineInfo> lines;
    if (slot.continued) {
        lines.append(PDFReportLineInfo::initWithTitle(
            tr("%1 (continued)").arg(ReportText::isolated(item.name)), {}, m_geometry.titleHeight));
        // The first page's rule and the gap under it, so that the rule runs clear of the text.
        lines.append(PDFReportLineInfo::initWithSeparator(m_geometry.unit));
        // These three heights must add up to bandHeight(), which layOut() reserved: 25 + 8 + 16 =
        // 49 with the default geometry. A change to one needs the same change to the other.
        lines.append(PDFReportLineInfo::initWithGap(kBandGap * m_geometry.unit));
    }
    lines.append(item.lines.mid(slot.first, slot.end - slot.first));
    return lines;
}

void ReportLinePages::drawLines(int index, const PDFReportLineRenderer& renderer, double x,
                                double W, double top, QPainter* painter,
                                QList<ReportElement>* placed) const
{
    // An invoice page has no parts, so the loop does nothing for it. The renderer gets the item's
    // number counted from 1.
    for (const Slot& slot : m_pages.at(index).parts)
        renderer.drawLines(linesOf(slot), slot.item + 1, x, W, top + slot.y, painter, placed);
}
