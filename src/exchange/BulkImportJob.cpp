/*
 * Brings image files into the inventory in stages. The constructor plans the rows that have a
 * name, run() copies their files and prepares thumbnails in the inventory folder, finish() turns
 * the results into documents and items of the store, and undo() takes these out again. A planned
 * row carries its copy, thumbnail and error from one stage to the next, and a null error means
 * that it may go on. The stages have to be called in that order. finish() and undo() act only
 * while the inventory open at construction is still the open one.
 */
#include "BulkImportJob.h"

#include "BulkImportListing.h"
#include "media/core/DocumentFileHandler.h"
#include "media/core/FilePreview.h"
#include "media/core/TypeIcon.h"
#include "media/core/UnreadablePicture.h"
#include "platform/Clock.h"
#include "platform/OwnFiles.h"
#include "store/data/AttachedFiles.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ImageUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace {

struct Messages {
    // Gives the helper's tr() the translation context of the job, so its messages are looked up
    // under BulkImportJob.
    Q_DECLARE_TR_FUNCTIONS(BulkImportJob)
};

// The picture's size as shown, upright.
QSize uprightSize(const QString& path)
{
    QImageReader reader(path);
    const QSize stored = reader.size();
    // The reader reports the size as stored, before the turn noted in the file. The bit is set for
    // turns of 90 and 270 degrees alike, so a stored 4000 × 3000 becomes 3000 × 4000.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    return turned ? stored.transposed() : stored;
}

template <class T>
void takeOut(const RecordList<T>& list, const std::vector<std::shared_ptr<T>>& records)
{
    if (!list)
        return;
    list->removeIf([&records](const std::shared_ptr<T>& record) {
        // Compares the shared pointers, so exactly these records go, not others with equal
        // contents.
        return std::find(records.cbegin(), records.cend(), record) != records.cend();
    });
}

} // namespace

BulkImportJob::BulkImportJob(const BulkImportItemList& rows, Options options)
    : m_options(options), m_folder(QNData::shared()->inventoryFolder()),
      m_root(QNData::shared()->appData())
{
    if (!QFileInfo(m_folder).isDir())
        QDir().mkpath(m_folder);
    for (const BulkImportItem& row : rows) {
        const QString name = importName(row, options);
        // A row without a name is left out here and does not show up in the list finish() returns.
        if (name.isEmpty())
            continue;
        Planned& planned = m_planned.emplace_back();
        planned.row = row;
        planned.name = name;
        planned.suffix = QFileInfo(row.imagePath).suffix();
    }
}

BulkImportJob::~BulkImportJob()
{
    // Removes thumbnails still under their temporary names when the job ends without finish().
    for (Planned& planned : m_planned)
        discardThumbnail(planned);
}

QString BulkImportJob::importName(const BulkImportItem& row, Options options)
{
    // A typed or picked name wins. The file name steps in only with automatic naming on and the
    // new-items option off: red.chair.jpg gives red.chair, cut to the maximum length.
    if (!row.inventoryName.isEmpty() || !options.automaticNaming || options.newItems)
        return row.inventoryName;
    return QFileInfo(row.imagePath).completeBaseName().left(maximumNameLength);
}

void BulkImportJob::run()
{
    // A row that fails keeps its error and the loop goes on, so one bad file does not stop the
    // rest.
    for (Planned& planned : m_planned) {
        copyRow(planned);
        if (planned.error.isNull())
            writeThumbnail(planned);
    }
}

void BulkImportJob::copyRow(Planned& planned) const
{
    const QString& source = planned.row.imagePath;
    // The file may have changed since the listing: never open a FIFO or a device.
    if (!BulkImportListing::isListable(source)) {
        planned.error = QFileInfo::exists(source) ? Messages::tr("not a readable file")
                                                  : Messages::tr("the file is gone");
        return;
    }
    if (UnreadablePicture::at(source))
        planned.error = UnreadablePicture::reason();
    else if (UnreadablePicture::isCutOff(source))
        planned.error = UnreadablePicture::cutOffReason();
    else
        planned.error = planned.copy.copy(source, m_folder);
}

QImage BulkImportJob::thumbnailPicture(const QString& source, bool* damaged)
{
    QImage picture = ImageUtils::imageWithContentsOfFile(source, thumbNailDimension);
    // A picture named and opened as one of the formats read here that does not decode is
    // damaged; a camera's raw file that a reader takes for a TIFF is no such picture.
    *damaged = picture.isNull() && UnreadablePicture::namesAReadableFormat(source) &&
               QImageReader(source).canRead();
    // Anything else that does not decode gets a file preview; if that is null too,
    // writeThumbnail() marks the row for a type icon.
    if (picture.isNull())
        return *damaged ? QImage() : FilePreview::of(source, thumbNailDimension);
    const QSize size = uprightSize(source);
    // Measured on the upright original, so only a picture larger than the thumbnail is scaled
    // down; a smaller one keeps its size.
    if (size.height() > thumbNailDimension.height() || size.width() > thumbNailDimension.width())
        picture = ImageUtils::imageByScalingProportionallyToSize(picture, thumbNailDimension);
    return picture;
}

void BulkImportJob::writeThumbnail(Planned& planned) const
{
    bool damaged = false;
    const QImage picture = thumbnailPicture(planned.row.imagePath, &damaged);
    if (damaged) {
        planned.error = UnreadablePicture::cutOffReason();
        // The copy was already made by copyRow(), so a damaged picture has to give it up here;
        // finish() then reports the row's error.
        planned.copy.discard();
        return;
    }
    if (picture.isNull()) {
        // The icon is drawn later, in storeRow(), from the file at its final place.
        planned.typeIcon = true;
        return;
    }
    // A temporary name, because the document whose ID names the final thumbnail does not exist
    // until storeRow().
    const QString path = m_folder + QLatin1Char('/') +
                         QLatin1String(OwnFiles::BulkThumbnailPrefix) +
                         QNData::GetUUID().toLower() + QStringLiteral("_t.jpg");
    // If writing fails the path stays empty, and the row is still imported, without a thumbnail.
    if (ImageUtils::writeToFilePath(picture, path))
        planned.thumbnail = path;
}

void BulkImportJob::discardThumbnail(Planned& planned) const
{
    if (!planned.thumbnail.isEmpty())
        QFile::remove(planned.thumbnail);
    planned.thumbnail.clear();
}

QStringList BulkImportJob::finish()
{
    QStringList leftOut;
    // The records would otherwise land in an inventory the rows were not planned for.
    if (!m_root || QNData::shared()->appData() != m_root) {
        leftOut << Messages::tr(
            "Another inventory was opened during the import; nothing was imported.");
        return leftOut;
    }
    for (Planned& planned : m_planned) {
        const QString error = planned.error.isNull() ? storeRow(planned) : planned.error;
        if (!error.isNull())
            leftOut << QStringLiteral("%1: %2").arg(planned.row.imagePath, error);
        planned.copy.discard();
        discardThumbnail(planned);
    }
    return leftOut;
}

std::shared_ptr<SB_InventoryItem> BulkImportJob::targetItem(const Planned& planned,
                                                            bool* makeNew) const
{
    QNData* store = QNData::shared();
    *makeNew = false;
    // May be null with makeNew false, which tells storeRow() that the picked item is gone, not
    // that one should be made.
    if (planned.row.inventoryID)
        return store->getInventoryFromID(planned.row.inventoryID);
    if (!m_options.newItems)
        if (auto item =
                store->getInventoryFromID(store->getAssetCategoryIdFromCategoryName(planned.name)))
            return item;
    *makeNew = true;
    return nullptr;
}

QString BulkImportJob::storeRow(Planned& planned)
{
    QNData* store = QNData::shared();
    bool makeNew = false;
    std::shared_ptr<SB_InventoryItem> item = targetItem(planned, &makeNew);
    if (!item && !makeNew)
        return {}; // the picked item was deleted meanwhile: the row is skipped
    const QDateTime now = Clock::now();
    const QString name = item ? item->Name.value_or(QString()) : planned.name;
    // Inserted before the file is placed, because its ID names the file. If placing fails, it is
    // taken out again.
    auto document =
        store->insertNewInventoryDocument(name, QString(), std::nullopt, std::nullopt, now);
    const QString id = document->ID.value_or(QString());
    const QString target = m_folder + QStringLiteral("/%1.%2").arg(id, planned.suffix);
    if (const QString error = planned.copy.place(target, m_folder, false); !error.isNull()) {
        takeOut(store->appData()->documents, std::vector{document});
        return error;
    }
    m_placedFiles << target;
    // Created only once the file is in place, so that a failed row leaves no empty item behind.
    if (!item) {
        item = store->insertNewAssetCategory(planned.name, QString());
        item->trackValues = true;
        m_items.push_back(item);
    }
    // An item that already has a primary document keeps it. Those set here are remembered, so
    // undo() can clear them without touching other items.
    if (!item->PrimaryDocumentID) {
        item->PrimaryDocumentID = id;
        m_primarySet.push_back(item);
    }
    document->itemID = item->ID;
    document->path = target;
    const QString thumbnail = m_folder + QStringLiteral("/%1_t.jpg").arg(id);
    // When the rename fails the document simply has no thumbnail, and finish() removes the
    // temporary file.
    if (!planned.thumbnail.isEmpty() && QFile::rename(planned.thumbnail, thumbnail)) {
        planned.thumbnail.clear();
        document->thumbnail = thumbnail;
        m_placedFiles << thumbnail;
    } else if (planned.typeIcon &&
               ImageUtils::writeToFilePath(
                   TypeIcon::ofAnyFile(target, DocumentFileHandler::thumbNailSize), thumbnail)) {
        document->thumbnail = thumbnail;
        m_placedFiles << thumbnail;
    }
    m_documents.push_back(std::move(document));
    return {};
}

void BulkImportJob::undo()
{
    const auto root = QNData::shared()->appData();
    if (root != m_root || !root)
        return;
    // These items had no primary document before the import, so clearing it restores their earlier
    // state.
    for (const auto& item : m_primarySet)
        item->PrimaryDocumentID.reset();
    takeOut(root->documents, m_documents);
    takeOut(root->assetscat, m_items);
    for (const QString& file : std::as_const(m_placedFiles))
        AttachedFiles::remove(file, m_folder);
    // With the lists empty, a second call changes nothing.
    m_primarySet.clear();
    m_documents.clear();
    m_items.clear();
    m_placedFiles.clear();
}
