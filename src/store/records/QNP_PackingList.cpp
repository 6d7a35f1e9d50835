/*
 * Maps a packing list to its keys in the data file; the item IDs and the item counts go under two
 * separate keys.
 */
#include "QNP_PackingList.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_PackingList>;

const KeyTable<QNP_PackingList>& QNP_PackingList::keyTable()
{
    using R = QNP_PackingList;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("note", "note", &R::note),
        field("itemList", "item_list", &R::itemList),
        field("itemCountList", "item_count_list", &R::itemCountList),
    });
    return table;
}
