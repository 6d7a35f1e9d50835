#pragma once

#include "PlaceTally.h"
#include "store/data/ItemValues.h"
#include "store/mapping/KeyTable.h"
#include "store/mapping/RecordSearch.h"
#include "store/mapping/RecordTypes.h"
#include "store/records/QNP_Model.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>

class SB_InventoryItem;

// What a list of places shows: the order and the search.
struct PlaceListSettings {
    // Name order (ascending or not); else the manual order of the records' positions.
    bool canSort = false;
    bool ascending = true;
    QString searchText;
    // The search looks in every text field of a record, not only in its name.
    bool searchAll = false;
};

// The list engine of the rooms and collections screens, for records with an ID, a name, a
// description and a manual position. A rebuild renumbers and orders the store's own array in
// place (the data file keeps the order shown), picks the records that match the search and
// sums every record's items in one pass over the inventory. Run it on the GUI thread only, where
// saves turn the records into bytes, so a save never sees a half-sorted array.
template <class T> class PlaceListEngine {
public:
    using Rows = QList<std::shared_ptr<T>>;
    using List = RecordList<T> QNP_Model::*;
    using ItemField = std::optional<QString> SB_InventoryItem::*;

    PlaceListEngine(List list, ItemField itemField) : m_list(list), m_itemField(itemField) {}

    // Without a root record or its array the list is empty and not listed.
    void rebuild(QNP_Model* model, const PlaceListSettings& settings)
    {
        m_rows.clear();
        m_tallies.clear();
        m_listed = model && (model->*m_list);
        if (!m_listed)
            return;
        QList<std::shared_ptr<T>>& records = *(model->*m_list);
        renumber(records);
        order(records, settings);
        const QString needle = TextFold::folded(settings.searchText);
        for (const auto& record : std::as_const(records))
            if (record &&
                (needle.isEmpty() || RecordSearch::matches(*record, needle, settings.searchAll)))
                m_rows.append(record);
        m_tallies = PlaceTally::byPlace(*model, m_itemField, m_values);
    }

    // The counts and totals anew, the rows as they are: after an item save, which moves items
    // between places and changes their values but leaves the places themselves alone.
    void retally(const QNP_Model* model)
    {
        m_tallies = model && m_listed ? PlaceTally::byPlace(*model, m_itemField, m_values)
                                      : QHash<QString, PlaceTally>();
    }

    // Whether the last rebuild found the store's array; the row count label keeps its text
    // otherwise.
    bool listed() const { return m_listed; }
    const Rows& rows() const { return m_rows; }
    // None past the end.
    std::shared_ptr<T> recordAt(qsizetype row) const
    {
        return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr;
    }
    PlaceTally tally(const T& record) const
    {
        return record.ID ? m_tallies.value(*record.ID) : PlaceTally();
    }

    // A list whose records all stand at position 0 or below (as after an import) gets the
    // positions 0, 1, 2, ... in its present order; one position above 0 keeps them all.
    static void renumber(QList<std::shared_ptr<T>>& records)
    {
        if (std::any_of(records.cbegin(), records.cend(),
                        [](const std::shared_ptr<T>& r) { return r && r->sortOrder > 0; }))
            return;
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records.at(i))
                records.at(i)->sortOrder = qint32(i);
    }

    // In the order of names, or by position; stable, so equal keys keep their order.
    static void order(QList<std::shared_ptr<T>>& records, const PlaceListSettings& settings)
    {
        if (settings.canSort)
            NameOrder::sort(records, settings.ascending, [](const std::shared_ptr<T>& r) {
                return r && r->name ? *r->name : QString();
            });
        else
            std::stable_sort(records.begin(), records.end(),
                             [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
                                 return (a ? a->sortOrder : 0) < (b ? b->sortOrder : 0);
                             });
    }

private:
    List m_list;
    ItemField m_itemField;
    bool m_listed = false;
    Rows m_rows;
    // Kept from one rebuild to the next, so that an unchanged snapshot is not indexed again.
    ItemValues m_values;
    QHash<QString, PlaceTally> m_tallies;
};
