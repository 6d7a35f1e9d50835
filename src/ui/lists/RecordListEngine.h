#pragma once

#include "store/mapping/KeyTable.h"
#include "store/mapping/RecordSearch.h"
#include "store/mapping/RecordTypes.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QList>
#include <QString>

#include <memory>

// The master list of a record list screen (tags, contacts, packing lists): the store's own array
// ordered in place in the order of names, stably, so the data file keeps the order shown and
// names equal but for case stay in store order; then the records that match the search. Run it on
// the GUI thread only, where saves turn the records into bytes.
template <class T> class RecordListEngine {
public:
    using Rows = QList<std::shared_ptr<T>>;

    // Without the store's array the list is empty and not listed.
    void rebuild(const RecordList<T>& list, bool ascending, const QString& searchText,
                 bool searchAll)
    {
        m_rows.clear();
        m_listed = static_cast<bool>(list);
        if (!m_listed)
            return;
        NameOrder::sort(*list, ascending, [](const std::shared_ptr<T>& record) {
            return record ? record->name : std::optional<QString>();
        });
        const QString needle = TextFold::folded(searchText);
        for (const auto& record : std::as_const(*list))
            if (record && (needle.isEmpty() || RecordSearch::matches(*record, needle, searchAll)))
                m_rows.append(record);
    }

    bool listed() const { return m_listed; }
    const Rows& rows() const { return m_rows; }
    // None past the end.
    std::shared_ptr<T> recordAt(qsizetype row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
    }

private:
    bool m_listed = false;
    Rows m_rows;
};
