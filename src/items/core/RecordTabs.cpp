/*
 * Builds each tab's description on the first call of its function and gives out the same constant
 * object from then on. RecordTabs::forEach and visit pass these objects to their callers, so the
 * functions need no order of calls. A sort field is an index into sortOptions, so putting the
 * options in another order changes what an index already in the settings means. The members stand
 * in the order RecordTab declares them, as C++ requires of designated initializers.
 */
#include "RecordTabs.h"

#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

// The labels and titles are marked for translation here and translated where they are shown
// (RecordTab::toolTip, RecordTab::menuTitles).

const RecordTab<QNP_InventoryDocument>& RecordTabs::documents()
{
    using Doc = QNP_InventoryDocument;
    // Without search fields and a searchAll key this tab has no search. Sort field 1 is dateAdded,
    // and so is one out of range, such as -1 or 2, since sortOption() falls back to the last
    // option.
    static const RecordTab<Doc> tab{
        .list = &QNP_Model::documents,
        .sortOptions = {{QT_TRANSLATE_NOOP("InventoryViewController", "Sort by name"), &Doc::name},
                        {QT_TRANSLATE_NOOP("InventoryViewController",
                                           "Sort by 'document added' date"),
                         &Doc::dateAdded}},
        .keys = {.sortField = "sortDocumentBy",
                 .direction = "socumentsSortOrderKey", // the spelling stored settings use
                 .ascendingAtFirst = true},
    };
    return tab;
}

const RecordTab<QNP_Journal>& RecordTabs::journal()
{
    using Entry = QNP_Journal;
    // The last option is also the fallback: a sort field of 3 sorts by amount, so an option added
    // after it would take over that role too.
    static const RecordTab<Entry> tab{
        .list = &QNP_Model::journal,
        .searchFields = {&Entry::name},
        .searchAllFields = {&Entry::name, &Entry::desc},
        .sortOptions =
            {{QT_TRANSLATE_NOOP("InventoryViewController", "Sort by name"), &Entry::name},
             {QT_TRANSLATE_NOOP("InventoryViewController", "Sort by date"), &Entry::date},
             {QT_TRANSLATE_NOOP("InventoryViewController", "Sort by amount"), &Entry::amount}},
        .keys = {.sortField = "sortJournalBy",
                 .direction = "journalSortOrderKey",
                 .ascendingAtFirst = true,
                 .searchAll = "journalSearchAllKey"},
    };
    return tab;
}

const RecordTab<QNP_Insurance>& RecordTabs::insurance()
{
    using Policy = QNP_Insurance;
    // A sort field of 2 names no option here, and unknownSortKeepsOrder makes sortOption() give
    // none instead of falling back to dateTo; toolTip() then gives none as well.
    static const RecordTab<Policy> tab{
        .list = &QNP_Model::insurance,
        .searchFields = {&Policy::company},
        .searchAllFields = {&Policy::company, &Policy::desc, &Policy::policyNo},
        .sortOptions = {{QT_TRANSLATE_NOOP("InventoryViewController",
                                           "Sort by insurance company name"),
                         &Policy::company},
                        {QT_TRANSLATE_NOOP("InventoryViewController", "Sort by policy expiry date"),
                         &Policy::dateTo}},
        .unknownSortKeepsOrder = true,
        .keys = {.sortField = "sortInsuranceBy",
                 .direction = "insuranceSortOrderKey",
                 .ascendingAtFirst = false,
                 .searchAll = "insuranceSearchAllKey"},
        // The item's policy, wherever it belongs.
        .leading = &SB_InventoryItem::propertyInsurance,
    };
    return tab;
}

const RecordTab<QNP_Claim>& RecordTabs::claims()
{
    using Claim = QNP_Claim;
    // A first run stores descending, which with sort field 1 puts the latest claim date first and
    // the claims without a date last.
    static const RecordTab<Claim> tab{
        .list = &QNP_Model::claims,
        .searchFields = {&Claim::title},
        .searchAllFields = {&Claim::title, &Claim::desc},
        .sortOptions = {{QT_TRANSLATE_NOOP("InventoryViewController", "Sort by claim title"),
                         &Claim::title},
                        {QT_TRANSLATE_NOOP("InventoryViewController", "Sort by claim date"),
                         &Claim::date}},
        .unknownSortKeepsOrder = true,
        .keys = {.sortField = "sortClaimBy",
                 .direction = "claimSortOrderKey",
                 .ascendingAtFirst = false,
                 .searchAll = "claimSearchAllKey"},
    };
    return tab;
}

const RecordTab<QNP_Event>& RecordTabs::events()
{
    using Event = QNP_Event;
    // The options have a title but a null label: menuTitles() shows the title, while toolTip()
    // gives none, so the direction button's tooltip stays as it is. fillsNextDates belongs with
    // option 1, which sorts by the dates it has filled in.
    static const RecordTab<Event> tab{
        .list = &QNP_Model::events,
        .searchFields = {&Event::name},
        .searchAllFields = {&Event::name, &Event::desc},
        .sortOptions = {{nullptr, &Event::name,
                         QT_TRANSLATE_NOOP("InventoryViewController", "Sort by name")},
                        {nullptr, &Event::nextDate,
                         QT_TRANSLATE_NOOP("InventoryViewController", "Sort by next date")}},
        .keys = {.sortField = "sortEventBy",
                 .direction = "eventsSortOrderKey",
                 .ascendingAtFirst = true,
                 .searchAll = "eventsSearchAllKey"},
        .fillsNextDates = true,
    };
    return tab;
}

const RecordTab<QNP_Loan>& RecordTabs::loans()
{
    using Loan = QNP_Loan;
    // hideReturned names the setting and returned the flag it filters by, so the two belong
    // together: the setting alone doesn't say which records to leave out.
    static const RecordTab<Loan> tab{
        .list = &QNP_Model::loans,
        .searchFields = {&Loan::name},
        .searchAllFields = {&Loan::name, &Loan::note},
        .sortOptions = {{nullptr, &Loan::name,
                         QT_TRANSLATE_NOOP("InventoryViewController", "Sort by name")},
                        {nullptr, &Loan::loanDate,
                         QT_TRANSLATE_NOOP("InventoryViewController", "Sort by loan date")}},
        .keys = {.sortField = "sortLoanBy",
                 .direction = "loansSortOrderKey",
                 .ascendingAtFirst = true,
                 .searchAll = "loansSearchAllKey",
                 .hideReturned = "loansHideReturnedKey"},
        .returned = &Loan::returned,
    };
    return tab;
}
