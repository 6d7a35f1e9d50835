/*
 * Measures and paints one token from the same fields, so a frame of cellSize() has room for the
 * text, its padding and the edge. Invalid fill or edge colours are left unpainted.
 */
#include "TokenAttachmentCell.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal horizontalPadding = 8.0;

} // namespace

QSizeF TokenAttachmentCell::cellSize() const
{
    const QFontMetricsF metrics(textFont);
    // A text 40 wide and 14 high with weight 1 and offset 2 gives 40 + 16 + 1 = 57 by 14 + 4 + 1 =
    // 19.
    return {metrics.horizontalAdvance(stringValue) + 2 * horizontalPadding + strokeWeight,
            metrics.height() + 2 * baselineOffset + strokeWeight};
}

void TokenAttachmentCell::drawWithFrame(QPainter& painter, const QRectF& frame) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The edge is drawn inside the frame, so a heavier edge never spills onto a neighbour.
    const qreal inset = strokeWeight / 2;
    // A stroke is centred on its path, so weight 3 needs an inset of 1.5.
    const QRectF plate = frame.adjusted(inset, inset, -inset, -inset);
    // Half the height as radius makes the ends half circles.
    const qreal radius = plate.height() / 2;
    QPainterPath path;
    path.addRoundedRect(plate, radius, radius);
    if (fillColor.isValid())
        painter.fillPath(path, fillColor);
    if (strokeColor.isValid() && strokeWeight > 0)
        painter.strokePath(path, QPen(strokeColor, strokeWeight));
    painter.setFont(textFont);
    painter.setPen(textColor.isValid() ? textColor : painter.pen().color());
    painter.drawText(plate, Qt::AlignCenter | Qt::TextSingleLine, stringValue);
    painter.restore();
}
