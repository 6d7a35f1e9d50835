/*
 * Fills the selected row's connector; call it during a paint event, as QPainter requires on
 * widgets.
 */
#include "PlaceBgView.h"

#include "ui/common/ConnectorArrow.h"

#include <QPainter>

void PlaceBgView::paintConnector(qreal detailOffset)
{
    if (!m_recordSelected)
        return;
    QPainter painter(this);
    ConnectorArrow::forView(height(), m_recordPosition, detailOffset).fill(painter, palette());
}
