#pragma once

#include <QProxyStyle>

class QPainter;
class QWidget;

// The application's style over the platform's: a control that has the keys from the keyboard
// shows a clear ring in the palette's accent colour, where the base style draws a faint tint
// (Fusion's tool buttons, tabs and check boxes) or nothing (flat buttons, text areas). As the
// base style does, the ring shows only once the keys moved by the keyboard, not after a click.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Over the style the application has; the application takes it over. Called again, it
    // changes nothing. The palette set before stays.
    static void install();

    // Whether the widget has the keys and its window moved them by the keyboard.
    static bool ringShown(const QWidget* widget);
    // The ring along the inside of the rectangle, for widgets that paint themselves.
    static void drawRing(QPainter& painter, const QRectF& rect, const QPalette& palette,
                         qreal radius = 3);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;
};
