#pragma once

#include "IdIndex.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <tuple>
#include <type_traits>

// The ID indexes of the root record's lists that the store looks records up in by ID: items in
// assetscat, item documents in documents, and one list of each other kind.
class RecordIndexes {
public:
    // The index of the record class's looked-up list.
    template <class T> IdIndex<T>& of() { return std::get<IdIndex<T>>(m_indexes); }

    // Appends the record last to that list of the root record, making the list when it is
    // missing; the list's index stays current.
    template <class T>
    void append(QNP_Model& model, RecordList<T> QNP_Model::*list, std::shared_ptr<T> record)
    {
        RecordList<T>& target = model.*list;
        if (!target)
            target = makeRecordList<T>();
        if constexpr (Indexed<T, Indexes>::value) {
            if (of<T>().member() == list)
                return of<T>().append(*target, std::move(record));
        }
        target->append(std::move(record));
    }

    // Removes the records that match from that list of the root record, when it has the list;
    // the list's index stays current.
    template <class T, class Match>
    void removeIf(QNP_Model& model, RecordList<T> QNP_Model::*list, Match matches)
    {
        RecordList<T>& target = model.*list;
        if (!target)
            return;
        if constexpr (Indexed<T, Indexes>::value) {
            if (of<T>().member() == list) {
                of<T>().removeIf(*target, matches);
                return;
            }
        }
        target->removeIf(matches);
    }

    // Removes every record of that list of the root record that equals the given one, when it
    // has the list; an indexed list finds them through its index.
    template <class T>
    void removeEqual(QNP_Model& model, RecordList<T> QNP_Model::*list, const T& record)
    {
        RecordList<T>& target = model.*list;
        if (!target)
            return;
        if constexpr (Indexed<T, Indexes>::value) {
            if (of<T>().member() == list) {
                of<T>().removeEqual(*target, record);
                return;
            }
        }
        removeEqualRecords(*target, record);
    }

    // Whether the list has an index and no two of its records share an ID; false when they do
    // or it has none.
    template <class T> bool idsKnownUnique(const QNP_Model& model, RecordList<T> QNP_Model::*list)
    {
        if constexpr (Indexed<T, Indexes>::value)
            return of<T>().member() == list && of<T>().idsAreUnique(&model);
        else
            return false;
    }

    void clear()
    {
        std::apply([](auto&... index) { (index.clear(), ...); }, m_indexes);
    }

private:
    using Indexes =
        std::tuple<IdIndex<SB_InventoryItem>, IdIndex<QNPAssetLocation>, IdIndex<QNP_Rooms>,
                   IdIndex<QNP_Collections>, IdIndex<QNP_Tags>, IdIndex<QNP_Contact>,
                   IdIndex<QNP_InventoryDocument>, IdIndex<QNP_Insurance>, IdIndex<QNP_Claim>,
                   IdIndex<QNP_PackingList>>;
    template <class T, class Tuple> struct Indexed;
    template <class T, class... I>
    struct Indexed<T, std::tuple<I...>>
        : std::bool_constant<(std::is_same_v<IdIndex<T>, I> || ...)> {
    };

    Indexes m_indexes{&QNP_Model::assetscat,   &QNP_Model::locationsArray, &QNP_Model::rooms,
                      &QNP_Model::collections, &QNP_Model::tags,           &QNP_Model::contacts,
                      &QNP_Model::documents,   &QNP_Model::insurance,      &QNP_Model::claims,
                      &QNP_Model::packing};
};
