#pragma once

#include "store/RecordMetaTypes.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>
#include <memory>

// One column of records, row for row as the screen's list engine built them. The model never
// builds rows itself: setRows() replaces them in one reset, so Qt's many row-count calls cost
// nothing. Delegates read the record of a row from RecordRole and paint it as they like; the
// display text is only what plain delegates show.
template <class T> class RecordTableModel : public QAbstractTableModel {
public:
    static constexpr int RecordRole = Qt::UserRole + 1;
    using Rows = QList<std::shared_ptr<T>>;
    using Text = std::function<QString(const T&)>;

    RecordTableModel(Text display, Text toolTip, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_display(std::move(display)), m_toolTip(std::move(toolTip))
    {
    }

    void setRows(Rows rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const Rows& rows() const { return m_rows; }
    // None past the end.
    std::shared_ptr<T> recordAt(int row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto record = index.isValid() ? recordAt(index.row()) : nullptr;
        if (!record)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_display(*record);
        case Qt::ToolTipRole:
            return m_toolTip ? QVariant(m_toolTip(*record)) : QVariant();
        case RecordRole:
            return QVariant::fromValue(record);
        default:
            return {};
        }
    }

private:
    Text m_display;
    Text m_toolTip;
    Rows m_rows;
};
