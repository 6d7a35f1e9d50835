#pragma once

#include "reports/core/ReportFonts.h"
#include "reports/core/ReportPrintView.h"

#include <QPainter>

// A report of text only: page k (from 1) reads "Fixture page k of N", and nothing else.
class TextPagesView : public ReportPrintView {
public:
    TextPagesView(const QPageLayout& layout, int pages) : ReportPrintView(layout), m_pages(pages) {}

    static QString pageText(int pageIndex, int pages)
    {
        return QStringLiteral("Fixture page %1 of %2").arg(pageIndex + 1).arg(pages);
    }

    int totalPages() const override { return m_pages; }
    void drawPage(QPainter& painter, int pageIndex) override
    {
        painter.setFont(ReportFonts::regular(12));
        painter.drawText(QPointF(20, 40), pageText(pageIndex, m_pages));
        ++drawnPages;
    }

    int drawnPages = 0;

private:
    int m_pages;
};
