/*
 * Holds the look of the box as plain values that are read again on each repaint, so a change needs
 * no layout or cached drawing.
 */
#pragma once

#include <QColor>
#include <QFrame>

// A box that draws a rounded border over its background colour, holding other controls.
class RoundedBoxView : public QFrame {
    Q_OBJECT

public:
    using QFrame::QFrame;

    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& color);
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& color);

protected:
    // QFrame's own painting is not called, so a frame style set on the box does not show.
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_borderWidth = 1;
    qreal m_cornerRadius = 5;
    QColor m_borderColor = Qt::gray;
    QColor m_fillColor = Qt::transparent;
};
