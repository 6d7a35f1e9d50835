#pragma once

#include "PdfInsert.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>

class QPainter;

// A report laid out as a column of printed pages. A view is made on the GUI thread, where it
// gathers and copies all it will draw (texts, numbers, resolved file paths; lists copied, not
// shared) and lays out its pages; the renderer then draws it on a worker, so drawing never
// reads the store. Units are points, y growing downwards.
class ReportPrintView {
public:
    explicit ReportPrintView(const QPageLayout& layout);
    virtual ~ReportPrintView();

    ReportPrintView(const ReportPrintView&) = delete;
    ReportPrintView& operator=(const ReportPrintView&) = delete;

    // The paper and margins the view was laid out for.
    const QPageLayout& pageLayout() const { return m_layout; }
    // The printable area of one page (the paper less its margins), in points.
    QSizeF pageSize() const;

    virtual int totalPages() const = 0;
    // Draws page pageIndex (0 for the first) with the painter's origin at the top-left corner of
    // that page's printable area. Pages are drawn once each, in order; a page draws only its own
    // elements (the PDF would keep anything drawn outside it, clipped or not).
    virtual void drawPage(QPainter& painter, int pageIndex) = 0;
    // The fraction of the report done once page pageIndex is drawn, from 0 to 1; by default the
    // share of pages drawn.
    virtual double progressAfterPage(int pageIndex) const;
    // Pages of other PDF documents the report prints as they are, put in once its own pages
    // are drawn; none by default.
    virtual QList<PdfInsert> pdfInserts() const;

private:
    QPageLayout m_layout;
};
