#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The one order of names in every sorted list: the collation of the user's language, case left
// out, numbers within names compared by their value ("Nr. 803" before "Nr. 8010") and letters
// with marks placed as the language places them ("Ölgemälde" among the O's in German, after
// the Z's in Swedish). Each thread compares with a collator of its own, since a QCollator is not
// to be shared between threads; it follows the default locale, and the C locale collates as
// English, which knows letters beyond ASCII.
class NameOrder {
public:
    // A name as a sort key, made once: keys compare as their names do, much sooner, for a list
    // that compares each name many times. Keys of different threads compare alike.
    class Key {
    public:
        int compare(const Key& other) const { return m_key.compare(other.m_key); }
        friend bool operator<(const Key& a, const Key& b) { return a.compare(b) < 0; }

    private:
        friend class NameOrder;
        explicit Key(QCollatorSortKey key) : m_key(std::move(key)) {}
        QCollatorSortKey m_key;
    };

    // Makes the keys of many names with the collator of its thread, looked up once: for a
    // batch made on one thread while the default locale stays as it is.
    class KeyMaker {
    public:
        KeyMaker();
        Key key(const QString& name) const;
        std::optional<Key> key(const std::optional<QString>& name) const
        {
            return name ? std::optional<Key>(key(*name)) : std::nullopt;
        }

    private:
        const QCollator& m_collator;
    };

    // Below zero when a comes first, above when b does, zero when they rank alike (as names
    // that differ only in case do).
    static int compare(QStringView a, QStringView b);
    static bool lessThan(QStringView a, QStringView b) { return compare(a, b) < 0; }
    static Key key(const QString& name);
    // None for a missing text, which lists place apart.
    static std::optional<Key> key(const std::optional<QString>& name)
    {
        return name ? std::optional<Key>(key(*name)) : std::nullopt;
    }

    // Sorts the rows stably by name, ascending or not, each name's key made once rather than at
    // every comparison. nameOf(row) gives a QString or a std::optional<QString>; a row without
    // a name comes first ascending and last descending.
    template <class Rows, class NameOf> static void sort(Rows& rows, bool ascending, NameOf nameOf)
    {
        struct Keyed {
            std::optional<Key> key;
            qsizetype row;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(size_t(rows.size()));
        const KeyMaker maker;
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i)
            keyed.push_back({maker.key(nameOf(std::as_const(rows[i]))), i});
        const auto before = [](const std::optional<Key>& a, const std::optional<Key>& b) {
            return b && (!a || *a < *b);
        };
        std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            return ascending ? before(a.key, b.key) : before(b.key, a.key);
        });
        Rows sorted;
        sorted.reserve(rows.size());
        for (const Keyed& k : keyed)
            sorted.push_back(std::move(rows[k.row]));
        rows = std::move(sorted);
    }
};
