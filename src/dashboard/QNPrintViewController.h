#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

class QPrinter;
class QWidget;

// Prints a chart or copies it to the clipboard, for every chart screen.
class QNPrintViewController {
public:
    // Sets the shared print settings to the margins (points) and orientation, where they stay,
    // then prints the chart's host scaled into the page through the print panel. False when the
    // user cancelled or the print failed (the user is told); the chart is left as it was.
    static bool GenericPrint(QWidget* hostView, int topMargin, int bottomMargin, int leftMargin,
                             int rightMargin, bool inLandscape);
    // The rectangle a chart prints into: the paper less the margins, times the scaling.
    static QRectF printRect(const QSizeF& paper, const QMarginsF& margins, double scaling);
    static QRectF printRect(const QPrinter& printer);
    // The host's image as the clipboard's only content; true when the clipboard then holds it.
    static bool GenericChartToClipboard(QWidget* hostView);
};
