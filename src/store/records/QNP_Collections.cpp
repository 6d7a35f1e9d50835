/*
 * Maps a collection's four members to their stored keys; only sortOrder has a key that differs,
 * "sort_order".
 */
#include "QNP_Collections.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Collections>;

const KeyTable<QNP_Collections>& QNP_Collections::keyTable()
{
    using R = QNP_Collections;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("sortOrder", "sort_order", &R::sortOrder),
    });
    return table;
}
