/*
 * Fills drop-downs from the store's record lists and reads the choice back as an ID. fill puts the
 * all entry first and gives record entries their ID as item data; chosenID takes that ID and looks
 * it up in the store again. The drop-down itself holds the only state, so both must be given the
 * same Kind for it.
 */
#include "FilterChoices.h"

#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/ShownName.h"

#include <QComboBox>

namespace {

using Kind = FilterChoices::Kind;

template <class T>
bool fillFrom(QComboBox* chooser, const RecordList<T>& records,
              const std::optional<QString>& storedID)
{
    int matched = -1;
    if (records)
        for (const auto& record : *records) {
            if (!record)
                continue;
            // The count before the entry is added is the index it will get. The all entry sits at
            // 0, so with records A, null, B and B's ID stored, the match is 2. The first match
            // wins, and a record without an ID cannot match, since storedID must hold a value.
            if (matched < 0 && storedID && record->ID == storedID)
                matched = chooser->count();
            chooser->addItem(ShownName::of(record->name), record->ID.value_or(QString()));
        }
    chooser->setCurrentIndex(qMax(matched, 0));
    return matched >= 0;
}

bool exists(Kind kind, const QString& id)
{
    const QNData* store = QNData::shared();
    switch (kind) {
    case Kind::Location:
        return store->getLocationFromID(id) != nullptr;
    case Kind::Room:
        return store->getRoomFromID(id) != nullptr;
    case Kind::Collection:
        return store->getCollectionFromID(id) != nullptr;
    case Kind::Heir:
        return store->getContactFromID(id) != nullptr;
    case Kind::Tag:
        return store->getTagFromID(id) != nullptr;
    }
    return false;
}

} // namespace

bool FilterChoices::fill(QComboBox* chooser, Kind kind, const QString& allEntry,
                         const std::optional<QString>& storedID)
{
    chooser->clear();
    chooser->addItem(allEntry);
    const auto model = QNData::shared()->appData();
    if (!model)
        return false;
    switch (kind) {
    case Kind::Location:
        return fillFrom(chooser, model->locationsArray, storedID);
    case Kind::Room:
        return fillFrom(chooser, model->rooms, storedID);
    case Kind::Collection:
        return fillFrom(chooser, model->collections, storedID);
    case Kind::Heir:
        return fillFrom(chooser, model->contacts, storedID);
    case Kind::Tag:
        return fillFrom(chooser, model->tags, storedID);
    }
    return false;
}

std::optional<QString> FilterChoices::chosenID(const QComboBox* chooser, Kind kind)
{
    const QVariant id = chooser->currentData();
    // The all entry and an empty drop-down give invalid data, which sets them apart from a record
    // entry whose ID is an empty text.
    if (!id.isValid() || !exists(kind, id.toString()))
        return std::nullopt;
    return id.toString();
}

void FilterChoices::chooseAll(QComboBox* chooser)
{
    chooser->setCurrentIndex(0);
}
