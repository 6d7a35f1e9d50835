/*
 * Binds a packet tag's fields to their names and copies a stored tag into one. Tags have their own
 * table and initWith() because they carry hexColorString besides the three fields SYNC_NamedRecord
 * covers.
 */
#include "SYNC_Tags.h"

#include "QNP_Tags.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<SYNC_Tags>;

const KeyTable<SYNC_Tags>& SYNC_Tags::keyTable()
{
    using R = SYNC_Tags;
    static const KeyTable<R> table({
        field("ID", "ID", &R::ID),
        field("name", "name", &R::name),
        field("desc", "desc", &R::desc),
        field("hexColorString", "hexColorString", &R::hexColorString),
    });
    return table;
}

std::shared_ptr<SYNC_Tags> SYNC_Tags::initWith(const QNP_Tags& tag)
{
    auto record = std::make_shared<SYNC_Tags>();
    record->ID = tag.ID;
    record->name = tag.name;
    record->desc = tag.desc;
    record->hexColorString = tag.hexColorString;
    return record;
}
