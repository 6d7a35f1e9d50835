#pragma once

#include "ReportElement.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <utility>

// Texts fitted to their boxes while one report is laid out, measured on the reports' 72-dpi
// device, so that the placed elements show exactly what is printed. A report repeats many of
// its texts (dates, insurers, labels): each distinct text of a style is measured once per
// layout, which is the lifetime of one object.
class ReportTextFit {
public:
    // One line on its baseline at `at`, its breaks as blanks, cut with an ellipsis when wider
    // than `width`.
    ReportElement elidedLine(ReportStyle style, QPointF at, double width, const QString& text);
    // The text wrapped within the box's width from its top, as the lines on their baselines that
    // fit within its height; the last one shown ends in an ellipsis when text is left over.
    QList<ReportElement> wrappedBox(ReportStyle style, const QRectF& box, const QString& text);
    // A line text cut with an ellipsis to its width, so that it runs neither into the next
    // column nor off the paper; every line text of the page.
    void fitLine(ReportElement& element);
    void fitLines(QList<ReportElement>& page);
    // The text made by filling format's %1 with name, the name cut with an ellipsis so that the
    // whole fits the width: the rest of the format (a count, a unit) is never cut.
    QString fittedName(ReportStyle style, const QString& format, const QString& name, double width);

    // The text's advance in the style.
    double width(ReportStyle style, const QString& text);

private:
    bool fits(ReportStyle style, const QString& text, double room);

    QHash<std::pair<int, QString>, double> m_widths;
};
