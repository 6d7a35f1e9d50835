/*
 * Fills just the rectangle due for repainting, in one fixed colour.
 */
#include "EventsBgView.h"

#include "util/ColorUtils.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

EventsBgView::EventsBgView(QWidget* parent) : QWidget(parent)
{
    setPalette(QApplication::style()->standardPalette());
}

void EventsBgView::paintEvent(QPaintEvent* event)
{
    {
        // The inner scope ends this painter before the base class handles the same event.
        QPainter painter(this);
        painter.fillRect(event->rect(), ColorUtils::colorFromHex(QStringLiteral("f0f0f0ff")));
    }
    QWidget::paintEvent(event);
}
