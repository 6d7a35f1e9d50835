/*
 * Finds the document that a file in a backup archive belongs to and says so in a translated
 * sentence. describe() takes the folder from the entry's name, reads that folder's data file
 * through the caller's reader and compares file names; the first match goes to sentence(), which
 * looks up the owner by ID. Nothing is kept between calls, so each one reads the data file anew.
 */
#include "BackupEntryNames.h"

#include "QNData.h"
#include "RecordScan.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"

#include <QFileInfo>

namespace {

QString fileNameOf(const std::optional<QString>& path)
{
    // Only the last component counts, whatever folder the stored path names. A missing path gives
    // an empty name, which matches nothing, as describe() turns away an empty file name.
    return path ? QFileInfo(*path).fileName() : QString();
}

} // namespace

QString BackupEntryNames::describe(const QString& entryName,
                                   const ZipBackups::EntryReader& readEntry)
{
    // Attached files lie beside the data file of their inventory: the primary one's at the
    // root, every other one's in the folder named by its file ID.
    const qsizetype slash = entryName.lastIndexOf(u'/');
    // Without a slash lastIndexOf() gives -1, so "a.pdf" is taken whole and the prefix below is
    // empty; "F1/a.pdf" gives "a.pdf" and the prefix "F1/".
    const QString file = entryName.mid(slash + 1);
    if (file.isEmpty() || !readEntry)
        return {};
    const std::optional<QByteArray> data =
        readEntry(entryName.left(slash + 1) + QLatin1String(QNData::DataFileName));
    QString error;
    const auto model = data ? QNP_Model::fromData(*data, &error) : nullptr;
    if (!model)
        return {};
    // The documents of items are searched before those of locations.
    for (const bool location : {false, true})
        if (const auto& documents = location ? model->locdocs : model->documents)
            for (const auto& document : std::as_const(*documents))
                if (document &&
                    (fileNameOf(document->path) == file || fileNameOf(document->thumbnail) == file))
                    return sentence(*model, *document, location,
                                    fileNameOf(document->path) != file);
    return {};
}

QString BackupEntryNames::sentence(const QNP_Model& model, const QNP_InventoryDocument& document,
                                   bool location, bool thumbnail)
{
    const QString name = document.name.value_or(QString());
    if (location) {
        const auto owner =
            RecordScan::firstWith(model.locationsArray, &QNPAssetLocation::ID, document.itemID);
        const QString ownerName = owner ? ShownName::of(owner->name) : QString();
        return (thumbnail ? tr("It is the thumbnail of the document \"%1\" of the location \"%2\".")
                          : tr("It is the file of the document \"%1\" of the location \"%2\"."))
            .arg(name, ownerName);
    }
    const auto owner =
        RecordScan::firstWith(model.assetscat, &SB_InventoryItem::ID, document.itemID);
    // An owner that is not found leaves its name empty in the sentence. The two-argument arg()
    // fills both places at once, so a "%2" within a document's name stays as it is.
    const QString ownerName = owner ? ShownName::of(owner->Name) : QString();
    return (thumbnail ? tr("It is the thumbnail of the document \"%1\" of the item \"%2\".")
                      : tr("It is the file of the document \"%1\" of the item \"%2\"."))
        .arg(name, ownerName);
}
