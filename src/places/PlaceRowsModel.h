#pragma once

#include "ui/common/RecordTableModel.h"

#include <QMimeData>

#include <functional>

// The rows of a place list, which the list may drag to reorder: the drag data is the owner's,
// which gives none (no drag) when the rows cannot be reordered now.
template <class T> class PlaceRowsModel : public RecordTableModel<T> {
public:
    using Write = std::function<QMimeData*(const QList<int>& rows)>;

    PlaceRowsModel(typename RecordTableModel<T>::Text display,
                   typename RecordTableModel<T>::Text toolTip, QObject* parent)
        : RecordTableModel<T>(std::move(display), std::move(toolTip), parent)
    {
    }

    void setWrite(Write write) { m_write = std::move(write); }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = RecordTableModel<T>::flags(index);
        return index.isValid() ? flags | Qt::ItemIsDragEnabled : flags;
    }
    QStringList mimeTypes() const override { return {QStringLiteral("text/plain")}; }
    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        QList<int> rows;
        for (const QModelIndex& index : indexes)
            if (!rows.contains(index.row()))
                rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return m_write ? m_write(rows) : nullptr;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

private:
    Write m_write;
};
