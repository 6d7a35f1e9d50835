/*
 * Finds a row's editable field through one helper, so both ways of opening an editor accept and
 * refuse the same rows. editField() leaves the selection to the table, while startEditModeForRow()
 * moves the current row first.
 */
#include "ClickToEdit.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

QModelIndex fieldOf(QAbstractItemView* table, int row)
{
    QAbstractItemModel* model = table->model();
    // The range is checked here, so a caller stepping up from row 0 or down from the last row may
    // pass the result on unchecked.
    if (!model || row < 0 || row >= model->rowCount(table->rootIndex()))
        return {};
    const QModelIndex field = model->index(row, 0, table->rootIndex());
    // Both flags are tested because a model can mark a cell editable and still have it disabled.
    const Qt::ItemFlags flags = model->flags(field);
    if (!flags.testFlag(Qt::ItemIsEditable) || !flags.testFlag(Qt::ItemIsEnabled))
        return {};
    return field;
}

} // namespace

void ClickToEdit::editField(QAbstractItemView* table, int row)
{
    const QModelIndex field = fieldOf(table, row);
    if (field.isValid())
        table->edit(field);
}

bool ClickToEdit::pressEdits(const QMouseEvent* event)
{
    return event->button() == Qt::LeftButton &&
           !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
}

void ClickToEdit::startEditModeForRow(QAbstractItemView* table, qint32 row)
{
    const QModelIndex field = fieldOf(table, row);
    if (!field.isValid())
        return;
    // Selecting first closes an editor still open on the old current row, which would
    // otherwise keep the new one from opening.
    table->selectionModel()->setCurrentIndex(field, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    table->edit(field);
}
