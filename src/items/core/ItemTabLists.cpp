#include "ItemTabLists.h"

#include "RowSort.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/QNCurrencyFormatter.h"
#include "util/TextFold.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <array>

namespace {

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr(). It
// stands before the template alias, after which lupdate loses track of it.
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryViewController)
};

using Text = std::optional<QString>;
template <class T> using Rows = ItemTabLists::Rows<T>;

// The fields a tab searches; unused places stay null.
using FieldList = std::array<const Text*, 3>;

// The item's records of a store list, in store order, that meet the tab's further condition
// and, with a search text, contain it in one of the fields the search-all flag chooses.
template <class T, class Fields, class Keep>
Rows<T> itemRecords(const RecordList<T>& list, const SB_InventoryItem& item,
                    const QString& searchText, bool searchAll, Fields fieldsOf, Keep keep)
{
    Rows<T> rows;
    if (!list || !item.ID)
        return rows;
    const QString needle = TextFold::folded(searchText);
    const auto found = [&](const T& record) {
        for (const Text* field : fieldsOf(record, searchAll))
            if (field && *field && TextFold::containsFolded(**field, needle))
                return true;
        return false;
    };
    for (const auto& record : std::as_const(*list))
        if (record && RecordScan::sameText(record->itemID, item.ID) && keep(*record) &&
            (needle.isEmpty() || found(*record)))
            rows.append(record);
    return rows;
}

template <class T, class Fields>
Rows<T> itemRecords(const RecordList<T>& list, const SB_InventoryItem& item,
                    const TabListSettings& settings, Fields fieldsOf)
{
    return itemRecords(list, item, settings.searchText, settings.searchAll, fieldsOf,
                       [](const T&) { return true; });
}

} // namespace

Rows<QNP_InventoryDocument> ItemTabLists::documents(const QNP_Model& model, const Item* item,
                                                    const TabListSettings& settings)
{
    using Doc = QNP_InventoryDocument;
    if (!item)
        return {};
    auto rows = itemRecords(
        model.documents, *item, QString(), false, [](const Doc&, bool) { return FieldList{}; },
        [](const Doc&) { return true; });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& d) { return RowSort::caseless(d->name); });
    else
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& d) { return RowSort::instant(d->dateAdded); });
    return rows;
}

Rows<QNP_Journal> ItemTabLists::journal(const QNP_Model& model, const Item* item,
                                        const TabListSettings& settings)
{
    using Entry = QNP_Journal;
    if (!item)
        return {};
    auto rows = itemRecords(model.journal, *item, settings, [](const Entry& e, bool all) {
        return all ? FieldList{&e.name, &e.desc} : FieldList{&e.name};
    });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& e) { return RowSort::caseless(e->name); });
    else if (settings.sortBy == 1)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& e) { return RowSort::instant(e->date); });
    else
        RowSort::stableSortBy(rows, settings.ascending, [](const auto& e) { return e->amount; });
    return rows;
}

Rows<QNP_Insurance> ItemTabLists::insurance(const QNP_Model& model, const Item* item,
                                            const TabListSettings& settings)
{
    using Policy = QNP_Insurance;
    if (!item)
        return {};
    auto rows = itemRecords(model.insurance, *item, settings, [](const Policy& p, bool all) {
        return all ? FieldList{&p.company, &p.desc, &p.policyNo} : FieldList{&p.company};
    });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& p) { return RowSort::caseless(p->company); });
    else if (settings.sortBy == 1)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& p) { return RowSort::instant(p->dateTo); });
    if (const auto linked =
            RecordScan::firstWith(model.insurance, &Policy::ID, item->propertyInsurance))
        rows.prepend(linked);
    return rows;
}

Rows<QNP_Claim> ItemTabLists::claims(const QNP_Model& model, const Item* item,
                                     const TabListSettings& settings)
{
    using Claim = QNP_Claim;
    if (!item)
        return {};
    auto rows = itemRecords(model.claims, *item, settings, [](const Claim& c, bool all) {
        return all ? FieldList{&c.title, &c.desc} : FieldList{&c.title};
    });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& c) { return RowSort::caseless(c->title); });
    else if (settings.sortBy == 1)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& c) { return RowSort::instant(c->date); });
    return rows;
}

Rows<QNP_Event> ItemTabLists::events(QNP_Model& model, const Item* item,
                                     const TabListSettings& settings, QRecursiveMutex& eventsLock)
{
    using Event = QNP_Event;
    if (!item)
        return {};
    fillMissingNextDates(model, eventsLock);
    auto rows = itemRecords(model.events, *item, settings, [](const Event& e, bool all) {
        return all ? FieldList{&e.name, &e.desc} : FieldList{&e.name};
    });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& e) { return RowSort::caseless(e->name); });
    else
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& e) { return RowSort::instant(e->nextDate); });
    return rows;
}

Rows<QNP_Loan> ItemTabLists::loans(const QNP_Model& model, const Item* item,
                                   const TabListSettings& settings)
{
    using Loan = QNP_Loan;
    if (!item)
        return {};
    auto rows = itemRecords(
        model.loans, *item, settings.searchText, settings.searchAll,
        [](const Loan& l, bool all) {
            return all ? FieldList{&l.name, &l.note} : FieldList{&l.name};
        },
        [&](const Loan& l) { return !settings.hideReturned || !l.returned; });
    if (settings.sortBy == 0)
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& l) { return RowSort::caseless(l->name); });
    else
        RowSort::stableSortBy(rows, settings.ascending,
                              [](const auto& l) { return RowSort::instant(l->loanDate); });
    return rows;
}

void ItemTabLists::fillMissingNextDates(QNP_Model& model, QRecursiveMutex& eventsLock)
{
    QMutexLocker lock(&eventsLock);
    if (!model.events)
        return;
    for (const auto& event : std::as_const(*model.events))
        if (event && !event->nextDate)
            event->nextDate = QNP_Event::GetNextEventInstanceFromDate(
                event->date, RecordScan::wholeNumber(event->repeatPeriod), event->repeats);
}

double ItemTabLists::journalTotal(const Rows<QNP_Journal>& rows)
{
    double total = 0;
    for (const auto& entry : rows)
        total += entry->amount.value_or(0);
    return total;
}

QString ItemTabLists::journalTotalText(std::optional<double> total)
{
    if (!total)
        return QNCurrencyFormatter::currencyFormattedString(0, false);
    return Messages::tr("Total amount paid:    %1")
        .arg(QNCurrencyFormatter::currencyFormattedString(*total, false));
}

std::optional<QString> ItemTabLists::documentsTooltip(qint64 sortBy)
{
    return sortBy == 0 ? Messages::tr("Sort by name")
                       : Messages::tr("Sort by 'document added' date");
}

std::optional<QString> ItemTabLists::journalTooltip(qint64 sortBy)
{
    if (sortBy == 0)
        return Messages::tr("Sort by name");
    return sortBy == 1 ? Messages::tr("Sort by date") : Messages::tr("Sort by amount");
}

std::optional<QString> ItemTabLists::insuranceTooltip(qint64 sortBy)
{
    if (sortBy == 0)
        return Messages::tr("Sort by insurance company name");
    if (sortBy == 1)
        return Messages::tr("Sort by policy expiry date");
    return std::nullopt;
}

std::optional<QString> ItemTabLists::claimsTooltip(qint64 sortBy)
{
    if (sortBy == 0)
        return Messages::tr("Sort by claim title");
    if (sortBy == 1)
        return Messages::tr("Sort by claim date");
    return std::nullopt;
}
