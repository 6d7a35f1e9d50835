/*
 * Lays a crop frame over the picture view and cuts the picture to it. The frame is kept in view
 * coordinates: in crop mode it is painted last and gets the left button's presses, and crop()
 * converts it into the picture's pixels.
 */
#include "QNEditorImageView.h"

#include <QMouseEvent>
#include <QPainter>

QNEditorImageView::QNEditorImageView(QWidget* parent) : AGImageView(parent)
{
    m_cropMarker.setSelectedRect(QRectF(10, 10, 200, 200));
}

void QNEditorImageView::setCurrentToolMode(ToolMode mode)
{
    m_toolMode = mode;
    setCursor(mode == IKToolModeCrop ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

void QNEditorImageView::crop()
{
    const EditedPicture picture = editedPicture();
    const QSize shown = picture.turnedSize();
    const QRectF placed = pictureRect();
    if (picture.picture().isNull() || placed.isEmpty())
        return;
    // From view coordinates into the shown picture's pixels.
    const qreal scaleX = shown.width() / placed.width();
    const qreal scaleY = shown.height() / placed.height();
    const QRectF selected = m_cropMarker.selectedRect().translated(-placed.topLeft());
    // For a 4000 x 3000 picture placed at (50, 20) with 400 x 300, both scales are 10: the frame
    // (60, 40, 100, 80) is moved to (10, 20, 100, 80) and becomes (100, 200, 1000, 800) in pixels.
    // toAlignedRect() rounds outwards, and the intersection cuts off what lies beyond the picture.
    const QRect area = QRectF(selected.x() * scaleX, selected.y() * scaleY,
                              selected.width() * scaleX, selected.height() * scaleY)
                           .toAlignedRect() &
                       QRect(QPoint(), shown);
    if (!area.isEmpty())
        replacePicture([picture, area] { return picture.turned().copy(area); }, tr("Crop"));
}

void QNEditorImageView::takeColorFrom(const QColor& colour)
{
    m_cropMarker.setColors(colour);
    update();
}

void QNEditorImageView::paintEvent(QPaintEvent* event)
{
    AGImageView::paintEvent(event);
    if (m_toolMode != IKToolModeCrop)
        return;
    QPainter painter(this);
    m_cropMarker.drawContentInView(painter, rect());
}

void QNEditorImageView::mousePressEvent(QMouseEvent* event)
{
    if (m_toolMode != IKToolModeCrop || event->button() != Qt::LeftButton) {
        AGImageView::mousePressEvent(event);
        return;
    }
    m_cropMarker.mousePressed(event->position(), rect());
    update();
}

void QNEditorImageView::mouseMoveEvent(QMouseEvent* event)
{
    // The frame's tracking decides here, not the tool mode, so a drag begun on the frame stays
    // with it even if the mode changes meanwhile.
    if (!m_cropMarker.isTracking()) {
        AGImageView::mouseMoveEvent(event);
        return;
    }
    m_cropMarker.mouseDragged(event->position(), rect());
    update();
}

void QNEditorImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_cropMarker.isTracking()) {
        AGImageView::mouseReleaseEvent(event);
        return;
    }
    m_cropMarker.mouseReleased(event->position(), rect());
    update();
}
