#include "ReportTextFit.h"

#include "ReportFonts.h"
#include "ReportStyles.h"
#include "ReportText.h"

ReportElement ReportTextFit::elidedLine(ReportStyle style, QPointF at, double width,
                                        const QString& text)
{
    const QFontMetricsF metrics = ReportFonts::metrics(ReportStyles::font(style));
    return ReportElement::lineText(style, at, width,
                                   metrics.elidedText(text, Qt::ElideRight, width));
}

QList<ReportElement> ReportTextFit::wrappedBox(ReportStyle style, const QRectF& box,
                                               const QString& text)
{
    QList<ReportElement> out;
    for (const ReportText::Line& line :
         ReportText::boxLines(text, ReportStyles::font(style), box.width(), box.height(), true))
        out.append(ReportElement::lineText(style, {box.x(), box.y() + line.baseline}, box.width(),
                                           line.text));
    return out;
}
