/*
 * Binds the four text fields of a tag to their names, in a table built on first use and shared
 * afterwards.
 */
#include "QNP_Tags.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_Tags>;

const KeyTable<QNP_Tags>& QNP_Tags::keyTable()
{
    using R = QNP_Tags;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("hexColorString", "hexColorString", &R::hexColorString),
    });
    return table;
}
