/*
 * Binds a trip's fields to their names; only packingList differs between its two, the second being
 * packing_list.
 */
#include "QNP_Trip.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Trip>;

const KeyTable<QNP_Trip>& QNP_Trip::keyTable()
{
    using R = QNP_Trip;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("note", "note", &R::note),
        field("packingList", "packing_list", &R::packingList),
    });
    return table;
}
