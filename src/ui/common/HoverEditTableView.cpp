#include "HoverEditTableView.h"

#include "ClickToEdit.h"

#include <QMouseEvent>

void HoverEditTableView::startEditModeForRow(qint32 row)
{
    ClickToEdit::startEditModeForRow(this, row);
}

void HoverEditTableView::mousePressEvent(QMouseEvent* event)
{
    HoverTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        ClickToEdit::editField(this, rowAt(event->position().toPoint().y()));
}
