#include "GenericSelBgView.h"

#include "NamedColors.h"
#include "util/ColorUtils.h"

#include <QPaintEvent>
#include <QPainter>

GenericSelBgView::GenericSelBgView(QWidget* parent) : QWidget(parent) {}

// In the dark look the popover's own near-white would leave its fields and list white under
// the dark window's light texts: it takes the window's colour, as the popover around it does.
void GenericSelBgView::paintEvent(QPaintEvent* event)
{
    static const QColor light = ColorUtils::colorFromHex(QStringLiteral("#FEFEFEff"));
    const QColor fill = NamedColors::isDark(palette()) ? palette().color(QPalette::Window) : light;
    QPainter(this).fillRect(event->rect(), fill);
}
