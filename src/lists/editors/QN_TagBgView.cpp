/*
 * Draws the connector arrow over the plain background while a record is selected, with the
 * geometry a subclass may supply through screenLayout().
 */
#include "QN_TagBgView.h"

#include <QPainter>

void QN_TagBgView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_recordSelected)
        return;
    QPainter painter(this);
    ConnectorArrow::forView(height(), m_recordPosition, detailOffset, screenLayout().arrow)
        .fill(painter, palette());
}
