/*
 * Sets up the shared place list screen for collections through two constant tables, one of names
 * and texts and one of member and function pointers, which the constructor hands to the base along
 * with a new background view.
 */
#include "CollectionsVC.h"

#include "CollectionsBgView.h"
#include "PlaceCells.h"
#include "platform/NotificationNames.h"
#include "store/records/SB_InventoryItem.h"

namespace {

// The entries are matched by position. QT_TRANSLATE_NOOP only marks a text for translation, so its
// lookup has to use the same "PlaceListScreen" context.
const PlaceListScreen::Description kCollections{
    CollectionsVC::ClassName,
    QT_TRANSLATE_NOOP("PlaceListScreen", "Collections"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Collection items"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Delete selected collection"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Add a new collection"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Edit selected collection"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Confirm deleting selected collection"),
    QT_TRANSLATE_NOOP(
        "PlaceListScreen",
        "Please confirm that you want to delete the selected collection. Deleting this "
        "record will remove it from all assigned items!"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Multiple (%1) collections"),
    NotificationNames::CollectionsSave,
    NotificationNames::CollectionsDelete,
    35,
};

// The model's list, the item field that refers to it, the cell function, then the single and the
// multiple delete.
const CollectionsVC::Kind kCollection{&QNP_Model::collections, &SB_InventoryItem::collectionID,
                                      &PlaceCells::collectionCell, &QNData::deleteCollection,
                                      &QNData::deleteCollections};

} // namespace

CollectionsVC::CollectionsVC(QWidget* parent)
    : PlaceListScreenOf(kCollections, kCollection, new CollectionsBgView, parent)
{
}
