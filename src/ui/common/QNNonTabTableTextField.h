#pragma once

#include "TableCellTextField.h"

// The in-table field whose screen does not move editing on: when editing ends in a table (see
// TableCellTextField), by any key or click alike, it posts "TableTextFieldEditFinished" with
// the table (as QObject*) for object and the user info {"OBJ": the field (as QObject*)}.
class QNNonTabTableTextField : public TableCellTextField {
    Q_OBJECT

public:
    explicit QNNonTabTableTextField(QWidget* parent = nullptr);

protected:
    void editingEnded(QAbstractItemView* table, const QString& movement,
                      QWidget* takingOver) override;
};
