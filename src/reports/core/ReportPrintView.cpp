/*
 * Holds the page layout and supplies the defaults a report view may override: no preparation,
 * progress by pages drawn, and no inserted PDF pages.
 */
#include "ReportPrintView.h"

#include <QRectF>

ReportPrintView::ReportPrintView(const QPageLayout& layout) : m_layout(layout) {}

ReportPrintView::~ReportPrintView() = default;

QSizeF ReportPrintView::pageSize() const
{
    return m_layout.paintRect(QPageLayout::Point).size();
}

void ReportPrintView::prepare(const Progress& /*progress*/, const std::atomic_bool* /*stop*/) {}

double ReportPrintView::progressAfterPage(int pageIndex) const
{
    // Index 0 of 4 pages gives 0.25; without pages the result is 1, which avoids a division by
    // zero.
    const int pages = totalPages();
    return pages > 0 ? double(pageIndex + 1) / pages : 1.0;
}

QList<PdfInsert> ReportPrintView::pdfInserts() const
{
    return {};
}
