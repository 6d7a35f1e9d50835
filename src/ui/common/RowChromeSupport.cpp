/*
 * Tracks which row of an item view lies under the pointer and paints the chrome of a single row on
 * request. Pointer events and scrolling both end in setHovered(), which schedules repaints of just
 * the row left and the row entered. A new row-view class or palette rebuilds the chrome and its
 * separator brush together and repaints the whole viewport, so paintRow() only reads finished
 * state.
 */
#include "RowChromeSupport.h"

#include "RowPainter.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

RowChromeSupport::RowChromeSupport(QAbstractItemView* view, RowRect rowRect, RowAt rowAt)
    : m_view(view), m_rowRect(std::move(rowRect)), m_rowAt(std::move(rowAt))
{
    // Without tracking, Qt reports mouse moves only while a button is held, and the hover would
    // not follow a free pointer.
    m_view->viewport()->setMouseTracking(true);
    paletteChanged();
}

void RowChromeSupport::setRowViewClass(RowViewClass rowViewClass)
{
    m_rowViewClass = rowViewClass;
    paletteChanged();
}

void RowChromeSupport::setDrawsSelection(bool draws)
{
    m_drawsSelection = draws;
    m_view->viewport()->update();
}

void RowChromeSupport::paletteChanged()
{
    m_chrome = RowChrome::of(m_rowViewClass, m_view->palette());
    // Made once per chrome: every visible row draws its separator on every paint.
    m_separator = QBrush(RowPainter::gradientWithColor(m_chrome.separatorColor, m_chrome.stops));
    m_view->viewport()->update();
}

void RowChromeSupport::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::HoverEnter: {
        // Mouse and hover events both derive from QSinglePointEvent, so one cast serves all three
        // cases.
        const auto* pointer = static_cast<QSinglePointEvent*>(event);
        setHovered(m_rowAt(pointer->position().toPoint().y()));
        break;
    }
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered({});
        break;
    default:
        break;
    }
}

void RowChromeSupport::refreshHover()
{
    QWidget* viewport = m_view->viewport();
    // Scrolling need not bring a mouse event, so the cursor is asked for its position and mapped
    // to the viewport.
    setHovered(viewport->underMouse() ? m_rowAt(viewport->mapFromGlobal(QCursor::pos()).y())
                                      : QModelIndex());
}

void RowChromeSupport::setHovered(const QModelIndex& row)
{
    // Moves within one row end here and cost no repaint.
    if (row == m_hovered)
        return;
    const QModelIndex before = m_hovered;
    m_hovered = row;
    updateRow(before);
    updateRow(row);
}

void RowChromeSupport::updateRow(const QModelIndex& row) const
{
    if (row.isValid())
        m_view->viewport()->update(m_rowRect(row));
}

void RowChromeSupport::paintRow(QPainter& painter, const QModelIndex& row, bool alternate) const
{
    const QPalette& palette = m_view->palette();
    RowPainter::RowState state;
    state.hovered = row == m_hovered;
    // There is no selection model until the view has a model. One selected cell is enough to mark
    // its row.
    state.selected = m_view->selectionModel() &&
                     m_view->selectionModel()->rowIntersectsSelection(row.row(), row.parent());
    state.drawsSelection = m_drawsSelection;
    RowPainter::paintRow(painter, m_chrome, m_rowRect(row),
                         palette.brush(alternate ? QPalette::AlternateBase : QPalette::Base),
                         m_separator, state);
}

void RowChromeSupport::prepareItemOption(QStyleOptionViewItem* option)
{
    // A palette keeps separate brushes for each group, so an unfocused or disabled view needs the
    // same change.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        option->palette.setBrush(group, QPalette::Highlight, Qt::transparent);
        option->palette.setBrush(group, QPalette::AlternateBase, Qt::transparent);
        option->palette.setBrush(group, QPalette::HighlightedText,
                                 option->palette.brush(group, QPalette::Text));
    }
}
