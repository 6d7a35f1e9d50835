/*
 * Makes a label act as a link through its mouse move and release handlers.
 */
#include "QNTrackedHyperlinkView.h"

#include <QMouseEvent>

QNTrackedHyperlinkView::QNTrackedHyperlinkView(QWidget* parent) : QLabel(parent)
{
    // Without tracking, moves arrive only while a button is held.
    setMouseTracking(true);
}

void QNTrackedHyperlinkView::mouseMoveEvent(QMouseEvent* event)
{
    if (isActiveWindow())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QLabel::mouseMoveEvent(event);
}

void QNTrackedHyperlinkView::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    // Releasing outside the label emits nothing, so dragging off it abandons the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
