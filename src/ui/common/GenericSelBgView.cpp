#include "GenericSelBgView.h"

#include "util/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

QColor fill()
{
    return ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff"));
}

} // namespace

GenericSelBgView::GenericSelBgView(QWidget* parent) : QWidget(parent)
{
    QPalette light = palette();
    light.setColor(QPalette::Window, fill());
    light.setColor(QPalette::Base, Qt::white);
    for (auto role : {QPalette::WindowText, QPalette::Text})
        light.setColor(role, Qt::black);
    light.setColor(QPalette::PlaceholderText, Qt::darkGray);
    setPalette(light);
}

void GenericSelBgView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), fill());
}
