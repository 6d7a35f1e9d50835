#pragma once

#include "PlaceListScreenOf.h"
#include "QNCollectionCellView.h"
#include "editors/EditCollection.h"
#include "store/records/QNP_Collections.h"

// The collections screen: the collections with their items' counts and values, searched and sorted
// by name, added and edited in EditCollection.
class CollectionsVC
    : public PlaceListScreenOf<QNP_Collections, QNCollectionCellView, EditCollection> {
    Q_OBJECT

public:
    static constexpr const char* ClassName = "CollectionsVC";

    explicit CollectionsVC(QWidget* parent = nullptr);
};
