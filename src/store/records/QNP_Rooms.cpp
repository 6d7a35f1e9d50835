/*
 * Maps a room's ID, name, description and sort order to their keys in the data file through one
 * shared table.
 */
#include "QNP_Rooms.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Rooms>;

const KeyTable<QNP_Rooms>& QNP_Rooms::keyTable()
{
    using R = QNP_Rooms;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("sortOrder", "sort_order", &R::sortOrder),
    });
    return table;
}
