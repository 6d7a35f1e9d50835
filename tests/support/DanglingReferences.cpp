/*
 * Gathers the IDs present in the lists of a model into sets, then looks up each reference field it
 * knows in the matching set and reports those without a match. One Check, bound to the result
 * list, does all the look-ups and the wording. checkItems covers the fields of items and
 * checkOwners the itemID of owned records, while the loans' second reference has a loop of its
 * own. Findings come in the order of the checks, and the model is only read.
 */
#include "DanglingReferences.h"

#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QSet>

namespace {

// An absent list gives an empty set, so every non-empty reference into it is reported. Null
// records and records without an ID add nothing.
template <class T> QSet<QString> idsOf(const RecordList<T>& list)
{
    QSet<QString> ids;
    // as_const makes the loop use const iterators, which keeps a Qt container from detaching its
    // data.
    if (list)
        for (const auto& record : std::as_const(*list))
            if (record && record->ID)
                ids.insert(*record->ID);
    return ids;
}

// Keeps a reference, so the list must outlive the Check; that is also why the const call operator
// can append to it.
struct Check {
    QStringList& found;
    void operator()(const QString& where, const std::optional<QString>& id, const char* field,
                    const QSet<QString>& known) const
    {
        // An unset or empty ID counts as no reference. With the three-argument arg() all places
        // are filled in one pass, so a "%1" inside an ID stays as it is.
        if (id && !id->isEmpty() && !known.contains(*id))
            found << QStringLiteral("%1.%2 -> %3").arg(where, QLatin1String(field), *id);
    }
};

// Works for any record type with an ID and an itemID, both optional; a record without an ID is
// shown as "?".
template <class T>
void checkOwners(const Check& check, const char* list, const RecordList<T>& records,
                 const QSet<QString>& owners)
{
    if (!records)
        return;
    for (const auto& record : std::as_const(*records))
        if (record)
            check(QStringLiteral("%1 %2").arg(QLatin1String(list), record->ID.value_or("?")),
                  record->itemID, "itemID", owners);
}

void checkItems(const Check& check, const char* list, const RecordList<SB_InventoryItem>& items,
                const QNP_Model& model)
{
    if (!items)
        return;
    // Built once per call, before the loop, so that each item costs only hash look-ups.
    const QSet<QString> locations = idsOf(model.locationsArray), rooms = idsOf(model.rooms),
                        collections = idsOf(model.collections), contacts = idsOf(model.contacts),
                        policies = idsOf(model.insurance), tags = idsOf(model.tags);
    for (const auto& item : std::as_const(*items)) {
        if (!item)
            continue;
        const QString where =
            QStringLiteral("%1 %2").arg(QLatin1String(list), item->ID.value_or("?"));
        check(where, item->locationID, "locationID", locations);
        check(where, item->roomID, "roomID", rooms);
        check(where, item->collectionID, "collectionID", collections);
        check(where, item->heirID, "heirID", contacts);
        check(where, item->propertyInsurance, "propertyInsurance", policies);
        // Each tag is looked up by itself: an item with two missing tags gives two findings.
        if (item->tags)
            for (const QString& tag : std::as_const(*item->tags))
                check(where, tag, "tags", tags);
    }
}

} // namespace

QStringList danglingReferences(const QNP_Model& model)
{
    QStringList found;
    const Check check{found};
    checkItems(check, "assetscat", model.assetscat, model);
    checkItems(check, "liabilitycat", model.liabilitycat, model);
    // Assets and liabilities are joined because an owner ID may name an item of either list.
    const QSet<QString> items = idsOf(model.assetscat) + idsOf(model.liabilitycat);
    const QSet<QString> itemsAndLocations = items + idsOf(model.locationsArray);
    checkOwners(check, "insurance", model.insurance, itemsAndLocations);
    checkOwners(check, "claims", model.claims, itemsAndLocations);
    // Only locations count as owners here, so an item's ID in locdocs is reported.
    checkOwners(check, "locdocs", model.locdocs, idsOf(model.locationsArray));
    checkOwners(check, "documents", model.documents, items);
    checkOwners(check, "events", model.events, items);
    checkOwners(check, "journal", model.journal, items);
    checkOwners(check, "loans", model.loans, items);
    // The owner of each loan was checked above; this looks at the contact, so one loan can give
    // two findings.
    if (model.loans) {
        const QSet<QString> contacts = idsOf(model.contacts);
        for (const auto& loan : std::as_const(*model.loans))
            if (loan)
                check(QStringLiteral("loans %1").arg(loan->ID.value_or("?")), loan->loanedToID,
                      "loanedToID", contacts);
    }
    return found;
}
