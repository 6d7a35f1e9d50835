#pragma once

#include <QtGlobal>

class QAbstractItemView;
class QMouseEvent;

// The editing rule of the click-to-edit tables: a row's field is its cell in column 0, and it
// is edited only when the model marks that cell editable.
class ClickToEdit {
public:
    // Opens the editor of the row's field when it is editable.
    static void editField(QAbstractItemView* table, int row);
    // Only a plain left press edits: with Shift or Ctrl the press extends the selection.
    static bool pressEdits(const QMouseEvent* event);
    // Moves editing to row: when the row exists and its field is editable, the row becomes the
    // only selection and the field's editor opens. Any other row does nothing.
    static void startEditModeForRow(QAbstractItemView* table, qint32 row);
};
