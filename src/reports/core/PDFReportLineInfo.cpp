/*
 * Builds the report lines that the renderer later places. The factories share one base that sets
 * kind and height, fill in the fields their kind uses and end with the pass that replaces missing
 * texts. The number of lines a value takes is not stored but worked out from the text on demand.
 */
#include "PDFReportLineInfo.h"

#include "ReportText.h"

#include <algorithm>

PDFReportLineInfo PDFReportLineInfo::made(Kind kind, double height)
{
    PDFReportLineInfo line;
    line.type = kind;
    line.height = height;
    return line;
}

void PDFReportLineInfo::checkAllValues()
{
    // The test asks whether the optional holds a string, so a text that is present but empty stays
    // as it is. imagePath is not covered and may stay missing; the renderer reads it as empty.
    for (Text* field : {&column1Prompt, &column1Value, &column2Prompt, &column2Value})
        if (!*field)
            *field = QStringLiteral("");
}

int PDFReportLineInfo::valueLines() const
{
    if (type != Single && type != Double)
        return 1;
    const qsizetype first = ReportText::lines(column1Value.value_or(QString())).size();
    // A single line counts 1 here, so its own column decides. A double line is as tall as its
    // longer column: three typed lines beside one give 3.
    const qsizetype second =
        type == Double ? ReportText::lines(column2Value.value_or(QString())).size() : 1;
    return int(std::max(first, second));
}

PDFReportLineInfo PDFReportLineInfo::initWithSingle(const Text& value, const Text& prompt,
                                                    double height)
{
    PDFReportLineInfo line = made(Single, height);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithDouble(const Text& value, const Text& prompt,
                                                    const Text& value2, const Text& prompt2,
                                                    double height)
{
    PDFReportLineInfo line = made(Double, height);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.column2Value = value2;
    line.column2Prompt = prompt2;
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithImage(const Text& path, double height)
{
    PDFReportLineInfo line = made(Image, height);
    line.imagePath = path;
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithSeparator(double height)
{
    PDFReportLineInfo line = made(Separator, height);
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithTitle(const Text& title, const Text& prompt,
                                                   double height)
{
    PDFReportLineInfo line = made(Title, height);
    line.column1Value = title;
    line.column1Prompt = prompt;
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithParagraph(const Text& text, const Text& prompt,
                                                       double height, double lines)
{
    PDFReportLineInfo line = made(Paragraph, height);
    line.column1Value = text;
    line.column1Prompt = prompt;
    // height is that of one line; the paragraph reserves height times this count, so 14 and 3
    // reserve 42.
    line.numParagraphLines = lines;
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithGap(double height)
{
    PDFReportLineInfo line = made(Gap, height);
    line.checkAllValues();
    return line;
}

PDFReportLineInfo PDFReportLineInfo::initWithImageStrip(const QStringList& paths, double maxH,
                                                        double maxW, double space)
{
    // The renderer advances by maxH for this kind and does not look at height. maxH comes before
    // maxW, and swapping the two doubles would still compile.
    PDFReportLineInfo line = made(ImageStrip, 0);
    line.imagePathArray = paths;
    line.maxH = maxH;
    line.maxW = maxW;
    line.imageSpacing = space;
    line.checkAllValues();
    return line;
}
