#pragma once

#include "RowChrome.h"

#include <QBrush>
#include <QPersistentModelIndex>

#include <functional>

class QAbstractItemView;
class QEvent;
class QPainter;
class QRect;
class QStyleOptionViewItem;

// What the row-drawing views share: the row under the pointer, the chrome of their row-view
// class resolved for their palette, and the painting of one row beneath its cells. The view
// says where a row lies and which row is at a height.
class RowChromeSupport {
public:
    using RowRect = std::function<QRect(const QModelIndex& row)>;
    using RowAt = std::function<QModelIndex(int y)>;

    RowChromeSupport(QAbstractItemView* view, RowRect rowRect, RowAt rowAt);

    RowViewClass rowViewClass() const { return m_rowViewClass; }
    void setRowViewClass(RowViewClass rowViewClass);
    bool drawsSelection() const { return m_drawsSelection; }
    void setDrawsSelection(bool draws);

    // Column 0 of the row under the pointer; invalid when there is none.
    QModelIndex hoveredRow() const { return m_hovered; }

    // Follows the pointer; a row is redrawn only when it gains or loses the hover.
    void viewportEvent(QEvent* event);
    // The rows moved under a resting pointer (scrolling).
    void refreshHover();
    // The palette changed: named colours may have another form now.
    void paletteChanged();
    void paintRow(QPainter& painter, const QModelIndex& row, bool alternate) const;
    // Cells draw no selection or alternate background of their own, and selected cells keep
    // their normal text colours.
    static void prepareItemOption(QStyleOptionViewItem* option);

private:
    void setHovered(const QModelIndex& row);
    void updateRow(const QModelIndex& row) const;

    QAbstractItemView* m_view;
    RowRect m_rowRect;
    RowAt m_rowAt;
    RowViewClass m_rowViewClass = RowViewClass::AGGenericTableRowView;
    RowChrome m_chrome;
    QBrush m_separator;
    bool m_drawsSelection = true;
    QPersistentModelIndex m_hovered;
};
