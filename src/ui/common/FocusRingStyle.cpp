#include "FocusRingStyle.h"

#include "NamedColors.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr qreal ringWidth = 2;

bool keyboardFocus(const QStyleOption* option)
{
    return option->state.testFlag(QStyle::State_HasFocus) &&
           option->state.testFlag(QStyle::State_KeyboardFocusChange);
}

} // namespace

void FocusRingStyle::install()
{
    if (qobject_cast<FocusRingStyle*>(QApplication::style()))
        return;
    // Setting a style sets the style's own palette: one the application chose stays.
    const bool paletteSet = QApplication::testAttribute(Qt::AA_SetPalette);
    const QPalette palette = QApplication::palette();
    QApplication::setStyle(
        new FocusRingStyle(QStyleFactory::create(QApplication::style()->name())));
    if (paletteSet)
        QApplication::setPalette(palette);
}

bool FocusRingStyle::ringShown(const QWidget* widget)
{
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRingStyle::drawRing(QPainter& painter, const QRectF& rect, const QPalette& palette,
                              qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The accent as it is stands out on dark grounds; on light ones a deeper shade of it
    // stands out from the grey frames it may take the place of.
    const QColor accent = palette.color(QPalette::Highlight);
    painter.setPen(QPen(NamedColors::isDark(palette) ? accent : accent.darker(150), ringWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = ringWidth / 2;
    painter.drawRoundedRect(rect.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

// The base style's focus rectangle (around a tab's title, a check box's label) as a ring.
void FocusRingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    if (option->state.testFlag(State_KeyboardFocusChange))
        drawRing(*painter, option->rect, option->palette);
}

// A flat button and a text area draw no focus of their own, a tab only a tint: the ring goes
// along their edge.
void FocusRingStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!keyboardFocus(option))
        return;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    const bool flatButton =
        element == CE_PushButton && button && button->features.testFlag(QStyleOptionButton::Flat);
    const bool textArea =
        element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget);
    if (flatButton || textArea || element == CE_TabBarTab)
        drawRing(*painter, option->rect, option->palette);
}

// A tool button's image fills it: the ring goes along its edge rather than over the image,
// in place of the base style's tint.
void FocusRingStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const
{
    const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || !tool || !keyboardFocus(option)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionToolButton unfocused = *tool;
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawComplexControl(control, &unfocused, painter, widget);
    drawRing(*painter, option->rect, option->palette);
}
