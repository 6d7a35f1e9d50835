#pragma once

#include "AttachRequest.h"
#include "StagedCopy.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QNPAssetLocation;
class QNP_InventoryDocument;
class SB_InventoryItem;

struct AttachResult {
    // The documents attached, or the one whose file was replaced.
    QList<std::shared_ptr<QNP_InventoryDocument>> documents;
    // One line for each file refused or not stored, and for each thumbnail not written; every
    // line names its file. Nothing is recorded for a file that was not stored.
    QStringList errors;
    // To post once the inventory is saved; empty when the road's screen refreshes by itself.
    QString notification;

    // Whether records changed, so that the inventory is to be saved.
    bool changed() const { return !documents.isEmpty(); }
};

// Attaches files and pictures to an item or a location: each is copied into the inventory's
// folder as <ID>.<extension>, byte for byte (a picture as <ID>.png), with a JPEG thumbnail
// <ID>_t.jpg, and recorded in a new document, or replaces the file of an existing one. Sources
// must be local regular files, and a file named as a picture must read as one
// (UnreadablePicture); a copy never overwrites a file and never leaves the folder. Nothing is
// saved: the caller saves once for the whole call and then posts the result's notification.
//
// In three steps, so that the copies and the decoding can run on a worker under the progress
// HUD while records change on the GUI thread only:
//
//     auto job = std::make_shared<DocumentAttach>(request);        // GUI thread
//     SaveRunner::run(screen, label, [job] { job->run(); },         // worker
//                     [job] { const AttachResult result = job->finish(); ... });  // GUI thread
class DocumentAttach {
public:
    // Checks the sources, the owner and the folder (making it when it is missing). GUI thread.
    explicit DocumentAttach(AttachRequest request);
    ~DocumentAttach();
    DocumentAttach(const DocumentAttach&) = delete;
    DocumentAttach& operator=(const DocumentAttach&) = delete;

    // Copies the files under temporary names into the folder and decodes their previews. Reads
    // no record; any thread.
    void run();
    // Records the documents, puts the files under their names, sets the owner's main photo and
    // invoice and writes the thumbnails. GUI thread, once, after run().
    AttachResult finish();

    // The three steps at once, on the GUI thread.
    static AttachResult attach(AttachRequest request);

private:
    struct Planned {
        AttachSource source;
        QString label;  // how messages name it
        QString suffix; // the stored file's extension
        QString error;
        bool keepsFile = false; // a replacement by the document's own file
        StagedCopy staged;
        QImage preview;
    };

    // Why nothing can be attached (no owner, no folder), or null.
    QString refusalOfTheCall();
    void plan(Planned& planned, const AttachSource& source, const QString& refused) const;
    QString refusal(const AttachSource& source) const;
    bool findOwner();
    bool ownerHasDocuments() const;
    std::shared_ptr<QNP_InventoryDocument> insertRecord();
    void removeRecord(const std::shared_ptr<QNP_InventoryDocument>& document);
    std::shared_ptr<QNP_InventoryDocument> attachNew(Planned& planned, AttachResult& result);
    std::shared_ptr<QNP_InventoryDocument> replaceFile(Planned& planned, AttachResult& result);
    void setPointers(const QString& documentID, bool first);
    void storeThumbnail(QNP_InventoryDocument& document, const Planned& planned,
                        AttachResult& result) const;
    QString storedPath(const QString& name) const;

    AttachRequest m_request;
    QString m_folder;
    QString m_name; // the records' name
    std::vector<Planned> m_planned;
    std::shared_ptr<SB_InventoryItem> m_item;
    std::shared_ptr<QNPAssetLocation> m_location;
};
