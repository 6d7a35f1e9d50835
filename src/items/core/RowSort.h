#pragma once

#include "util/NameOrder.h"

#include <QDateTime>
#include <QList>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

// Orders the rows of a list by one key, stably: rows with equal keys keep the order they came
// in, which is the store's order, so a rebuild never shuffles them. A row without a key comes
// before every row with one when ascending, after them when descending.
class RowSort {
public:
    // keyOf(row) gives a std::optional of the row's key.
    template <class Row, class KeyOf>
    static void stableSortBy(QList<Row>& rows, bool ascending, KeyOf keyOf)
    {
        using Key = typename std::invoke_result_t<KeyOf, const Row&>::value_type;
        struct Keyed {
            std::optional<Key> key;
            Row row;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(rows.size()));
        for (auto& row : rows)
            keyed.push_back({keyOf(std::as_const(row)), std::move(row)});
        const auto before = [](const std::optional<Key>& a, const std::optional<Key>& b) {
            return b && (!a || *a < *b);
        };
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            return ascending ? before(a.key, b.key) : before(b.key, a.key);
        });
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i] = std::move(keyed[size_t(i)].row);
    }

    // The key of a name, in the order of names (NameOrder).
    template <class Text> static std::optional<NameOrder::Key> byName(const Text& text)
    {
        if (!text)
            return std::nullopt;
        return NameOrder::key(*text);
    }
    // The key of a date: its local wall-clock time to the millisecond. Dates are kept in local
    // time, whose wall clock reads without a time-zone lookup, which makes the key cheap for
    // 50,000 rows; only within the hour repeated when clocks go back does it differ from the
    // instant.
    template <class Date> static std::optional<qint64> instant(const Date& date)
    {
        if (!date || !date->isValid())
            return std::nullopt;
        const QDateTime local = date->timeSpec() == Qt::LocalTime ? *date : date->toLocalTime();
        return local.date().toJulianDay() * msecsPerDay + local.time().msecsSinceStartOfDay();
    }

private:
    static constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;
};
