/*
 * Keeps an inventory as it is at one moment and puts it back on request. The constructor copies
 * the root record's fields and has keep() add to m_lists, for each list that exists, a closure
 * holding the list object, its records and detached copies of their fields. restore() writes the
 * root fields back, then runs the closures. Live objects are written to, not replaced, so pointers
 * to them held elsewhere stay good.
 */
#include "ModelCheckpoint.h"

#include "store/mapping/DetachedCopy.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"

ModelCheckpoint::ModelCheckpoint(std::shared_ptr<QNP_Model> model)
    : m_model(std::move(model)), m_rootFields(m_model->copy())
{
    // A list without a line here would come back as the same object, but with whatever the command
    // left in it.
    keep(&QNP_Model::assetscat);
    keep(&QNP_Model::liabilitycat);
    keep(&QNP_Model::qnLogArray);
    keep(&QNP_Model::tags);
    keep(&QNP_Model::rooms);
    keep(&QNP_Model::locationsArray);
    keep(&QNP_Model::documentsArray);
    keep(&QNP_Model::journal);
    keep(&QNP_Model::events);
    keep(&QNP_Model::documents);
    keep(&QNP_Model::locdocs);
    keep(&QNP_Model::collections);
    keep(&QNP_Model::contacts);
    keep(&QNP_Model::insurance);
    keep(&QNP_Model::claims);
    keep(&QNP_Model::loans);
    keep(&QNP_Model::trips);
    keep(&QNP_Model::packing);
}

ModelCheckpoint::~ModelCheckpoint() = default;

template <class T> void ModelCheckpoint::keep(RecordList<T> QNP_Model::*member)
{
    const RecordList<T> list = (*m_model).*member;
    // A list that is missing now is made missing again with the root record's fields.
    if (!list)
        return;
    QList<std::shared_ptr<T>> contents = *list;
    // Runs parallel to contents: a null record takes a null slot, so index i means the same record
    // in both.
    std::vector<std::shared_ptr<const T>> fields;
    fields.reserve(size_t(contents.size()));
    for (const auto& record : std::as_const(contents))
        fields.push_back(record ? detachedCopy(*record) : nullptr);
    // The closure changes nothing it captured, so restore() may run more than once.
    m_lists.push_back([list, contents = std::move(contents), fields = std::move(fields)] {
        *list = contents;
        for (qsizetype i = 0; i < contents.size(); ++i)
            if (contents.at(i))
                T::keyTable().putBack(*contents.at(i), *fields[size_t(i)]);
    });
}

void ModelCheckpoint::restore() const
{
    // The root record's lists are the ones it held at the checkpoint, before their contents.
    *m_model = *m_rootFields;
    for (const auto& putBack : m_lists)
        putBack();
}
