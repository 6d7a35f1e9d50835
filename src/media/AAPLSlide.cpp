/*
 * Gives an entry of the album grid its context menu and carries out the commands. Some commands
 * work on m_imageFile, others on the grid's selection, and the records they need are looked up by
 * ID when the command runs. Deleting and exporting take two steps: the documents wait in a pending
 * member while a popover asks, and the closing of that popover starts the work if it was
 * confirmed. When the work is over, the popover is given up and dataReFetched is posted.
 */
#include "AAPLSlide.h"

#include "AlbumGridView.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "media/core/AAPLImageFile.h"
#include "media/core/DocumentLauncher.h"
#include "media/editors/DocumentEditCtl.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "media/editors/RBLAskExportFileViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QMenu>
#include <QTimer>

namespace {

// The number of characters of a document's name that the Delete command shows before it cuts the
// name.
constexpr int shortNameLength = 20;

} // namespace

AAPLSlide::AAPLSlide(AlbumGridView* grid, QObject* parent) : QObject(parent), m_grid(grid)
{
    buildMenu();
}

AAPLSlide::~AAPLSlide()
{
    // The menu was created without a parent, so nothing else deletes it.
    delete m_menu;
}

Popover* AAPLSlide::RBLEditDocumentPopover() const
{
    return m_editDocumentPopover;
}

Popover* AAPLSlide::RBLEditCategoryPopover() const
{
    return m_editCategoryPopover;
}

Popover* AAPLSlide::RBLAskDeleteDocumentPopover() const
{
    return m_askDeletePopover;
}

Popover* AAPLSlide::rblAskExportDocumentPopover() const
{
    return m_askExportPopover;
}

void AAPLSlide::buildMenu()
{
    m_menu = new QMenu;
    m_menu->addAction(tr("Open"), this, &AAPLSlide::openImageFile);
    m_menu->addAction(tr("Show in File Manager"), this, &AAPLSlide::revealInFinder);
    m_menu->addSeparator();
    m_menu->addAction(tr("Document Information"), this, &AAPLSlide::viewDocumentInformation);
    m_menu->addAction(tr("Item Information"), this, &AAPLSlide::viewInventoryItemInformation);
    m_menu->addAction(tr("Show Item"), this, &AAPLSlide::jumpToItemPage);
    m_menu->addSeparator();
    // These three actions are kept because menuWillOpen changes their texts or their enabled
    // state.
    m_deleteItem = m_menu->addAction(tr("Delete"), this, &AAPLSlide::deleteDocument);
    m_deleteSelected =
        m_menu->addAction(tr("Delete selected items"), this, &AAPLSlide::deleteSelectedItemsAction);
    m_exportItem =
        m_menu->addAction(tr("Export selected items"), this, &AAPLSlide::exportSeletedItemsAction);
    // The texts depend on the current image and selection, so they are worked out each time the
    // menu is about to show.
    connect(m_menu, &QMenu::aboutToShow, this, [this] { menuWillOpen(m_menu); });
}

void AAPLSlide::setRepresentedObject(std::unique_ptr<AAPLImageFile> imageFile)
{
    // Takes over the image file and destroys the former one. Null is allowed: the slide is then
    // empty, and the commands for a single document do nothing.
    m_imageFile = std::move(imageFile);
    if (m_imageFile)
        m_imageFile->requestPreviewImage();
}

QWidget* AAPLSlide::anchor() const
{
    return m_grid->viewport();
}

QWidget* AAPLSlide::mainWindow() const
{
    return m_grid->window();
}

std::shared_ptr<QNP_InventoryDocument>
AAPLSlide::getDocumentfromID(const std::optional<QString>& documentID)
{
    // Searches the documents one by one and returns the first match, or null if there is no model,
    // no document list or no match. The result is the store's own record and not a copy, so a
    // change to it changes the store's data.
    const auto model = QNData::shared()->appData();
    if (!model || !model->documents)
        return {};
    for (const auto& document : std::as_const(*model->documents))
        if (document->ID == documentID)
            return document;
    return {};
}

void AAPLSlide::menuWillOpen(QMenu* menu)
{
    if (menu != m_menu)
        return;
    const QString name = m_imageFile ? m_imageFile->DocumentName : QString();
    if (!name.isEmpty()) {
        // A name of 25 characters is cut to its first 20 with three dots after it; one of exactly
        // 20 is shown whole.
        const QString shown =
            name.size() > shortNameLength ? tr("%1...").arg(name.left(shortNameLength)) : name;
        m_deleteItem->setText(tr("Delete (%1)").arg(shown));
    }
    // With nothing selected both commands are disabled and keep the texts they had.
    const int n = int(m_grid->selectionIndexPaths().size());
    m_deleteSelected->setEnabled(n > 0);
    m_exportItem->setEnabled(n > 0);
    if (n > 0) {
        // The number n fills %Ln and also selects the plural form of the translation.
        m_deleteSelected->setText(tr("Delete %Ln selected item(s)", nullptr, n));
        m_exportItem->setText(tr("Export %Ln selected item(s)", nullptr, n));
    }
}

// ---- Opening and showing -------------------------------------------------------------------

void AAPLSlide::openImageFile()
{
    if (!m_imageFile || m_imageFile->url().isEmpty())
        return;
    if (!DocumentLauncher::open(m_imageFile->url().toLocalFile(),
                                QNData::shared()->inventoryFolder()))
        Dialogs::warning(mainWindow(), tr("Unable to open selected file!"));
}

void AAPLSlide::revealInFinder()
{
    if (m_imageFile && !m_imageFile->Path.isEmpty())
        DesktopLinks::showInFileManager(mainWindow(), m_imageFile->Path);
}

void AAPLSlide::jumpToItemPage()
{
    if (m_imageFile)
        NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem,
                                                  m_imageFile->InventoryID);
}

// Returns true only if this call closed a popover that was showing, which
// reloadAlbumViewForDocumentChange relies on. The pointer is cleared but the popover is not
// deleted here; the handler in makeInformationPopover deletes one that closes after the slide has
// let go of it.
bool AAPLSlide::closeIfShown(QPointer<Popover>& popover)
{
    if (!popover || !popover->isShown())
        return false;
    popover->close();
    popover = nullptr;
    return true;
}

// A new popover for each opening; one that is no longer the slide's goes once it has closed.
Popover* AAPLSlide::makeInformationPopover(QPointer<Popover>& member, QWidget* content,
                                           Popover::Behavior behavior)
{
    // Deletion waits for the event loop, so a popover that is still handling an event is not
    // destroyed in the middle of it.
    if (member)
        member->deleteLater();
    auto* popover = new Popover(m_grid);
    popover->setContentWidget(content);
    popover->setDefaultProperties_ItemEdit();
    popover->setBehavior(behavior);
    popover->setCanBecomeKey(true);
    // The handler keeps a reference to member, so callers must pass a field of the slide and never
    // a local variable. With the slide as context, the connection ends when the slide is
    // destroyed.
    connect(popover, &Popover::popoverDidClose, this, [&member, popover] {
        if (member != popover)
            popover->deleteLater();
    });
    member = popover;
    return popover;
}

void AAPLSlide::viewDocumentInformation()
{
    if (!m_imageFile)
        return;
    const auto document = getDocumentfromID(m_imageFile->DocumentID);
    if (!document)
        return;
    // Observed once per slide, at the first opening. Registering at every opening would run the
    // reload several times for one save.
    if (!m_documentObserved) {
        m_documentObserved = true;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DocRecordSave, this,
            [this](const NotificationCenter::Notification&) {
                reloadAlbumViewForDocumentChange();
            });
    }
    // The command again asks first while the form holds changes.
    if (Popover::closeIfShown(m_editDocumentPopover))
        return;
    auto* form = new DocumentEditCtl;
    // Presses in the album leave it open, as they leave the item editor.
    Popover* popover =
        makeInformationPopover(m_editDocumentPopover, form, Popover::ApplicationDefined);
    // Copied now, because setRepresentedObject may have replaced m_imageFile by the time the
    // popover shows.
    const QString itemID = m_imageFile->InventoryID;
    const QString itemName = m_imageFile->InventoryName;
    // The form is filled each time its popover is about to show. The handler shares ownership of
    // the document, so the record outlives a reload of the store, and setValues comes after the
    // setters it depends on for its data.
    connect(popover, &Popover::popoverWillShow, form, [form, document, itemID, itemName] {
        form->setDocumentRecord(document);
        form->setFileURL({});
        form->setImageSnapshot({});
        form->setInventoryItemID(itemID);
        form->setInventoryItemName(itemName);
        form->setValues();
    });
    popover->showRelativeTo(m_anchorRect, anchor(), Qt::BottomEdge);
}

void AAPLSlide::reloadAlbumViewForDocumentChange()
{
    // A saved document is announced to each slide that observes it. Only the slide whose form was
    // showing gets true here, so the other slides do not post a reload as well.
    if (closeIfShown(m_editDocumentPopover))
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}

void AAPLSlide::viewInventoryItemInformation()
{
    if (!m_imageFile)
        return;
    const auto item = QNData::shared()->getInventoryFromID(m_imageFile->InventoryID);
    if (!item)
        return;
    // Registered once, for the same reason as the observer in viewDocumentInformation.
    if (!m_inventoryObserved) {
        m_inventoryObserved = true;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::AssetCategorySave, this,
            [this](const NotificationCenter::Notification&) {
                reloadAlbumViewForInventoryChange();
            });
    }
    if (Popover::closeIfShown(m_editCategoryPopover))
        return;
    auto* editor = new EditAssetCategoryViewController;
    Popover* popover =
        makeInformationPopover(m_editCategoryPopover, editor, Popover::ApplicationDefined);
    // The record is handed over at once, but the editor fills its fields only when the popover is
    // about to show.
    editor->setAssetRecord(item);
    connect(popover, &Popover::popoverWillShow, editor, [editor] { editor->setValues(); });
    popover->showRelativeTo(m_anchorRect, anchor(), Qt::BottomEdge);
}

void AAPLSlide::reloadAlbumViewForInventoryChange()
{
    // Only closes the editor; unlike the document case, no dataReFetched is posted from here.
    closeIfShown(m_editCategoryPopover);
}

// ---- Deleting ------------------------------------------------------------------------------

AAPLSlide::Documents AAPLSlide::selectedDocuments() const
{
    // Paths without an entry and entries without a record are left out, so the result can be
    // shorter than the selection, or empty.
    Documents documents;
    for (const auto& path : m_grid->selectionIndexPaths()) {
        const auto entry = m_grid->entryAt(path);
        if (!entry)
            continue;
        if (auto document = getDocumentfromID(entry->DocumentID))
            documents.append(document);
    }
    return documents;
}

void AAPLSlide::makeDeleteConfirmation()
{
    // One popover serves both delete commands and is reused until finishOverlayStep gives it up.
    // showDeleteConfirmation uses it unchecked, so this method has to run first.
    if (m_askDeletePopover)
        return;
    auto* confirmation = new RBLAskDeleteDocumentViewController;
    auto* popover = new Popover(m_grid);
    popover->setContentWidget(confirmation);
    popover->setDefaultProperties_ItemWarning();
    popover->setCanBecomeKey(true);
    // The notification names are shared by the slides, so the confirmation first checks that the
    // notification is its own.
    auto closeShown = [this, confirmation](const NotificationCenter::Notification& n) {
        if (!confirmation->isShownConfirmation(n))
            return;
        // After the click that posted it has been handled.
        QTimer::singleShot(0, this, [this] {
            // Checked again, because the popover may have closed or been deleted before the timer
            // fired.
            if (m_askDeletePopover && m_askDeletePopover->isShown())
                m_askDeletePopover->close();
        });
    };
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::DocDeleteFromAlbum, popover, closeShown);
    center->observe(NotificationNames::DocsDeleteFromAlbum, popover, closeShown);
    // Deleting starts from the closing and not from the notification. Closing the popover in
    // another way leaves confirmed() false, and nothing is deleted.
    connect(popover, &Popover::popoverDidClose, this, [this, confirmation] {
        if (confirmation->confirmed())
            deleteConfirmed();
    });
    m_askDeletePopover = popover;
}

void AAPLSlide::showDeleteConfirmation(const QString& name, const QString& shownText,
                                       const Documents& documents, bool several)
{
    // Giving the command again while the question is open closes it and leaves the pending
    // documents as they were.
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    m_askDeletePopover->setBehavior(Popover::Transient);
    auto* confirmation =
        static_cast<RBLAskDeleteDocumentViewController*>(m_askDeletePopover->contentWidget());
    confirmation->setPropertiesWithNotificationName(name, shownText);
    // Set before the popover shows, because deleteConfirmed reads both when it closes. The flag
    // records which command was used, since a selection may also hold just one document.
    m_pendingDocuments = documents;
    m_pendingSeveral = several;
    m_askDeletePopover->showRelativeTo(m_anchorRect, anchor(), Qt::BottomEdge);
}

void AAPLSlide::deleteDocument()
{
    makeDeleteConfirmation();
    if (!m_imageFile)
        return;
    const auto document = getDocumentfromID(m_imageFile->DocumentID);
    if (!document)
        return;
    showDeleteConfirmation(NotificationNames::DocDeleteFromAlbum, m_imageFile->DocumentName,
                           {document}, false);
}

void AAPLSlide::deleteSelectedItemsAction()
{
    const int n = int(m_grid->selectionIndexPaths().size());
    const Documents documents = selectedDocuments();
    makeDeleteConfirmation();
    showDeleteConfirmation(NotificationNames::DocsDeleteFromAlbum,
                           tr("%Ln selected item(s)", nullptr, n), documents, true);
}

void AAPLSlide::deleteConfirmed()
{
    // Taking the documents out empties the pending list, so a second closing cannot delete them
    // again.
    const Documents documents = std::exchange(m_pendingDocuments, {});
    const bool several = m_pendingSeveral;
    // A refusal ends the command here. The documents have already been taken out, so deleting them
    // needs a new command.
    if (!UnsavedChangeQuestion::mayDeleteRecords(m_grid, UnsavedChangeQuestion::idsOf(documents)))
        return;
    // A failed save is shown, and the documents come back with their files.
    QPointer<AAPLSlide> self = this;
    // Passed for both of the runner's follow-ups, so the popover is given up and the album told to
    // reload after a failure too. The slide may be gone by then, hence the weak pointer.
    const auto finish = [self] {
        if (self)
            self->finishOverlayStep();
    };
    SaveRunner::saveCommand(
        mainWindow(),
        [documents, several] {
            QNData* store = QNData::shared();
            // Goes by the command and not by the number of documents: a selection of one still
            // takes the first call. The second needs the check for an empty list, because
            // constFirst requires an element.
            if (several)
                store->deleteInventoryDocuments(documents);
            else if (!documents.isEmpty())
                store->deleteInventoryDocument(documents.constFirst(), false, true);
        },
        finish, finish);
}

void AAPLSlide::finishOverlayStep()
{
    // A popover that is showing again, for a question asked in the meantime, is kept. Otherwise it
    // is dropped, and the next delete command builds a new one.
    if (m_askDeletePopover && !m_askDeletePopover->isShown()) {
        m_askDeletePopover->deleteLater();
        m_askDeletePopover = nullptr;
    }
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}

// ---- Exporting -----------------------------------------------------------------------------

void AAPLSlide::exportSeletedItemsAction()
{
    const Documents documents = selectedDocuments();
    // Built at the first use and kept until an export has ended, so a cancelled export finds the
    // same chooser again.
    if (!m_askExportPopover) {
        auto* chooser = new RBLAskExportFileViewController;
        auto* popover = new Popover(m_grid);
        popover->setContentWidget(chooser);
        popover->setDefaultProperties_ItemEdit();
        popover->setCanBecomeKey(true);
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DocsExportFromAlbum, popover,
            [this, chooser](const NotificationCenter::Notification& n) {
                if (!chooser->isShownConfirmation(n))
                    return;
                QTimer::singleShot(0, this, [this] {
                    if (m_askExportPopover && m_askExportPopover->isShown())
                        m_askExportPopover->close();
                });
            });
        // The export needs both a confirmation and a chosen folder; if either is missing, closing
        // does nothing more.
        connect(popover, &Popover::popoverDidClose, this, [this, chooser] {
            if (chooser->confirmed() && !chooser->selectedURL().isEmpty())
                exportConfirmed();
        });
        m_askExportPopover = popover;
    }
    if (m_askExportPopover->isShown()) {
        m_askExportPopover->close();
        return;
    }
    // Presses elsewhere leave the chooser open, unlike the delete question, which is transient.
    m_askExportPopover->setBehavior(Popover::ApplicationDefined);
    auto* chooser =
        static_cast<RBLAskExportFileViewController*>(m_askExportPopover->contentWidget());
    chooser->setPropertiesWithNotificationName(NotificationNames::DocsExportFromAlbum);
    // Set only when the popover is about to show, so a command that merely closes it does not
    // replace the pending documents.
    m_pendingExport = documents;
    m_askExportPopover->showRelativeTo(m_anchorRect, anchor(), Qt::BottomEdge);
}

void AAPLSlide::exportConfirmed()
{
    auto* chooser =
        static_cast<RBLAskExportFileViewController*>(m_askExportPopover->contentWidget());
    // Read now, since the chooser is the popover's content and the popover is given up when the
    // export ends.
    const QString folder = chooser->selectedURL().toLocalFile();
    // The worker gets copies, never the live records.
    Documents copies;
    // Emptying the pending list here keeps a later closing from exporting the same documents
    // again.
    for (const auto& document : std::exchange(m_pendingExport, {}))
        copies.append(std::make_shared<QNP_InventoryDocument>(*document));
    const int total = int(copies.size());
    QWidget* window = mainWindow();
    // The first function returns how many files were not exported, and the second receives that
    // number.
    SaveRunner::run<int>(
        window, QStringLiteral("Exporting ..."),
        [copies, folder] { return QNData::shared()->exportDocumentsToFolder(copies, folder); },
        [this, window, total](int notExported) {
            if (m_askExportPopover) {
                m_askExportPopover->deleteLater();
                m_askExportPopover = nullptr;
            }
            // With 5 documents and a result of 2 the warning reads "2 of 5 files were not
            // exported."; a result of 0 shows no message.
            if (notExported > 0)
                Dialogs::warning(
                    window,
                    tr("%1 of %2 files were not exported.")
                        .arg(QLocale().toString(notExported), QLocale().toString(total)),
                    tr("A file of the same name is in the folder already, or the file "
                       "could not be read or written. Files in the folder were not "
                       "replaced."));
            // Posted however many files were exported.
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        });
}
