/*
 * Maps a key to one of the delegate's operations and tells the caller whether the key is used up.
 * Each case first checks that its operation is set, so a key without one goes back to the table
 * whatever the selection.
 */
#include "AGKeyPressTableViewAdditions.h"

#include "SystemBeep.h"

#include <QAbstractItemView>
#include <QKeyEvent>

bool AGKeyPressTableViewAdditions::performKeyPress(QAbstractItemView* table, const QKeyEvent* event,
                                                   const AGTableViewDelegate& delegate)
{
    // A view without a model has no selection model, which counts as no selection.
    const bool hasSelection = table->selectionModel() && table->selectionModel()->hasSelection();
    switch (event->key()) {
    case Qt::Key_Space:
        if (!delegate.previewFromTableView)
            return false;
        if (hasSelection)
            delegate.previewFromTableView();
        // Used up even without a selection, so the table's own handling of space does not run.
        return true;
    case Qt::Key_Delete:
        if (!delegate.deleteSelectionFromTableView)
            return false;
        if (hasSelection)
            delegate.deleteSelectionFromTableView();
        else
            SystemBeep::beep();
        return true;
    case Qt::Key_Left:
        if (!delegate.goLeftFromTableView)
            return false;
        delegate.goLeftFromTableView();
        return true;
    case Qt::Key_Right:
        if (!delegate.goRightFromTableView)
            return false;
        delegate.goRightFromTableView();
        return true;
    default:
        return false;
    }
}
