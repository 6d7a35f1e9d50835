#include "ReportPrintView.h"

#include <QRectF>

ReportPrintView::ReportPrintView(const QPageLayout& layout) : m_layout(layout) {}

ReportPrintView::~ReportPrintView() = default;

QSizeF ReportPrintView::pageSize() const
{
    return m_layout.paintRect(QPageLayout::Point).size();
}

double ReportPrintView::progressAfterPage(int pageIndex) const
{
    const int pages = totalPages();
    return pages > 0 ? double(pageIndex + 1) / pages : 1.0;
}

QList<PdfInsert> ReportPrintView::pdfInserts() const
{
    return {};
}
