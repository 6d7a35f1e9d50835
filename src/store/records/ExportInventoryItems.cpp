/*
 * Maps the export document's one member to "items"; the item header supplies the full type of the
 * listed records.
 */
#include "ExportInventoryItems.h"

#include "EInventoryItem.h"
#include "store/mapping/RecordOfImpl.h"

template class RecordOf<ExportInventoryItems>;

const KeyTable<ExportInventoryItems>& ExportInventoryItems::keyTable()
{
    using R = ExportInventoryItems;
    static const KeyTable<R> table({
        field("items", "items", &R::items),
    });
    return table;
}
