/*
 * Normalises the breaks and missing glyphs of report text, then wraps, cuts and paints it. Box
 * text goes through printable and withLayoutBreaks into a text layout; boxLines returns the lines
 * with their baselines, and drawBox adds the alignment and paints them. Line text goes through
 * printable and oneLine and is painted at its baseline. Both ways replace missing glyphs before
 * measuring, so that the widths belong to the characters drawn. The functions keep no state
 * between calls, but the drawing ones leave their font set on the painter.
 */
#include "ReportText.h"

#include <algorithm>

#include "ReportFonts.h"

#include <QPainter>
#include <QTextLayout>

namespace {

// A line whose foot lies this little below the box still counts as inside it.
constexpr double kHeightSlack = 0.5;

// Text wider than the width starts left of x when right-aligned: x 10, width 100 and an advance of
// 120 give -10. Right alignment wins over centring when both flags are set.
double alignedX(const QFontMetricsF& metrics, double x, double width, Qt::Alignment alignment,
                const QString& text)
{
    if (alignment & Qt::AlignRight)
        return x + width - metrics.horizontalAdvance(text);
    if (alignment & Qt::AlignHCenter)
        return x + (width - metrics.horizontalAdvance(text)) / 2;
    return x;
}

bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator || c == u'\v' || c == u'\f';
}

} // namespace

QString ReportText::printable(const QString& text)
{
    // Latin-1 text returns at once, without a look at the fonts.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; }))
        return text;
    const auto marks = [](char32_t c) {
        const QChar::Category category = QChar::category(c);
        const bool variation = (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
        return !variation && category != QChar::Other_Format && category != QChar::Other_Control &&
               category != QChar::Separator_Space && category != QChar::Separator_Line &&
               category != QChar::Separator_Paragraph;
    };
    QString out;
    bool replaced = false;
    // Goes by code points, so that a character stored as a surrogate pair is looked up whole and
    // gives one replacement mark, not two.
    for (const char32_t c : text.toUcs4()) {
        if (marks(c) && !ReportFonts::hasGlyph(c)) {
            out.append(QChar::ReplacementCharacter);
            replaced = true;
        } else {
            const char32_t one[] = {c};
            out.append(QString::fromUcs4(one, 1));
        }
    }
    return replaced ? out : text;
}

QString ReportText::isolated(const QString& name)
{
    // One right-to-left letter is enough to wrap the name in U+2068 and U+2069, which open and
    // close an isolate; other names gain no characters.
    const bool rightToLeft = std::any_of(name.cbegin(), name.cend(), [](QChar c) {
        const QChar::Direction direction = c.direction();
        return direction == QChar::DirR || direction == QChar::DirAL;
    });
    return rightToLeft ? QChar(0x2068) + name + QChar(0x2069) : name;
}

QString ReportText::oneLine(QString text)
{
    // Characters are exchanged one for one, so the length stays and "\r\n" becomes two blanks.
    for (QChar& c : text)
        if (isBreak(c))
            c = u' ';
    return text;
}

QStringList ReportText::lines(const QString& text)
{
    // Empty lines in the middle stay: "a\n\nb\n" gives "a", "" and "b".
    QStringList out = withLayoutBreaks(text).split(QChar::LineSeparator);
    // A break typed at the end opens no line of its own.
    while (out.size() > 1 && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

QString ReportText::withLayoutBreaks(QString text)
{
    // The pair is replaced first; the loop would make two separators of it and so open an empty
    // line.
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    for (QChar& c : text)
        if (isBreak(c))
            c = QChar::LineSeparator;
    return text;
}

QList<ReportText::Line> ReportText::boxLines(const QString& text, const QFont& font, double width,
                                             double height, bool elideLast)
{
    QList<Line> lines;
    if (text.isEmpty())
        return lines;
    // The layout breaks the lines; they stand one font height apart, the height every report
    // measures a line by (the layout's own line heights are rounded to whole points).
    const QFontMetricsF metrics = ReportFonts::metrics(font);
    // A break typed in the text starts a new line, as the layout does only for its own form.
    const QString laidOut = withLayoutBreaks(printable(text));
    QTextLayout layout(laidOut, font, const_cast<QPaintDevice*>(ReportFonts::measuringDevice()));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0;
    qsizetype lastStart = 0;
    bool leftOver = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The line's foot is tested before the line is kept: at a line height of 12, a third line
        // ends at 36, which a box of 35.5 still takes and one of 35 does not.
        if (y + metrics.height() > height + kHeightSlack) {
            leftOver = true;
            break;
        }
        lastStart = line.textStart();
        lines.append(
            {laidOut.mid(line.textStart(), line.textLength()).trimmed(), y + metrics.ascent()});
        y += metrics.height();
    }
    layout.endLayout();
    // The last line is cut anew from its own start to the end of the text, since the line as laid
    // out already fits and would get no ellipsis. A box too low for one line stays empty.
    if (elideLast && leftOver && !lines.isEmpty()) {
        const QString rest = laidOut.mid(lastStart).simplified();
        lines.last().text = metrics.elidedText(rest, Qt::ElideRight, width);
    }
    return lines;
}

void ReportText::drawBox(QPainter& painter, const QFont& font, const QRectF& box,
                         Qt::Alignment alignment, const QString& text, bool elideLast)
{
    const QFontMetricsF metrics = ReportFonts::metrics(font);
    painter.setFont(font);
    for (const Line& line : boxLines(text, font, box.width(), box.height(), elideLast))
        painter.drawText(QPointF(alignedX(metrics, box.x(), box.width(), alignment, line.text),
                                 box.y() + line.baseline),
                         line.text);
}

void ReportText::drawLine(QPainter& painter, const QFont& font, QPointF at, double width,
                          Qt::Alignment alignment, const QString& text)
{
    painter.setFont(font);
    const QString line = oneLine(printable(text));
    // Nothing is cut here: a text wider than its width runs past it unless the caller has fitted
    // it.
    painter.drawText(
        QPointF(alignedX(ReportFonts::metrics(font), at.x(), width, alignment, line), at.y()),
        line);
}
