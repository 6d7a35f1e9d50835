#pragma once

#include "RowChromeView.h"

#include <QTableView>

// A table whose rows are drawn as their row-view class draws them (RowChrome): a hover band
// under the pointer, a rounded selection, a fading separator. It selects whole rows, has no
// grid and no row header, its last column stretches to the edge, and it uses an AGRowDelegate;
// a screen's own delegate should derive from AGRowDelegate too, so cells add no selection look
// of their own.
//
// Use it for a plain list; AGTableView adds key routing, HoverTableView ruled empty space and
// right-click selection. A list screen puts together a model over its records, one of these
// tables with setRowViewClass() for the row-view class the list stands for, an AGRowDelegate
// subclass whose paintCell() draws the cells from their index, and, for AGTableView, its key
// signals connected to the screen's handlers.
class ChromeTableView : public RowChromeView<QTableView> {
    Q_OBJECT

public:
    explicit ChromeTableView(QWidget* parent = nullptr);

    // The row under the pointer, -1 when there is none.
    int hoveredRow() const;
    // The whole width of a row in viewport coordinates, past the last column to the edge.
    QRect rowRect(int row) const;
    // The left edge and width that every row spans.
    QRect rowSpan() const;
    // The selected rows, in ascending order.
    QList<int> sortedSelectedRows() const;
    // Selects exactly these rows, whole.
    void selectOnlyRows(QList<int> rows);
    // Whether the position (viewport coordinates) lies on a button that its row's cell shows.
    bool isCellButtonAt(const QPoint& position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
