#pragma once

#include "RowChrome.h"

#include <QTableView>

#include <memory>

class RowChromeSupport;

// A table whose rows are drawn as their row-view class draws them (RowChrome): a hover band
// under the pointer, a rounded selection, a fading separator. It selects whole rows, has no
// grid and no row header, its last column stretches to the edge, and it uses an AGRowDelegate; a
// screen's own delegate should derive from AGRowDelegate too, so cells add no selection look of
// their own.
//
// Use it for a plain list; AGTableView adds key routing, HoverTableView ruled empty space and
// right-click selection.
class ChromeTableView : public QTableView {
    Q_OBJECT

public:
    explicit ChromeTableView(QWidget* parent = nullptr);
    ~ChromeTableView() override;

    RowViewClass rowViewClass() const;
    void setRowViewClass(RowViewClass rowViewClass);
    // false: selected rows are drawn like the others (the hover band and separator remain).
    bool drawsSelection() const;
    void setDrawsSelection(bool draws);
    // The row under the pointer, -1 when there is none.
    int hoveredRow() const;
    // The whole width of a row in viewport coordinates, past the last column to the edge.
    QRect rowRect(int row) const;
    // The left edge and width that every row spans.
    QRect rowSpan() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    std::unique_ptr<RowChromeSupport> m_chrome;
};
