#pragma once

#include "store/mapping/RecordTypes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QNP_Model;
class SB_InventoryItem;

// The user defaults that keep one record tab's settings. The sort field's key is a plain key;
// the others are the screen's own: its class name, "_" and the name given here.
struct RecordTabKeys {
    const char* sortField;
    const char* direction;
    // The direction a first run stores.
    bool ascendingAtFirst;
    // None where the tab has no search or no hide-returned check box.
    const char* searchAll = nullptr;
    const char* hideReturned = nullptr;
};

// One record tab of a screen: the store list it shows (the records whose itemID is the owner's
// ID), the fields its search looks in, its sort options and its settings keys. A screen builds
// every tab from its description, so that a tab's facts stand in one place.
template <class T> struct RecordTab {
    using Record = T;
    using Text = std::optional<QString> T::*;
    using Date = std::optional<QDateTime> T::*;
    using Number = std::optional<double> T::*;

    // Sort field i sorts by option i: texts ignoring case, dates by their wall-clock time,
    // numbers by value. The label is the direction button's tooltip while the option sorts;
    // without one the tooltip stays as it is. The sort menu's entry i shows the title, or the
    // label without one.
    struct SortOption {
        const char* label;
        std::variant<Text, Date, Number> key;
        const char* title = nullptr;
    };

    RecordList<T> QNP_Model::*list;
    // The fields searched with the search-all check box off, and with it on; a tab without
    // search fields has no search.
    QList<Text> searchFields = {};
    QList<Text> searchAllFields = {};
    QList<SortOption> sortOptions;
    // A sort field that names no option sorts by the last option, or, with this set, leaves
    // the store's order and the tooltip as they are.
    bool unknownSortKeepsOrder = false;
    RecordTabKeys keys;
    // Further conditions: with hide-returned on, the records whose flag is set are left out;
    // the record the owner's field names is listed first, whatever the search; every event of
    // the store gets its next date before the list is built.
    bool T::*returned = nullptr;
    std::optional<QString> SB_InventoryItem::*leading = nullptr;
    bool fillsNextDates = false;

    // None when the sort field leaves the order.
    const SortOption* sortOption(qint64 sortBy) const
    {
        if (sortBy >= 0 && sortBy < sortOptions.size())
            return &sortOptions.at(sortBy);
        return unknownSortKeepsOrder || sortOptions.isEmpty() ? nullptr : &sortOptions.last();
    }

    // The texts are looked up under the item screen's context, where the translations are.
    QStringList menuTitles() const
    {
        QStringList titles;
        for (const SortOption& option : sortOptions)
            titles << QCoreApplication::translate("InventoryViewController",
                                                  option.title ? option.title : option.label);
        return titles;
    }
    std::optional<QString> toolTip(qint64 sortBy) const
    {
        const SortOption* option = sortOption(sortBy);
        if (!option || !option->label)
            return std::nullopt;
        return QCoreApplication::translate("InventoryViewController", option->label);
    }
};
