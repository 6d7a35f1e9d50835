/*
 * Duplicates an inventory item and, on request, its documents with their files. The new item is
 * made first and then filled field by field from the source. Each document of the source gets a
 * record with a new ID that points at the copy, and files named after that ID. The new records
 * wait in a local list and join the model once every document has been looked at.
 */
#include "QNData.h"

#include "AttachedFiles.h"
#include "RecordIndexes.h"
#include "RecordScan.h"
#include "platform/Clock.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QFileInfo>

using RecordScan::sameText;

namespace {

// ID, Name, desc and the two document IDs are not set here: they must differ from the source's or
// are given when the item is made. A field added to the item later reaches copies only if it is
// added here.
void copyFields(const SB_InventoryItem& from, SB_InventoryItem& to, const QDateTime& now)
{
    to.tags = makeIdList(from.tags ? *from.tags : QStringList());
    to.locationID = from.locationID;
    to.roomID = from.roomID;
    to.collectionID = from.collectionID;
    to.serialNumber = from.serialNumber;
    to.notes = from.notes;
    to.quantity = from.quantity;
    to.yearBuilt = from.yearBuilt;
    to.make = from.make;
    to.model = from.model;
    to.condition = from.condition;
    to.warrantyIssuer = from.warrantyIssuer;
    to.warrantyContract = from.warrantyContract;
    to.purchasedFrom = from.purchasedFrom;
    to.purchaseTS = from.purchaseTS;
    to.purchasePrice = from.purchasePrice;
    to.replacementCost = from.replacementCost;
    to.isDepreciable = from.isDepreciable;
    to.depreciationRate = from.depreciationRate;
    to.warrantyTerm = from.warrantyTerm;
    to.zillowID = from.zillowID;
    to.zillowURL = from.zillowURL;
    to.propertyAddress = from.propertyAddress;
    to.zoomLevel = from.zoomLevel;
    to.floorArea = from.floorArea;
    to.managerInfo = from.managerInfo;
    to.lotArea = from.lotArea;
    to.heirID = from.heirID;
    to.customA = from.customA;
    to.customB = from.customB;
    to.customC = from.customC;
    to.customD = from.customD;
    to.customE = from.customE;
    to.customF = from.customF;
    to.customG = from.customG;
    to.trackValues = from.trackValues;
    to.createTS = now;
    to.updateTS = now;
    to.archived = from.archived;
    to.weight = from.weight;
    to.flagged = from.flagged;
    to.propertyInsurance = from.propertyInsurance;
}

} // namespace

std::shared_ptr<SB_InventoryItem>
QNData::copyInventoryItem(std::shared_ptr<SB_InventoryItem> source, bool duplicateDocuments)
{
    if (!source)
        return nullptr;
    const QDateTime now = Clock::now();
    auto copy = insertNewAssetCategory(
        QCoreApplication::translate("QNData", "%1 (copy)").arg(source->Name.value_or(QString())),
        source->desc);
    copyFields(*source, *copy, now);
    if (!duplicateDocuments || !m_appData || !m_appData->documents)
        return copy;

    // Kept apart until the loop ends, because appending to the model's documents while walking
    // them would invalidate the iteration.
    QList<std::shared_ptr<QNP_InventoryDocument>> copies;
    const QString folder = inventoryFolder();
    for (const auto& document : std::as_const(*m_appData->documents)) {
        if (!document || !sameText(document->itemID, source->ID))
            continue;
        const QFileInfo file(document->path.value_or(QString()));
        auto duplicate = std::make_shared<QNP_InventoryDocument>();
        duplicate->ID = GetUUID();
        duplicate->dateAdded = now;
        duplicate->desc = document->desc;
        duplicate->name = document->name;
        duplicate->type = document->type;
        duplicate->itemID = copy->ID;
        // Set before the files are copied, so they stay even when a copy fails.
        if (sameText(source->PrimaryDocumentID, document->ID))
            copy->PrimaryDocumentID = duplicate->ID;
        if (sameText(source->InvoiceDocumentID, document->ID))
            copy->InvoiceDocumentID = duplicate->ID;

        // The new files stay in the old file's folder: "docs/a1.jpg" with the new ID "n2" becomes
        // "docs/n2.jpg", and a thumbnail ending in ".png" becomes "docs/n2_t.png".
        const QString base = file.path() + QLatin1Char('/') + *duplicate->ID;
        duplicate->path = QStringLiteral("%1.%2").arg(base, file.suffix());
        bool copied = AttachedFiles::copy(document->path, *duplicate->path, folder);
        // A document without a thumbnail is copied without one.
        if (document->thumbnail.value_or(QString()).isEmpty()) {
            duplicate->thumbnail = document->thumbnail;
        } else if (copied) {
            duplicate->thumbnail =
                QStringLiteral("%1_t.%2").arg(base, QFileInfo(*document->thumbnail).suffix());
            copied = AttachedFiles::copy(document->thumbnail, *duplicate->thumbnail, folder);
        }
        // The file, and the thumbnail if there is one, must both be copied for the record to be
        // added; the copied item is returned either way.
        if (copied)
            copies.append(std::move(duplicate));
    }
    // Appended through the indexes, so that they follow the list.
    for (auto& duplicate : copies)
        m_indexes->append(*m_appData, &QNP_Model::documents, std::move(duplicate));
    return copy;
}
