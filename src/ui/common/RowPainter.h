#pragma once

#include <QLinearGradient>

#include <array>

class QBrush;
class QPainter;
class QRect;
class QRectF;
struct RowChrome;

// Paints row chrome. Gradients run left to right across whatever they fill (object bounding
// mode), so one gradient serves rows of every width.
class RowPainter {
public:
    struct RowState {
        bool hovered = false;
        bool selected = false;
        bool drawsSelection = true; // false: selected rows look like the others
    };

    // Transparent, the colour, the colour, transparent at 0, 0.35, 0.65 and 1.
    static QLinearGradient fadingGradientWithColor(const QColor& color);
    // The same four colours at the given stops (see RowChrome::stops).
    static QLinearGradient gradientWithColor(const QColor& color,
                                             const std::array<qreal, 4>& stops);
    // The grey fading line of the ruled lists, made once for the process.
    static void drawFadingSeparatorInRect(QPainter& painter, const QRectF& rect);
    // The bottom one-point strip of a row.
    static QRect separatorRect(const QRect& row);

    // Background, hover band, selection and separator of one row, clipped to the row.
    // separator is the chrome's separator gradient, kept by the caller between paints.
    static void paintRow(QPainter& painter, const RowChrome& chrome, const QRect& row,
                         const QBrush& background, const QBrush& separator, RowState state);
};
