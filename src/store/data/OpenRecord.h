#pragma once

#include "QNData.h"
#include "RecordScan.h"
#include "store/records/QNP_Model.h"

#include <memory>
#include <optional>

// An editor keeps the record it was opened on by its ID: the inventory may have been reloaded,
// restored or replaced since, or the record deleted, and a record object that left the open
// inventory saves nowhere. Before it writes, the editor looks its record up again.
namespace OpenRecord {

enum class Found {
    Same, // the record is the one in the open inventory
    Anew, // the open inventory holds the record in another object, which the editor now holds
    Gone, // no record of the open inventory has its ID
};

// Follows the record to what the lookup found by its ID.
template <class T> Found follow(std::shared_ptr<T>& record, std::shared_ptr<T> found)
{
    if (!found)
        return Found::Gone;
    if (found == record)
        return Found::Same;
    record = std::move(found);
    return Found::Anew;
}

// The record of one of the open inventory's lists with the ID; none when it has none.
template <class T>
std::shared_ptr<T> find(RecordList<T> QNP_Model::*list, const std::optional<QString>& id)
{
    const auto model = QNData::shared()->appData();
    return model ? RecordScan::firstWith(model.get()->*list, &T::ID, id) : nullptr;
}

template <class T> Found findAgain(std::shared_ptr<T>& record, RecordList<T> QNP_Model::*list)
{
    return follow(record, record ? find(list, record->ID) : nullptr);
}

// Whether the item or location a record belongs to is in the open inventory; a record of no
// owner needs none.
inline bool ownerIsThere(const QString& ownerID)
{
    const QNData* store = QNData::shared();
    return ownerID.isEmpty() || store->getInventoryFromID(ownerID) ||
           store->getLocationFromID(ownerID);
}

} // namespace OpenRecord
