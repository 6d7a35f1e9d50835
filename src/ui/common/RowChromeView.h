#pragma once

#include "RowChrome.h"

#include <QModelIndex>

#include <functional>
#include <memory>

class QFocusEvent;
class QItemSelection;
class QStyleOptionViewItem;
class RowChromeSupport;

// The row drawing shared by the tables and the outline, over a QListView, a QTableView or a
// QTreeView: each row is drawn beneath its cells as its row-view class draws it (RowChrome), with a
// hover band under the pointer; whole rows are selected, and cells are painted by an AGRowDelegate.
// With the keys from the keyboard, a list without a frame rings its rows' area (FocusRingStyle).
template <class View> class RowChromeView : public View {
public:
    ~RowChromeView() override;

    RowViewClass rowViewClass() const;
    void setRowViewClass(RowViewClass rowViewClass);
    // false: selected rows are drawn like the others (the hover band and separator remain).
    bool drawsSelection() const;
    void setDrawsSelection(bool draws);

protected:
    // Where a row (its column-0 index) lies across the whole width, and which row is at a
    // height, both in viewport coordinates.
    using RowRect = std::function<QRect(const QModelIndex& row)>;
    using RowAt = std::function<QModelIndex(int y)>;

    RowChromeView(QWidget* parent, RowRect rowRect, RowAt rowAt);

    RowChromeSupport& chromeSupport() const { return *m_chrome; }

    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool showsRingInViewport() const;

    std::unique_ptr<RowChromeSupport> m_chrome;
};
