#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class SB_InventoryItemEx;

// Report rows by item ID, iterated in the order the IDs were first added: one row per ID, a
// later row of an ID taking the earlier one's place.
class OrderedRowMap {
public:
    using Row = std::shared_ptr<SB_InventoryItemEx>;

    void insert(const QString& id, Row row)
    {
        const auto found = m_index.constFind(id);
        if (found != m_index.cend()) {
            m_rows[*found] = std::move(row);
            return;
        }
        m_index.insert(id, m_rows.size());
        m_keys.append(id);
        m_rows.append(std::move(row));
    }
    qsizetype size() const { return m_rows.size(); }
    const QStringList& keys() const { return m_keys; }
    const QList<Row>& rows() const { return m_rows; }
    Row value(const QString& id) const
    {
        const auto found = m_index.constFind(id);
        return found == m_index.cend() ? Row() : m_rows.at(*found);
    }

private:
    QHash<QString, qsizetype> m_index;
    QStringList m_keys;
    QList<Row> m_rows;
};
