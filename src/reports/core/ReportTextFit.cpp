/*
 * Fits report texts to their widths and turns them into placed elements. Fit checks go through
 * fits, which settles short texts by an upper bound and asks width for the others; width keeps its
 * results in this object by style and text. Font metrics are shared by the objects of one thread.
 * As even a check may write to the kept widths, one object must not be used from two threads at
 * once.
 */
#include "ReportTextFit.h"

#include "ReportFonts.h"
#include "ReportStyles.h"
#include "ReportText.h"

namespace {

// The metrics of a style, made once per thread: a report lays out tens of thousands of texts.
const QFontMetricsF& metricsOf(ReportStyle style)
{
    // The returned reference points into this hash, and inserting another style may move its
    // values. A caller may therefore hold it only while it asks for the same style, as wrappedBox
    // and fittedName do.
    thread_local QHash<int, QFontMetricsF> made;
    auto found = made.constFind(int(style));
    if (found == made.constEnd())
        found = made.insert(int(style), ReportFonts::metrics(ReportStyles::font(style)));
    return *found;
}

} // namespace

// Measured only when the text's length at the font's widest character could exceed the width.
bool ReportTextFit::fits(ReportStyle style, const QString& text, double room)
{
    // Ten characters at a widest of 12 count as 120: a room of 150 is enough without measuring,
    // while for 100 the real width decides.
    if (double(text.size()) * metricsOf(style).maxWidth() <= room)
        return true;
    return width(style, text) <= room;
}

double ReportTextFit::width(ReportStyle style, const QString& text)
{
    auto found = m_widths.constFind({int(style), text});
    if (found == m_widths.constEnd())
        found = m_widths.insert({int(style), text}, metricsOf(style).horizontalAdvance(text));
    return *found;
}

ReportElement ReportTextFit::elidedLine(ReportStyle style, QPointF at, double width,
                                        const QString& typed)
{
    const QString text = ReportText::oneLine(typed);
    if (fits(style, text, width))
        return ReportElement::lineText(style, at, width, text);
    return ReportElement::lineText(style, at, width,
                                   metricsOf(style).elidedText(text, Qt::ElideRight, width));
}

QList<ReportElement> ReportTextFit::wrappedBox(ReportStyle style, const QRectF& box,
                                               const QString& text)
{
    QList<ReportElement> out;
    const QFontMetricsF& metrics = metricsOf(style);
    // Most texts are one line that fits: placed on the first line's baseline without a layout.
    if (!text.isEmpty() && metrics.height() <= box.height() && !text.contains(QLatin1Char('\n')) &&
        fits(style, text, box.width())) {
        // A box slightly lower than one line does not come this way but may still get its line
        // below, as boxLines allows half a point.
        out.append(ReportElement::lineText(style, {box.x(), box.y() + metrics.ascent()},
                                           box.width(), text));
        return out;
    }
    for (const ReportText::Line& line :
         ReportText::boxLines(text, ReportStyles::font(style), box.width(), box.height(), true))
        out.append(ReportElement::lineText(style, {box.x(), box.y() + line.baseline}, box.width(),
                                           line.text));
    return out;
}

void ReportTextFit::fitLine(ReportElement& element)
{
    if (element.kind == ReportElement::LineText)
        element.text = ReportText::oneLine(element.text);
    // Box texts are left alone, since they are wrapped and cut when drawn.
    if (element.kind == ReportElement::LineText && !element.text.isEmpty() &&
        !fits(element.style, element.text, element.width))
        element.text =
            metricsOf(element.style).elidedText(element.text, Qt::ElideRight, element.width);
}

void ReportTextFit::fitLines(QList<ReportElement>& page)
{
    for (ReportElement& element : page)
        fitLine(element);
}

QString ReportTextFit::fittedName(ReportStyle style, const QString& format, const QString& name,
                                  double width)
{
    const QString whole = format.arg(ReportText::isolated(name));
    if (fits(style, whole, width))
        return whole;
    const QFontMetricsF& metrics = metricsOf(style);
    // Kerning makes widths not quite add up: the name's room shrinks until the whole fits.
    double room = width - metrics.horizontalAdvance(format.arg(QString()));
    // With a width of 200 and 50 taken by the rest of the format, the name is tried at 150, then
    // 149 and so on. It is cut before it is isolated, so that the closing mark is not lost with
    // its end.
    for (; room > 0; room -= 1) {
        const QString text =
            format.arg(ReportText::isolated(metrics.elidedText(name, Qt::ElideRight, room)));
        if (fits(style, text, width))
            return text;
    }
    // With no room for the name, the format stands alone, even if it is itself wider than the
    // width.
    return format.arg(QString());
}
