#pragma once

#include "ReportElement.h"

#include <QColor>
#include <QFont>

class QPainter;

// The font, alignment and colour of every report text set, one table for all reports. The
// title and subtitle take the colours the report was made with.
class ReportStyles {
public:
    static QFont font(ReportStyle style);
    static Qt::Alignment alignment(ReportStyle style);
    static QColor colour(ReportStyle style, const QColor& titleColor, const QColor& subTitleColor);
    static QColor grey(double level);
    // The text as one line of the style cut with an ellipsis to fit the width, at its end or,
    // for names that may differ only at their end, in its middle.
    static QString elided(ReportStyle style, const QString& text, double width,
                          Qt::TextElideMode mode = Qt::ElideRight);

    // Draws a rule in its grey and width.
    static void drawRule(QPainter& painter, const ReportElement& element);
    // Draws a rule, a line text (on its baseline, aligned within its width) or a box text
    // (wrapped from its top left corner within its width, in a box boxHeight tall, not clipped
    // to it); pictures are the report's own.
    static void draw(QPainter& painter, const ReportElement& element, const QColor& colour,
                     double boxHeight);
};
