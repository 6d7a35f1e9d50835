/*
 * Supplies the generic place editor with the texts, notification and store functions for
 * collections.
 */
#include "EditCollection.h"

#include "platform/NotificationNames.h"

namespace {

// Static objects are built before main can install a translator, so the texts are only marked for
// translation here, in the context "PlaceEditor".
const PlaceEditor::Description kCollection{
    QT_TRANSLATE_NOOP("PlaceEditor", "Add a new collection"),
    QT_TRANSLATE_NOOP("PlaceEditor", "Edit collection"),
    QT_TRANSLATE_NOOP("PlaceEditor", "A collection name cannot be empty!"),
    QT_TRANSLATE_NOOP("PlaceEditor", "A collection with the same name already exists!"),
    NotificationNames::CollectionsSave,
};

const PlaceEditorOf<QNP_Collections>::Store kCollections{
    &QNData::insertNewCollection, &QNData::deleteCollection, &QNP_Model::collections};

} // namespace

EditCollection::EditCollection(QWidget* parent) : PlaceEditorOf(kCollection, kCollections, parent)
{
    setObjectName(QStringLiteral("EditCollection"));
}
