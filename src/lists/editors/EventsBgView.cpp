#include "EventsBgView.h"

#include "util/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

EventsBgView::EventsBgView(QWidget* parent) : QWidget(parent) {}

void EventsBgView::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.fillRect(event->rect(), ColorUtils::colorFromHex(QStringLiteral("f0f0f0ff")));
    }
    QWidget::paintEvent(event);
}
