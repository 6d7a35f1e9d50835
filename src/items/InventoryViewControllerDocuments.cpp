// The item screen's documents tab: which documents a command acts on, the document sheet and
// the camera, files dropped on the table, deleting documents and the refresh after a saved one.
#include "InventoryViewController.h"

#include "media/core/DocumentAttach.h"
#include "media/editors/CameraCaptureVC.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/LargeAttachQuestion.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FileDropFilter.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMimeData>

namespace {

// The caller decides how long the popover lives: showDocumentSheet and toggleCamera have theirs
// deleted when it closes, while the popover of the delete question is built once and shown again.
Popover* documentPopover(QWidget* owner, QWidget* content, Popover::Behavior behavior)
{
    auto* popover = new Popover(owner);
    popover->setContentWidget(content);
    popover->setCanBecomeKey(true);
    popover->setBehavior(behavior);
    return popover;
}

} // namespace

// The table, its buttons and the detail area must exist by now, as the connections read them
// through their pointers. Call it once: a second call would connect the lambdas again, and a
// toggle such as mediaAction would then open and shut its sheet on one click.
void InventoryViewController::buildDocumentCommands()
{
    const TabControls& documents = tab(Tab::Documents);
    const CommandButtons& buttons = documents.buttons;
    connect(buttons.addButton, &QAbstractButton::clicked, this,
            [this] { addDOCFileMenuHandler(); });
    connect(buttons.addCameraButton, &QAbstractButton::clicked, this,
            [this] { addDOCFromCameraMenuHandler(); });
    // The button is passed along so that the sheet opens beside it. The row signals further down
    // pass nullptr, and the sheet is then placed by the table row.
    connect(buttons.editButton, &QAbstractButton::clicked, this,
            [this, sender = buttons.editButton] { editDOCHandler(sender); });
    connect(buttons.deleteButton, &QAbstractButton::clicked, this,
            [this, sender = buttons.deleteButton] { deleteDOCHandler(sender); });
    connect(documents.table, &QAbstractItemView::doubleClicked, this,
            [this, table = documents.table] { documentDoubleClickHandler(table); });
    new FileDropFilter(documents.table, [this, table = documents.table](const QMimeData* data) {
        return acceptDrop(table, data);
    });
    // Qt delivers an item view's mouse events to its viewport, so the filter is installed there
    // and not on the table.
    documents.table->viewport()->installEventFilter(this);

    using File = DocumentDetailArea::FileButton;
    connect(m_documentDetails->button(File::ImageEdit), &QAbstractButton::clicked, this,
            [this] { editImageHandler(); });
    connect(m_documentDetails->button(File::ReplaceFromFile), &QAbstractButton::clicked, this,
            [this] { retakeMenuAddFromFileCommand(); });
    connect(m_documentDetails->button(File::ReplaceFromCamera), &QAbstractButton::clicked, this,
            [this] { retakeMenuAddFromCameraCommand(); });
    connect(m_documentDetails->button(File::ImageDelete), &QAbstractButton::clicked, this,
            [this] { retakeMenuDeleteCommand(); });
    connect(m_documentDetails->documentPreview(), &AGClickableImageView::imageDoubleClick, this,
            [this] { imageDoubleClick(); });
    // Ticked, the box makes the selected document the item's main one, as the sheet's box
    // does; unticked, the item has no main document. With several documents selected it acts
    // on none and keeps showing the item's state.
    QCheckBox* box = m_documentDetails->mainDocumentCeckbox();
    // clicked, unlike toggled, is not sent by setChecked, so neither the reset below nor the
    // unticking in deleteDocument starts a save. Item and document are taken at the click, so the
    // save works on that pair even if the selection has moved on.
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
        const auto item = m_selectedInventoryItem;
        const auto document = m_selectedDocumentRecord;
        const QAbstractItemView* table = tab(Tab::Documents).table;
        // The main document is stored as an ID, so a document without one cannot be chosen.
        if (!item || !document || !document->ID ||
            table->selectionModel()->selectedRows().size() != 1) {
            // Qt has already flipped the box when the click arrives, so a refused click is undone
            // by hand.
            box->setChecked(!checked);
            return;
        }
        QPointer<InventoryViewController> self = this;
        SaveRunner::saveCommand(
            this,
            [item, document, checked] {
                // Unticking clears the reference only when it points at this document: if the
                // item's main document is B while A is selected, B stays.
                if (checked)
                    item->PrimaryDocumentID = document->ID;
                else if (item->PrimaryDocumentID == document->ID)
                    item->PrimaryDocumentID.reset();
            },
            [self] {
                if (self)
                    self->refreshAfterInventoryDocumentSaved();
            });
    });

    connect(this, &InventoryViewController::documentPreviewRequested, this,
            [this](QAbstractItemView* table) { imagePreviewHandler(table); });
    // This signal and the two after it name the table they come from. The comparison keeps a
    // command meant for another table from acting on the documents.
    connect(this, &InventoryViewController::deleteCommandRequested, this,
            [this, table = documents.table](QAbstractItemView* from, QWidget*) {
                if (from == table)
                    deleteDOCHandler(nullptr);
            });
    connect(this, &InventoryViewController::rowDeleteRequested, this,
            [this, table = documents.table](QAbstractItemView* from) {
                if (from == table)
                    deleteDOCHandler(nullptr);
            });
    connect(this, &InventoryViewController::rowEditRequested, this,
            [this, table = documents.table](QAbstractItemView* from) {
                if (from == table)
                    editDOCHandler(nullptr);
            });

    m_askDeleteDocument = new RBLAskDeleteDocumentViewController;
    m_askDeleteDocumentPopover = documentPopover(this, m_askDeleteDocument, Popover::Transient);
    // The text is set as the popover is about to show, because m_deleteDocumentText changes with
    // each delete command. The answer comes back under the DocDelete name, to
    // documentDeleteNotifHandler.
    connect(m_askDeleteDocumentPopover, &Popover::popoverWillShow, this, [this] {
        m_askDeleteDocument->setPropertiesWithNotificationName(NotificationNames::DocDelete,
                                                               m_deleteDocumentText);
    });

    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    center->observe(NotificationNames::DocDelete, this,
                    [this](const N& n) { documentDeleteNotifHandler(n); });
    // addOrEditDocuments relies on this connection: it posts DocRecordSave after its save instead
    // of calling the refresh itself.
    center->observe(NotificationNames::DocRecordSave, this,
                    [this](const N&) { refreshAfterInventoryDocumentSaved(); });
    center->observe(NotificationNames::imageCaptureDone, this,
                    [this](const N& n) { imageCaptureNotifHandler(n.object.value<QImage>()); });
    center->observe(NotificationNames::imageCaptureModifyDone, this, [this](const N& n) {
        imageCaptureModifyNotifHandler(n.object.value<QImage>());
    });
}

// ---- Picking documents ---------------------------------------------------------------------

std::shared_ptr<QNP_InventoryDocument>
InventoryViewController::getSelectedInventoryDocument(qint64* row) const
{
    // The topmost selected row wins: with rows 5 and 2 selected, the sorted list begins with 2.
    // m_clickedDocumentRow counts only when nothing is selected, and a negative value there means
    // no row.
    QAbstractItemView* table = m_tabs[size_t(Tab::Documents)].table;
    QModelIndexList selected = table->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end());
    const int found = selected.isEmpty() ? m_clickedDocumentRow : selected.first().row();
    if (found < 0)
        return nullptr;
    auto document = tabModel<QNP_InventoryDocument>()->recordAt(found);
    // The row is written only along with a document, so a caller that starts it at -1 can still
    // tell that nothing was found.
    if (document && row)
        *row = found;
    return document;
}

// Unlike getSelectedInventoryDocument, this does not fall back on the clicked row: without a
// selection the list is empty. The documents come in table order, not in the order of selection,
// and rows with no record are left out.
QList<std::shared_ptr<QNP_InventoryDocument>>
InventoryViewController::getMultipleSelectedDocumentItems() const
{
    QModelIndexList selected =
        m_tabs[size_t(Tab::Documents)].table->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end());
    QList<std::shared_ptr<QNP_InventoryDocument>> documents;
    for (const QModelIndex& index : selected)
        if (auto document = tabModel<QNP_InventoryDocument>()->recordAt(index.row()))
            documents << document;
    return documents;
}

// The rectangle is in the coordinates of the table's viewport, so a popover placed by it must be
// anchored to the viewport and not to the table.
QRect InventoryViewController::documentRowRect(qint64 row) const
{
    QAbstractItemView* table = m_tabs[size_t(Tab::Documents)].table;
    return table->visualRect(table->model()->index(int(row), 0));
}

// ---- The document sheet --------------------------------------------------------------------

void InventoryViewController::addOrEditDocument(QWidget* sender, const QUrl& fileURL,
                                                const QImage& image, bool isAdding)
{
    // When adding, the document stays null and the sheet gets just the file or picture. When
    // editing, a missing document ends the call before showDocumentSheet, so a sheet that is
    // already open is left alone.
    qint64 row = -1;
    std::shared_ptr<QNP_InventoryDocument> document;
    if (!isAdding) {
        document = getSelectedInventoryDocument(&row);
        if (!document)
            return;
    }
    // A null sender fails the cast too, so a double click or a row command takes the second branch
    // and opens the sheet by the edited row.
    if (qobject_cast<CommandBarButton*>(sender))
        showDocumentSheet(document, fileURL, image, sender->rect(), sender);
    else
        showDocumentSheet(document, fileURL, image, documentRowRect(row),
                          tab(Tab::Documents).table->viewport());
}

// A new sheet for each opening: one still open goes first.
void InventoryViewController::showDocumentSheet(
    const std::shared_ptr<QNP_InventoryDocument>& document, const QUrl& fileURL,
    const QImage& image, const QRect& rect, QWidget* anchor)
{
    if (m_importMediaPopover && m_importMediaPopover->isShown())
        m_importMediaPopover->close();
    m_importMediaPopover = nullptr;
    auto* sheet = new ImageBrowserVC;
    Popover* popover = documentPopover(this, sheet, Popover::ApplicationDefined);
    const auto item = m_selectedInventoryItem;
    // The item is the one selected when the sheet was asked for. setValues comes after the
    // setters, so that the record, file, picture and item are in place when it runs.
    connect(popover, &Popover::popoverWillShow, sheet, [sheet, document, fileURL, image, item] {
        sheet->setDocumentRecord(document);
        sheet->setFileURL(fileURL);
        sheet->setImageSnapshot(image);
        sheet->setInventoryItemID(item ? item->ID : std::nullopt);
        sheet->setInventoryItemName(item ? item->Name : std::nullopt);
        sheet->setValues();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    // Stored before showing, so that code run during the show already finds this sheet through
    // RBLImportMediaPopover.
    m_importMediaPopover = popover;
    popover->showRelativeTo(rect, anchor, Qt::BottomEdge);
}

Popover* InventoryViewController::RBLImportMediaPopover() const
{
    return m_importMediaPopover;
}

void InventoryViewController::showDocumentAddCommands()
{
    const CommandButtons& buttons = tab(Tab::Documents).buttons;
    buttons.addButton->setEnabled(m_hasSelectedRecordA);
    buttons.addCameraButton->setEnabled(m_hasSelectedRecordA);
}

void InventoryViewController::addDOCFileMenuHandler()
{
    mediaAction(tab(Tab::Documents).buttons.addButton);
}

// The add command is a toggle: with a sheet open it just closes it. That test comes before the one
// for a selected item, so a sheet can still be shut once the selection has gone.
void InventoryViewController::mediaAction(QWidget* sender)
{
    if (m_importMediaPopover && m_importMediaPopover->isShown()) {
        m_importMediaPopover->close();
        m_importMediaPopover = nullptr;
        return;
    }
    if (!m_hasSelectedRecordA)
        return;
    if (qobject_cast<CommandBarButton*>(sender)) {
        showDocumentSheet(nullptr, {}, {}, sender->rect(), sender);
        return;
    }
    // A small strip in the right part of the bar.
    QWidget* bar = tab(Tab::Documents).bar;
    const QRect bounds = bar->rect();
    // For a bar of 500 by 40 at the origin this gives x 300, y 8, width 150 and height 4.
    const QRect rect(bounds.x() + int(0.6 * bounds.width()),
                     bounds.y() + int(0.2 * bounds.height()), int(0.3 * bounds.width()),
                     int(0.1 * bounds.height()));
    showDocumentSheet(nullptr, {}, {}, rect, bar);
}

void InventoryViewController::editDOCHandler(QWidget* sender)
{
    addOrEditDocument(sender, {}, {}, false);
}

void InventoryViewController::documentDoubleClickHandler(QObject* sender)
{
    if (sender == tab(Tab::Documents).table)
        addOrEditDocument(nullptr, {}, {}, false);
}

// ---- Camera --------------------------------------------------------------------------------

void InventoryViewController::toggleCamera(bool updating, QWidget* anchor)
{
    // An open camera is closed and nothing opens in its place, whichever command had opened it.
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown()) {
        m_cameraCapturePopover->close();
        m_cameraCapturePopover = nullptr;
        return;
    }
    m_cameraCapturePopover = nullptr;
    auto* camera = new CameraCaptureVC;
    camera->IsUpdatingExistingImage = updating;
    Popover* popover =
        documentPopover(this, camera, updating ? Popover::Transient : Popover::ApplicationDefined);
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_cameraCapturePopover = popover;
    popover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
}

Popover* InventoryViewController::RBLCameraCapturePopover() const
{
    return m_cameraCapturePopover;
}

void InventoryViewController::addDOCFromCameraMenuHandler()
{
    // Without a selected item the command may close an open camera but not open one, as a new
    // picture would have no item to go to.
    const bool shown = m_cameraCapturePopover && m_cameraCapturePopover->isShown();
    if (shown || m_hasSelectedRecordA)
        toggleCamera(false, tab(Tab::Documents).buttons.addCameraButton);
}

void InventoryViewController::imageCaptureNotifHandler(const QImage& picture)
{
    // isAdding is true, so the picture goes to a sheet without a document and the selected
    // document is not looked up.
    addOrEditDocument(tab(Tab::Documents).buttons.addButton, {}, picture, true);
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown())
        m_cameraCapturePopover->close();
}

// ---- Drops and lists of files ----------------------------------------------------------------

bool InventoryViewController::acceptDrop(QAbstractItemView* table, const QMimeData* data)
{
    // The result tells whether the drop was taken, not whether anything was attached. It is false
    // for another table, an item without an ID or a drop without URLs, and true even when
    // mayAttach turns the files down.
    if (table != tab(Tab::Documents).table || !data)
        return false;
    qint64 row = -1;
    const auto item = getSelectedInventoryItem(&row);
    if (!item || !item->ID || data->urls().isEmpty())
        return false;
    const QStringList paths = FileDropFilter::pathsOf(data->urls());
    if (!LargeAttachQuestion::mayAttach(this, paths))
        return true;
    // Both lambdas share the job: the first runs it, the second finishes it and reads the result.
    // The item's ID is fixed here, so a later change of selection does not redirect the files.
    auto job = std::make_shared<DocumentAttach>(AttachRequest::itemDrop(*item->ID, paths));
    QPointer<InventoryViewController> self = this;
    SaveRunner::run(
        this, SaveRunner::savingLabel(), [job] { job->run(); },
        [self, job] {
            // Finished even when the screen has gone, so that the staged files are placed or
            // removed.
            const AttachResult result = job->finish();
            if (!self)
                return;
            // Errors and changes are tested separately: if one file of three fails and two are
            // attached, the warning names the failure and the two are still saved.
            if (!result.errors.isEmpty())
                Dialogs::warning(self, tr("Some files were not attached."),
                                 result.errors.join(u'\n'));
            if (result.changed())
                self->saveUnderProgressOverlay([self] {
                    if (self)
                        self->refreshAfterInventoryDocumentSaved();
                });
        });
    return true;
}

// Each file under its own name, with no type and no main photo; the files not attached are
// named in one message.
void InventoryViewController::addOrEditDocuments(const QList<QUrl>& fileURLs)
{
    if (!m_selectedInventoryItem || !m_selectedInventoryItem->ID)
        return;
    // mayAttach is asked once for the whole list, before anything is attached, so a refusal leaves
    // out all the files.
    const QStringList paths = FileDropFilter::pathsOf(fileURLs);
    if (!LargeAttachQuestion::mayAttach(this, paths))
        return;
    QStringList errors;
    bool changed = false;
    for (const QString& path : paths) {
        // A request for each path lets each document carry its own name: /photos/lamp.jpg is
        // attached as lamp.jpg. A failure is noted and the loop goes on with the next file.
        AttachRequest request = AttachRequest::itemDrop(*m_selectedInventoryItem->ID, {path});
        request.type.reset();
        request.mainPhotoWhenFirst = false;
        request.name = QFileInfo(path).fileName();
        const AttachResult result = DocumentAttach::attach(request);
        errors << result.errors;
        changed = changed || result.changed();
    }
    if (!errors.isEmpty())
        Dialogs::warning(this, tr("Some files were not attached."), errors.join(u'\n'));
    // An attach is kept for the next save when this one fails: its files are in place.
    if (changed)
        SaveRunner::saveScreen(this, [] {
            NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
        });
}

// ---- Delete ----------------------------------------------------------------------------------

void InventoryViewController::deleteDOCHandler(QWidget* sender)
{
    // This handler picks the documents and asks; documentDeleteNotifHandler deletes them. There a
    // set m_deleteDocumentItem goes before the list, so an old one must be dropped first, or a
    // delete of several documents would take that one instead.
    m_deleteDocumentItem.reset();
    const auto documents = getMultipleSelectedDocumentItems();
    if (documents.isEmpty())
        return;
    qint64 row = -1;
    if (documents.size() == 1) {
        // With one row selected this finds the same document again and also its row, by which the
        // question is placed. For several documents the row stays -1.
        m_deleteDocumentItem = getSelectedInventoryDocument(&row);
        if (!m_deleteDocumentItem)
            return;
        m_deleteDocumentText = m_deleteDocumentItem->name.value_or(QString());
    } else {
        m_deleteDocumentItems = documents;
        m_deleteDocumentText =
            tr("Multiple (%1) documents").arg(QLocale().toString(documents.size()));
    }
    // A delete command given while the question is showing takes it away instead of asking again.
    if (m_askDeleteDocumentPopover->isShown()) {
        m_askDeleteDocumentPopover->close();
        return;
    }
    showCommandPopover(m_askDeleteDocumentPopover, sender, tab(Tab::Documents).table, row,
                       Qt::BottomEdge);
}

bool InventoryViewController::deleteDocument(const std::shared_ptr<QNP_InventoryDocument>& document,
                                             bool& wasPrimary)
{
    bool cleared = false;
    SB_InventoryItem* item = m_selectedInventoryItem.get();
    // The first test for a value is needed because two empty optionals compare equal: an item
    // without a main document would otherwise match a document without an ID.
    if (item && item->PrimaryDocumentID && item->PrimaryDocumentID == document->ID) {
        item->PrimaryDocumentID.reset();
        m_documentDetails->mainDocumentCeckbox()->setChecked(false);
        wasPrimary = true;
        cleared = true;
    }
    // Not an else: one document can be both the main and the invoice document, and then both
    // references must go.
    if (item && item->InvoiceDocumentID && item->InvoiceDocumentID == document->ID) {
        item->InvoiceDocumentID.reset();
        cleared = true;
    }
    QNData::shared()->deleteInventoryDocument(document, item && wasPrimary, false);
    return cleared;
}

void InventoryViewController::documentDeleteNotifHandler(
    const NotificationCenter::Notification& notification)
{
    if (!m_askDeleteDocument->isShownConfirmation(notification))
        return;
    QList<std::shared_ptr<QNP_InventoryDocument>> documents;
    if (m_deleteDocumentItem)
        documents = {m_deleteDocumentItem};
    else
        documents = m_deleteDocumentItems;
    // The local list carries the documents from here on. Emptying the member keeps a later
    // confirmation from finding them again.
    m_deleteDocumentItems.clear();
    if (documents.isEmpty()) {
        m_askDeleteDocumentPopover->close();
        return;
    }
    m_askDeleteDocumentPopover->close();
    // Asked before the save begins, so a refusal leaves the records and the item as they were.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(documents)))
        return;
    QPointer<InventoryViewController> self = this;
    SaveRunner::saveCommand(this,
                            [self, documents] {
                                if (!self)
                                    return;
                                bool wasPrimary = false;
                                bool cleared = false;
                                // The call must stand to the left of the ||. With cleared first, a
                                // true value would skip deleteDocument for the rest: if the first
                                // of three documents is the main one, the other two would stay.
                                for (const auto& document : documents)
                                    cleared = self->deleteDocument(document, wasPrimary) || cleared;
                                self->m_selectedDocumentRecord.reset();
                                self->m_deleteDocumentItem.reset();
                                self->m_documentDetails->documentPreview()->setImage({});
                                self->reloadTab(Tab::Documents);
                                // Deleting documents the item does not refer to leaves the item
                                // unchanged, so its table is reloaded only when a reference was
                                // cleared.
                                if (cleared) {
                                    self->reloadItemTable();
                                    self->disableLoanMenuCommands(true);
                                }
                            },
                            {});
}

// ---- Refresh -------------------------------------------------------------------------------

void InventoryViewController::refreshAfterInventoryDocumentSaved()
{
    // Reached after a drop, a change of the main document and each DocRecordSave. What was saved
    // is not known here, so both the documents and the items are reloaded and an open sheet is
    // closed.
    m_deleteDocumentItem.reset();
    m_documentDetails->documentPreview()->setImage({});
    reloadTab(Tab::Documents);
    if (m_importMediaPopover && m_importMediaPopover->isShown())
        m_importMediaPopover->close();
    reloadItemTable();
    disableLoanMenuCommands(true);
}
