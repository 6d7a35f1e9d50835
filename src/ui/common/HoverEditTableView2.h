#pragma once

#include "ChromeTableView.h"

// A click-to-edit table without key routing, ruled empty space or right-click selection, for
// rows that show a clickable thumbnail. A left click first reports a click inside the
// thumbnail of the row's column-0 cell (AGRowDelegate::thumbnailRect) through
// thumbnailClicked, then edits the row's field as HoverEditTableView does.
class HoverEditTableView2 : public ChromeTableView {
    Q_OBJECT

public:
    using ChromeTableView::ChromeTableView;

    void startEditModeForRow(qint32 row);

signals:
    void thumbnailClicked(const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
