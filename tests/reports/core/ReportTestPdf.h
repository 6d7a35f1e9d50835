#pragma once

#include "ReportTestPages.h"

#include <QPdfDocument>

// The texts of a report's PDF pages, read back with Qt PDF. Qt PDF places blanks and breaks
// between text runs as it likes, so pages are compared without them.
namespace ReportTestPdf {

inline QString squeezed(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber() || c.isPunct() || c.isSymbol())
            out.append(c);
    return out;
}

inline QStringList pdfPages(ReportPrintView& view)
{
    QByteArray bytes = ReportTestPages::pdfOf(view);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QPdfDocument pdf;
    pdf.load(&in);
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages.append(squeezed(pdf.getAllText(page).text()));
    return pages;
}

// Whether the page's text holds the words.
inline bool holds(const QString& page, const QString& words)
{
    return page.contains(squeezed(words));
}

} // namespace ReportTestPdf
