#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

// The two ways a report draws text, measured on the reports' 72-dpi device. A line: one line
// whose baseline lies at a point, aligned within a width, never wrapped. A box: the text wrapped
// within the box's width from its top left corner, the lines below its height left out; an
// eliding box ends its last line in an ellipsis when text is left over.
class ReportText {
public:
    struct Line {
        QString text;
        double baseline = 0; // below the box's top
    };

    // The text on one line: every line or paragraph break becomes a blank, so that no two lines
    // run together.
    static QString oneLine(QString text);
    // The lines of a text as typed, whatever the system that wrote its breaks ("\r\n", "\r",
    // "\n", the Unicode separators), without the empty ones it ends in; one empty line for an
    // empty text.
    static QStringList lines(const QString& text);
    // The text with its breaks in the form a text layout breaks a line at.
    static QString withLayoutBreaks(QString text);
    // The text with each character that no report face has replaced by U+FFFD, so that it
    // prints as a visible mark: left to the system, it would print as an empty box, or not at
    // all from a colour emoji face. Characters that print no mark of their own (joiners,
    // variation selectors, direction marks) stay.
    static QString printable(const QString& text);
    // A name to be set into a composed text ("%1 - 3 items"), kept apart from the text around
    // it where it is written right to left, so that the rest keeps its place.
    static QString isolated(const QString& name);

    static QList<Line> boxLines(const QString& text, const QFont& font, double width, double height,
                                bool elideLast);
    static void drawBox(QPainter& painter, const QFont& font, const QRectF& box,
                        Qt::Alignment alignment, const QString& text, bool elideLast);
    static void drawLine(QPainter& painter, const QFont& font, QPointF at, double width,
                         Qt::Alignment alignment, const QString& text);
};
