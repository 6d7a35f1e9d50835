/*
 * Fills the area of a section footer with nearly transparent light grey.
 */
#include "AAPLFooterView.h"

#include <QPainter>

void AAPLFooterView::paint(QPainter& painter, const QRectF& bounds) const
{
    painter.fillRect(bounds, QColor::fromRgbF(0.965f, 0.965f, 0.965f, 0.1f));
}
