#pragma once

#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "util/NameOrder.h"
#include "util/TextFold.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

// What one of a location's record tabs lists: the store list, the field the search looks in,
// the further fields search-all adds, and the two sort keys (0 a text, 1 a date).
template <class T> struct LocationRecordKind {
    using Text = std::optional<QString> T::*;
    using Date = std::optional<QDateTime> T::*;

    RecordList<T> QNP_Model::*list;
    Text name;
    QList<Text> searchAllFields;
    Date date;
};

// The search and order of a record tab: sort field 0 by name, 1 by date, any other value keeps
// the store's order.
struct LocationRecordQuery {
    qint64 sortBy = 0;
    bool ascending = false;
    QString searchText;
    bool searchAll = false;
};

// The rows of a location's record tab: the records of the store list whose itemID is the
// location's ID, containing the search text (ignoring case and accents, every character taken
// literally) in the searched fields, sorted stably. The store's list keeps its order: the item
// screen lists the same records and the data file keeps them as they were added.
class LocationRecordList {
public:
    template <class T> using Rows = QList<std::shared_ptr<T>>;

    template <class T>
    static Rows<T> rows(const LocationRecordKind<T>& kind, const QNP_Model& model,
                        const std::optional<QString>& locationID, const LocationRecordQuery& query)
    {
        Rows<T> rows;
        const auto& list = model.*kind.list;
        if (!list || !locationID)
            return rows;
        const QString needle = TextFold::folded(query.searchText);
        const auto contains = [&](const std::optional<QString>& text) {
            return text && TextFold::containsFolded(*text, needle);
        };
        const auto found = [&](const T& record) {
            if (needle.isEmpty() || contains(record.*kind.name))
                return true;
            if (query.searchAll)
                for (const auto field : kind.searchAllFields)
                    if (contains(record.*field))
                        return true;
            return false;
        };
        for (const auto& record : std::as_const(*list))
            if (record && RecordScan::sameText(record->itemID, locationID) && found(*record))
                rows.append(record);
        if (query.sortBy == 0)
            sortBy(rows, query.ascending,
                   [&](const T& record) { return NameOrder::key(record.*kind.name); });
        else if (query.sortBy == 1)
            sortBy(rows, query.ascending,
                   [&](const T& record) { return instant(record.*kind.date); });
        return rows;
    }

private:
    static std::optional<qint64> instant(const std::optional<QDateTime>& date)
    {
        return date && date->isValid() ? std::optional(date->toMSecsSinceEpoch()) : std::nullopt;
    }

    // A record without a key comes first when ascending, last when descending; equal keys keep
    // the store's order.
    template <class T, class KeyOf> static void sortBy(Rows<T>& rows, bool ascending, KeyOf keyOf)
    {
        using Key = decltype(keyOf(std::declval<const T&>()));
        std::vector<std::pair<Key, std::shared_ptr<T>>> keyed;
        keyed.reserve(size_t(rows.size()));
        for (auto& row : rows)
            keyed.emplace_back(keyOf(*row), std::move(row));
        const auto before = [](const Key& a, const Key& b) { return b && (!a || *a < *b); };
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& a, const auto& b) {
            return ascending ? before(a.first, b.first) : before(b.first, a.first);
        });
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i] = std::move(keyed[size_t(i)].second);
    }
};
