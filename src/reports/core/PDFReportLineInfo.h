#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A laid-out line of a detailed report: a title, a single or double label-and-value line, a
// picture, a strip of pictures, a rule, a gap or a wrapped paragraph. Every constructor leaves
// none of the four text fields missing. Picture paths are full paths; the renderer reads them
// only when they lie inside the inventory's folder.
class PDFReportLineInfo {
public:
    using Text = std::optional<QString>;
    enum Kind : quint64 { Single = 1, Double, Image, Separator, Title, Paragraph, Gap, ImageStrip };

    static PDFReportLineInfo initWithSingle(const Text& value, const Text& prompt, double height);
    static PDFReportLineInfo initWithDouble(const Text& value, const Text& prompt,
                                            const Text& value2, const Text& prompt2, double height);
    static PDFReportLineInfo initWithImage(const Text& path, double height);
    static PDFReportLineInfo initWithSeparator(double height);
    static PDFReportLineInfo initWithTitle(const Text& title, const Text& prompt, double height);
    static PDFReportLineInfo initWithParagraph(const Text& text, const Text& prompt, double height,
                                               double lines);
    static PDFReportLineInfo initWithGap(double height);
    // A strip keeps height 0; it is maxH tall.
    static PDFReportLineInfo initWithImageStrip(const QStringList& paths, double maxH, double maxW,
                                                double space);

    // Fills a missing text field with the empty text.
    void checkAllValues();
    // The lines the values of a single or double line take, one under the other, as they were
    // typed; 1 for the other kinds.
    int valueLines() const;

    quint64 type = 0;
    Text column1Prompt;
    Text column1Value;
    Text column2Prompt;
    Text column2Value;
    Text imagePath;
    QStringList imagePathArray;
    double height = 0;
    double maxH = 0;
    double maxW = 0;
    double imageSpacing = 0;
    double numParagraphLines = 0;
    // A paragraph line cut from a longer paragraph that goes on after it: its last line is
    // justified like the wrapped lines before it.
    bool justifiesLastLine = false;

private:
    static PDFReportLineInfo made(Kind kind, double height);
};
