#include "AGOutlineView.h"

#include "AGKeyPressTableViewAdditions.h"
#include "AGRowDelegate.h"
#include "RowChromeSupport.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

AGOutlineView::AGOutlineView(QWidget* parent) : QTreeView(parent)
{
    m_chrome = std::make_unique<RowChromeSupport>(
        this, [this](const QModelIndex& row) { return rowRect(row); },
        [this](int y) { return indexAt(QPoint(0, y)).siblingAtColumn(0); });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new AGRowDelegate(this));
}

AGOutlineView::~AGOutlineView() = default;

RowViewClass AGOutlineView::rowViewClass() const
{
    return m_chrome->rowViewClass();
}

void AGOutlineView::setRowViewClass(RowViewClass rowViewClass)
{
    m_chrome->setRowViewClass(rowViewClass);
}

bool AGOutlineView::drawsSelection() const
{
    return m_chrome->drawsSelection();
}

void AGOutlineView::setDrawsSelection(bool draws)
{
    m_chrome->setDrawsSelection(draws);
}

QModelIndex AGOutlineView::hoveredRow() const
{
    return m_chrome->hoveredRow();
}

QRect AGOutlineView::rowRect(const QModelIndex& index) const
{
    const QRect cell = visualRect(index.siblingAtColumn(0));
    const int left = -horizontalOffset();
    const int width = qMax(header()->length(), viewport()->width() - left);
    return QRect(left, cell.top(), width, cell.height());
}

void AGOutlineView::keyPressEvent(QKeyEvent* event)
{
    const auto delegate = AGKeyPressTableViewAdditions::connectedDelegate(
        this, [this](const QMetaMethod& signal) { return isSignalConnected(signal); });
    if (AGKeyPressTableViewAdditions::performKeyPress(this, event, delegate)) {
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void AGOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    m_chrome->paintRow(*painter, index.siblingAtColumn(0),
                       option.features.testFlag(QStyleOptionViewItem::Alternate));
    QTreeView::drawRow(painter, option, index);
}

bool AGOutlineView::viewportEvent(QEvent* event)
{
    if (model())
        m_chrome->viewportEvent(event);
    return QTreeView::viewportEvent(event);
}

void AGOutlineView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_chrome->paletteChanged();
}

void AGOutlineView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTreeView::initViewItemOption(option);
    RowChromeSupport::prepareItemOption(option);
}

void AGOutlineView::selectionChanged(const QItemSelection& selected,
                                     const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    viewport()->update();
}

void AGOutlineView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    if (model())
        m_chrome->refreshHover();
}
