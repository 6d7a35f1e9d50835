#pragma once

#include <QtGlobal>

#include <array>
#include <bit>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

// Sorts rows by a number key, stably: equal keys keep the order the rows came in. A radix sort
// of the keys as unsigned integers, eight bits at a time from the lowest, skipping the bits
// that all keys share: a few passes over the rows, without a comparison to mispredict.
class NumberKeySort {
public:
    struct Row {
        quint64 key;
        qsizetype position;
    };

    // The key that sorts as the number does, or the reverse: -0 as 0. None for NaN, which no
    // order holds.
    static std::optional<quint64> keyOf(double number, bool ascending)
    {
        if (std::isnan(number))
            return std::nullopt;
        const quint64 bits = std::bit_cast<quint64>(number == 0 ? 0.0 : number);
        const quint64 key = bits & signBit ? ~bits : bits | signBit;
        return ascending ? key : ~key;
    }

    static void sort(std::vector<Row>& rows)
    {
        constexpr int digits = 8;
        std::array<std::array<qsizetype, 256>, digits> counts{};
        for (const Row& row : rows)
            for (int d = 0; d < digits; ++d)
                ++counts[size_t(d)][digitOf(row.key, d)];
        std::vector<Row> moved(rows.size());
        for (int d = 0; d < digits; ++d) {
            auto& starts = counts[size_t(d)];
            if (shared(starts, qsizetype(rows.size())))
                continue;
            qsizetype start = 0;
            for (qsizetype& count : starts)
                start += std::exchange(count, start);
            for (const Row& row : rows)
                moved[size_t(starts[digitOf(row.key, d)]++)] = row;
            rows.swap(moved);
        }
    }

private:
    static constexpr quint64 signBit = quint64(1) << 63;

    static size_t digitOf(quint64 key, int digit) { return size_t(key >> (8 * digit) & 0xFF); }
    // Whether every row has the same digit, which leaves their order.
    static bool shared(const std::array<qsizetype, 256>& counts, qsizetype rows)
    {
        for (const qsizetype count : counts)
            if (count != 0)
                return count == rows;
        return true;
    }
};
