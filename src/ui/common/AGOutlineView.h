#pragma once

#include "RowChromeView.h"

#include <QTreeView>

// The tree form of AGTableView: rows drawn from their row-view class (RowChrome) across the
// whole width, indentation included, and keys handed to the owner through the same signals
// (see AGTableView).
class AGOutlineView : public RowChromeView<QTreeView> {
    Q_OBJECT

public:
    explicit AGOutlineView(QWidget* parent = nullptr);

    // Column 0 of the row under the pointer; invalid when there is none.
    QModelIndex hoveredRow() const;
    QRect rowRect(const QModelIndex& index) const;

signals:
    void previewFromTableView(QAbstractItemView* tableView);
    void deleteSelectionFromTableView(QAbstractItemView* tableView);
    void goLeftFromTableView(QAbstractItemView* tableView);
    void goRightFromTableView(QAbstractItemView* tableView);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};
