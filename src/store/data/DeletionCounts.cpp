#include "DeletionCounts.h"

#include "RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

using RecordScan::sameText;

namespace {

template <class T, class Match> qsizetype countOf(const RecordList<T>& list, Match matches)
{
    qsizetype count = 0;
    if (list)
        for (const auto& record : std::as_const(*list))
            count += record && matches(*record);
    return count;
}

template <class T>
qsizetype countWith(const RecordList<T>& list, std::optional<QString> T::*field,
                    const std::optional<QString>& id)
{
    return countOf(list, [&](const T& record) { return sameText(record.*field, id); });
}

} // namespace

DeletionCounts::Location DeletionCounts::ofLocation(const QNP_Model& model,
                                                    const QNPAssetLocation& location)
{
    const auto& id = location.ID;
    return {countWith(model.assetscat, &SB_InventoryItem::locationID, id) +
                countWith(model.liabilitycat, &SB_InventoryItem::locationID, id),
            countWith(model.locdocs, &QNP_InventoryDocument::itemID, id),
            countWith(model.insurance, &QNP_Insurance::itemID, id),
            countWith(model.claims, &QNP_Claim::itemID, id)};
}

DeletionCounts::Contact DeletionCounts::ofContact(const QNP_Model& model,
                                                  const QNP_Contact& contact)
{
    const auto& id = contact.ID;
    return {countWith(model.assetscat, &SB_InventoryItem::heirID, id) +
                countWith(model.liabilitycat, &SB_InventoryItem::heirID, id),
            countOf(model.loans, [&](const QNP_Loan& loan) {
                return !loan.returned && sameText(loan.loanedToID, id);
            })};
}
