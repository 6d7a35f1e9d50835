#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class BACKSYNC_InventoryPhoto;
class QNP_InventoryDocument;

// The files of a received item's photos: each image as it came and its thumbnail, in the
// inventory's folder. Writing touches no record of the store, so it runs on any thread; which
// photos to write is chosen on the GUI thread, where the store's documents can be looked up.
class ReceivedPhotos {
public:
    // One photo of the record, in its order. A photo to write carries its bytes; a skipped one
    // only its log lines. After write(), a written one has its document.
    struct Entry {
        std::shared_ptr<const BACKSYNC_InventoryPhoto> photo;
        QString id;
        std::shared_ptr<QNP_InventoryDocument> document;
        QStringList lines;
    };

    // Writes every entry that carries a photo; an image that could not be written leaves its
    // entry without a document, so that the photo is stored when the phone sends it again.
    // Once abandoned is set, nothing more is written and what was is removed.
    static void write(QList<Entry>& entries, const QString& itemID, const QString& folder,
                      const std::atomic_bool& abandoned);
    // Removes the files written for entries that are never recorded.
    static void remove(const QList<Entry>& entries);

private:
    static void writeOne(Entry& entry, const QString& itemID, const QString& folder);
    static std::optional<QString> writeThumbnail(const QString& imagePath, const QString& id,
                                                 const QString& folder, QStringList& lines);
};
