#pragma once

#include <QColor>
#include <QPushButton>

// A push button that outlines itself while the pointer is over it: a rounded rectangle one
// point inside its edge, in lineColor and lineWidth. A disabled button takes no notice of the
// pointer entering, so enabling it under the pointer shows the outline only once the pointer
// has left and come back; showing the button again clears the outline.
class AGHoverButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(qint64 lineWidth READ lineWidth WRITE setLineWidth)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)

public:
    explicit AGHoverButton(QWidget* parent = nullptr);
    explicit AGHoverButton(const QString& text, QWidget* parent = nullptr);

    bool hovered() const { return m_hovered; }
    qint64 lineWidth() const { return m_lineWidth; }
    void setLineWidth(qint64 width);
    // An invalid colour outlines in the palette's highlight colour.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHovered(bool hovered);

    bool m_hovered = false;
    qint64 m_lineWidth = 1;
    QColor m_lineColor;
};
