#pragma once

#include "AGTableView.h"

// An AGTableView for lists that may be short: below the last row it draws the grey fading
// separator every row height down to the bottom, so the list looks ruled to the end (the
// first line lies one row height below the last row; a row height of 0 draws none). A
// right-click on a row that is not selected selects it alone before the context menu opens;
// on a selected row, and below the last row, the selection stays. The context menu itself is
// the screen's, through Qt's context-menu policy.
class HoverTableView : public AGTableView {
    Q_OBJECT

public:
    using AGTableView::AGTableView;

    // A list of a screen: one column, no headers, no frame, rows of the given height, one row
    // selected unless the mode says otherwise.
    static HoverTableView* makeList(const char* name, int rowHeight,
                                    SelectionMode mode = SingleSelection);

    // The bottom edge of the last row in viewport coordinates; 0 without rows.
    int yPositionPastLastRow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
