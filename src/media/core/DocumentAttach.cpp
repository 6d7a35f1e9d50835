/*
 * Carries an attach request through three stages that share the list of planned sources. The
 * constructor finds the owner and gives each source a label, a suffix and, if it is refused, an
 * error; run() stages the files and makes previews; finish() finds the owner again, then records
 * or replaces documents. A null error means that a source may go on, and a set one makes the later
 * stages skip it, so one bad file does not stop the others. Only finish() changes records, and it
 * turns the errors into lines of the result.
 */
#include "DocumentAttach.h"

#include "DocumentFileHandler.h"
#include "FilePreview.h"
#include "TypeIcon.h"
#include "UnreadablePicture.h"
#include "platform/Clock.h"
#include "platform/SafePath.h"
#include "store/data/AttachedFiles.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/ImageUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Gives the free functions here a tr() with the translation context of DocumentAttach.
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(DocumentAttach)
};

// Both texts go in with one arg() call, so a file name that contains "%2" is not itself filled in.
QString cannotAttach(const QString& label, const QString& reason)
{
    return Messages::tr("\"%1\" cannot be attached: %2").arg(label, reason);
}

QString ownerGone()
{
    return Messages::tr("the record to attach to is no longer in the inventory");
}

// Compares resolved paths, so two spellings of one file match. A path that resolves to nothing
// matches no file; without that test two such paths would count as the same.
bool sameFile(const std::optional<QString>& path, const QString& other)
{
    if (!path || path->isEmpty())
        return false;
    const QString resolved = SafePath::resolved(*path);
    return !resolved.isEmpty() && resolved == SafePath::resolved(other);
}

} // namespace

DocumentAttach::DocumentAttach(AttachRequest request)
    : m_request(std::move(request)), m_folder(QNData::shared()->inventoryFolder())
{
    // Has to come first: it looks up m_item or m_location, from which the name below is taken.
    const QString refused = refusalOfTheCall();
    if (m_item)
        m_name = m_request.name.value_or(m_item->Name.value_or(QString()));
    else if (m_location)
        m_name = m_request.name.value_or(m_location->name.value_or(QString()));
    // A replacement has one document to fill, so sources after the first are dropped.
    if (m_request.replacing)
        m_request.sources = m_request.sources.mid(0, 1);
    m_planned = std::vector<Planned>(size_t(m_request.sources.size()));
    for (qsizetype i = 0; i < m_request.sources.size(); ++i)
        plan(m_planned[size_t(i)], m_request.sources.at(i), refused);
}

DocumentAttach::~DocumentAttach() = default;

// A refusal of the whole call goes to every source and spares the check of the single one. The
// suffix is what follows the last dot: "scan.tar.gz" is stored as <ID>.gz.
void DocumentAttach::plan(Planned& planned, const AttachSource& source,
                          const QString& refused) const
{
    planned.source = source;
    if (source.kind == AttachSource::Kind::File) {
        planned.label = QFileInfo(source.path).fileName();
        planned.suffix = QFileInfo(source.path).suffix();
    } else if (source.kind == AttachSource::Kind::Picture) {
        planned.label = Messages::tr("The picture");
        planned.suffix = QStringLiteral("png");
    } else {
        planned.label = Messages::tr("The document");
    }
    planned.error = refused.isNull() ? refusal(source) : refused;
    // Notices that the chosen file is already the document's stored one, so that it is not copied
    // onto itself. The ID is read only when there is no error, hence after refusalOfTheCall() has
    // checked it.
    if (planned.error.isNull() && m_request.replacing && source.kind == AttachSource::Kind::File)
        planned.keepsFile =
            sameFile(source.path, storedPath(*m_request.replacing->ID + u'.' + planned.suffix));
}

// The folder is made only once an owner is found, so a call without one leaves the disk alone. The
// ID of a replaced document is checked because the stored file's name is built from it.
QString DocumentAttach::refusalOfTheCall()
{
    if (!findOwner())
        return ownerGone();
    if (!QFileInfo(m_folder).isDir() && !QDir().mkpath(m_folder))
        return Messages::tr("the inventory folder \"%1\" cannot be made")
            .arg(QDir::toNativeSeparators(m_folder));
    if (m_request.replacing && !SafePath::isPlainName(m_request.replacing->ID.value_or(QString())))
        return Messages::tr("the document's ID cannot name a file in the inventory folder");
    return {};
}

// Returns null when the source can be attached. QFileInfo follows links, so a link to a regular
// file passes and a dangling one counts as not found.
QString DocumentAttach::refusal(const AttachSource& source) const
{
    // A document is its file: none is recorded without one.
    if (source.kind == AttachSource::Kind::None)
        return m_request.replacing ? Messages::tr("there is no new file")
                                   : Messages::tr("there is no file to attach");
    if (source.kind == AttachSource::Kind::Picture)
        return source.picture.isNull() ? Messages::tr("there is no picture") : QString();
    const QFileInfo file(source.path);
    if (!file.isAbsolute() || !file.exists())
        return Messages::tr("the file cannot be found");
    if (file.isDir())
        return Messages::tr("it is a folder; only files can be attached");
    if (!file.isFile())
        return Messages::tr("it is not a regular file; only files can be attached");
    return {};
}

void DocumentAttach::run()
{
    for (Planned& planned : m_planned) {
        if (!planned.error.isNull())
            continue;
        const AttachSource& source = planned.source;
        if (source.kind == AttachSource::Kind::File) {
            // The picture check comes before the copy, so an unreadable one is never staged. A
            // kept file skips the copy but still gets a new preview.
            if (UnreadablePicture::at(source.path))
                planned.error = UnreadablePicture::reason();
            else if (!planned.keepsFile)
                planned.error = planned.staged.copy(source.path, m_folder);
            if (planned.error.isNull() && source.thumbnail.isNull())
                planned.preview = FilePreview::of(source.path, DocumentFileHandler::thumbNailSize);
        } else if (source.kind == AttachSource::Kind::Picture) {
            planned.error = planned.staged.writePng(
                ImageUtils::unscaledBitmapImageRep(source.picture), m_folder);
            if (planned.error.isNull() && source.thumbnail.isNull())
                planned.preview = ImageUtils::imageByScalingProportionallyToSize(
                    source.picture, DocumentFileHandler::thumbNailSize);
        }
    }
}

// The owner is looked up afresh, but the records' name stays the one taken in the constructor. An
// error from an earlier stage is kept in preference to the missing owner.
AttachResult DocumentAttach::finish()
{
    AttachResult result;
    result.notification = m_request.notification;
    // The owner may have gone while the files were copied.
    const bool ownerFound = findOwner();
    for (Planned& planned : m_planned) {
        if (planned.error.isNull() && !ownerFound)
            planned.error = ownerGone();
        if (!planned.error.isNull()) {
            result.errors.append(cannotAttach(planned.label, planned.error));
            continue;
        }
        const auto document =
            m_request.replacing ? replaceFile(planned, result) : attachNew(planned, result);
        if (document)
            result.documents.append(document);
    }
    return result;
}

// Blocks the calling thread until the files are copied and the previews made.
AttachResult DocumentAttach::attach(AttachRequest request)
{
    DocumentAttach job(std::move(request));
    job.run();
    return job.finish();
}

// Clears both pointers first, so at most one is set afterwards. The other methods rely on this:
// they take a null m_item to mean a location.
bool DocumentAttach::findOwner()
{
    QNData* store = QNData::shared();
    m_item.reset();
    m_location.reset();
    if (!store->appData() || m_request.ownerID.isEmpty())
        return false;
    if (m_request.owner == AttachRequest::Owner::Item)
        m_item = store->getInventoryFromID(m_request.ownerID);
    else
        m_location = store->getLocationFromID(m_request.ownerID);
    return m_item || m_location;
}

// Needs a successful findOwner() before it, since it reads the model unchecked. A missing list
// counts as no documents.
bool DocumentAttach::ownerHasDocuments() const
{
    const QNP_Model& model = *QNData::shared()->appData();
    const auto& list = m_item ? model.documents : model.locdocs;
    return list && std::any_of(list->cbegin(), list->cend(), [this](const auto& document) {
               return document && document->itemID == m_request.ownerID;
           });
}

// The record is inserted before its file is in place because the file is named by the record's ID;
// the path stays empty until then.
std::shared_ptr<QNP_InventoryDocument> DocumentAttach::insertRecord()
{
    QNData* store = QNData::shared();
    const std::optional<QDateTime> date = m_request.dateAdded ? m_request.dateAdded : Clock::now();
    auto document = m_item ? store->insertNewInventoryDocument(m_name, m_request.desc,
                                                               QStringLiteral(""), {}, date)
                           : store->insertNewLocationDocument(m_name, m_request.desc,
                                                              QStringLiteral(""), {}, date);
    document->itemID = m_request.ownerID;
    document->type = m_request.type;
    return document;
}

// Undoes insertRecord() when the file could not be placed. Shared pointers compare by address, so
// just this record goes.
void DocumentAttach::removeRecord(const std::shared_ptr<QNP_InventoryDocument>& document)
{
    const QNP_Model& model = *QNData::shared()->appData();
    const auto& list = m_item ? model.documents : model.locdocs;
    if (list)
        list->removeOne(document);
}

std::shared_ptr<QNP_InventoryDocument> DocumentAttach::attachNew(Planned& planned,
                                                                 AttachResult& result)
{
    // Asked before the insert, since the new record would count as the owner's own. Of three files
    // dropped on an item without documents, the first gets true and the others false; if the first
    // cannot be placed, its record is removed and the second gets true.
    const bool first = !ownerHasDocuments();
    auto document = insertRecord();
    const QString target = storedPath(*document->ID + u'.' + planned.suffix);
    const QString error = planned.staged.place(target, m_folder, false);
    if (!error.isNull()) {
        removeRecord(document);
        result.errors.append(cannotAttach(planned.label, error));
        return {};
    }
    document->path = target;
    setPointers(*document->ID, first);
    storeThumbnail(*document, planned, result);
    return document;
}

// For a document A1 stored as A1.pdf, a new PDF takes the place of the old file. A new JPG goes to
// A1.jpg, and A1.pdf is removed only after that has worked, so a failure leaves the document with
// its old file. The owner's pointers need no change, as the ID stays.
std::shared_ptr<QNP_InventoryDocument> DocumentAttach::replaceFile(Planned& planned,
                                                                   AttachResult& result)
{
    QNP_InventoryDocument& document = *m_request.replacing;
    const QString target = storedPath(*document.ID + u'.' + planned.suffix);
    if (!planned.keepsFile) {
        // The document's own file under that name is replaced; any other file there stays.
        const bool ownFile = sameFile(document.path, target);
        // exists() is false for a dangling link, so links are tested separately: they occupy the
        // name too.
        const QFileInfo existing(target);
        QString error;
        if ((existing.exists() || existing.isSymLink()) && !ownFile)
            error = Messages::tr("another file is stored as \"%1\"").arg(existing.fileName());
        else
            error = planned.staged.place(target, m_folder, ownFile);
        if (!error.isNull()) {
            result.errors.append(cannotAttach(planned.label, error));
            return {};
        }
        if (!ownFile)
            AttachedFiles::remove(document.path, m_folder);
        document.path = target;
    }
    storeThumbnail(document, planned, result);
    return m_request.replacing;
}

// With mainPhoto or invoice set and several sources, each document attached takes over the pointer
// and the last one keeps it. An invoice is set for items only.
void DocumentAttach::setPointers(const QString& documentID, bool first)
{
    if (m_request.mainPhoto || (m_request.mainPhotoWhenFirst && first)) {
        if (m_item)
            m_item->PrimaryDocumentID = documentID;
        else
            m_location->PrimaryDocumentID = documentID;
    }
    if (m_request.invoice && m_item)
        m_item->InvoiceDocumentID = documentID;
}

// Takes the caller's thumbnail, then the preview, then, for files only, the icon of the type. That
// icon is chosen by document.path, which therefore has to be set before this call. A failure here
// adds an error line but leaves the document attached.
void DocumentAttach::storeThumbnail(QNP_InventoryDocument& document, const Planned& planned,
                                    AttachResult& result) const
{
    QImage thumbnail =
        planned.source.thumbnail.isNull() ? planned.preview : planned.source.thumbnail;
    if (thumbnail.isNull() && planned.source.kind == AttachSource::Kind::File)
        thumbnail =
            TypeIcon::of(document.path.value_or(QString()), DocumentFileHandler::thumbNailSize);
    thumbnail = DocumentFileHandler::thumbnailToStore(thumbnail);
    // Cleared up front, so a failed write leaves no thumbnail recorded. The old file is removed
    // only if its path differs from the new one; otherwise the thumbnail just written under the
    // same name would be deleted.
    const std::optional<QString> previous = document.thumbnail;
    document.thumbnail.reset();
    if (!thumbnail.isNull()) {
        const QString path = storedPath(*document.ID + QStringLiteral("_t.jpg"));
        QString reason;
        if (!SafePath::isInside(path, m_folder))
            reason = Messages::tr("it would lie outside the inventory folder");
        else
            ImageUtils::writeToFilePath(thumbnail, path, &reason);
        if (reason.isNull())
            document.thumbnail = path;
        else
            result.errors.append(Messages::tr("The thumbnail of \"%1\" could not be written: %2")
                                     .arg(planned.label, reason));
    }
    // A thumbnail of the file that was replaced no longer shows the document.
    if (previous && previous != document.thumbnail)
        AttachedFiles::remove(previous, m_folder);
}

// Only joins: QDir returns an absolute name unchanged, so the names passed in must be plain ones.
QString DocumentAttach::storedPath(const QString& name) const
{
    return QDir(m_folder).filePath(name);
}
