#include "ACatBGView.h"

#include "util/ColorUtils.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

ACatBGView::ACatBGView(QWidget* parent) : QWidget(parent)
{
    setPalette(lightPalette());
}

QPalette ACatBGView::lightPalette()
{
    return QApplication::style()->standardPalette();
}

void ACatBGView::paintEvent(QPaintEvent* event)
{
    static const QColor background = ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff"));
    QPainter(this).fillRect(event->rect(), background);
}
