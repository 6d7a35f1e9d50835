#pragma once

#include "AAPLSlideBorderView.h"

#include <QColor>
#include <QPainterPath>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The look of one slide of the album: the carrier picture, the rounded click shape and the
// border that shows selection, highlight and drop-target states. The grid paints slides rather
// than making a widget for each, so this holds one slide's state and draws it into the grid.
class AAPLSlideCarrierView {
public:
    // The grid's highlight state of a slide.
    enum HighlightState : qint64 {
        None = 0,
        ForSelection = 1,
        ForDeselection = 2,
        AsDropTarget = 3,
    };
    static constexpr qreal shapeInset = 4.0;
    static constexpr qreal shapeRadius = 10.0;
    static constexpr qreal borderInset = 1.5;

    explicit AAPLSlideCarrierView(const QRectF& bounds = {});

    QRectF bounds() const { return m_bounds; }
    void setBounds(const QRectF& bounds);

    qint64 highlightState() const { return m_highlightState; }
    // Both mark the slide for redisplay only when the value changes.
    void setHighlightState(qint64 state);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // Called whenever the slide must be drawn again.
    void setNeedsDisplay(std::function<void()> needsDisplay);

    // The border's colour for a state; none for no border.
    static std::optional<QColor> borderColorFor(qint64 highlightState, bool selected);
    AAPLSlideBorderView* borderView() const { return m_border.get(); }
    // Adds, recolours or removes the border for the current state.
    void updateBorderView();

    // The bounds inset by 4 with corners of 10: where a click takes the slide.
    QPainterPath slideShape() const;
    // Whether a point (in the bounds' coordinates) lies on the slide; clicks in the corners and
    // margins pass through.
    bool hitTest(const QPointF& point) const;

    // The carrier picture and the border.
    void paint(QPainter& painter);

private:
    void needsDisplay();

    QRectF m_bounds;
    qint64 m_highlightState = None;
    bool m_selected = false;
    std::unique_ptr<AAPLSlideBorderView> m_border;
    std::function<void()> m_needsDisplay;
};
