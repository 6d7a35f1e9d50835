#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;

// The backdrop the image editor is presented on: black at half opacity over the screen, taking
// every press so that nothing reaches the screen beneath. Its own opacity (alphaValue) starts
// at 0 and covers what lies on it as well.
class BackgroundView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qreal alphaValue READ alphaValue WRITE setAlphaValue)

public:
    explicit BackgroundView(QWidget* parent = nullptr);

    qreal alphaValue() const;
    void setAlphaValue(qreal alpha);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QGraphicsOpacityEffect* m_opacity;
};
