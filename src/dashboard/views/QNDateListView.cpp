/*
 * Shows texts in a list with a single selection and reports the user's choices apart from those
 * made by code. selectRow() raises m_selecting around its own change, and the selectionChanged
 * handler emits rowChosen only while that flag is down. setTexts() restores its row through
 * selectRow(), so refilling the list is silent too.
 */
#include "QNDateListView.h"

#include "ui/common/RowChromeSupport.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStringListModel>

QNDateListView::QNDateListView(QWidget* parent)
    : RowChromeView(
          parent,
          [this](const QModelIndex& row) {
              // The row's rectangle is widened to the whole viewport, so the chrome reaches both
              // edges.
              return QRect(0, visualRect(row).top(), viewport()->width(), visualRect(row).height());
          },
          [this](int y) { return indexAt(QPoint(4, y)); }),
      m_texts(new QStringListModel(this))
{
    // setModel() installs a new selection model, so the connection below has to come after it.
    setModel(m_texts);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    // A press makes its row current before it selects it, a key does both at once: the
    // choice is known once the selection has moved.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = selectedRow();
        if (!m_selecting && row >= 0)
            emit rowChosen(row);
    });
}

void QNDateListView::setTexts(const QStringList& texts)
{
    // Read before the new texts reset the model and drop the selection. Row 11 with five new texts
    // becomes row 4; with no texts it becomes -1, which selectRow() ignores.
    const int row = selectedRow();
    m_texts->setStringList(texts);
    if (row >= 0)
        selectRow(std::min<int>(row, int(texts.size()) - 1));
}

int QNDateListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void QNDateListView::selectRow(int row)
{
    const QModelIndex index = m_texts->index(row, 0);
    if (!index.isValid())
        return;
    m_selecting = true;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_selecting = false;
}

QItemSelectionModel::SelectionFlags QNDateListView::selectionCommand(const QModelIndex& index,
                                                                     const QEvent*) const
{
    // The event is left out of account, so Ctrl cannot toggle a row off, and a press beside the
    // rows changes nothing.
    return index.isValid() ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate;
}

void QNDateListView::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before the base class opens its own on the same
        // viewport.
        QPainter painter(viewport());
        painter.setClipRegion(event->region());
        for (int row = 0; row < m_texts->rowCount(); ++row) {
            const QModelIndex index = m_texts->index(row, 0);
            if (visualRect(index).intersects(event->rect()))
                chromeSupport().paintRow(painter, index, false);
        }
    }
    QListView::paintEvent(event);
}
