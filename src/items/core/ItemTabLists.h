#pragma once

#include "RecordTab.h"
#include "RowSort.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/TextFold.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

class QNP_Journal;
class QRecursiveMutex;

// What one tab list shows besides its item: sort field and direction, search text, the
// search-all check box and, for loans, hide-returned.
struct TabListSettings {
    qint64 sortBy = 0;
    bool ascending = true;
    QString searchText;
    bool searchAll = false;
    bool hideReturned = false;
};

// The rows of the selected item's record tabs: the records of the tab's store list whose
// itemID is the item's ID, searched ignoring case and accents in the tab's fields, sorted
// stably by the tab's sort option, with the tab's further conditions (RecordTab). Each call
// builds its list anew; the store's arrays keep their order. Without an item every list is
// empty.
class ItemTabLists {
public:
    using Item = SB_InventoryItem;
    template <class T> using Rows = QList<std::shared_ptr<T>>;

    // With an item, a tab that fills next dates does so first, holding eventsLock meanwhile.
    template <class T>
    static Rows<T> rows(const RecordTab<T>& tab, QNP_Model& model, const Item* item,
                        const TabListSettings& settings, QRecursiveMutex& eventsLock)
    {
        if (!item)
            return {};
        if (tab.fillsNextDates)
            fillMissingNextDates(model, eventsLock);
        Rows<T> rows = itemRecords(tab, model.*tab.list, *item, settings);
        if (const auto* option = tab.sortOption(settings.sortBy))
            sortRows(rows, option->key, settings.ascending);
        if (tab.leading)
            if (auto first = RecordScan::firstWith(model.*tab.list, &T::ID, (*item).*tab.leading))
                rows.prepend(std::move(first));
        return rows;
    }

    // Every event of the store that has none gets its next date, under the lock.
    static void fillMissingNextDates(QNP_Model& model, QRecursiveMutex& eventsLock);

    // The amounts of the rows added up; a missing amount adds 0.
    static double journalTotal(const Rows<QNP_Journal>& rows);
    // "Total amount paid:    %1" with the money text of the total; the money text of 0 alone
    // without a selected item (no total).
    static QString journalTotalText(std::optional<double> total);

private:
    // The item's records of the list, in store order, that the tab's conditions keep and that,
    // with a search text, contain it in one of the fields the search-all flag chooses.
    template <class T>
    static Rows<T> itemRecords(const RecordTab<T>& tab, const RecordList<T>& list, const Item& item,
                               const TabListSettings& settings)
    {
        Rows<T> rows;
        if (!list || !item.ID)
            return rows;
        const QString needle =
            tab.searchFields.isEmpty() ? QString() : TextFold::folded(settings.searchText);
        const auto& fields = settings.searchAll ? tab.searchAllFields : tab.searchFields;
        const auto found = [&](const T& record) {
            for (const auto field : fields)
                if (const auto& text = record.*field;
                    text && TextFold::containsFolded(*text, needle))
                    return true;
            return false;
        };
        const auto kept = [&](const T& record) {
            return !tab.returned || !settings.hideReturned || !(record.*tab.returned);
        };
        for (const auto& record : std::as_const(*list))
            if (record && RecordScan::sameText(record->itemID, item.ID) && kept(*record) &&
                (needle.isEmpty() || found(*record)))
                rows.append(record);
        return rows;
    }

    template <class T, class Key>
    static void sortRows(Rows<T>& rows, const Key& key, bool ascending)
    {
        std::visit(
            [&](auto field) {
                RowSort::stableSortBy(rows, ascending, [field](const std::shared_ptr<T>& row) {
                    return sortKey((*row).*field);
                });
            },
            key);
    }
    static std::optional<NameOrder::Key> sortKey(const std::optional<QString>& text)
    {
        return RowSort::byName(text);
    }
    static std::optional<qint64> sortKey(const std::optional<QDateTime>& date)
    {
        return RowSort::instant(date);
    }
    static std::optional<double> sortKey(const std::optional<double>& number) { return number; }
};
