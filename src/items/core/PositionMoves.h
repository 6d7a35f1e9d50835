#pragma once

#include <QList>

#include <utility>

// The entries that a cache holds for each position of the store's item list move with their
// items after a delete or an insert instead of being made again.
class PositionMoves {
public:
    // The list in the new order: from[i] is the old position of what goes to position i, or -1
    // for a position that gets a new entry. A list never filled stays empty.
    template <class List> static void apply(List& list, const QList<qsizetype>& from)
    {
        if (list.empty())
            return;
        List moved(size_t(from.size()));
        for (qsizetype i = 0; i < from.size(); ++i)
            if (from.at(i) >= 0)
                moved[i] = std::move(list[from.at(i)]);
        list = std::move(moved);
    }
};
