/*
 * Fills a form from an existing document or for a new one, tracks which new file is waiting, and
 * stores the result. The setters only keep their values; setValues() must follow them to fill the
 * widgets. A save runs from the checks in saveButtonClick() either straight to applyFields() and
 * saveStore(), when only the record changes, or first through runAttach() and attachFinished(),
 * when there is file work. m_saving spans these asynchronous steps and blocks a second save, while
 * m_backup, m_newDocument and m_primaryBefore hold what a failed inventory save has to undo.
 */
#include "DocumentEditCtl.h"

#include "DocumentCalendar.h"
#include "DocumentFields.h"
#include "DragDropImageView.h"
#include "LargeAttachQuestion.h"
#include "media/core/DocumentAttach.h"
#include "media/core/ReplacedFileBackup.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/OpenRecord.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/DateField.h"
#include "ui/common/NamedColors.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordGoneOffer.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/StringUtils.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize wellSize(180, 180);

} // namespace

DocumentEditCtl::DocumentEditCtl(QWidget* parent)
    : QWidget(parent), m_closeQuestion(new UnsavedChangeQuestion(this))
{
    buildLayout();
    // Only possible after buildLayout(), which creates the view. From here on the view reports
    // drops to dropComplete().
    m_imageView->setDelegate(this);
    m_imageView->setAllowDrag(false);
}

DocumentEditCtl::~DocumentEditCtl() = default;

void DocumentEditCtl::buildLayout()
{
    m_titleLabel = new QLabel;
    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);

    m_imageView = new DragDropImageView;
    m_imageView->setFixedSize(wellSize);
    m_imageView->setAutoFillBackground(true);
    m_imageView->setBackgroundRole(QPalette::AlternateBase);
    // A child of the well, outside any layout, so its place is set by hand: 16 in from each edge
    // of the 180 square leaves 148 x 148. It lets mouse events through to the well beneath it.
    m_dropLabel = new QLabel(tr("Drop a new file here"), m_imageView);
    m_dropLabel->setAlignment(Qt::AlignCenter);
    m_dropLabel->setWordWrap(true);
    m_dropLabel->setGeometry(QRect(QPoint(), wellSize).adjusted(16, 16, -16, -16));
    m_dropLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    const DocumentFields fields = DocumentFields::build(60);
    m_tagNameCtl = fields.name;
    m_tagDescCtl = fields.desc;
    m_dateField = fields.date;
    // Keeps m_documentTSB in step with the field. The calendar relies on this too, as
    // didSelectDate() sets only the field, and saving reads m_documentTSB rather than the widget.
    connect(m_dateField, &QDateEdit::dateChanged, this,
            [this] { m_documentTSB = DocumentFields::shownDate(m_dateField, m_documentTSB); });
    m_calendar = new DocumentCalendar(fields.calendarButton, this,
                                      [this](const QDate& date) { didSelectDate(date); });
    connect(fields.calendarButton, &QToolButton::clicked, this, [this] { calendarBtnClick(); });
    m_documentTypeCtl = fields.type;

    QFormLayout* form = fields.form;
    auto* top = new QHBoxLayout;
    top->addWidget(m_imageView, 0, Qt::AlignTop);
    top->addLayout(form, 1);

    m_errorLabel = new QLabel;
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_errorLabel->hide();

    auto* cancel = new QPushButton(tr("Cancel"));
    connect(cancel, &QPushButton::clicked, this, [this] { cancelButtonClick(); });
    m_saveButton = new QPushButton(tr("Save"));
    m_saveButton->setDefault(true);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_saveButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addLayout(top);
    layout->addWidget(m_errorLabel);
    layout->addLayout(buttons);
    setMinimumWidth(520);
}

// ---- Inputs ------------------------------------------------------------------------------------

void DocumentEditCtl::setDocumentRecord(const std::shared_ptr<QNP_InventoryDocument>& document)
{
    m_documentRecord = document;
}

void DocumentEditCtl::setInventoryItemID(const std::optional<QString>& id)
{
    m_inventoryItemID = id.value_or(QString());
}

void DocumentEditCtl::setInventoryItemName(const std::optional<QString>& name)
{
    m_inventoryItemName = name.value_or(QString());
}

void DocumentEditCtl::setFileURL(const QUrl& url)
{
    // A URL that is not a local file ends up as an empty path, the same as no file at all.
    m_fileURL = url.isLocalFile() ? url.toLocalFile() : QString();
}

void DocumentEditCtl::setImageSnapshot(const QImage& image)
{
    m_imageSnapshot = image;
}

void DocumentEditCtl::setValues()
{
    // The starting choice for both cases; fillExisting() changes it only for a type it knows.
    m_documentTypeCtl->setSelectedSegment(0);
    m_dropLabel->show();
    if (m_documentRecord) {
        fillExisting(*m_documentRecord);
    } else {
        m_titleLabel->setText(tr("Add a new document"));
        m_tagNameCtl->setText(m_inventoryItemName);
        m_tagDescCtl->clear();
        m_documentTSB = Clock::now();
        showHandedInSource();
    }
    showDate();
    // Has to come last: the values filled in above become the state that later changes are
    // measured against. Taken earlier, the filling itself would count as typing.
    m_closeQuestion->remember();
}

bool DocumentEditCtl::popoverShouldClose(Popover*)
{
    // A save under way decides what stays once it ends.
    return m_saving || m_closeQuestion->mayClose(hasUnsavedChanges());
}

bool DocumentEditCtl::hasUnsavedChanges() const
{
    // A dropped file is checked separately through its path. A file or picture handed in by the
    // opener does not count as a change by this test.
    return m_closeQuestion->formChanged() || !m_inputImagePathName.isEmpty();
}

QStringList DocumentEditCtl::editedRecordIDs() const
{
    // Always two entries, either of which may be empty; for a new document the first one is.
    return {m_documentRecord ? m_documentRecord->ID.value_or(QString()) : QString(),
            m_inventoryItemID};
}

void DocumentEditCtl::fillExisting(QNP_InventoryDocument& document)
{
    m_titleLabel->setText(tr("Edit document"));
    // The stored type is a double. Exactly 1 or 2 selects that segment; a missing type, or a value
    // such as 3, stays on segment 0.
    const double type = document.type.value_or(0);
    if (type == 1 || type == 2)
        m_documentTypeCtl->setSelectedSegment(int(type));
    m_tagNameCtl->setText(document.name.value_or(QString()));
    // Writes an empty text into the record itself when it has no description, so that the
    // dereference below has a value. Opening the form can thus change the record in memory before
    // any save.
    if (!document.desc)
        document.desc = QStringLiteral("");
    m_tagDescCtl->setPlainText(*document.desc);
    m_documentTSB = document.dateAdded.value_or(QDateTime());
    // A source handed in for an existing document is a replacement from the start; a later drop
    // sets the same flag in dropComplete().
    m_isReplacingOldFile = !m_fileURL.isEmpty() || !m_imageSnapshot.isNull();
    if (m_isReplacingOldFile) {
        showHandedInSource();
    } else if (document.thumbnail) {
        // If the stored thumbnail gives no image, the well stays empty and the drop label stays
        // visible.
        const QImage thumbnail(*document.thumbnail);
        if (!thumbnail.isNull())
            showPicture(thumbnail);
    }
}

void DocumentEditCtl::showHandedInSource()
{
    // The file goes before the picture, the same order as in pendingSource(), so that the well
    // shows what a save would store.
    if (!m_fileURL.isEmpty()) {
        // Made on a worker: a large photo would hold the window.
        m_imageView->showFile(m_fileURL, DocumentFileHandler::thumbNailSize);
        m_dropLabel->hide();
    } else if (!m_imageSnapshot.isNull()) {
        m_docHandler.createThumbnail(m_imageSnapshot);
        showPicture(m_docHandler.thumbnail());
    }
}

void DocumentEditCtl::showPicture(const QImage& image)
{
    m_imageView->setImage(image);
    m_dropLabel->hide();
}

void DocumentEditCtl::showDate()
{
    DocumentFields::showDate(m_dateField, m_documentTSB);
}

void DocumentEditCtl::dropComplete(const QString& path)
{
    m_dropLabel->hide();
    // A drop that did not count leaves the pending source, and the file, as they were.
    if (path.isEmpty())
        return;
    m_inputImagePathName = path;
    // The latest source wins: the ones handed in are dropped, which leaves one source pending.
    m_fileURL.clear();
    m_imageSnapshot = QImage();
    if (m_documentRecord)
        m_isReplacingOldFile = true;
}

// ---- Date --------------------------------------------------------------------------------------

void DocumentEditCtl::calendarBtnClick()
{
    m_calendar->open(DocumentFields::calendarDay(m_documentTSB));
}

Popover* DocumentEditCtl::calendarPopover() const
{
    return m_calendar->popover();
}

MonthCalendarView* DocumentEditCtl::calendarView() const
{
    return m_calendar->view();
}

void DocumentEditCtl::didSelectDate(const QDate& date)
{
    // The calendar closes for any answer, but an invalid day leaves the date as it was.
    m_calendar->close();
    if (date.isValid())
        m_dateField->setOptionalDate(date);
}

void DocumentEditCtl::cancelButtonClick()
{
    // The form may sit in a popover or directly in a window; without an enclosing popover its
    // top-level window is closed.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}

// ---- Saving ------------------------------------------------------------------------------------

AttachSource DocumentEditCtl::pendingSource() const
{
    // The picture in the well goes along with the source. A dropped file comes first, then the
    // handed-in file, then the handed-in picture; with none of them the source's kind is None,
    // which saveButtonClick() takes as "no new file".
    const QImage shown = m_imageView->image();
    if (!m_inputImagePathName.isEmpty())
        return AttachSource::file(m_inputImagePathName, shown);
    if (!m_fileURL.isEmpty())
        return AttachSource::file(m_fileURL, shown);
    if (!m_imageSnapshot.isNull())
        return AttachSource::bitmap(m_imageSnapshot, shown);
    return {};
}

void DocumentEditCtl::saveButtonClick()
{
    if (m_saving)
        return;
    m_errorLabel->hide();
    // A name of blanks alone counts as empty. The stripped text serves only this test; the name is
    // stored as typed.
    if (StringUtils::stringByStrippingWhitespace(m_tagNameCtl->text()).isEmpty()) {
        showError(tr("A document name cannot be empty!"));
        return;
    }
    if (const QString refusal = DocumentFields::dateRefusal(m_dateField); !refusal.isNull()) {
        showError(refusal);
        return;
    }
    // Looked up anew at each save instead of being kept, since the item can disappear from the
    // inventory while the form is open.
    const auto item = QNData::shared()->getInventoryFromID(m_inventoryItemID);
    if (!item) {
        RecordGoneOffer::ownerGone(this, m_errorLabel, [this] { cancelButtonClick(); });
        return;
    }
    if (!documentIsThere())
        return;
    if (!LargeAttachQuestion::mayAttach(this, {pendingSource()}))
        return;
    // Set only after every check has passed, so that a refusal leaves the form ready for another
    // try. From here each outcome has to clear it: attachRefused() or one of the two callbacks in
    // saveStore().
    m_saving = true;
    // Noted before anything is attached, so that a failed save of a new document can give the item
    // its former main document back.
    m_primaryBefore = item->PrimaryDocumentID;
    // An existing document without a new file needs no file work, so the record is changed and
    // saved directly. A new document goes on to runAttach() in any case.
    if (m_documentRecord && pendingSource().kind == AttachSource::Kind::None) {
        applyFields();
        saveStore();
        return;
    }
    runAttach();
}

bool DocumentEditCtl::documentIsThere()
{
    if (!m_documentRecord ||
        OpenRecord::follow(m_documentRecord, QNData::shared()->getDocumentfromID(
                                                 m_documentRecord->ID)) != OpenRecord::Found::Gone)
        return true;
    // A new document needs a file: the gone one's went with it.
    std::function<void()> keepAsNew;
    // Without a pending source the function stays empty, and there is no way to keep the document
    // as a new one.
    if (pendingSource().kind != AttachSource::Kind::None)
        keepAsNew = [this] {
            // With the record let go, the repeated save takes the path of a new document and
            // passes all checks again.
            m_documentRecord.reset();
            m_isReplacingOldFile = false;
            saveButtonClick();
        };
    RecordGoneOffer::recordGone(this, m_errorLabel, std::move(keepAsNew),
                                [this] { cancelButtonClick(); });
    return false;
}

void DocumentEditCtl::runAttach()
{
    // The request is built here, before the worker starts, because it reads the widgets. The job,
    // the backup and the error are shared pointers held by the lambdas, so they outlive the form
    // if it is destroyed meanwhile.
    auto job = std::make_shared<DocumentAttach>(attachRequest());
    // A replaced file stays until the inventory naming its successor is saved.
    auto backup = m_documentRecord ? std::make_shared<ReplacedFileBackup>(
                                         *m_documentRecord, QNData::shared()->inventoryFolder())
                                   : nullptr;
    // A null text means that the backup succeeded, or that none was needed; an empty text that is
    // not null would count as a failure.
    auto backupError = std::make_shared<QString>();
    QPointer<DocumentEditCtl> self = this;
    SaveRunner::run(
        this, SaveRunner::savingLabel(),
        [job, backup, backupError] {
            // The old files are secured before the job runs; if that fails, the job does not run
            // at all.
            if (backup)
                *backupError = backup->keep();
            if (backupError->isNull())
                job->run();
        },
        [self, job, backup, backupError] {
            if (!backupError->isNull()) {
                // The job's staged copies go with it; nothing was replaced.
                if (self)
                    self->attachRefused(tr("The file of this document could not be kept while "
                                           "it is replaced: %1")
                                            .arg(*backupError));
                return;
            }
            // Finished even when the form has gone, so that the staged files are placed or
            // removed.
            const AttachResult result = job->finish();
            if (self) {
                // Handed over before attachFinished(), which goes on to save the inventory; the
                // failure callback there needs the backup to put the old files back.
                self->m_backup = backup;
                self->attachFinished(result);
            }
        });
}

AttachRequest DocumentEditCtl::attachRequest() const
{
    // A replacement carries only the record and the source; the form's fields reach the record
    // later through applyFields(). A new document gets its fields with the request.
    if (m_documentRecord)
        return AttachRequest::replacement(AttachRequest::Owner::Item, m_documentRecord,
                                          pendingSource());
    AttachRequest request = AttachRequest::documentForm(m_inventoryItemID);
    request.sources = {pendingSource()};
    request.name = m_tagNameCtl->text();
    request.desc = m_tagDescCtl->toPlainText();
    request.type = m_documentTypeCtl->selectedSegment();
    request.dateAdded = DocumentFields::storedDate(m_documentTSB);
    return request;
}

void DocumentEditCtl::attachFinished(const AttachResult& result)
{
    // The documents decide, not the errors: a result with both a document and errors counts as
    // stored, and its errors wait in m_attachErrors until the inventory is saved.
    if (result.documents.isEmpty()) {
        // Nothing was stored and no record was kept; the pending source stays for another try.
        attachRefused(result.errors.join(u'\n'));
        return;
    }
    // Has to precede the assignment below, because an empty m_documentRecord is what marks the
    // document as new.
    if (!m_documentRecord)
        m_newDocument = result.documents.first();
    m_documentRecord = result.documents.first();
    m_attachErrors = result.errors;
    applyFields();
    saveStore();
}

void DocumentEditCtl::attachRefused(const QString& reason)
{
    // Ends the save without touching the pending source, so that Save can be pressed again.
    m_saving = false;
    m_backup.reset();
    showError(reason);
}

void DocumentEditCtl::applyFields()
{
    // Needs a record: callers come here with an existing one or after attachFinished() has set it.
    // Only the record in memory changes; saveStore() writes it out.
    QNP_InventoryDocument& document = *m_documentRecord;
    document.itemID = m_inventoryItemID;
    document.name = m_tagNameCtl->text();
    document.desc = m_tagDescCtl->toPlainText();
    document.dateAdded = DocumentFields::storedDate(m_documentTSB);
    document.type = m_documentTypeCtl->selectedSegment();
}

void DocumentEditCtl::saveStore()
{
    // Both callbacks can arrive after the form has been destroyed, and then do nothing. The first
    // one runs after a successful save, the second after a failed one.
    QPointer<DocumentEditCtl> self = this;
    SaveRunner::saveEditor(
        this, m_errorLabel,
        [self] {
            if (!self)
                return;
            self->m_saving = false;
            self->m_newDocument.reset();
            self->m_backup.reset();
            // The file is stored: a second Save only changes the record.
            self->m_inputImagePathName.clear();
            self->m_fileURL.clear();
            self->m_imageSnapshot = QImage();
            // The inventory is saved, but the notification is held back so that the opener does
            // not close the form over the message. Since the source is cleared, the next Save
            // takes the short path without file work and posts it.
            if (!self->m_attachErrors.isEmpty()) {
                self->showError(self->m_attachErrors.join(u'\n'));
                self->m_attachErrors.clear();
                return;
            }
            // Comes last, after the state is settled, as the opener closes the form in response.
            NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
        },
        [self] {
            if (!self)
                return;
            self->m_saving = false;
            // The files are put back while m_documentRecord still points to the record they belong
            // to; it is reset further down for a new document.
            if (self->m_backup) {
                self->m_backup->restore(*self->m_documentRecord);
                self->m_backup.reset();
            }
            // Undoing the record is needed only for a document that this save added; an edited one
            // stays in the inventory.
            if (!self->m_newDocument)
                return;
            // The inventory on disk never had it: its record and its files go again.
            QNData* store = QNData::shared();
            store->deleteInventoryDocument(self->m_newDocument, false, false);
            // The item is looked up again, since it may be gone by now. Its main document returns
            // to the value from before the attach, so that it does not name the deleted one.
            if (const auto item = store->getInventoryFromID(self->m_inventoryItemID))
                item->PrimaryDocumentID = self->m_primaryBefore;
            self->m_newDocument.reset();
            // Puts the form back to adding. The pending source was not cleared, so another Save
            // attaches the same file afresh.
            self->m_documentRecord.reset();
            self->m_attachErrors.clear();
        });
}

void DocumentEditCtl::showError(const QString& text)
{
    m_errorLabel->setText(text);
    m_errorLabel->show();
}
