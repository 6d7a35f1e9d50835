/*
 * Builds the laid-out lines of a report, one function for each kind of line. Each initWith
 * function starts from made, fills the fields its kind uses and ends with checkAllValues, so that
 * the four column texts are set in every line it returns. The check has to come last, because it
 * fills what is still missing when it runs.
 */
#include "SummaryPDFReportLineInfo.h"

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::made(Kind kind, double height)
{
    SummaryPDFReportLineInfo line;
    line.type = kind;
    line.height = height;
    return line;
}

void SummaryPDFReportLineInfo::checkAllValues()
{
    // The loop goes over the members' addresses, so that the assignment reaches the line itself.
    // The picture path is not among them and may stay unset.
    for (Text* field : {&column1Prompt, &column1Value, &column2Prompt, &column2Value})
        if (!*field)
            *field = QStringLiteral("");
}

// The value comes before the prompt in the arguments. Both have the same type, so a call with the
// two swapped still compiles.
SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithSingle(const Text& value,
                                                                  const Text& prompt, double height)
{
    SummaryPDFReportLineInfo line = made(Single, height);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo
SummaryPDFReportLineInfo::initWithDouble(const Text& value, const Text& prompt, const Text& value2,
                                         const Text& prompt2, double height)
{
    SummaryPDFReportLineInfo line = made(Double, height);
    line.column1Value = value;
    line.column1Prompt = prompt;
    line.column2Value = value2;
    line.column2Prompt = prompt2;
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithImage(const Text& path, double height)
{
    SummaryPDFReportLineInfo line = made(Image, height);
    line.imagePath = path;
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithSeparator(double height)
{
    SummaryPDFReportLineInfo line = made(Separator, height);
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithTitle(const Text& title,
                                                                 const Text& prompt, double height)
{
    SummaryPDFReportLineInfo line = made(Title, height);
    line.column1Value = title;
    line.column1Prompt = prompt;
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithParagraph(const Text& text,
                                                                     const Text& prompt,
                                                                     double height, double lines)
{
    // The count of lines is stored as given and not compared with the height: the caller has to
    // pass two that agree.
    SummaryPDFReportLineInfo line = made(Paragraph, height);
    line.column1Value = text;
    line.column1Prompt = prompt;
    line.numParagraphLines = lines;
    line.checkAllValues();
    return line;
}

SummaryPDFReportLineInfo SummaryPDFReportLineInfo::initWithGap(double height)
{
    SummaryPDFReportLineInfo line = made(Gap, height);
    line.checkAllValues();
    return line;
}
