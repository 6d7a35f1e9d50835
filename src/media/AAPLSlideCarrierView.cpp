/*
 * Keeps one slide's highlight and selection state and draws it as a carrier picture with an
 * optional border. The border object exists while borderColorFor() yields a colour, and
 * updateBorderView() creates, recolours or drops it. Because paint() runs that step itself, the
 * state setters just store the value and ask for a redraw. Hit testing depends on the bounds
 * alone.
 */
#include "AAPLSlideCarrierView.h"

#include "ui/common/NamedImages.h"

#include <QPainter>

AAPLSlideCarrierView::AAPLSlideCarrierView(const QRectF& bounds) : m_bounds(bounds) {}

void AAPLSlideCarrierView::setBounds(const QRectF& bounds)
{
    m_bounds = bounds;
    // A border's frame is fixed when it is made, so new bounds need a new object;
    // updateBorderView() then gives it its colour again.
    if (m_border)
        m_border = std::make_unique<AAPLSlideBorderView>(
            bounds.adjusted(borderInset, borderInset, -borderInset, -borderInset));
    updateBorderView();
}

void AAPLSlideCarrierView::setHighlightState(qint64 state)
{
    if (state == m_highlightState)
        return;
    m_highlightState = state;
    needsDisplay();
}

void AAPLSlideCarrierView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    needsDisplay();
}

void AAPLSlideCarrierView::setNeedsDisplay(std::function<void()> needsDisplay)
{
    m_needsDisplay = std::move(needsDisplay);
}

void AAPLSlideCarrierView::needsDisplay()
{
    if (m_needsDisplay)
        m_needsDisplay();
}

// The highlight outranks the selection: a selected slide under ForDeselection loses its border,
// while None or an unknown value falls back to the selected flag.
std::optional<QColor> AAPLSlideCarrierView::borderColorFor(qint64 highlightState, bool selected)
{
    switch (highlightState) {
    case AsDropTarget:
        return QColor(Qt::red);
    case ForSelection:
        return QColor::fromRgbF(0, 0.5f, 1.0f, 0.7f);
    case ForDeselection:
        return std::nullopt;
    default:
        return selected ? std::optional(QColor::fromRgbF(1.0f, 0.5f, 0, 0.7f)) : std::nullopt;
    }
}

void AAPLSlideCarrierView::updateBorderView()
{
    const auto color = borderColorFor(m_highlightState, m_selected);
    if (!color) {
        m_border.reset();
        return;
    }
    if (!m_border)
        m_border = std::make_unique<AAPLSlideBorderView>(
            m_bounds.adjusted(borderInset, borderInset, -borderInset, -borderInset));
    m_border->setBorderColor(*color);
}

QPainterPath AAPLSlideCarrierView::slideShape() const
{
    QPainterPath path;
    path.addRoundedRect(m_bounds.adjusted(shapeInset, shapeInset, -shapeInset, -shapeInset),
                        shapeRadius, shapeRadius);
    return path;
}

bool AAPLSlideCarrierView::hitTest(const QPointF& point) const
{
    return m_bounds.contains(point) && slideShape().contains(point);
}

void AAPLSlideCarrierView::paint(QPainter& painter)
{
    const QSize size = m_bounds.size().toSize();
    painter.drawPixmap(m_bounds.topLeft(),
                       NamedImages::pixmap(QStringLiteral("SlideCarrier2"), size,
                                           painter.device()->devicePixelRatioF()));
    // Brings the border up to date with state set since the last paint, then draws it over the
    // picture.
    updateBorderView();
    if (m_border)
        m_border->paint(painter);
}
