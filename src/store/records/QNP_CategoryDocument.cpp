/*
 * Pairs the members of a shared document with their stored keys; five of the six keys equal the
 * member's name, while dateAdded is kept as "date_added".
 */
#include "QNP_CategoryDocument.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_CategoryDocument>;

const KeyTable<QNP_CategoryDocument>& QNP_CategoryDocument::keyTable()
{
    using R = QNP_CategoryDocument;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("path", "path", &R::path),
        field("thumbnail", "thumbnail", &R::thumbnail),
        field("dateAdded", "date_added", &R::dateAdded),
    });
    return table;
}
