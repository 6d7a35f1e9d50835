/*
 * Accepts each mouse press, whichever the button, and signals it with the view itself.
 */
#include "AGNSImageView.h"

#include <QMouseEvent>

AGNSImageView::AGNSImageView(QWidget* parent) : ImageView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void AGNSImageView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit imageViewMouseClicked(this);
}
