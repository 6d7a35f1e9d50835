#include "CollectionsVC.h"

#include "CollectionsBgView.h"
#include "PlaceCells.h"
#include "platform/NotificationNames.h"
#include "store/records/SB_InventoryItem.h"

namespace {

const PlaceListScreen::Description kCollections{
    CollectionsVC::ClassName,
    QT_TRANSLATE_NOOP("PlaceListScreen", "Collections"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Collection items"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Delete selected collection"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Add a new collection"),
    QT_TRANSLATE_NOOP("PlaceListScreen", "Edit selected collection"),
    NotificationNames::CollectionsSave,
    35,
};

const CollectionsVC::Kind kCollection{&QNP_Model::collections, &SB_InventoryItem::collectionID,
                                      &PlaceCells::collectionCell};

} // namespace

CollectionsVC::CollectionsVC(QWidget* parent)
    : PlaceListScreenOf(kCollections, kCollection, new CollectionsBgView, parent)
{
}
