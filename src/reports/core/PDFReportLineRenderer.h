#pragma once

#include "PDFReportLineInfo.h"
#include "ReportElement.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>

class QPainter;

// Draws a detailed report's lines one under the other from a start position, advancing by each
// line's height. Titles, prompts and values are single lines on their baseline, never wrapped,
// cut with an ellipsis where they would run past their column (a prompt takes at most half of
// a column that has a value to show); a value typed on several lines prints them one under the
// other, its line taking that many heights. A paragraph wraps, justified and within a word too
// long for its line, inside the lines it reserves, starting a new line where its text does, its
// first baseline on the line's y, and is cut after them. Pictures are read while drawing, only from
// inside the inventory's folder, fitted whole and centred into an image three times their box; a
// picture that cannot be read leaves its box empty. Any thread.
class PDFReportLineRenderer {
    Q_DECLARE_TR_FUNCTIONS(PDFReportLineRenderer)

public:
    static constexpr double kPromptGap = 8;
    static constexpr double kColumnGap = 8;
    static constexpr double kParagraphLineHeight = 12;
    static constexpr double kParagraphSpacing = 2;

    // inventoryFolder: the folder every picture must lie in (taken on the GUI thread).
    explicit PDFReportLineRenderer(QString inventoryFolder);

    // Draws the lines with the painter, when given, in the view's coordinates, the content
    // starting at x within the width W, the first line at y; itemNumber is the 1-based number
    // that a title line shows. Adds what it places to `placed`, when given: texts, rules, the
    // box of an image line, the boxes of the strip pictures that were read and a paragraph's
    // box with the text it shows. Answers the
    // position after the last line.
    double drawLines(const QList<PDFReportLineInfo>& lines, int itemNumber, double x, double W,
                     double y, QPainter* painter, QList<ReportElement>* placed = nullptr) const;

    // The paragraph, drawn at x within W, as lines that show the whole of its text: the line
    // itself when its text fits the lines it reserves, else one paragraph line for each line of
    // its text, which a page can break between, the last as high as the paragraph's line. The
    // lines after the first have no prompt.
    static QList<PDFReportLineInfo> wholeParagraph(const PDFReportLineInfo& paragraph, double x,
                                                   double W);

private:
    struct Output;
    double drawLine(const PDFReportLineInfo& line, int itemNumber, double x, double W, double y,
                    Output& out) const;
    void placeLabelled(const QString& prompt, const QString& value, double x, double end, double y,
                       double lineHeight, Output& out) const;
    void placeParagraph(const PDFReportLineInfo& line, double x, double W, double y,
                        Output& out) const;
    // Reads and fits the picture for the box; null when the file gives none.
    QImage picture(const QString& path, const QSizeF& box) const;

    QString m_folder;
};
