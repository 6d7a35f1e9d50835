/*
 * Puts row chrome under three Qt item views by forwarding to the RowChromeSupport that each view
 * owns. Viewport events reach the support before the base class, while palette changes, cell
 * options and scrolling are handled after it, because they build on what it has done. Focus and
 * selection changes repaint the whole viewport, since the ring and the row outlines reach beyond
 * single cells.
 */
#include "RowChromeView.h"

#include "AGRowDelegate.h"
#include "FocusRingStyle.h"
#include "RowChromeSupport.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QTableView>
#include <QTreeView>

template <class View>
RowChromeView<View>::RowChromeView(QWidget* parent, RowRect rowRect, RowAt rowAt) : View(parent)
{
    // The support uses the view's viewport and palette at once, so it is made here, after the View
    // base has been built.
    m_chrome = std::make_unique<RowChromeSupport>(this, std::move(rowRect), std::move(rowAt));
    this->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The arrows move along the rows; Tab goes on to the next control, as it does elsewhere,
    // rather than circle the rows for ever.
    this->setTabKeyNavigation(false);
    this->setItemDelegate(new AGRowDelegate(this));
}

// Defaulted here, where RowChromeSupport is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
template <class View> RowChromeView<View>::~RowChromeView() = default;

template <class View> RowViewClass RowChromeView<View>::rowViewClass() const
{
    return m_chrome->rowViewClass();
}

template <class View> void RowChromeView<View>::setRowViewClass(RowViewClass rowViewClass)
{
    m_chrome->setRowViewClass(rowViewClass);
}

template <class View> bool RowChromeView<View>::drawsSelection() const
{
    return m_chrome->drawsSelection();
}

template <class View> void RowChromeView<View>::setDrawsSelection(bool draws)
{
    m_chrome->setDrawsSelection(draws);
}

template <class View> bool RowChromeView<View>::viewportEvent(QEvent* event)
{
    // Without a model there are no rows to look up, so the hover is left alone.
    if (this->model())
        m_chrome->viewportEvent(event);
    // The base class paints the rows first; the ring then goes over them with a painter of its
    // own.
    const bool handled = View::viewportEvent(event);
    if (event->type() == QEvent::Paint && showsRingInViewport()) {
        QPainter painter(this->viewport());
        FocusRingStyle::drawRing(painter, this->viewport()->rect(), this->palette());
    }
    return handled;
}

// A list without a frame, which the style would ring, rings its rows' area itself.
template <class View> bool RowChromeView<View>::showsRingInViewport() const
{
    return this->frameShape() == QFrame::NoFrame && FocusRingStyle::ringShown(this);
}

template <class View> void RowChromeView<View>::focusInEvent(QFocusEvent* event)
{
    View::focusInEvent(event);
    this->viewport()->update();
}

template <class View> void RowChromeView<View>::focusOutEvent(QFocusEvent* event)
{
    View::focusOutEvent(event);
    this->viewport()->update();
}

template <class View> void RowChromeView<View>::changeEvent(QEvent* event)
{
    View::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_chrome->paletteChanged();
}

template <class View>
void RowChromeView<View>::initViewItemOption(QStyleOptionViewItem* option) const
{
    // The base class fills in the option, palette included, so the cell brushes can be cleared
    // only afterwards.
    View::initViewItemOption(option);
    RowChromeSupport::prepareItemOption(option);
}

template <class View>
void RowChromeView<View>::selectionChanged(const QItemSelection& selected,
                                           const QItemSelection& deselected)
{
    View::selectionChanged(selected, deselected);
    this->viewport()->update(); // a row's outline spans past its cells
}

template <class View> void RowChromeView<View>::scrollContentsBy(int dx, int dy)
{
    // The rows must have moved before the hover is looked up again, or the row found would be the
    // one from before the scroll.
    View::scrollContentsBy(dx, dy);
    if (this->model())
        m_chrome->refreshHover();
    // The ring stays at the edge: the scroll moved it with the rows.
    if (showsRingInViewport())
        this->viewport()->update();
}

// The member templates are defined in this source file, so another View type needs its own line
// here to link.
template class RowChromeView<QListView>;
template class RowChromeView<QTableView>;
template class RowChromeView<QTreeView>;
