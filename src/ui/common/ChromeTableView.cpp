#include "ChromeTableView.h"

#include "AGRowDelegate.h"
#include "RowChromeSupport.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

ChromeTableView::ChromeTableView(QWidget* parent) : QTableView(parent)
{
    m_chrome = std::make_unique<RowChromeSupport>(
        this, [this](const QModelIndex& row) { return rowRect(row.row()); },
        [this](int y) {
            const int row = rowAt(y);
            return row < 0 ? QModelIndex() : model()->index(row, 0, rootIndex());
        });
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegate(new AGRowDelegate(this));
}

ChromeTableView::~ChromeTableView() = default;

RowViewClass ChromeTableView::rowViewClass() const
{
    return m_chrome->rowViewClass();
}

void ChromeTableView::setRowViewClass(RowViewClass rowViewClass)
{
    m_chrome->setRowViewClass(rowViewClass);
}

bool ChromeTableView::drawsSelection() const
{
    return m_chrome->drawsSelection();
}

void ChromeTableView::setDrawsSelection(bool draws)
{
    m_chrome->setDrawsSelection(draws);
}

int ChromeTableView::hoveredRow() const
{
    const QModelIndex row = m_chrome->hoveredRow();
    return row.isValid() ? row.row() : -1;
}

QRect ChromeTableView::rowSpan() const
{
    const int left = -horizontalOffset();
    return QRect(left, 0, qMax(horizontalHeader()->length(), viewport()->width() - left), 0);
}

QRect ChromeTableView::rowRect(int row) const
{
    const QRect span = rowSpan();
    return QRect(span.left(), rowViewportPosition(row), span.width(), rowHeight(row));
}

void ChromeTableView::paintEvent(QPaintEvent* event)
{
    if (model()) {
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        const QRect area = event->rect();
        const int first = rowAt(area.top());
        int last = rowAt(area.bottom());
        if (last < 0)
            last = model()->rowCount(rootIndex()) - 1;
        for (int row = qMax(first, 0); first >= 0 && row <= last; ++row) {
            if (!isRowHidden(row))
                m_chrome->paintRow(painter, model()->index(row, 0, rootIndex()),
                                   alternatingRowColors() && row % 2 == 1);
        }
    }
    QTableView::paintEvent(event);
}

bool ChromeTableView::viewportEvent(QEvent* event)
{
    if (model())
        m_chrome->viewportEvent(event);
    return QTableView::viewportEvent(event);
}

void ChromeTableView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        m_chrome->paletteChanged();
}

void ChromeTableView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QTableView::initViewItemOption(option);
    RowChromeSupport::prepareItemOption(option);
}

void ChromeTableView::selectionChanged(const QItemSelection& selected,
                                       const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    viewport()->update(); // a row's outline spans past its cells
}

void ChromeTableView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (model())
        m_chrome->refreshHover();
}
