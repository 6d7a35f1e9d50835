/*
 * Maps the six members of a journal entry to their keys in the data file, through one table built
 * at the first call.
 */
#include "QNP_Journal.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Journal>;

const KeyTable<QNP_Journal>& QNP_Journal::keyTable()
{
    using R = QNP_Journal;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("itemID", "item_id", &R::itemID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("date", "date", &R::date),
        field("amount", "amount", &R::amount),
    });
    return table;
}
