/*
 * Tracks one left press at a time: press() arms it, and either beginsDrag() or release() disarms
 * it. The stored position outlives the press because exec() uses it as the hot spot.
 */
#include "ImageDragGesture.h"

#include <QApplication>
#include <QDrag>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

bool ImageDragGesture::press(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_pressed = true;
    m_pressPosition = event->position().toPoint();
    return true;
}

bool ImageDragGesture::beginsDrag(const QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPosition).manhattanLength() <
            QApplication::startDragDistance())
        return false;
    // Disarming here keeps later moves of the same hold from starting a second drag, and makes the
    // following release() return false, so a drag is not taken for a click.
    m_pressed = false;
    return true;
}

bool ImageDragGesture::release()
{
    const bool pressed = m_pressed;
    m_pressed = false;
    return pressed;
}

void ImageDragGesture::exec(QWidget* source, QMimeData* mime, const QImage& picture) const
{
    QImage faded(source->size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    {
        QPainter painter(&faded);
        painter.setOpacity(0.5);
        painter.drawImage(QRect(QPoint(), source->size()), picture);
    }
    // Qt deletes the QDrag itself once the drag is over, so it is not deleted here.
    auto* drag = new QDrag(source);
    drag->setMimeData(mime);
    drag->setPixmap(QPixmap::fromImage(faded));
    drag->setHotSpot(m_pressPosition);
    drag->exec(Qt::CopyAction);
}
