#pragma once

#include "ReportElement.h"

#include <QList>
#include <QRectF>
#include <QString>

// Texts fitted to their boxes when a report is laid out, measured on the reports' 72-dpi
// device, so that the placed elements show exactly what is printed.
class ReportTextFit {
public:
    // One line on its baseline at `at`, cut with an ellipsis when wider than `width`.
    static ReportElement elidedLine(ReportStyle style, QPointF at, double width,
                                    const QString& text);
    // The text wrapped within the box's width from its top, as the lines on their baselines that
    // fit within its height; the last one shown ends in an ellipsis when text is left over.
    static QList<ReportElement> wrappedBox(ReportStyle style, const QRectF& box,
                                           const QString& text);
};
