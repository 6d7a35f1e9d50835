#pragma once

#include <QString>

#include <optional>

// A laid-out line of the summary report: a single or double label-and-value line, a picture, a
// rule, a title, a wrapped paragraph or a gap. Every constructor leaves none of the four text
// fields missing.
class SummaryPDFReportLineInfo {
public:
    using Text = std::optional<QString>;
    enum Kind : quint64 { Single = 1, Double, Image, Separator, Title, Paragraph, Gap };

    static SummaryPDFReportLineInfo initWithSingle(const Text& value, const Text& prompt,
                                                   double height);
    static SummaryPDFReportLineInfo initWithDouble(const Text& value, const Text& prompt,
                                                   const Text& value2, const Text& prompt2,
                                                   double height);
    static SummaryPDFReportLineInfo initWithImage(const Text& path, double height);
    static SummaryPDFReportLineInfo initWithSeparator(double height);
    static SummaryPDFReportLineInfo initWithTitle(const Text& title, const Text& prompt,
                                                  double height);
    static SummaryPDFReportLineInfo initWithParagraph(const Text& text, const Text& prompt,
                                                      double height, double lines);
    static SummaryPDFReportLineInfo initWithGap(double height);

    // Fills a missing text field with the empty text.
    void checkAllValues();

    quint64 type = 0;
    Text column1Prompt;
    Text column1Value;
    Text column2Prompt;
    Text column2Value;
    Text imagePath;
    double height = 0;
    double numParagraphLines = 0;

private:
    static SummaryPDFReportLineInfo made(Kind kind, double height);
};
