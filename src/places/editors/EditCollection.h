#pragma once

#include "PlaceEditorOf.h"
#include "store/records/QNP_Collections.h"

// Adds or edits a collection; posts "CollectionsSave" after saving.
class EditCollection : public PlaceEditorOf<QNP_Collections> {
    Q_OBJECT

public:
    explicit EditCollection(QWidget* parent = nullptr);
};
