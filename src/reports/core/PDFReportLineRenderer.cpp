/*
 * Turns report lines into drawn output and a list of placed elements in one pass, so that a dry
 * run without a painter measures and places just as a drawing run does. The vertical position is
 * threaded through the lines: each kind draws at the y it is given and answers the y for the next.
 * Labelled lines share one placing routine for their columns, and paragraphs go through a text
 * layout of their own. An overlong paragraph can first be split into one-line paragraphs, which
 * are then drawn like the rest.
 */
#include "PDFReportLineRenderer.h"

#include "ListReportEngine.h"
#include "ReportFonts.h"
#include "ReportImageLoader.h"
#include "ReportStyles.h"
#include "ReportText.h"
#include "ReportTextFit.h"
#include "util/ImageUtils.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

constexpr double kSeparatorGrey = 0.2;
constexpr double kSeparatorWidth = 0.3;

// Measured in the style the prompts are drawn in, since the value beside a prompt starts where
// this width ends.
double promptWidth(const QString& prompt)
{
    return ReportFonts::metrics(ReportStyles::font(ReportStyle::LinePrompt))
        .horizontalAdvance(prompt);
}

// The paragraph laid out in a box width wide: each line at most 12 high, 2 apart, as many
// lines as fit in height. Answers the number of lines that fit.
int layOutParagraph(QTextLayout& layout, double width, double height, bool justifyLastLine = false)
{
    QTextOption option(Qt::AlignJustify);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    if (justifyLastLine)
        layout.setFlags(Qt::TextJustificationForced);
    int fitting = 0;
    double top = 0;
    // Starting a layout again drops the lines of the pass before, so the same layout can be laid
    // out repeatedly with different heights.
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        const double lineHeight =
            std::min(line.height(), PDFReportLineRenderer::kParagraphLineHeight);
        if (top + lineHeight > height)
            break;
        line.setPosition({0, top});
        top += lineHeight + PDFReportLineRenderer::kParagraphSpacing;
        ++fitting;
    }
    layout.endLayout();
    return fitting;
}

// The text of the first `fitting` lines of the layout.
QString shownText(const QTextLayout& layout, int fitting)
{
    // With no fitting line there is no last line to ask for, and the index below would be -1.
    if (fitting == 0)
        return {};
    const QTextLine last = layout.lineAt(fitting - 1);
    return layout.text()
        .left(last.textStart() + last.textLength())
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
}

// The layouts take only their font measurements from this device. Nothing here may paint on it, as
// the cast drops its const.
QPaintDevice* measuringDevice()
{
    return const_cast<QPaintDevice*>(ReportFonts::measuringDevice());
}

// The paragraph's prompt on one line, and its width as drawn beside the text.
QString paragraphPrompt(const PDFReportLineInfo& line)
{
    return ListReportEngine::oneLine(line.column1Prompt);
}

double paragraphPromptWidth(const QString& prompt, double x, double W)
{
    // The prompt gets at most half of the content width: with W 500 and x 20 the content is 460
    // wide and the prompt stops at 230. Splitting and drawing both take the width from here; if
    // they differed, a paragraph judged to fit could wrap differently when drawn.
    return std::min(promptWidth(prompt), (W - 2 * x) / 2);
}

// The text a paragraph lays out: a break typed in it starts a new line.
QString paragraphText(const PDFReportLineInfo& line)
{
    return ReportText::withLayoutBreaks(ReportText::printable(line.column1Value.value_or("")));
}

} // namespace

// Where drawn lines go: onto the painter and into the placed list, either of them optional. Line
// texts are cut to their width on the way.
struct PDFReportLineRenderer::Output {
    QPainter* painter;
    QList<ReportElement>* placed;
    ReportTextFit fit;

    // The element is taken by value, so cutting it leaves the caller's copy alone, and the list
    // and the painter both receive the text after the cut.
    void text(ReportElement element)
    {
        fit.fitLine(element);
        if (placed)
            placed->append(element);
        if (painter)
            ReportStyles::draw(*painter, element, Qt::black, 0);
    }
    void picture(const ReportElement& box, const QImage& image)
    {
        // The box is recorded even when the image is null, so an image line that cannot be read
        // still shows up in the list. The strip filters out null images before it calls this.
        if (placed)
            placed->append(box);
        if (painter && !image.isNull())
            painter->drawImage(QRectF(box.at, QSizeF(box.width, box.height)), image);
    }
};

PDFReportLineRenderer::PDFReportLineRenderer(QString inventoryFolder)
    : m_folder(std::move(inventoryFolder))
{
}

double PDFReportLineRenderer::drawLines(const QList<PDFReportLineInfo>& lines, int itemNumber,
                                        double x, double W, double y, QPainter* painter,
                                        QList<ReportElement>* placed) const
{
    Output out{painter, placed, {}};
    for (const PDFReportLineInfo& line : lines)
        y = drawLine(line, itemNumber, x, W, y, out);
    return y;
}

double PDFReportLineRenderer::drawLine(const PDFReportLineInfo& line, int itemNumber, double x,
                                       double W, double y, Output& out) const
{
    switch (line.type) {
    case PDFReportLineInfo::Title:
        // The number is filled in before the title, so a percent sign and digit typed in a title
        // are not taken for a placeholder.
        out.text(ReportElement::lineText(
            ReportStyle::LineTitle, {x, y}, W - 2 * x,
            QStringLiteral("%1 - %2")
                .arg(itemNumber)
                .arg(ReportText::isolated(ListReportEngine::oneLine(line.column1Value)))));
        return y + line.height;
    case PDFReportLineInfo::Separator: {
        // The rule is drawn on a whole coordinate but the advance uses the untruncated y, so
        // nothing is lost from line to line: at y 100.7 the rule lies at 100 and the next line
        // starts at 100.7 plus the height. It spans the full width from 0 to W and ignores x.
        const double at = std::trunc(y);
        out.text(ReportElement::rule({0, at, W, at}, kSeparatorGrey, kSeparatorWidth));
        return y + line.height;
    }
    case PDFReportLineInfo::Gap:
        return y + line.height;
    case PDFReportLineInfo::Image: {
        const ReportElement box =
            ReportElement::picture({x, y}, W - 2 * x, line.height, line.imagePath.value_or(""));
        out.picture(box, picture(box.path, {box.width, box.height}));
        return y + line.height;
    }
    case PDFReportLineInfo::ImageStrip: {
        double cursor = x;
        for (const QString& path : line.imagePathArray) {
            const QImage image = picture(path, {line.maxW, line.maxH});
            // A picture that cannot be read takes no room, and the next one moves up into its
            // place. With x 20, maxW 100 and spacing 10, the readable ones stand at 20, 130 and
            // 240. The strip's height is still used up when none can be read.
            if (image.isNull())
                continue;
            out.picture(ReportElement::picture({cursor, y}, line.maxW, line.maxH, path), image);
            cursor += line.maxW + line.imageSpacing;
        }
        return y + line.maxH;
    }
    case PDFReportLineInfo::Single:
        placeLabelled(line.column1Prompt.value_or(""), line.column1Value.value_or(""), x, W - x, y,
                      line.height, out);
        return y + line.height * line.valueLines();
    case PDFReportLineInfo::Double:
        // The two columns meet around the middle with a gap on either side of it: with W 500 the
        // first ends at 242 and the second starts at 258.
        placeLabelled(line.column1Prompt.value_or(""), line.column1Value.value_or(""), x,
                      W / 2 - kColumnGap, y, line.height, out);
        placeLabelled(line.column2Prompt.value_or(""), line.column2Value.value_or(""),
                      W / 2 + kColumnGap, W - x, y, line.height, out);
        return y + line.height * line.valueLines();
    case PDFReportLineInfo::Paragraph:
        placeParagraph(line, x, W, y, out);
        // The whole reserved area is used up, however few lines the text fills.
        return y + line.height * line.numParagraphLines;
    default:
        return y;
    }
}

void PDFReportLineRenderer::placeLabelled(const QString& prompt, const QString& value, double x,
                                          double end, double y, double lineHeight,
                                          Output& out) const
{
    const QString promptLine = ListReportEngine::oneLine(prompt);
    const QStringList valueLines = ReportText::lines(value);
    const bool noValue = valueLines.size() == 1 && valueLines.first().isEmpty();
    // The prompt may fill the whole column when there is no value to show, otherwise half of it.
    // The value follows the prompt directly instead of starting at the middle: in a column from 20
    // to 242 a prompt 60 wide puts the value at 88, with 154 left for it.
    const double room = noValue ? end - x : (end - x) / 2;
    const double p = std::min(promptWidth(promptLine), room);
    out.text(ReportElement::lineText(ReportStyle::LinePrompt, {x, y}, p, promptLine));
    // A value typed on several lines prints them one under the other, beside its prompt.
    const double valueX = x + p + kPromptGap;
    for (qsizetype index = 0; index < valueLines.size(); ++index)
        out.text(ReportElement::lineText(ReportStyle::LineValue,
                                         {valueX, y + double(index) * lineHeight}, end - valueX,
                                         valueLines.at(index)));
}

QList<PDFReportLineInfo> PDFReportLineRenderer::wholeParagraph(const PDFReportLineInfo& paragraph,
                                                               double x, double W)
{
    const double width =
        W - 2 * x - paragraphPromptWidth(paragraphPrompt(paragraph), x, W) - kPromptGap;
    QTextLayout layout(paragraphText(paragraph), ReportStyles::font(ReportStyle::LineParagraph),
                       measuringDevice());
    const int fitting =
        layOutParagraph(layout, width, paragraph.height * paragraph.numParagraphLines);
    // This second pass has no height limit and must come last, because the loop below reads its
    // lines and their positions from the layout.
    const int all = layOutParagraph(layout, width, std::numeric_limits<double>::infinity());
    if (all <= fitting)
        return {paragraph};
    const QString text = layout.text();
    QList<PDFReportLineInfo> lines;
    for (int index = 0; index < all; ++index) {
        const QTextLine line = layout.lineAt(index);
        QString shown = text.mid(line.textStart(), line.textLength());
        // A line that ends where the text breaks, or the last, is left as it is; a wrapped one
        // is justified as in the whole paragraph.
        const bool broken = shown.endsWith(QChar::LineSeparator);
        if (broken)
            shown.chop(1);
        const bool last = index + 1 == all;
        const double height = last ? paragraph.height : layout.lineAt(index + 1).y() - line.y();
        PDFReportLineInfo part = PDFReportLineInfo::initWithParagraph(
            shown, index == 0 ? paragraph.column1Prompt : PDFReportLineInfo::Text(), height, 1);
        part.justifiesLastLine = !broken && !last;
        lines.append(part);
    }
    return lines;
}

void PDFReportLineRenderer::placeParagraph(const PDFReportLineInfo& line, double x, double W,
                                           double y, Output& out) const
{
    const QString prompt = paragraphPrompt(line);
    const double p = paragraphPromptWidth(prompt, x, W);
    out.text(ReportElement::lineText(ReportStyle::LinePrompt, {x, y}, p, prompt));
    // The first line's baseline lies on y like the prompt's, as every line of the renderer
    // does: from y itself the last lines would run into the line below the reserved area.
    const QFont font = ReportStyles::font(ReportStyle::LineParagraph);
    const QRectF box(x + p + kPromptGap, y - ReportFonts::metrics(font).ascent(),
                     W - 2 * x - p - kPromptGap, line.height * line.numParagraphLines);
    QTextLayout layout(paragraphText(line), font, measuringDevice());
    const int fitting = layOutParagraph(layout, box.width(), box.height(), line.justifiesLastLine);
    // The list gets one element for the whole box, holding just the text that fits, while the
    // painter draws the lines one by one from the same layout.
    if (out.placed)
        out.placed->append(ReportElement::boxText(ReportStyle::LineParagraph, box.topLeft(),
                                                  box.width(), box.height(),
                                                  shownText(layout, fitting)));
    if (out.painter) {
        // Layout lines are drawn in the painter's current pen, which may still be the colour of
        // something drawn earlier.
        out.painter->setPen(Qt::black);
        for (int index = 0; index < fitting; ++index)
            layout.lineAt(index).draw(out.painter, box.topLeft());
    }
}

QImage PDFReportLineRenderer::picture(const QString& path, const QSizeF& box) const
{
    const QImage read =
        ReportImageLoader::load(ReportImageLoader::resolvedPath(path, m_folder), box);
    if (read.isNull())
        return {};
    // Rounded up to whole pixels after the enlargement: at three times, a box of 100.5 by 80 gives
    // 302 by 240. Drawing then scales the image down into the box.
    const QSize target(int(std::ceil(box.width() * ReportImageLoader::kOversampling)),
                       int(std::ceil(box.height() * ReportImageLoader::kOversampling)));
    return ImageUtils::resizedToSizeUsingScalingMode(read, target, 1);
}
