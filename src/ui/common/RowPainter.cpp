/*
 * Builds the fading gradients and paints a row's chrome in layers, from the background up to the
 * separator. The gradients all come from gradientWithColor(), which sorts and merges the stops
 * before Qt gets them. paintRow() saves and restores the painter, so its clip, pen, brush and
 * render hint do not reach the caller.
 */
#include "RowPainter.h"

#include "RowChrome.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

QLinearGradient RowPainter::fadingGradientWithColor(const QColor& color)
{
    return gradientWithColor(color, {0.0, 0.35, 0.65, 1.0});
}

QLinearGradient RowPainter::gradientWithColor(const QColor& color,
                                              const std::array<qreal, 4>& stops)
{
    // The ends keep the colour's own hue and drop only its alpha.
    const QColor clear = withAlpha(color, 0.0f);
    QGradientStops ordered{
        {stops[0], clear}, {stops[1], color}, {stops[2], color}, {stops[3], clear}};
    // Stable, so stops at the same position stay in the order listed above.
    std::stable_sort(
        ordered.begin(), ordered.end(),
        [](const QGradientStop& a, const QGradientStop& b) { return a.first < b.first; });
    // QGradient keeps one colour per position; where two stops meet, keep the stronger.
    QGradientStops merged;
    for (const QGradientStop& stop : ordered) {
        // qFuzzyCompare() is relative and fails near zero, hence the 1 added to both sides. With
        // an opaque colour and stops 0, 0, 1, 1, the colour replaces clear at 0 and stays at 1,
        // which leaves two stops and an even band without fading.
        if (!merged.isEmpty() && qFuzzyCompare(merged.last().first + 1, stop.first + 1)) {
            if (stop.second.alphaF() > merged.last().second.alphaF())
                merged.last().second = stop.second;
        } else {
            merged.append(stop);
        }
    }
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setStops(merged);
    return gradient;
}

void RowPainter::drawFadingSeparatorInRect(QPainter& painter, const QRectF& rect)
{
    static const QBrush separator(
        fadingGradientWithColor(QColor::fromRgbF(0.8f, 0.8f, 0.8f, 1.0f)));
    painter.fillRect(rect, separator);
}

QRect RowPainter::separatorRect(const QRect& row)
{
    // A row at y 10 with height 20 covers 10 to 29, so its strip lies at y 29.
    return QRect(row.x(), row.y() + row.height() - 1, row.width(), 1);
}

void RowPainter::paintRow(QPainter& painter, const RowChrome& chrome, const QRect& row,
                          const QBrush& background, const QBrush& separator, RowState state)
{
    painter.save();
    // Intersecting keeps a clip the painter already has, where replacing it could let the row
    // paint outside.
    painter.setClipRect(row, Qt::IntersectClip);
    painter.fillRect(row, background);
    if (state.hovered)
        painter.fillRect(row, QBrush(gradientWithColor(chrome.hoverColor, chrome.stops)));
    if (state.selected && state.drawsSelection) {
        // Stroked on the row's edge, so only the inner half of the outline shows.
        QPainterPath outline;
        outline.addRoundedRect(QRectF(row), chrome.selectionBorderRadius,
                               chrome.selectionBorderRadius);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(chrome.selectionStrokeColor, chrome.selectionBorderWidth));
        painter.setBrush(chrome.selectionFillColor);
        painter.drawPath(outline);
    }
    // Drawn last, so the line stays visible over the hover band and the selection fill.
    if (chrome.drawsSeparator())
        painter.fillRect(separatorRect(row), separator);
    painter.restore();
}
