/*
 * Maps a claim's members to their stored keys and makes the separate copy of a claim.
 */
#include "QNP_Claim.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Claim>;

const KeyTable<QNP_Claim>& QNP_Claim::keyTable()
{
    using R = QNP_Claim;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("title", "title", &R::title),
        field("desc", "desc", &R::desc),
        field("policyNo", "policy_no", &R::policyNo),
        field("date", "date", &R::date),
        field("claimAmount", "claim_amount", &R::claimAmount),
        field("paidAmount", "paid_amount", &R::paidAmount),
    });
    return table;
}

std::shared_ptr<QNP_Claim> QNP_Claim::deepCopy() const
{
    // A plain copy is deep enough, as the eight members hold their values directly; a shared list
    // added later would need its own copy.
    return copy();
}
