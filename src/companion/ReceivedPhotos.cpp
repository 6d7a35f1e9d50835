/*
 * Stores received photos as image files with thumbnails and builds a document record for each
 * stored one. The entries carry everything: write() takes the photo from each, and writeOne() adds
 * the record and the log lines. A failure stays with its own entry and does not stop the others.
 * When the work is abandoned, the files recorded so far are removed again and the list is emptied.
 */
#include "ReceivedPhotos.h"

#include "media/core/DocumentFileHandler.h"
#include "media/core/FilePreview.h"
#include "platform/AtomicFileWriter.h"
#include "store/records/BACKSYNC_InventoryPhoto.h"
#include "store/records/QNP_InventoryDocument.h"
#include "util/ImageUtils.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <exception>

namespace {

QString urlText(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

} // namespace

void ReceivedPhotos::write(QList<Entry>& entries, const QString& itemID, const QString& folder,
                           const std::atomic_bool& abandoned)
{
    // The flag is looked at before each photo, so one already being written is finished first.
    for (Entry& entry : entries)
        if (entry.photo && !abandoned)
            writeOne(entry, itemID, folder);
    // Read once more after the loop: a flag raised during the last photo still undoes the whole
    // batch.
    if (!abandoned)
        return;
    remove(entries);
    entries.clear();
}

void ReceivedPhotos::remove(const QList<Entry>& entries)
{
    for (const Entry& entry : entries) {
        // The record is set only after the image was written, so an entry without one has no file
        // recorded for removal.
        if (!entry.document)
            continue;
        // For a record without a path the name is empty, and QFile::remove() then just returns
        // false.
        QFile::remove(entry.document->path.value_or(QString()));
        if (entry.document->thumbnail)
            QFile::remove(*entry.document->thumbnail);
    }
}

void ReceivedPhotos::writeOne(Entry& entry, const QString& itemID, const QString& folder)
{
    // write() has checked that the photo is there; its image data must be present too.
    const BACKSYNC_InventoryPhoto& photo = *entry.photo;
    // An id "A1" gives "A1.JPG" here and "A1_t.jpg" for the thumbnail.
    const QString path = QDir(folder).filePath(entry.id + QStringLiteral(".JPG"));
    const QString error = AtomicFileWriter::write(path, *photo.imageData);
    if (!error.isNull()) {
        // The entry keeps no record, and the reason is found only in its lines.
        entry.lines << QStringLiteral("       Error: %1 ").arg(error);
        return;
    }
    entry.lines << QStringLiteral("       Image URL=%1").arg(urlText(path));

    auto document = std::make_shared<QNP_InventoryDocument>();
    document->ID = entry.id;
    document->itemID = itemID; // the photo belongs to the item it came with
    document->name = photo.name;
    document->desc = photo.desc;
    document->dateAdded = photo.dateAdded;
    document->type = photo.type;
    document->path = path;
    // A failed thumbnail leaves this empty, and the photo is kept all the same.
    document->thumbnail = writeThumbnail(path, entry.id, folder, entry.lines);
    entry.document = std::move(document);
}

// The picture's own preview: the file is named as a JPEG, so no type icon could stand in for it.
std::optional<QString> ReceivedPhotos::writeThumbnail(const QString& imagePath, const QString& id,
                                                      const QString& folder, QStringList& lines)
{
    QImage thumbnail;
    try {
        // An exception is caught here so that an unreadable picture costs only its thumbnail, not
        // the photos after it.
        thumbnail = FilePreview::of(imagePath, DocumentFileHandler::thumbNailSize);
    } catch (const std::exception& e) {
        lines << QStringLiteral("       Error cacheTheDocument: URL=%1 Exception:%2 ")
                     .arg(urlText(imagePath), QString::fromLocal8Bit(e.what()));
        return std::nullopt;
    }
    if (thumbnail.isNull()) {
        lines << QStringLiteral("       Thumbnail is NIL for %1").arg(urlText(imagePath));
        return std::nullopt;
    }
    const QString path = QDir(folder).filePath(id + QStringLiteral("_t.jpg"));
    QString error;
    if (!ImageUtils::writeToFilePath(DocumentFileHandler::thumbnailToStore(thumbnail), path,
                                     &error)) {
        lines << QStringLiteral("       Error: %1 ").arg(error);
        return std::nullopt;
    }
    return path;
}
