#pragma once

#include <QCoreApplication>

#include <functional>

class QPainter;
class QRectF;
class QToolButton;
class QWidget;

// What the value-history and value-distribution screens share of their chart's output: the
// Print and Copy buttons of their bars and the print itself, with the same margins (points) on
// paper of the screen's orientation.
class ChartOutput {
    Q_DECLARE_TR_FUNCTIONS(ChartOutput)

public:
    static constexpr int printTopMargin = 40;
    static constexpr int printBottomMargin = 200;
    static constexpr int printSideMargin = 10;

    struct Buttons {
        QToolButton* print;
        QToolButton* copy;
    };
    // "printButton" and "copyButton", calling print and copy while screen lives.
    static Buttons makeButtons(QWidget* screen, const std::function<void()>& print,
                               const std::function<void()>& copy);

    // Called with true before the chart is drawn for paper or a copy, with false after.
    using PaperLook = std::function<void(bool onPaper)>;
    // The chart's host through the print panel; false when the user cancelled or it failed.
    static bool print(QWidget* hostView, bool inLandscape, const PaperLook& paperLook = {});
    // The same with a page of the screen's own drawing, in points into the print rectangle.
    using PageDrawing = std::function<void(QPainter& painter, const QRectF& page)>;
    static bool printPage(QWidget* hostView, bool inLandscape, const PaperLook& paperLook,
                          const PageDrawing& drawPage);
    // The host's picture on the clipboard; true when the clipboard then holds it.
    static bool copy(QWidget* hostView, const PaperLook& paperLook = {});
};
