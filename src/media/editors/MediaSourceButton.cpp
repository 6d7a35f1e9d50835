/*
 * Draws a named image whose size and place depend on two animated properties, scale and offset.
 * animateSelection() runs both at once, and each step goes through a setter that asks for a
 * repaint, so paintEvent() needs to know nothing of the animation.
 */
#include "MediaSourceButton.h"

#include "ui/common/NamedImages.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <cmath>

namespace {

constexpr int animationMilliseconds = 350;
// Room around the plain image for the grown one.
constexpr int margin = 9;

// The spring's bounce: lively when a source is picked, barely there when it is let go.
QEasingCurve spring(bool selected)
{
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(selected ? 2.4 : 0.3);
    return curve;
}

} // namespace

MediaSourceButton::MediaSourceButton(const QString& imageName, QWidget* parent)
    : QAbstractButton(parent), m_imageName(imageName)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void MediaSourceButton::setImageName(const QString& name)
{
    m_imageName = name;
    update();
}

void MediaSourceButton::setScale(qreal scale)
{
    m_scale = scale;
    update();
}

void MediaSourceButton::setOffset(const QPointF& offset)
{
    m_offset = offset;
    update();
}

QPointF MediaSourceButton::selectedOffset()
{
    // -9: rounded, since in binary floating point the product comes out a hair below it.
    const qreal shift = std::round((1 - selectedScale) * baseSize * 0.5);
    return {shift, shift};
}

void MediaSourceButton::animateSelection(bool selected, std::function<void()> finished)
{
    // A finished group is kept until the next call, so the pointer is either null or valid here.
    // Stopping early does not emit finished, hence the earlier callback is not run.
    if (m_animation) {
        m_animation->stop();
        delete m_animation;
    }
    m_animation = new QParallelAnimationGroup(this);
    auto* zoom = new QPropertyAnimation(this, "scale", m_animation);
    // Without start values both moves begin at the current look, so a reversal halfway does not
    // jump.
    zoom->setEndValue(selected ? selectedScale : 1.0);
    auto* translate = new QPropertyAnimation(this, "offset", m_animation);
    translate->setEndValue(selected ? selectedOffset() : QPointF());
    for (QPropertyAnimation* animation : {zoom, translate}) {
        animation->setDuration(animationMilliseconds);
        animation->setEasingCurve(spring(selected));
        m_animation->addAnimation(animation);
    }
    // Both animations last equally long, so the end of one stands for both. The callback must not
    // be empty, since it is called untested.
    connect(translate, &QPropertyAnimation::finished, this, std::move(finished));
    m_animation->start();
}

// 30 + 2 x 9 = 48, exactly the side of the image grown by 1.6.
QSize MediaSourceButton::sizeHint() const
{
    return {baseSize + 2 * margin, baseSize + 2 * margin};
}

// The plain image covers 9 to 39 in each direction; selected, it starts at 9 - 9 = 0 and reaches
// 48.
void MediaSourceButton::paintEvent(QPaintEvent*)
{
    const qreal side = baseSize * m_scale;
    const QRectF target(QPointF(margin, margin) + m_offset, QSizeF(side, side));
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    // Requested at 60 x 60, more than the grown 48, so that the selected image is scaled down
    // rather than up.
    painter.drawImage(target,
                      NamedImages::image(m_imageName, QSize(baseSize * 2, baseSize * 2), ratio));
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        // Half a unit inwards, so that the line of width 1 falls wholly inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
