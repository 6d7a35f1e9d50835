#pragma once

#include "BulkImportItem.h"
#include "media/core/StagedCopy.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

class QNP_InventoryDocument;
class QNP_Model;
class SB_InventoryItem;

// One bulk import of image files as item photos, in three steps so that the copying and the
// decoding run on a worker while records change on the GUI thread only:
//
//     auto job = std::make_shared<BulkImportJob>(rows, options);   // GUI thread
//     SaveRunner::run(panel, label, [job] { job->run(); },         // worker
//                     [job] { job->finish(); ... save ...; if failed job->undo(); });
//
// Each named row's file is copied into the inventory's folder as "<ID>.<ext>" (never over a
// file) with a JPEG thumbnail "<ID>_t.jpg" of at most 229 x 280: the picture, else the desktop's
// preview, else the icon of the file's type. A picture that cannot be read whole (cut off or
// damaged) is left out, naming it. Its document is recorded only once the copy is in place.
// Nothing is saved.
class BulkImportJob {
public:
    struct Options {
        bool automaticNaming = false;
        // Every named row that picked no item gets an item of its own.
        bool newItems = false;
    };
    // The largest stored thumbnail.
    static constexpr QSize thumbNailDimension{229, 280};
    // Automatically made names are cut to this length.
    static constexpr int maximumNameLength = 128;

    // Takes copies of the rows and the inventory's folder, which it makes when missing. GUI
    // thread.
    BulkImportJob(const BulkImportItemList& rows, Options options);
    ~BulkImportJob();
    BulkImportJob(const BulkImportJob&) = delete;
    BulkImportJob& operator=(const BulkImportJob&) = delete;

    // Copies the files of the named rows under temporary names and writes their thumbnails.
    // Reads no record; any thread, once.
    void run();
    // Finds or makes the items and records the documents of the files copied. GUI thread, once,
    // after run(). Gives one line for each file left out, naming it.
    QStringList finish();
    // Takes the import's items and documents out of the inventory again, puts back the main
    // photos it set and removes its files. GUI thread, after finish().
    void undo();

    // The name a row is imported under; empty when it is left out.
    static QString importName(const BulkImportItem& row, Options options);

    const std::vector<std::shared_ptr<SB_InventoryItem>>& createdItems() const { return m_items; }
    const std::vector<std::shared_ptr<QNP_InventoryDocument>>& createdDocuments() const
    {
        return m_documents;
    }

private:
    struct Planned {
        BulkImportItem row;
        QString name;
        QString suffix;
        StagedCopy copy;
        QString thumbnail; // the written thumbnail under a temporary name, or empty
        // Neither the picture nor a preview reads: the type icon, which only the GUI thread
        // can make, is the thumbnail.
        bool typeIcon = false;
        QString error;
    };

    void copyRow(Planned& planned) const;
    // The picture fitted into thumbNailDimension, else the desktop's preview; null for neither,
    // and for a picture that does not decode (*damaged).
    static QImage thumbnailPicture(const QString& source, bool* damaged);
    void writeThumbnail(Planned& planned) const;
    // The item the row is meant for: none when a picked item is gone, or a new one is needed
    // (*makeNew).
    std::shared_ptr<SB_InventoryItem> targetItem(const Planned& planned, bool* makeNew) const;
    QString storeRow(Planned& planned);
    void discardThumbnail(Planned& planned) const;

    Options m_options;
    QString m_folder;
    std::shared_ptr<QNP_Model> m_root;
    std::deque<Planned> m_planned; // a deque: a staged copy does not move
    std::vector<std::shared_ptr<SB_InventoryItem>> m_items;
    std::vector<std::shared_ptr<QNP_InventoryDocument>> m_documents;
    // Existing items whose main photo the import set.
    std::vector<std::shared_ptr<SB_InventoryItem>> m_primarySet;
    QStringList m_placedFiles;
};
