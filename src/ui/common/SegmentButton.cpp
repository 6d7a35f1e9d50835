/*
 * Draws a checkable, text-only tool button, changing the style option while it is checked and
 * leaving the drawing to the style.
 */
#include "SegmentButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

SegmentButton::SegmentButton(QWidget* parent) : QToolButton(parent)
{
    setCheckable(true);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void SegmentButton::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (isChecked()) {
        // With On and Sunken cleared, the style draws a raised button in the colours set below.
        option.state &= ~(QStyle::State_On | QStyle::State_Sunken);
        option.state |= QStyle::State_Raised;
        option.palette.setColor(QPalette::Button, option.palette.color(QPalette::Highlight));
        option.palette.setColor(QPalette::ButtonText,
                                option.palette.color(QPalette::HighlightedText));
    }
    QStylePainter(this).drawComplexControl(QStyle::CC_ToolButton, option);
}
