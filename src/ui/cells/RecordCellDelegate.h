#pragma once

#include "CellPainter.h"
#include "PreviewImageLoader.h"
#include "ui/common/AGRowDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <functional>
#include <optional>

// Paints the rows of a list with one of the painted cells (QNCategoryCellView, QNDocCellView,
// QNJournalCellView, InsuranceCellView, ClaimCellView, EventsCellView, LoanCellView): for every
// paint the owner's fill makes a fresh cell from the row's record, so a row shows nothing of
// another. Rows are as high as the cell's rowHeight; the tooltip is that of the field under the
// pointer. Cells with a preview (a thumbnail file) get it from the delegate's loader, and the
// view repaints when a preview arrives.
//
//     auto* cells = new RecordCellDelegate<QNJournalCellView>(
//         [model](const QModelIndex& index) -> std::optional<QNJournalCellView> {
//             auto entry = model->recordAt(index.row());
//             return entry ? std::optional(journalCell(*entry)) : std::nullopt;
//         }, table);
//     table->setItemDelegate(cells);
template <class Cell> class RecordCellDelegate : public AGRowDelegate {
public:
    using Fill = std::function<std::optional<Cell>(const QModelIndex& index)>;
    // A left click released inside a row, at a point of the cell's rectangle; true when taken.
    using Click =
        std::function<bool(const QModelIndex& index, const QRect& cell, const QPoint& position)>;

    // The view, when given, is repainted as previews arrive and is the delegate's parent.
    explicit RecordCellDelegate(Fill fill, QAbstractItemView* view = nullptr)
        : AGRowDelegate(view), m_fill(std::move(fill)), m_previews(new PreviewImageLoader(this))
    {
        if (view)
            QObject::connect(m_previews, &PreviewImageLoader::previewArrived, view->viewport(),
                             [viewport = view->viewport()] { viewport->update(); });
    }

    void setClick(Click click) { m_click = std::move(click); }
    PreviewImageLoader& previews() const { return *m_previews; }

    // The cell of a row as it is painted now; none for a row without a record.
    std::optional<Cell> cellFor(const QModelIndex& index) const
    {
        std::optional<Cell> cell = index.isValid() ? m_fill(index) : std::nullopt;
        if constexpr (requires(Cell & c) { c.requestPreviewImage(*m_previews); })
            if (cell)
                cell->requestPreviewImage(*m_previews);
        return cell;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(AGRowDelegate::sizeHint(option, index).width(), Cell::rowHeight);
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip)
            return AGRowDelegate::helpEvent(event, view, option, index);
        const std::optional<Cell> cell = m_fill(index);
        const QString toolTip =
            cell ? CellPainter::toolTipAt(cell->layout(option.rect), event->pos()) : QString();
        if (toolTip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), toolTip, view, option.rect);
        return true;
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (m_click && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_click(index, option.rect, mouse->position().toPoint()))
                return true;
        }
        return AGRowDelegate::editorEvent(event, model, option, index);
    }

protected:
    void paintCell(QPainter* painter, const QStyleOptionViewItem& option,
                   const QModelIndex& index) const override
    {
        if (const std::optional<Cell> cell = cellFor(index))
            CellPainter::paint(*painter, option, cell->layout(option.rect));
    }

private:
    Fill m_fill;
    Click m_click;
    PreviewImageLoader* m_previews;
};
