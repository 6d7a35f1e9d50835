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
#include <utility>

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
    // Whether a point of the cell's rectangle lies on the cell's button.
    using Button =
        std::function<bool(const QModelIndex& index, const QRect& cell, const QPoint& position)>;
    // What a left click on the button does.
    using Click = std::function<void(const QModelIndex& index)>;

    // The view, when given, is repainted as previews arrive and is the delegate's parent.
    explicit RecordCellDelegate(Fill fill, QAbstractItemView* view = nullptr)
        : AGRowDelegate(view), m_fill(std::move(fill)), m_previews(new PreviewImageLoader(this))
    {
        if (view)
            QObject::connect(m_previews, &PreviewImageLoader::previewArrived, view->viewport(),
                             [viewport = view->viewport()] { viewport->update(); });
    }

    void setButton(Button button, Click click)
    {
        m_button = std::move(button);
        m_click = std::move(click);
    }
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

    bool isButtonAt(const QStyleOptionViewItem& option, const QModelIndex& index,
                    const QPoint& position) const override
    {
        return m_button && index.isValid() && m_button(index, option.rect, position);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        if (answersButton(event, option, index))
            return true;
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
    // A click released on the button is answered; of a double click only the first, as the view
    // hands the second press here (ChromeTableView) and its release is let go.
    bool answersButton(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress)
            m_inDoubleClick = false;
        if (type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton ||
            !isButtonAt(option, index, mouse->position().toPoint()))
            return false;
        if (type == QEvent::MouseButtonDblClick)
            m_inDoubleClick = true;
        else if (!std::exchange(m_inDoubleClick, false))
            m_click(index);
        return true;
    }

    Fill m_fill;
    Button m_button;
    Click m_click;
    bool m_inDoubleClick = false;
    PreviewImageLoader* m_previews;
};
