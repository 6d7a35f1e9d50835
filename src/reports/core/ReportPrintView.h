#pragma once

#include "PdfInsert.h"

#include <QList>
#include <QPageLayout>
#include <QSizeF>

#include <atomic>
#include <functional>

class QPainter;

// A report laid out as a column of printed pages. A view is made on the GUI thread, where it
// gathers and copies all it will draw (texts, numbers, resolved file paths; lists copied, not
// shared) and lays out its pages; the renderer then prepares and draws it on a worker, so
// drawing never reads the store, and files are read only there. Units are points, y growing
// downwards.
class ReportPrintView {
public:
    using Progress = std::function<void(double fraction)>;

    explicit ReportPrintView(const QPageLayout& layout);
    virtual ~ReportPrintView();

    ReportPrintView(const ReportPrintView&) = delete;
    ReportPrintView& operator=(const ReportPrintView&) = delete;

    // The paper and margins the view was laid out for.
    const QPageLayout& pageLayout() const { return m_layout; }
    // The printable area of one page (the paper less its margins), in points.
    QSizeF pageSize() const;

    // On the rendering thread, before any page: reads the files the page layout depends on (a
    // PDF invoice's page count) and lays the pages out, work that would hold the window on the
    // GUI thread. Reports its progress as a share of the whole run, as progressAfterPage does;
    // ends early once stop is set. Does its work once; by default nothing.
    virtual void prepare(const Progress& progress, const std::atomic_bool* stop);

    // Once prepared.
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
