#pragma once

#include <QStringView>

#include <algorithm>
#include <utility>
#include <vector>

// Sorts texts in the order of QStringView::compare, by their UTF-16 code units with a text
// before every longer one it starts, or the reverse; equal texts in the order of their
// positions, which the rows are given in. A three-way radix quicksort: the characters of a
// start that many texts share are read once for each partition, not once for each comparison.
// Each row carries the characters that its partitions look at, read from its text once for
// each depth, so that partitioning reads the rows alone and not the texts they lie in. The
// partitions keep the order the rows came in, so that equal texts need no second sort.
class TextKeySort {
public:
    struct Row {
        QStringView text;
        qsizetype position;
        // The characters at the depth of the rows' partition, as unitsAt() gives them.
        quint64 units = 0;
    };

    // The rows come in the order of their positions.
    static void sort(std::vector<Row>& rows, bool ascending)
    {
        std::vector<Row> spare(rows.size());
        readUnits(rows.data(), qsizetype(rows.size()), 0, ascending);
        sortFrom(rows.data(), spare.data(), qsizetype(rows.size()), 0, ascending);
    }

private:
    // Small parts are sorted by comparison.
    static constexpr qsizetype smallPart = 12;
    // The characters a partition looks at in one go, each as 17 bits.
    static constexpr qsizetype unitsAtOnce = 3;
    static constexpr int unitBits = 17;

    // The order of the characters from the depth on: each the code unit plus one, or zero past
    // the end of the text, so that a text comes before the longer ones it starts; reversed
    // when descending.
    static quint64 unitsAt(const Row& row, qsizetype depth, bool ascending)
    {
        quint64 units = 0;
        for (qsizetype i = depth; i < depth + unitsAtOnce; ++i)
            units = units << unitBits | (i < row.text.size() ? row.text[i].unicode() + 1u : 0u);
        return ascending ? units : ~units;
    }
    static void readUnits(Row* rows, qsizetype count, qsizetype depth, bool ascending)
    {
        if (count <= smallPart)
            return;
        for (qsizetype i = 0; i < count; ++i)
            rows[i].units = unitsAt(rows[i], depth, ascending);
    }
    // Whether texts whose characters from the depth on are these end among them.
    static bool ended(quint64 units, bool ascending)
    {
        return ((ascending ? units : ~units) & ((quint64(1) << unitBits) - 1)) == 0;
    }

    // Sorts the rows, whose texts agree up to the depth and carry their characters there;
    // spare is room for as many rows.
    static void sortFrom(Row* rows, Row* spare, qsizetype count, qsizetype depth, bool ascending)
    {
        while (count > smallPart) {
            const quint64 pivot = medianUnits(rows, count);
            const auto [below, above] = partition(rows, spare, count, pivot);
            sortFrom(rows, spare, below, depth, ascending);
            sortFrom(rows + above, spare + above, count - above, depth, ascending);
            rows += below;
            spare += below;
            count = above - below;
            // Equal texts, already in the order of their positions.
            if (ended(pivot, ascending))
                return;
            depth += unitsAtOnce;
            readUnits(rows, count, depth, ascending);
        }
        std::sort(rows, rows + count, [&](const Row& a, const Row& b) {
            const int order = compareFrom(a.text, b.text, depth);
            return (ascending ? order < 0 : order > 0) || (order == 0 && a.position < b.position);
        });
    }

    // QStringView::compare of the texts from the depth on, read in place.
    static int compareFrom(QStringView a, QStringView b, qsizetype depth)
    {
        const qsizetype common = std::min(a.size(), b.size());
        for (qsizetype i = depth; i < common; ++i)
            if (a[i] != b[i])
                return a[i].unicode() < b[i].unicode() ? -1 : 1;
        return int(a.size() > b.size()) - int(a.size() < b.size());
    }

    static quint64 medianUnits(const Row* rows, qsizetype count)
    {
        quint64 a = rows[0].units;
        quint64 b = rows[count / 2].units;
        const quint64 c = rows[count - 1].units;
        if (a > b)
            std::swap(a, b);
        return std::clamp(c, a, b);
    }

    // Puts the rows below the pivot first and those above it last, each part in the order the
    // rows were in; gives where the rows at the pivot begin and end.
    static std::pair<qsizetype, qsizetype> partition(Row* rows, Row* spare, qsizetype count,
                                                     quint64 pivot)
    {
        qsizetype below = 0;
        qsizetype at = 0;
        for (qsizetype i = 0; i < count; ++i) {
            below += qsizetype(rows[i].units < pivot);
            at += qsizetype(rows[i].units == pivot);
        }
        // Texts that agree here, as the long start that many share does, stay where they are.
        if (at == count)
            return {0, count};
        qsizetype next[3] = {0, below, below + at};
        for (qsizetype i = 0; i < count; ++i) {
            const quint64 units = rows[i].units;
            spare[next[int(units >= pivot) + int(units > pivot)]++] = rows[i];
        }
        std::copy(spare, spare + count, rows);
        return {below, below + at};
    }
};
