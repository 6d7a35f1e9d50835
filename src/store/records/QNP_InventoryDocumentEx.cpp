/*
 * Adds owner names and a quantity to a stored document for the photo report. The key table starts
 * from the base record's table and appends the row's own members as runtime fields; initWith makes
 * a row from a document.
 */
#include "QNP_InventoryDocumentEx.h"

#include "store/mapping/RecordOfImpl.h"

template class RecordOf<QNP_InventoryDocumentEx, QNP_InventoryDocument>;

const KeyTable<QNP_InventoryDocumentEx>& QNP_InventoryDocumentEx::keyTable()
{
    using R = QNP_InventoryDocumentEx;
    static const KeyTable<R> table = KeyTable<R>::extending(
        QNP_InventoryDocument::keyTable(), {
                                               runtimeField("ItemName", &R::ItemName),
                                               runtimeField("LocationName", &R::LocationName),
                                               runtimeField("RoomName", &R::RoomName),
                                               runtimeField("CollectionName", &R::CollectionName),
                                               runtimeField("quantity", &R::quantity),
                                           });
    return table;
}

std::shared_ptr<QNP_InventoryDocumentEx>
QNP_InventoryDocumentEx::initWith(const QNP_InventoryDocument& document)
{
    auto row = std::make_shared<QNP_InventoryDocumentEx>();
    // Assigning through the base class replaces the document's part alone: the four names stay
    // absent and quantity stays 0.
    static_cast<QNP_InventoryDocument&>(*row) = document;
    return row;
}
