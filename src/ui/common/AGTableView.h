#pragma once

#include "ChromeTableView.h"

// A table that hands keys to its owner (AGTableViewDelegate): connect a signal to implement
// its operation. Space emits previewFromTableView when a row is selected (nothing otherwise),
// Delete emits deleteSelectionFromTableView once for the whole selection (a beep without
// one), the left and right arrows emit goLeft/goRightFromTableView. A key whose signal is not
// connected gets the table's normal handling (moving the current row, type-to-select).
class AGTableView : public ChromeTableView {
    Q_OBJECT

public:
    using ChromeTableView::ChromeTableView;

signals:
    void previewFromTableView(QAbstractItemView* tableView);
    void deleteSelectionFromTableView(QAbstractItemView* tableView);
    void goLeftFromTableView(QAbstractItemView* tableView);
    void goRightFromTableView(QAbstractItemView* tableView);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
