/*
 * Maps the members of an insurance policy to their keys in the data file and makes separate copies
 * of a policy. The key table is built on the first call and handed out by reference from then on.
 */
#include "QNP_Insurance.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Insurance>;

const KeyTable<QNP_Insurance>& QNP_Insurance::keyTable()
{
    using R = QNP_Insurance;
    // The second text of an entry is the key in the file and need not match the member: isCanceled
    // is stored as "canceled". Changing it would leave the values of existing files under a key
    // this table no longer names.
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("company", "company", &R::company),
        field("desc", "desc", &R::desc),
        field("contactInfo", "contact_info", &R::contactInfo),
        field("web", "web", &R::web),
        field("policyNo", "policy_no", &R::policyNo),
        field("dateFrom", "date_from", &R::dateFrom),
        field("dateTo", "date_to", &R::dateTo),
        field("policyLimit", "policy_limit", &R::policyLimit),
        field("policyPremium", "policy_premium", &R::policyPremium),
        field("policyDeductible", "policy_deductible", &R::policyDeductible),
        field("liability", "liability", &R::liability),
        field("liabilityPremium", "liability_premium", &R::liabilityPremium),
        field("liabilityDeductible", "liability_deductible", &R::liabilityDeductible),
        field("isCanceled", "canceled", &R::isCanceled),
        field("payPeriod", "pay_period", &R::payPeriod),
    });
    return table;
}

std::shared_ptr<QNP_Insurance> QNP_Insurance::deepCopy() const
{
    // Every field is a value (texts and dates are copied on write), so a plain copy is deep.
    return copy();
}
