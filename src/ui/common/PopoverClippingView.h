#pragma once

#include <QPainterPath>
#include <QWidget>

// The surface of a popover: it holds the outline of body and arrow (clippingPath, set by the
// popover for the arrow's edge), leaves everything outside it transparent, fills the inside
// with the background, strokes the border and then the frame line: the accent colour at half
// opacity, 1.5 wide. With no path it draws nothing at all.
class PopoverClippingView : public QWidget {
    Q_OBJECT

public:
    explicit PopoverClippingView(QWidget* parent = nullptr);

    QPainterPath clippingPath() const { return m_path; }
    // Setting the path it already holds does nothing.
    void setClippingPath(const QPainterPath& path);
    void setBackground(const QColor& color);
    void setBorder(const QColor& color, qreal width);

    // The outline of a body with rounded corners and an arrow on one of its sides, the tip
    // arrowHeight outside the body at position tip along that side.
    static QPainterPath outline(const QRectF& body, Qt::Edge arrowSide, qreal tip,
                                qreal arrowHeight, qreal arrowHalfWidth, qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void clearBG(QPainter& painter, const QColor& color) const;
    void drawFrame(QPainter& painter) const;

    QPainterPath m_path;
    QColor m_background;
    QColor m_border;
    qreal m_borderWidth = 0;
};
