/*
 * Lets the base class settle the selection on a press first, then opens the clicked row's editor
 * when ClickToEdit accepts the press.
 */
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
    if (ClickToEdit::pressEdits(event))
        ClickToEdit::editField(this, rowAt(event->position().toPoint().y()));
}
