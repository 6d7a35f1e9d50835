/*
 * Draws the line of a section header and, if there is one, the title below it.
 */
#include "AAPLHeaderView.h"

#include <QPainter>

void AAPLHeaderView::paint(QPainter& painter, const QRectF& bounds) const
{
    painter.fillRect(QRectF(bounds.x(), bounds.y() + 8, bounds.width(), 1),
                     QColor::fromRgbF(0.93f, 0.69f, 0.35f, 1.0f));
    if (m_title.isEmpty())
        return;
    QFont font = painter.font();
    font.setBold(true);
    painter.save();
    painter.setFont(font);
    painter.setPen(QColor::fromRgbF(0.3f, 0.3f, 0.3f));
    // At the height of 39 the title is centred between 10 and 39, clear of the line at 8 to 9.
    painter.drawText(bounds.adjusted(12, 10, -12, 0), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    painter.restore();
}
