// The item screen's commands on the file of one document: the preview panel, the image
// editor, moving documents to another item, removing or replacing the file, and the crop sheet.
#include "InventoryViewController.h"

#include "media/core/SBPreviewItem.h"
#include "media/editors/AGImageEditor.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/ImageEditorAnimator.h"
#include "media/editors/PreviewPanel.h"
#include "media/editors/QNEditorImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/Dialogs.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteFileViewController.h"
#include "ui/common/SaveRunner.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// A null record, a missing path and an empty path all count as no file. The disk isn't looked at,
// so a recorded path whose file is gone still passes.
bool hasFile(const QNP_InventoryDocument* document)
{
    return document && !document->path.value_or(QString()).isEmpty();
}

} // namespace

// ---- Preview ---------------------------------------------------------------------------------

// The panel keeps the document it opened with while the arrows move the selection.
void InventoryViewController::imagePreviewHandler(QObject* sender)
{
    if (sender != tab(Tab::Documents).table)
        return;
    // Reset before the selection is read, so that a return without a document leaves -1, for which
    // sourceFrameOnScreen gives an empty rectangle.
    m_selectedPreviewDocumentIndex = -1;
    qint64 row = -1;
    m_previewDocItem = getSelectedInventoryDocument(&row);
    if (!m_previewDocItem)
        return;
    m_selectedPreviewDocumentIndex = int(row);
    const QUrl url = QUrl::fromLocalFile(m_previewDocItem->path.value_or(QString()));
    // Built before the file check: a document without a path still replaces the previous item,
    // here with an empty URL, but doesn't reach the toggle.
    m_previewItem = SBPreviewItem::initWithOriginalURL(url, url);
    if (hasFile(m_previewDocItem.get()))
        PreviewPanel::toggle(this);
}

std::shared_ptr<SBPreviewItem> InventoryViewController::previewItem()
{
    return m_previewItem;
}

// Hands the panel's key to the document table, so the arrows work there while the panel has the
// focus. The copy can live on the stack because sendEvent returns only after delivery and takes no
// ownership. The result is true whatever the table did with the key.
bool InventoryViewController::previewPanelHandleKeyPress(QKeyEvent* event)
{
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text());
    QCoreApplication::sendEvent(tab(Tab::Documents).table, &copy);
    return true;
}

QRect InventoryViewController::sourceFrameOnScreen()
{
    HoverTableView* table = tab(Tab::Documents).table;
    // The row is the one stored when the preview was asked for, not the current selection. A
    // partly visible row still counts: in a viewport 500 high, a cell at y 480 with height 40
    // shows 20 pixels, yet its full 40 are returned. A row scrolled right out gives an empty
    // rectangle.
    const QRect cell = documentRowRect(m_selectedPreviewDocumentIndex);
    if (m_selectedPreviewDocumentIndex < 0 || !cell.intersects(table->viewport()->rect()))
        return {};
    return {table->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
}

QImage InventoryViewController::transitionImage()
{
    return m_previewItem ? m_previewItem->iconImage() : QImage();
}

// ---- Image editor ----------------------------------------------------------------------------

void InventoryViewController::editImageHandler()
{
    const auto document = getSelectedInventoryDocument(nullptr);
    if (!document)
        return;
    // Made at the first use and then kept, so the document has to be set anew before each
    // presentation.
    if (!m_editImageVC)
        m_editImageVC = new AGImageEditor(this);
    m_editImageVC->setDocument(document);
    (new ImageEditorAnimator)->animatePresentationOfViewController(m_editImageVC, this);
}

// ---- Moving documents ------------------------------------------------------------------------

void InventoryViewController::moveDocumentMenuHandler(QWidget* sender)
{
    // The check also covers a null record, which makes the read of its ID below safe to reach.
    if (hasFile(m_selectedDocumentRecord.get()))
        showAssignForm(4, sender, tab(Tab::Documents).table, m_selectedDocumentRecord->ID);
}

// Starts from the item table and names no document, where moveDocumentMenuHandler passes the ID of
// the selected one.
void InventoryViewController::moveItemDocumentMenuHandler(QWidget* sender)
{
    showAssignForm(4, sender, m_tableViewA, std::nullopt);
}

// ---- Replacing the file ----------------------------------------------------------------------

void InventoryViewController::retakeMenuDeleteCommand()
{
    // Kept in a member because the popover's callbacks read it later: the name as it opens, the
    // record itself as it closes.
    m_retakeDocumentItem = getSelectedInventoryDocument(nullptr);
    if (!hasFile(m_retakeDocumentItem.get()))
        return;
    // Popover, form and observer are set up once and reused. Registering the observer on every
    // call would run its handler several times for one notification.
    if (!m_askDeleteFilePopover) {
        m_askDeleteFile = new RBLAskDeleteFileViewController;
        m_askDeleteFilePopover = new Popover(this);
        m_askDeleteFilePopover->setContentWidget(m_askDeleteFile);
        m_askDeleteFilePopover->setCanBecomeKey(true);
        connect(m_askDeleteFilePopover, &Popover::popoverWillShow, this, [this] {
            m_askDeleteFile->setPropertiesWithNotificationName(
                NotificationNames::DeleteDocAssociatedFile,
                m_retakeDocumentItem ? m_retakeDocumentItem->name : std::nullopt);
        });
        // Every close ends here, with or without a confirmation; removeRetakenFile tells them
        // apart by asking the form.
        connect(m_askDeleteFilePopover, &Popover::popoverDidClose, this,
                [this] { removeRetakenFile(); });
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DeleteDocAssociatedFile, this,
            [this](const NotificationCenter::Notification& n) {
                // The answer merely closes the popover; the removal follows from popoverDidClose.
                if (m_askDeleteFile->isShownConfirmation(n))
                    m_askDeleteFilePopover->close();
            });
    }
    if (m_askDeleteFilePopover->isShown()) {
        m_askDeleteFilePopover->close();
        return;
    }
    m_askDeleteFilePopover->setBehavior(Popover::Transient);
    QAbstractButton* anchor =
        m_documentDetails->button(DocumentDetailArea::FileButton::ImageDelete);
    m_askDeleteFilePopover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
}

// Only the files go; the record keeps its name, owner and the item's references to it. Files
// outside the inventory folder lose the reference only.
void InventoryViewController::removeRetakenFile()
{
    // Emptying the member first means that a further close finds nothing to remove, while the
    // local pointer keeps the record alive for the save's callback.
    const auto document = std::exchange(m_retakeDocumentItem, nullptr);
    if (!document || !m_askDeleteFile->confirmed())
        return;
    m_documentDetails->documentPreview()->setImage({});
    // The files go once the data file no longer names them; a failed save puts them back.
    QPointer<InventoryViewController> self = this;
    SaveRunner::saveCommand(this,
                            [self, document] {
                                // Runs even if the controller has been destroyed by then; just the
                                // reload of the tab depends on it.
                                QNData::shared()->removeFilesOfDocument(document);
                                if (self)
                                    self->reloadTab(Tab::Documents);
                            },
                            {});
}

// Passes a file URL and a null image to addOrEditDocument; imageCaptureModifyNotifHandler passes
// the reverse, an empty URL and the picture.
void InventoryViewController::retakeMenuAddFromFileCommand()
{
    const QString path =
        Dialogs::openFile(this, tr("Replace a document"), FileFolders::Kind::Document);
    if (!path.isEmpty())
        addOrEditDocument(
            m_documentDetails->button(DocumentDetailArea::FileButton::ReplaceFromFile),
            QUrl::fromLocalFile(path), {}, false);
}

void InventoryViewController::retakeMenuAddFromCameraCommand()
{
    toggleCamera(true,
                 m_documentDetails->button(DocumentDetailArea::FileButton::ReplaceFromCamera));
}

void InventoryViewController::imageCaptureModifyNotifHandler(const QImage& picture)
{
    addOrEditDocument(m_documentDetails->button(DocumentDetailArea::FileButton::ReplaceFromCamera),
                      {}, picture, false);
    // The popover may never have been made or may be closed already, so both are checked.
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown())
        m_cameraCapturePopover->close();
}

// ---- Crop sheet ------------------------------------------------------------------------------

QWidget* InventoryViewController::imageEditorSheet()
{
    if (m_imageEditorSheet)
        return m_imageEditorSheet;
    auto* sheet = new QDialog(this);
    sheet->setWindowModality(Qt::WindowModal);
    // Created without a parent; adding it to the sheet's layout below gives it one, and the sheet
    // then owns it.
    m_IKV = new QNEditorImageView;
    m_IKV->setMinimumSize(400, 300);
    auto* crop = new QPushButton(tr("Crop"));
    connect(crop, &QPushButton::clicked, this, [this] { cropStartHandler(); });
    auto* confirm = new QPushButton(tr("Apply"));
    connect(confirm, &QPushButton::clicked, this, [this] { cropConfirmHandler(); });
    auto* close = new QPushButton(tr("Close"));
    connect(close, &QPushButton::clicked, this, [this] { closeImageEditorSheet(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(crop);
    buttons->addWidget(confirm);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(sheet);
    // The stretch of 1 gives the image view the extra height when the sheet grows.
    layout->addWidget(m_IKV, 1);
    layout->addLayout(buttons);
    m_imageEditorSheet = sheet;
    return sheet;
}

// Cropping takes two steps: this one turns the crop tool on, and cropConfirmHandler applies it.
void InventoryViewController::cropStartHandler()
{
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeCrop);
}

void InventoryViewController::cropConfirmHandler()
{
    // Applied while the crop tool is still on; the mode is reset afterwards.
    m_IKV->crop();
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeNone);
}

// Nothing of the sheet is saved.
void InventoryViewController::closeImageEditorSheet()
{
    // The sheet is hidden, not destroyed, so the placeholder takes the place of the last picture
    // until the next use.
    m_IKV->setImage(NamedImages::image(QStringLiteral("NoImage")));
    m_imageEditorSheet->hide();
}
