/*
 * Keeps a colour, an image and an image name, each setter asking for a repaint, and paints the
 * colour first with the tiled image over it.
 */
#include "QNColoredView.h"

#include "NamedImages.h"

#include <QPaintEvent>
#include <QPainter>

QNColoredView::QNColoredView(QWidget* parent) : QWidget(parent) {}

void QNColoredView::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void QNColoredView::setBackgroundImage(const QImage& image)
{
    m_backgroundImage = image;
    update();
}

void QNColoredView::setBackgroundImageName(const QString& name)
{
    m_backgroundImageName = name;
    update();
}

void QNColoredView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_backgroundColor.isValid())
        painter.fillRect(event->rect(), m_backgroundColor);
    // A local copy, so m_backgroundImage stays null and the name is looked up again at the next
    // paint.
    QImage pattern = m_backgroundImage;
    if (pattern.isNull() && !m_backgroundImageName.isNull())
        pattern = NamedImages::image(m_backgroundImageName);
    if (!pattern.isNull())
        painter.fillRect(rect(), QBrush(pattern)); // the brush's tiles start at the origin
}
