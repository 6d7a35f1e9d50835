/*
 * Paints a plain background, choosing between the light and the dark colour at each paint, so that
 * no state has to be reset when the palette changes.
 */
#include "ACatBGView.h"

#include "ui/common/NamedColors.h"
#include "util/ColorUtils.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

ACatBGView::ACatBGView(QWidget* parent) : QWidget(parent) {}

QColor ACatBGView::fieldColour()
{
    return QApplication::palette().color(QPalette::Base);
}

void ACatBGView::paintEvent(QPaintEvent* event)
{
    static const QColor light = ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff"));
    const QColor window = palette().color(QPalette::Window);
    QPainter(this).fillRect(event->rect(), NamedColors::isDark(palette()) ? window : light);
}
