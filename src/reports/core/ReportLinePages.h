#pragma once

#include "PDFReportLineInfo.h"
#include "ReportElement.h"

#include <QCoreApplication>
#include <QList>

class PDFReportLineRenderer;
class QPainter;

// The content pages of a report that prints each item as a list of lines: every item (or
// every pair of items) starts a fresh page, an item's lines that do not fit above the footer go
// on on the next page under its name and "(continued)" (a paragraph's heading with it), and an
// item's invoice pages, when it has an invoice, follow the page its lines end on (with pairs,
// after the pair's pages). Laid out once, from the line heights alone.
class ReportLinePages {
    Q_DECLARE_TR_FUNCTIONS(ReportLinePages)

public:
    struct Item {
        QList<PDFReportLineInfo> lines;
        QString name;
        // The pages its invoice takes, 0 for none.
        int invoicePages = 0;
    };
    // Lines first to end (exclusive) of an item, from y below the top of the page; a continued
    // item's lines come after its band.
    struct Slot {
        int item = 0;
        qsizetype first = 0;
        qsizetype end = 0;
        bool continued = false;
        double y = 0;
    };
    // A page of item lines, or a page of an item's invoice (invoiceOf >= 0), the invoice's
    // invoicePage-th (from 0).
    struct Page {
        QList<Slot> parts;
        int invoiceOf = -1;
        int invoicePage = 0;
    };
    struct Geometry {
        double pageHeight = 0;
        // Where an item's first line lies below the top of its page.
        double firstLine = 24;
        // The space between the two items of a page.
        double itemGap = 16;
        // The lowest point a line may reach, above the footer.
        double bottomGap = 20;
        double titleHeight = 25;
        double unit = 8;
    };

    ReportLinePages(QList<Item> items, bool twoPerPage, bool appendInvoice,
                    const Geometry& geometry);

    const QList<Page>& pages() const { return m_pages; }
    const QList<Item>& items() const { return m_items; }
    // How far down a line reaches from its position.
    static double extent(const PDFReportLineInfo& line);

    // Draws content page `index` (0 for the first content page) whose top lies at `top` in the
    // view's coordinates, the lines from x across W; an invoice page draws nothing here.
    void drawLines(int index, const PDFReportLineRenderer& renderer, double x, double W, double top,
                   QPainter* painter, QList<ReportElement>* placed) const;

private:
    // Whether the line is a label alone heading the paragraph after it.
    static bool isHeading(const QList<PDFReportLineInfo>& lines, qsizetype index);
    void layOut(bool twoPerPage, bool appendInvoice);
    // The lines a slot draws: a continued item's band first.
    QList<PDFReportLineInfo> linesOf(const Slot& slot) const;
    // A continued item's band: its name, the rule and the gap under it, as on its first page.
    double bandHeight() const
    {
        return m_geometry.titleHeight + m_geometry.unit + kBandGap * m_geometry.unit;
    }
    static bool isSpacing(const PDFReportLineInfo& line);
    // The first line from `from` on that is not a gap or a rule, or the end.
    static qsizetype firstShown(const QList<PDFReportLineInfo>& lines, qsizetype from);

    static constexpr double kBandGap = 2;

    QList<Item> m_items;
    Geometry m_geometry;
    QList<Page> m_pages;
};
