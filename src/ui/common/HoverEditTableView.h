#pragma once

#include "HoverTableView.h"

// A HoverTableView whose rows are edited at a click: a plain left click on a row selects it and,
// when the model marks the row's cell in column 0 editable, opens that cell's editor at once; a
// Shift or Ctrl click only extends the selection.
// Editors come from the delegate (see AGRowDelegate); with an in-table text field
// (QNTableTextField) the screen learns how editing ended and moves it on with
// startEditModeForRow().
class HoverEditTableView : public HoverTableView {
    Q_OBJECT

public:
    using HoverTableView::HoverTableView;

    // When the row exists and its field is editable: the row becomes the only selection and
    // its field is edited. Any other row does nothing.
    void startEditModeForRow(qint32 row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
