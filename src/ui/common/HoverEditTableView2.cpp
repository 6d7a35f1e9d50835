/*
 * Handles a press in order: the base table selects, a left press inside the row's thumbnail is
 * signalled, and only then may the row's field open for editing.
 */
#include "HoverEditTableView2.h"

#include "AGRowDelegate.h"
#include "ClickToEdit.h"

#include <QMouseEvent>

void HoverEditTableView2::startEditModeForRow(qint32 row)
{
    ClickToEdit::startEditModeForRow(this, row);
}

void HoverEditTableView2::mousePressEvent(QMouseEvent* event)
{
    ChromeTableView::mousePressEvent(event);
    const QPoint position = event->position().toPoint();
    const int row = rowAt(position.y());
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    const QModelIndex cell = model()->index(row, 0, rootIndex());
    // A cell drawn by another kind of delegate has no thumbnail to hit, so a failed cast skips the
    // signal and editing still follows.
    if (const auto* delegate = qobject_cast<AGRowDelegate*>(itemDelegateForIndex(cell))) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        option.rect = visualRect(cell);
        if (delegate->thumbnailRect(option, cell).contains(position))
            emit thumbnailClicked(cell);
    }
    if (ClickToEdit::pressEdits(event))
        ClickToEdit::editField(this, row);
}
