#include "PlaceBgView.h"

#include "ConnectorArrow.h"
#include "ui/common/NamedColors.h"
#include "util/ColorUtils.h"

#include <QPainter>

void PlaceBgView::paintConnector(qreal detailOffset)
{
    if (!m_recordSelected)
        return;
    const ConnectorArrow connector =
        ConnectorArrow::forView(height(), m_recordPosition, detailOffset);
    QColor color = NamedColors::named(QStringLiteral("OrangeConnectArrow"), palette());
    if (!color.isValid())
        color = ColorUtils::colorFromHex(QStringLiteral("0xECB05860"));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QPainterPath* outline : {&connector.rowBar, &connector.uprightBar, &connector.arrow})
        painter.fillPath(*outline, color);
}
