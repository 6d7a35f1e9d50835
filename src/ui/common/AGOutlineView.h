#pragma once

#include "RowChrome.h"

#include <QTreeView>

#include <memory>

class RowChromeSupport;

// The tree form of AGTableView: rows drawn from their row-view class (RowChrome) across the
// whole width, indentation included, and keys handed to the owner through the same signals.
class AGOutlineView : public QTreeView {
    Q_OBJECT

public:
    explicit AGOutlineView(QWidget* parent = nullptr);
    ~AGOutlineView() override;

    RowViewClass rowViewClass() const;
    void setRowViewClass(RowViewClass rowViewClass);
    bool drawsSelection() const;
    void setDrawsSelection(bool draws);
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
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::unique_ptr<RowChromeSupport> m_chrome;
};
