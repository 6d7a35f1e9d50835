#pragma once

#include <QAbstractButton>
#include <QPointF>

#include <functional>

class QParallelAnimationGroup;

// A button of the document sheet's source bar: a named image that grows and shifts when its
// source is selected and shrinks back when another one is. The image is drawn baseSize wide,
// scaled by scale() and moved by offset(); the button leaves room around it for the grown image.
class MediaSourceButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset)

public:
    static constexpr int baseSize = 30;
    static constexpr qreal selectedScale = 1.6;

    explicit MediaSourceButton(const QString& imageName, QWidget* parent = nullptr);

    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name);
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    QPointF offset() const { return m_offset; }
    void setOffset(const QPointF& offset);

    // Stops a running change and springs to the selected or the plain look; finished runs once
    // the move has ended (not when a later call stops it).
    void animateSelection(bool selected, std::function<void()> finished);
    // The offset that keeps the grown image centred: (1 - 1.6) x 30 x 0.5.
    static QPointF selectedOffset();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imageName;
    qreal m_scale = 1.0;
    QPointF m_offset;
    QParallelAnimationGroup* m_animation = nullptr;
};
