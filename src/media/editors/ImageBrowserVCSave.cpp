// The document sheet's save: the attach service for a new document or a new file, then the
// inventory's save, each step written to the step log.

#include "ImageBrowserVC.h"

#include "DocumentFields.h"
#include "DragDropImageView.h"
#include "LargeAttachQuestion.h"
#include "media/core/DocumentAttach.h"
#include "media/core/ReplacedFileBackup.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/SegmentedControl.h"
#include "util/StringUtils.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

// Runs every check before anything is stored; a refusal returns with m_saving still false, so the
// user can correct the form and press Save again. Past the checks there are two routes. A new
// document, or one with a pending source, goes through runAttach() and attachFinished() to
// saveStore(). A document whose fields alone changed goes straight to applyFields() and
// saveStore(). Both routes end in saveFinished().
void ImageBrowserVC::saveClick()
{
    // A second click while a save is under way is ignored; the functions that end a save clear the
    // flag.
    if (m_saving)
        return;
    m_logBtn->show();
    addLog(QStringLiteral("------------- saveClick ----------------"));
    removeAllObservers();
    addLog(QStringLiteral("1: removeAllObservers done"));
    m_errorLabel->hide();
    const QString name = StringUtils::stringByStrippingWhitespace(m_tagNameCtl->text());
    addLog(QStringLiteral("2: name=%1").arg(name));
    if (name.isEmpty()) {
        showError(tr("A document name cannot be empty!"));
        addLog(QStringLiteral("2.1: error:name is empty"));
        return;
    }
    // Save stays off until then; a document is never recorded without its file.
    if (!m_documentRecord && pendingSource().kind == AttachSource::Kind::None) {
        showError(tr("Choose a photo or a file for the new document."));
        return;
    }
    // A null string means the date is accepted; any other result is the text to show.
    if (const QString refusal = DocumentFields::dateRefusal(m_dateField); !refusal.isNull()) {
        showError(refusal);
        return;
    }
    // Must come before the attach and applyFields(), which use the owner record fetched here
    // without testing it.
    if (!ownerExists()) {
        RecordGoneOffer::ownerGone(this, m_errorLabel, [this] { cancelClick(); });
        return;
    }
    // May call saveClick() again through the offer it makes, which works because m_saving is not
    // yet set.
    if (!documentIsThere())
        return;
    // Asked last, so that nobody confirms a large file only to be refused for an empty name.
    // Without a pending file it answers true and shows nothing.
    if (!LargeAttachQuestion::mayAttach(this, {pendingSource()}))
        return;
    // Set only after the last refusal. From here on each way out has to clear it, or Save would
    // stay blocked.
    m_saving = true;
    if (!m_documentRecord)
        addLog(QStringLiteral("3: _documentRecord is nil"));
    logFolder();
    // Renaming an existing document skips the attach; choosing another file for it, or saving a
    // new one, does not.
    if (!m_documentRecord || pendingSource().kind != AttachSource::Kind::None) {
        runAttach();
        return;
    }
    applyFields();
    saveStore();
}

// Fetches the owner afresh by its ID on each save and keeps it in the member that ownerPointers(),
// restoreOwnerPointers() and applyFields() dereference. Only the member matching
// m_isLocationDocument is refreshed, so those methods have to branch on the same flag.
bool ImageBrowserVC::ownerExists()
{
    QNData* store = QNData::shared();
    if (m_isLocationDocument) {
        m_parentLocation = store->getLocationFromID(m_locationID);
        return bool(m_parentLocation);
    }
    m_parentItem = store->getInventoryFromID(m_inventoryItemID);
    return bool(m_parentItem);
}

// Answers true for a new document, which has no record to lose. An existing one is looked up again
// by ID, and only the result Gone stops the save. The user is then offered ways to go on, and this
// call returns false in any case: keeping the document as new starts a save of its own.
bool ImageBrowserVC::documentIsThere()
{
    if (!m_documentRecord)
        return true;
    QNData* store = QNData::shared();
    auto found = m_isLocationDocument ? OpenRecord::find(&QNP_Model::locdocs, m_documentRecord->ID)
                                      : store->getDocumentfromID(m_documentRecord->ID);
    if (OpenRecord::follow(m_documentRecord, std::move(found)) != OpenRecord::Found::Gone)
        return true;
    // A new document needs a file: the gone one's went with it.
    std::function<void()> keepAsNew;
    // Without a pending source the function stays empty, so there is nothing to keep as new.
    if (pendingSource().kind != AttachSource::Kind::None)
        keepAsNew = [this] {
            // Without a record the repeated saveClick() takes the document for a new one: this
            // check passes at once and attachRequest() builds a new document's request instead of
            // a replacement.
            m_documentRecord.reset();
            m_isReplacingOldFile = false;
            saveClick();
        };
    RecordGoneOffer::recordGone(this, m_errorLabel, std::move(keepAsNew),
                                [this] { cancelClick(); });
    return false;
}

// Notes which documents the owner points to, for restoreOwnerPointers(). A location yields only
// its primary document and leaves the invoice part empty. Needs a successful ownerExists() first.
ImageBrowserVC::OwnerPointers ImageBrowserVC::ownerPointers() const
{
    if (m_isLocationDocument)
        return {m_parentLocation->PrimaryDocumentID, std::nullopt};
    return {m_parentItem->PrimaryDocumentID, m_parentItem->InvoiceDocumentID};
}

// Counterpart of ownerPointers(): writes the noted values back to the owner in memory. The values
// must come from the same kind of owner, since the invoice part is ignored for a location.
void ImageBrowserVC::restoreOwnerPointers(const OwnerPointers& pointers)
{
    if (m_isLocationDocument) {
        m_parentLocation->PrimaryDocumentID = pointers.primary;
        return;
    }
    m_parentItem->PrimaryDocumentID = pointers.primary;
    m_parentItem->InvoiceDocumentID = pointers.invoice;
}

// Only reports whether the inventory folder exists; a missing folder does not stop the save here.
void ImageBrowserVC::logFolder()
{
    const QString folder = QNData::shared()->inventoryFolder();
    addLog(QStringLiteral("6: docsDirectoryStr=%1").arg(folder));
    addLog(QFileInfo(folder).isDir() ? QStringLiteral("8: fileExistsAtPath %1").arg(folder)
                                     : QStringLiteral("7: !fileExistsAtPath %1").arg(folder));
}

// Describes the work for DocumentAttach. A replacement carries just the existing record and the
// pending source; the form's fields reach that record later, in applyFields(). A new document's
// request carries the fields as well.
AttachRequest ImageBrowserVC::attachRequest() const
{
    const auto owner =
        m_isLocationDocument ? AttachRequest::Owner::Location : AttachRequest::Owner::Item;
    const QString ownerID = m_isLocationDocument ? m_locationID : m_inventoryItemID;
    if (m_documentRecord)
        return AttachRequest::replacement(owner, m_documentRecord, pendingSource());
    AttachRequest request = AttachRequest::documentSheet(owner, ownerID);
    request.sources = {pendingSource()};
    request.name = m_tagNameCtl->text();
    request.desc = m_tagDescCtl->toPlainText();
    request.type = m_documentTypeCtl->selectedSegment();
    request.dateAdded = DocumentFields::storedDate(m_documentTSB);
    request.mainPhoto = m_mainDocument->isChecked();
    // Limited to items, as in applyFields(), so the state of the invoice box has no effect for a
    // location.
    request.invoice = !m_isLocationDocument && m_purchaseInvoice->isChecked();
    return request;
}

// The numbers name steps, not a running count. A file with m_inputImagePathName set logs 18, 19
// and 20, another file logs 9 and 20, a picture logs 10, and no source logs nothing.
void ImageBrowserVC::logSource()
{
    const AttachSource source = pendingSource();
    if (source.kind == AttachSource::Kind::File) {
        const QString url = QUrl::fromLocalFile(source.path).toString();
        if (!m_inputImagePathName.isEmpty()) {
            addLog(QStringLiteral("18: inputImagePathName = %1").arg(source.path));
            addLog(QStringLiteral("19: savingFileURL = %1").arg(url));
        } else {
            addLog(QStringLiteral("9: From a file: savingFileURL = %1").arg(url));
        }
        addLog(QStringLiteral("20: savingFileURL is not nil"));
    } else if (source.kind == AttachSource::Kind::Picture) {
        addLog(QStringLiteral("10: From camera or media library"));
    }
}

// Stores the pending source in two stages. The first function given to SaveRunner keeps the old
// file, if one is replaced, and runs the job; the second finishes the job and hands its result to
// attachFinished(). Job, backup and error text are held by shared pointers in both functions, so
// they outlive the sheet if it is closed meanwhile.
void ImageBrowserVC::runAttach()
{
    // Taken before applyFields() can point the owner at the new document; rollBackNewDocument()
    // puts these values back.
    m_pointersBefore = ownerPointers();
    logSource();
    auto job = std::make_shared<DocumentAttach>(attachRequest());
    // A replaced file stays until the inventory naming its successor is saved.
    auto backup = m_documentRecord ? std::make_shared<ReplacedFileBackup>(
                                         *m_documentRecord, QNData::shared()->inventoryFolder())
                                   : nullptr;
    // Carries the outcome from the first function to the second. Null means success, so the tests
    // use isNull().
    auto backupError = std::make_shared<QString>();
    QPointer<ImageBrowserVC> self = this;
    SaveRunner::run(
        this, SaveRunner::savingLabel(),
        [job, backup, backupError] {
            // The old file has to be kept before the job runs; if that fails, the job is not run
            // at all.
            if (backup)
                *backupError = backup->keep();
            if (backupError->isNull())
                job->run();
        },
        [self, job, backup, backupError] {
            if (!backupError->isNull()) {
                // The job's staged copies go with it; nothing was replaced.
                if (self) {
                    // Nothing further will run for this save, so the flag is cleared here to let
                    // the user try again.
                    self->m_saving = false;
                    self->showError(tr("The file of this document could not be kept while it "
                                       "is replaced: %1")
                                        .arg(*backupError));
                }
                return;
            }
            // Finished even when the sheet has gone, so that the staged files are placed or
            // removed.
            const AttachResult result = job->finish();
            if (self) {
                // Handed to the sheet because the backup is needed until saveFinished() knows
                // whether the inventory was written.
                self->m_backup = backup;
                self->attachFinished(result);
            }
        });
}

// Relies on the pending source still being set, since its kind selects the step numbers;
// saveFinished() clears it only later. With a thumbnail, a file logs 21, 22 and 25 to 29, and a
// picture logs 11 to 17. Without one, the thumbnail steps are left out.
void ImageBrowserVC::logStored(const QNP_InventoryDocument& document)
{
    const AttachSource source = pendingSource();
    const QString path = document.path.value_or(QString());
    if (source.kind == AttachSource::Kind::File) {
        addLog(QStringLiteral("21: url = %1").arg(path));
        addLog(QStringLiteral("22: docURL = %1").arg(path));
        addLog(QStringLiteral("25: [fileManager copyItemAtURL] success."));
    } else if (source.kind == AttachSource::Kind::Picture) {
        addLog(QStringLiteral("11: _docURL = %1").arg(path));
        addLog(QStringLiteral("12: docURL = %1").arg(path));
        addLog(QStringLiteral("13: [data writeToFile] completed"));
    }
    if (source.kind == AttachSource::Kind::None || !document.thumbnail)
        return;
    const bool file = source.kind == AttachSource::Kind::File;
    addLog(file ? QStringLiteral("26: thumbnail") : QStringLiteral("14: thumbnail"));
    addLog(
        (file ? QStringLiteral("27: _thumbnailURL = %1") : QStringLiteral("15: _thumbnailURL = %1"))
            .arg(*document.thumbnail));
    addLog(
        (file ? QStringLiteral("28: thumbnailURL = %1") : QStringLiteral("16: thumbnailURL = %1"))
            .arg(*document.thumbnail));
    addLog(file ? QStringLiteral("29: thumbnail written")
                : QStringLiteral("17: thumbnail written"));
}

// Takes over the stored document and continues with the fields and the save. No document means the
// attach failed and ends the save. Errors that come along with a document do not stop it: they
// wait in m_attachErrors until the inventory is saved.
void ImageBrowserVC::attachFinished(const AttachResult& result)
{
    if (result.documents.isEmpty()) {
        // Nothing was stored and no record was kept; the pending source stays for another try.
        m_backup.reset();
        if (pendingSource().kind == AttachSource::Kind::File)
            addLog(QStringLiteral("23: [fileManager copyItemAtURL] failed. Error = %1")
                       .arg(result.errors.join(u' ')));
        m_saving = false;
        showError(result.errors.join(u'\n'));
        return;
    }
    const auto& document = result.documents.first();
    logStored(*document);
    // Tested before m_documentRecord is assigned below. Only a document first made by this save
    // may be deleted by rollBackNewDocument(); a replaced one must not be.
    if (!m_documentRecord)
        m_newDocument = document;
    m_documentRecord = document;
    m_attachErrors = result.errors;
    applyFields();
    saveStore();
}

// Copies the form into the record and sets the owner's pointers, in memory only; saveStore() has
// to follow for the changes to reach the disk. Needs m_documentRecord and the owner to be set,
// which both routes from saveClick() ensure.
void ImageBrowserVC::applyFields()
{
    QNP_InventoryDocument& document = *m_documentRecord;
    document.itemID = m_isLocationDocument ? m_locationID : m_inventoryItemID;
    document.name = m_tagNameCtl->text();
    document.desc = m_tagDescCtl->toPlainText();
    document.dateAdded = DocumentFields::storedDate(m_documentTSB);
    document.type = m_documentTypeCtl->selectedSegment();
    addLog(QStringLiteral("4: documentRecord.name=%1").arg(*document.name));
    if (!m_isLocationDocument && m_purchaseInvoice->isChecked())
        m_parentItem->InvoiceDocumentID = document.ID;
    if (m_mainDocument->isChecked()) {
        if (m_isLocationDocument)
            m_parentLocation->PrimaryDocumentID = document.ID;
        else
            m_parentItem->PrimaryDocumentID = document.ID;
    }
}

// Saves the inventory and reports either outcome to saveFinished(). The guarded pointer drops the
// report if the sheet has been closed by then.
void ImageBrowserVC::saveStore()
{
    addLog(QStringLiteral("30: saving hud is on"));
    QPointer<ImageBrowserVC> self = this;
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [self] {
            if (self)
                self->saveFinished(true);
        },
        [self] {
            if (self)
                self->saveFinished(false);
        });
}

// Ends each save that got as far as the inventory. A failure undoes the attach and keeps the
// pending source, so another Save repeats it. A success drops what was kept for undoing and clears
// the source.
void ImageBrowserVC::saveFinished(bool saved)
{
    for (const QString& line : QNData::shared()->lastSaveLog())
        addLog(QStringLiteral("31: %1").arg(line.trimmed()));
    addLog(QStringLiteral("32: [data saveData] completed with %1")
               .arg(saved ? QString() : m_errorLabel->text()));
    addLog(QStringLiteral("33: saving hud removed"));
    m_saving = false;
    if (!saved) {
        addLog(QStringLiteral("34: error:%1").arg(m_errorLabel->text()));
        // Set only when a file was replaced, whereas rollBackNewDocument() acts only on a new
        // document, so at most one of the two has work to do.
        if (m_backup) {
            // The data file on disk still names the old files: they come back.
            m_backup->restore(*m_documentRecord);
            m_backup.reset();
        }
        rollBackNewDocument();
        return;
    }
    // The source is stored now: a second Save only changes the record.
    m_backup.reset();
    m_newDocument.reset();
    clearPendingSource();
    m_sourceChosen = false;
    m_isReplacingOldFile = false;
    // The document is recorded at this point, but the attach reported problems: they are shown in
    // the sheet and no notification is posted.
    if (!m_attachErrors.isEmpty()) {
        showError(m_attachErrors.join(u'\n'));
        addLog(QStringLiteral("34: error:%1").arg(m_attachErrors.join(u' ')));
        m_attachErrors.clear();
        return;
    }
    addLog(QStringLiteral("35: no error, sending QNNOTIF_DOC_RECORD_SAVE"));
    // Posted last, when the sheet's state is already settled for whoever reacts to it.
    NotificationCenter::defaultCenter()->post(m_isLocationDocument
                                                  ? NotificationNames::LocDocRecordSave
                                                  : NotificationNames::DocRecordSave);
}

// Undoes a new document whose save failed. Clearing both record pointers makes the next Save start
// as a new document again, from the source still pending.
void ImageBrowserVC::rollBackNewDocument()
{
    if (!m_newDocument)
        return;
    // The inventory on disk never had it: its record and its files go again.
    QNData* store = QNData::shared();
    if (m_isLocationDocument)
        store->deleteLocationDocument(m_newDocument);
    else
        store->deleteInventoryDocument(m_newDocument, false, false);
    // applyFields() may have made the deleted document the owner's primary or invoice document,
    // which would leave the owner pointing to nothing.
    restoreOwnerPointers(m_pointersBefore);
    m_newDocument.reset();
    m_documentRecord.reset();
    m_attachErrors.clear();
}

void ImageBrowserVC::showError(const QString& text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}
