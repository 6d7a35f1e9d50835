#pragma once

#include "reports/core/ListReportEngine.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"

#include <QBuffer>
#include <QStringList>

// Helpers of the list report tests: the paper the screen uses, the texts a page places, the
// element of a text and the report rendered and read back.
namespace ReportTestPages {

inline QPageLayout letter()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("US Letter"));
}

inline QPageLayout a4()
{
    return ReportPageSetup::layoutForPaperName(QStringLiteral("A4"));
}

inline QStringList texts(const QList<ReportElement>& elements)
{
    QStringList out;
    for (const ReportElement& element : elements)
        if (!element.text.isEmpty())
            out.append(element.text);
    return out;
}

// The first element of that text on the page; a default element without one.
inline ReportElement elementOf(const ListReportEngine& report, int page, const QString& text)
{
    for (const ReportElement& element : report.elementsOfPage(page))
        if (element.text == text)
            return element;
    return {};
}

inline QByteArray pdfOf(ReportPrintView& report)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QString failure = ReportRenderer::render(report, QStringLiteral("Report"), buffer);
    if (!failure.isNull())
        qWarning("%s", qPrintable(failure));
    return bytes;
}

} // namespace ReportTestPages
