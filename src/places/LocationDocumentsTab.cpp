/*
 * Lists the documents of the location selected in the owning screen, with the details of the
 * selected one beside the list and the commands to add, edit, replace, delete, open and drop
 * files. Changes end in reloadDocuments, which sorts the store's documents, filters them by
 * location and restores a selection. The editors and the camera answer through NotificationCenter
 * rather than by return value, so the record a command works on is held in a member until the
 * answer comes. The constructor builds the widgets; loadView then reads the stored direction and
 * starts the observers.
 */
#include "LocationDocumentsTab.h"

#include "LocationsViewController.h"
#include "media/core/DocumentAttach.h"
#include "media/core/DocumentLauncher.h"
#include "media/editors/AGImageEditor.h"
#include "media/editors/CameraCaptureVC.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/ImageEditorAnimator.h"
#include "media/editors/LargeAttachQuestion.h"
#include "media/editors/RBLAskDeleteDocumentViewController.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "platform/SafePath.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/AGClickableImageLocView.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FileDropFilter.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteFileViewController.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/NameOrder.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

using Document = QNP_InventoryDocument;
using Stem = CommandBarButton::Stem;

// The delete questions, the document sheet and the camera all get their popover here, with the
// screen as owner; only the content and the closing behaviour differ.
Popover* documentPopover(QWidget* owner, QWidget* content, Popover::Behavior behavior)
{
    auto* popover = new Popover(owner);
    popover->setContentWidget(content);
    popover->setCanBecomeKey(true);
    popover->setBehavior(behavior);
    return popover;
}

} // namespace

// The order of the build steps matters: the buttons need the add menu made by buildSortControls,
// connectFileButtons needs m_details, and clearLocDocs at the end touches both the details and the
// buttons.
LocationDocumentsTab::LocationDocumentsTab(LocationsViewController* screen)
    : QObject(screen), m_screen(screen),
      m_sortDocumentBy(int(UserDefaults::integerForKey(QLatin1String(sortByKey))))
{
    buildTable();
    m_details = new DocumentDetailArea(DocumentDetailArea::Owner::Location);
    // A location's area shows its pictures in the location's image view.
    if (auto* preview = qobject_cast<AGClickableImageLocView*>(m_details->documentPreview()))
        preview->setBorder(QColor::fromRgbF(0.9f, 0.9f, 0.9f), previewBorderWidth,
                           previewCornerRadius);
    buildSortControls();
    initDocumentsTableButtons();
    connectFileButtons();

    auto* sort = new QHBoxLayout;
    sort->setContentsMargins(8, 4, 8, 0);
    sort->addStretch(1);
    auto* sortMenuButton = new QToolButton;
    sortMenuButton->setObjectName(QStringLiteral("documentSortMenuButton"));
    sortMenuButton->setText(tr("Sort"));
    sortMenuButton->setAutoRaise(true);
    sortMenuButton->setMenu(m_documentSortMenu);
    sortMenuButton->setPopupMode(QToolButton::InstantPopup);
    sort->addWidget(sortMenuButton);
    sort->addWidget(m_documentSortOrderButton);
    auto* rows = new QHBoxLayout;
    rows->addWidget(m_documentListTable, 1);
    rows->addWidget(m_details, 0, Qt::AlignTop);
    m_page = new QWidget;
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(sort);
    column->addLayout(rows, 1);
    column->addWidget(m_docButtonView);
    clearLocDocs();
}

void LocationDocumentsTab::buildTable()
{
    m_documentListTable =
        HoverTableView::makeList("documentListTable", LocationsViewController::documentRowHeight);
    m_model = new RecordTableModel<Document>(
        [](const Document& d) { return d.name.value_or(QString()); },
        [](const Document& d) { return d.desc.value_or(QString()); }, this);
    // The model has to be set before selectionModel() is used below, because setModel gives the
    // view a new selection model and a connection to the earlier one would hear nothing.
    m_documentListTable->setModel(m_model);
    m_documentListTable->setItemDelegate(new RecordCellDelegate<QNDocCellView>(
        [this](const QModelIndex& index) -> std::optional<QNDocCellView> {
            const auto document = m_model->recordAt(index.row());
            const auto location = m_screen->getSelectedLocationObject();
            // Both are looked up at each paint, so the cell follows the screen's current location;
            // without either of them there is nothing to build a cell from.
            if (!document || !location)
                return std::nullopt;
            return ItemScreenCells::docCell(*document, location.get());
        },
        m_documentListTable));
    // Mouse presses in a scroll area go to its viewport, not to the table itself, so the filter
    // that records the clicked row has to sit there.
    m_documentListTable->viewport()->installEventFilter(this);
    connect(m_documentListTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &LocationDocumentsTab::tableViewSelectionDidChange);
    connect(m_documentListTable, &QAbstractItemView::doubleClicked, this,
            [this] { documentDoubleClickHandler(m_documentListTable); });
    connect(m_documentListTable, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteDOCHandler(nullptr); });
    // The row's edit command passes no sender, which makes showAt place the sheet at the
    // document's row instead of at a button.
    auto* actions = new RowActions(m_documentListTable, RowActions::Commands::EditOnly);
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView*) { editDOCHandler(nullptr); });
    new FileDropFilter(m_documentListTable, [this](const QMimeData* data) {
        return acceptDrop(m_documentListTable, data);
    });
}

void LocationDocumentsTab::buildSortControls()
{
    m_documentSortMenu = new QMenu(m_screen);
    m_documentSortMenu->setObjectName(QStringLiteral("documentSortMenu"));
    // An action group is exclusive by default, so checking one of the two entries unchecks the
    // other.
    auto* group = new QActionGroup(m_documentSortMenu);
    // The order of adding is also the stored value: setDocumentSortMenuCheckmark compares an
    // entry's index with m_sortDocumentBy, so name must stay at 0 and date at 1.
    QAction* byName = m_documentSortMenu->addAction(tr("Sort by name"));
    QAction* byDate = m_documentSortMenu->addAction(tr("Sort by date added"));
    for (QAction* entry : {byName, byDate}) {
        entry->setCheckable(true);
        group->addAction(entry);
    }
    connect(byName, &QAction::triggered, this,
            [this, byName] { documentSortByNameMenuHandler(byName); });
    connect(byDate, &QAction::triggered, this,
            [this, byDate] { documentSortByDateMenuHandler(byDate); });

    m_documentSortOrderButton = new QToolButton;
    m_documentSortOrderButton->setObjectName(QStringLiteral("documentSortOrderButton"));
    m_documentSortOrderButton->setAutoRaise(true);
    m_documentSortOrderButton->setArrowType(Qt::DownArrow);
    connect(m_documentSortOrderButton, &QToolButton::clicked, this,
            &LocationDocumentsTab::documentSortOrderChangeHandler);

    m_addDocumentMenu = new QMenu(m_screen);
    m_addDocumentMenu->setObjectName(QStringLiteral("addDocumentMenu"));
    connect(m_addDocumentMenu->addAction(tr("Add from a file ...")), &QAction::triggered, this,
            &LocationDocumentsTab::addDOCFileMenuHandler);
    connect(m_addDocumentMenu->addAction(tr("Add from the camera ...")), &QAction::triggered, this,
            &LocationDocumentsTab::addDOCFromCameraMenuHandler);
}

void LocationDocumentsTab::initDocumentsTableButtons()
{
    // The delete button doubles as the mark that the bar exists; a second call would otherwise
    // build another set of buttons and connect them again.
    if (m_deleteButtonD)
        return;
    m_docButtonView = new CommandBarView;
    m_docButtonView->setObjectName(QStringLiteral("docButtonView"));
    const auto make = [this](Stem stem, const char* name, const QString& toolTip, int slot,
                             QMenu* menu) {
        auto* button = new CommandBarButton(stem, toolTip);
        button->setObjectName(QLatin1String(name));
        // The two buttons that have a menu add documents and work from the start. Delete and edit
        // stay off until tableViewSelectionDidChange finds a selected row.
        button->setEnabled(menu != nullptr);
        // The add menu opens on a right click, as a button's own menu does.
        if (menu) {
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QWidget::customContextMenuRequested, menu,
                    [button, menu](const QPoint& at) { menu->popup(button->mapToGlobal(at)); });
        }
        m_docButtonView->pinFramed(button, slot);
        return button;
    };
    m_deleteButtonD =
        make(Stem::Delete, "deleteButtonD", tr("Delete selected document"), 0, nullptr);
    m_addCameraButtonD = make(Stem::AddCamera, "addCameraButtonD",
                              tr("Add a new document from camera"), 1, m_addDocumentMenu);
    m_addButtonD = make(Stem::Add, "addButtonD", tr("Add a new document"), 2, m_addDocumentMenu);
    m_editButtonD = make(Stem::Edit, "editButtonD", tr("Edit selected document"), 3, nullptr);
    connect(m_deleteButtonD, &QToolButton::clicked, this,
            [this] { deleteDOCHandler(m_deleteButtonD); });
    connect(m_addCameraButtonD, &QToolButton::clicked, this,
            &LocationDocumentsTab::addDOCFromCameraMenuHandler);
    connect(m_addButtonD, &QToolButton::clicked, this,
            &LocationDocumentsTab::addDOCFileMenuHandler);
    connect(m_editButtonD, &QToolButton::clicked, this, [this] { editDOCHandler(m_editButtonD); });
}

void LocationDocumentsTab::connectFileButtons()
{
    using File = DocumentDetailArea::FileButton;
    // The handlers take no arguments, so the checked flag sent with clicked is dropped by the
    // connection.
    const auto on = [this](File which, void (LocationDocumentsTab::*handler)()) {
        connect(m_details->button(which), &QAbstractButton::clicked, this, handler);
    };
    on(File::ImageEdit, &LocationDocumentsTab::editImageHandler);
    on(File::ReplaceFromFile, &LocationDocumentsTab::retakeMenuAddFromFileCommand);
    on(File::ReplaceFromCamera, &LocationDocumentsTab::retakeMenuAddFromCameraCommand);
    on(File::ImageDelete, &LocationDocumentsTab::retakeMenuDeleteCommand);
    on(File::RevealInFinder, &LocationDocumentsTab::revealInFinderMenuHandler);
    on(File::OpenExternal, &LocationDocumentsTab::openDocumentMenuHandler);
    connect(m_details->documentPreview(), &AGClickableImageView::imageDoubleClick, this,
            &LocationDocumentsTab::imageDoubleClick);
}

void LocationDocumentsTab::loadView()
{
    // Only the direction is read here; the sort field was already read in the constructor. The
    // checkmark is set afterwards from that field.
    const QString key = documentsSortOrderKey();
    m_documentSortOrderAscending =
        UserDefaults::boolForKeyOrWrite(key, m_documentSortOrderAscending);
    setDocumentSortMenuCheckmark();
    m_askDeleteDocument = new RBLAskDeleteDocumentViewController;
    m_askDeleteDocumentPopover = documentPopover(m_screen, m_askDeleteDocument, Popover::Transient);
    // One popover serves all deletions, so the name is filled in again at each showing.
    // deleteDOCHandler must therefore set m_deleteDocumentItem before it shows the popover.
    connect(m_askDeleteDocumentPopover, &Popover::popoverWillShow, this, [this] {
        m_askDeleteDocument->setPropertiesWithNotificationName(
            NotificationNames::LocDocDelete,
            m_deleteDocumentItem ? m_deleteDocumentItem->name : std::nullopt);
    });
    initNotificationHandlers();
}

void LocationDocumentsTab::initNotificationHandlers()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    center->observe(NotificationNames::LocDocDelete, this,
                    [this](const N& n) { documentDeleteNotifHandler(n); });
    center->observe(NotificationNames::LocDocRecordSave, this,
                    [this](const N&) { documentSavedNotifHandler(); });
    // The image editor tells only this: the edited picture's row gets its new thumbnail and the
    // selection stays.
    center->observe(NotificationNames::DocRecordSave, this, [this](const N&) {
        clearPreviewImage();
        reloadDocuments();
    });
    // The camera's pictures arrive as a QVariant. A new picture and one that replaces an existing
    // file come under different names, because the first opens the sheet for adding and the second
    // for editing the selected record.
    center->observe(NotificationNames::imageLocCaptureDone, this,
                    [this](const N& n) { imageCaptureNotifHandler(n.object.value<QImage>()); });
    center->observe(NotificationNames::imageLocCaptureModifyDone, this, [this](const N& n) {
        imageCaptureModifyNotifHandler(n.object.value<QImage>());
    });
}

// ---- Rows --------------------------------------------------------------------------------

QString LocationDocumentsTab::documentsSortOrderKey() const
{
    return QLatin1String(LocationsViewController::ClassName) +
           QLatin1String("_locDocumentsSortOrderKey");
}

// Only this tab lists the store's location documents, so their order there is its own.
void LocationDocumentsTab::sortStoreDocuments()
{
    // The store's own list is reordered in place, and reloadDocuments then takes its rows in that
    // order. Without a model or list the function leaves before the button is touched.
    const auto model = QNData::shared()->appData();
    if (!model || !model->locdocs)
        return;
    const bool ascending = m_documentSortOrderAscending;
    // Anything but 0 sorts by date. A stored 7, for example, would sort by date while neither menu
    // entry is checked, since the entries only match 0 and 1.
    if (m_sortDocumentBy == 0) {
        NameOrder::sort(*model->locdocs, ascending, [](const std::shared_ptr<Document>& d) {
            return d ? d->name.value_or(QString()) : QString();
        });
    } else {
        // A missing date is compared as an invalid QDateTime, which Qt orders before every valid
        // one, so undated documents come first when ascending and last when descending.
        const auto before = [](const Document& a, const Document& b) {
            return a.dateAdded.value_or(QDateTime()) < b.dateAdded.value_or(QDateTime());
        };
        std::stable_sort(
            model->locdocs->begin(), model->locdocs->end(),
            [&](const std::shared_ptr<Document>& a, const std::shared_ptr<Document>& b) {
                // Empty pointers go to the front in both directions. Two of them compare as equal,
                // which keeps this a valid ordering for std::stable_sort.
                if (!a || !b)
                    return bool(b) && !a;
                // The descending order swaps the arguments instead of negating the result: with a
                // negation two equal dates would each come before the other, which
                // std::stable_sort does not allow.
                return ascending ? before(*a, *b) : before(*b, *a);
            });
    }
    m_documentSortOrderButton->setToolTip(
        m_sortDocumentBy == 0 ? tr("Sort by name") : tr("Sort by 'document added' date"));
    m_documentSortOrderButton->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

// Rebuilds the rows for the selected location and settles the selection. With no location or no
// model the list is simply emptied, and the details are cleared with it.
void LocationDocumentsTab::reloadDocuments()
{
    const auto location = m_screen->getSelectedLocationObject();
    const auto model = QNData::shared()->appData();
    QList<std::shared_ptr<Document>> rows;
    if (location && model) {
        sortStoreDocuments();
        // The itemID must hold a value before it is compared, because two empty optionals are
        // equal and a location without an ID would otherwise collect all documents without one.
        if (model->locdocs)
            for (const auto& document : std::as_const(*model->locdocs))
                if (document && document->itemID && document->itemID == location->ID)
                    rows << document;
    }
    // A document is shown with the date it was first listed when it has none (kept in memory).
    for (const auto& document : std::as_const(rows))
        if (!document->dateAdded)
            document->dateAdded = Clock::now();
    // Copied before the rows are replaced, because tableViewSelectionDidChange below finds no
    // selection and clears the member through clearLocDocs.
    auto kept = m_selectedDocumentRecord;
    // A record that belongs to another location is not carried over when the screen's selection
    // has moved on.
    if (kept && (!location || kept->itemID != location->ID))
        kept.reset();
    m_model->setRows(rows);
    // A reset of the rows drops the selection without telling.
    tableViewSelectionDidChange();
    if (rows.isEmpty())
        return;
    // With rows A, B, C and B selected before, B is selected again; if B is no longer among the
    // rows, A is selected instead.
    selectLater(kept && rows.contains(kept) ? kept : rows.first());
}

void LocationDocumentsTab::selectLater(const std::shared_ptr<Document>& document)
{
    // The timer holds only a weak pointer, so it does not keep a deleted document alive. The row
    // is looked up when the timer fires, since the rows may have been replaced in between; a
    // document that is no longer listed is left unselected.
    QTimer::singleShot(selectionDelayMs, this, [this, wanted = std::weak_ptr<Document>(document)] {
        const int row = int(m_model->rows().indexOf(wanted.lock()));
        if (row >= 0 && wanted.lock())
            m_documentListTable->selectionModel()->select(m_model->index(row, 0),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    });
}

const QList<std::shared_ptr<Document>>& LocationDocumentsTab::documentIncSearchResultArray() const
{
    // A reference to the model's own list, so its content changes with the next setRows.
    return m_model->rows();
}

void LocationDocumentsTab::tableViewSelectionDidChange()
{
    // This runs both on the view's signal and directly from reloadDocuments, where the rows have
    // just been reset and nothing is selected until selectLater fires.
    if (!m_documentListTable->selectionModel()->hasSelection()) {
        clearLocDocs();
        return;
    }
    m_deleteButtonD->setEnabled(true);
    m_editButtonD->setEnabled(true);
    // When the lookup finds no document, the record already held is kept and shown again.
    if (auto document = getSelectedInventoryDocument())
        m_selectedDocumentRecord = std::move(document);
    m_details->showDocument(m_selectedDocumentRecord.get(), nullptr, false);
}

void LocationDocumentsTab::clearLocDocs()
{
    // The record, the details and the two buttons are reset together, so that no command is left
    // enabled for a document that is no longer selected.
    m_selectedDocumentRecord.reset();
    m_details->showNoDocument();
    m_deleteButtonD->setEnabled(false);
    m_editButtonD->setEnabled(false);
}

void LocationDocumentsTab::clearPreviewImage()
{
    m_details->documentPreview()->setImage({});
}

std::shared_ptr<Document> LocationDocumentsTab::getSelectedInventoryDocument(int* row) const
{
    if (!m_screen->getSelectedLocationObject())
        return nullptr;
    const QModelIndexList selected = m_documentListTable->selectionModel()->selectedRows();
    // Without a selection the row last pressed with the mouse counts. That row is -1 after a press
    // below the last row, since rowAt finds no row there.
    const int found = selected.isEmpty() ? m_clickedRow : selected.first().row();
    auto document = m_model->recordAt(found);
    // The caller's row is written only when a document was found, so the caller has to give it a
    // starting value, as deleteDOCHandler does with -1.
    if (document && row)
        *row = found;
    return document;
}

bool LocationDocumentsTab::eventFilter(QObject* watched, QEvent* event)
{
    // The press is only noted. The base class returns false, so the table still handles the event
    // and selects the row.
    if (event->type() == QEvent::MouseButtonPress && watched == m_documentListTable->viewport())
        m_clickedRow =
            m_documentListTable->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return QObject::eventFilter(watched, event);
}

// ---- Sorting -----------------------------------------------------------------------------

void LocationDocumentsTab::setSortField(QAction* sender, int field)
{
    if (!sender)
        return;
    // setChecked does not emit triggered, so setting the mark here does not call the menu handler
    // again.
    sender->setChecked(true);
    m_sortDocumentBy = field;
    UserDefaults::setValue(QLatin1String(sortByKey), field);
    reloadDocuments();
}

void LocationDocumentsTab::documentSortByNameMenuHandler(QAction* sender)
{
    setSortField(sender, 0);
}

void LocationDocumentsTab::documentSortByDateMenuHandler(QAction* sender)
{
    setSortField(sender, 1);
}

void LocationDocumentsTab::setDocumentSortMenuCheckmark()
{
    const QList<QAction*> entries = m_documentSortMenu->actions();
    // For a field of 1 the entry at index 0 is unchecked and the one at index 1 checked.
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == m_sortDocumentBy);
}

void LocationDocumentsTab::documentSortOrderChangeHandler()
{
    m_documentSortOrderAscending = !m_documentSortOrderAscending;
    UserDefaults::setValue(documentsSortOrderKey(), m_documentSortOrderAscending);
    // The reload sorts by the new direction, sets the button's arrow and selects the same document
    // again if it is still listed.
    reloadDocuments();
}

// ---- The document sheet and the camera ----------------------------------------------------

void LocationDocumentsTab::addOrEditDocument(QWidget* sender, const QUrl& fileURL,
                                             const QImage& image, bool isAdding)
{
    // For an addition the document stays null, which is how the sheet is told that there is no
    // record yet. An edit works on the selected record and does nothing without one.
    std::shared_ptr<Document> document;
    if (!isAdding) {
        document = m_selectedDocumentRecord;
        if (!document)
            return;
    }
    // The command works as a toggle: when a sheet is already open it is closed and no new one is
    // shown, whichever document it was opened for.
    if (m_importMediaPopover && m_importMediaPopover->isShown()) {
        m_importMediaPopover->close();
        m_importMediaPopover = nullptr;
        return;
    }
    showDocumentSheet(document, fileURL, image, sender);
}

// A new sheet for each opening.
void LocationDocumentsTab::showDocumentSheet(const std::shared_ptr<Document>& document,
                                             const QUrl& fileURL, const QImage& image,
                                             QWidget* sender)
{
    if (m_importMediaPopover)
        m_importMediaPopover->deleteLater();
    auto* sheet = new ImageBrowserVC;
    Popover* popover = documentPopover(m_screen, sheet, Popover::ApplicationDefined);
    // The location is taken once, at opening. If the screen's selection changes while the sheet is
    // open, the sheet still has the ID and name of the location it was opened for.
    const auto location = m_screen->getSelectedLocationObject();
    // Connected before showAt, because the sheet gets its values only from this signal. With the
    // sheet as the receiver the connection ends when the sheet is destroyed.
    connect(popover, &Popover::popoverWillShow, sheet, [sheet, document, fileURL, image, location] {
        sheet->setDocumentRecord(document);
        sheet->setIsLocationDocument(true);
        sheet->setFileURL(fileURL);
        sheet->setImageSnapshot(image);
        sheet->setLocationID(location ? location->ID : std::nullopt);
        sheet->setLocationName(location ? location->name : std::nullopt);
        sheet->setValuesForLocation();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_importMediaPopover = popover;
    // A new document is null and the rows hold no null entries, so indexOf gives -1 and showAt
    // uses the button instead of a row.
    showAt(popover, sender, int(m_model->rows().indexOf(document)));
}

void LocationDocumentsTab::showAt(Popover* popover, QWidget* sender, int row)
{
    // A command bar button anchors its own popover, and so does whatever sender was given when
    // there is no row to point at; with no sender either, the add button is used. In the remaining
    // cases, such as a double click, the popover points at the document's row.
    if (CommandBarButton::isSender(sender) || row < 0) {
        QWidget* anchor = sender ? sender : m_addButtonD;
        popover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
        return;
    }
    // visualRect is in viewport coordinates, so the viewport and not the table has to be the
    // anchor widget.
    popover->showRelativeTo(m_documentListTable->visualRect(m_model->index(row, 0)),
                            m_documentListTable->viewport(), Qt::BottomEdge);
}

void LocationDocumentsTab::addDOCFileMenuHandler()
{
    addOrEditDocument(m_addButtonD, {}, {}, true);
}

void LocationDocumentsTab::addNewDOCHandler()
{
    // QMenu::popup takes a screen position, so the button's lower left corner is mapped to global
    // coordinates first.
    m_addDocumentMenu->popup(m_addButtonD->mapToGlobal(m_addButtonD->rect().bottomLeft()));
}

void LocationDocumentsTab::editDOCHandler(QWidget* sender)
{
    addOrEditDocument(sender, {}, {}, false);
}

void LocationDocumentsTab::documentDoubleClickHandler(QObject* sender)
{
    if (sender == m_documentListTable)
        addOrEditDocument(m_documentListTable, {}, {}, false);
}

void LocationDocumentsTab::toggleCamera(bool updating, QWidget* anchor)
{
    // A second use of the command closes the open camera instead of opening another.
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown()) {
        m_cameraCapturePopover->close();
        m_cameraCapturePopover = nullptr;
        return;
    }
    auto* camera = new CameraCaptureVC;
    // Both flags are set before the popover is shown. The first tells the camera whether its
    // picture replaces an existing one; the same value picks the popover's behaviour below.
    camera->IsUpdatingExistingImage = updating;
    camera->IsForLocationImages = true;
    Popover* popover = documentPopover(m_screen, camera,
                                       updating ? Popover::Transient : Popover::ApplicationDefined);
    // The popover goes away after closing, so each opening starts with a new camera.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_cameraCapturePopover = popover;
    popover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
}

void LocationDocumentsTab::addDOCFromCameraMenuHandler()
{
    toggleCamera(false, m_addCameraButtonD);
}

void LocationDocumentsTab::imageCaptureNotifHandler(const QImage& picture)
{
    // The picture is handed to the sheet before the camera is closed. The sheet shares the QImage
    // data, so the picture does not depend on the camera staying open.
    addOrEditDocument(m_addButtonD, {}, picture, true);
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown())
        m_cameraCapturePopover->close();
}

void LocationDocumentsTab::imageCaptureModifyNotifHandler(const QImage& picture)
{
    // The last argument makes this an edit of the selected record. If nothing is selected no sheet
    // opens, but the camera is closed all the same.
    addOrEditDocument(m_details->button(DocumentDetailArea::FileButton::ReplaceFromCamera), {},
                      picture, false);
    if (m_cameraCapturePopover && m_cameraCapturePopover->isShown())
        m_cameraCapturePopover->close();
}

// ---- The selected document's file ----------------------------------------------------------

void LocationDocumentsTab::retakeMenuAddFromFileCommand()
{
    if (!m_selectedDocumentRecord)
        return;
    const QString path =
        Dialogs::openFile(m_screen, tr("Replace a document"), FileFolders::Kind::Document);
    // An empty path means that no file was chosen, and the record stays as it is. Otherwise the
    // sheet opens for the selected record with the chosen file, so nothing is replaced at this
    // point.
    if (!path.isEmpty())
        addOrEditDocument(m_details->button(DocumentDetailArea::FileButton::ReplaceFromFile),
                          QUrl::fromLocalFile(path), {}, false);
}

void LocationDocumentsTab::retakeMenuAddFromCameraCommand()
{
    if (m_selectedDocumentRecord)
        toggleCamera(true, m_details->button(DocumentDetailArea::FileButton::ReplaceFromCamera));
}

void LocationDocumentsTab::retakeMenuDeleteCommand()
{
    // The record is remembered apart from the selection, which may change while the question is
    // open. A record without a path has no file to delete and ends the command here.
    m_retakeDocumentItem = m_selectedDocumentRecord;
    if (!m_retakeDocumentItem || m_retakeDocumentItem->path.value_or(QString()).isEmpty())
        return;
    // The popover is built at the first use and kept. The notification observer is registered in
    // the same block, because registering it at each call would make the handler run several times
    // for one confirmation.
    if (!m_askDeleteFilePopover) {
        m_askDeleteFile = new RBLAskDeleteFileViewController;
        m_askDeleteFilePopover = documentPopover(m_screen, m_askDeleteFile, Popover::Transient);
        connect(m_askDeleteFilePopover, &Popover::popoverWillShow, this, [this] {
            m_askDeleteFile->setPropertiesWithNotificationName(
                NotificationNames::DeleteLocDocAssociatedFile,
                m_retakeDocumentItem ? m_retakeDocumentItem->name : std::nullopt);
        });
        // The removal hangs on the closing and not on the confirmation: confirming just closes the
        // popover, and removeRetakenFile then asks the sheet whether it was confirmed. Dismissing
        // the popover takes the same path and only drops the remembered record.
        connect(m_askDeleteFilePopover, &Popover::popoverDidClose, this,
                &LocationDocumentsTab::removeRetakenFile);
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::DeleteLocDocAssociatedFile, this,
            [this](const NotificationCenter::Notification& n) {
                if (m_askDeleteFile->isShownConfirmation(n))
                    m_askDeleteFilePopover->close();
            });
    }
    if (m_askDeleteFilePopover->isShown()) {
        m_askDeleteFilePopover->close();
        return;
    }
    QAbstractButton* anchor = m_details->button(DocumentDetailArea::FileButton::ImageDelete);
    m_askDeleteFilePopover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
}

// Only the files go; the record stays. A file outside the inventory folder loses the
// reference only.
void LocationDocumentsTab::removeRetakenFile()
{
    // Emptying the member first means that a second closing finds no document and cannot remove
    // the same files again.
    const auto document = std::exchange(m_retakeDocumentItem, nullptr);
    if (!document || !m_askDeleteFile->confirmed())
        return;
    clearPreviewImage();
    // The files go once the data file no longer names them; a failed save puts them back.
    QPointer<LocationDocumentsTab> self = this;
    // The command holds the document itself, so it can finish after the tab has gone; only the
    // reload is then left out.
    SaveRunner::saveCommand(m_screen,
                            [self, document] {
                                QNData::shared()->removeFilesOfDocument(document);
                                if (self)
                                    self->reloadDocuments();
                            },
                            {});
}

void LocationDocumentsTab::editImageHandler()
{
    if (!m_selectedDocumentRecord)
        return;
    // The editor is created once and reused, so the document has to be set again before every
    // showing.
    if (!m_editImageVC)
        m_editImageVC = new AGImageEditor(m_screen);
    m_editImageVC->setDocument(m_selectedDocumentRecord);
    (new ImageEditorAnimator)->animatePresentationOfViewController(m_editImageVC, m_screen);
}

QString LocationDocumentsTab::selectedFile() const
{
    // No selection and a record without a path both give an empty string, which the callers treat
    // as nothing to show or open.
    return m_selectedDocumentRecord ? m_selectedDocumentRecord->path.value_or(QString())
                                    : QString();
}

// Only a regular file inside the inventory folder is shown.
void LocationDocumentsTab::revealInFinderMenuHandler()
{
    const QString file =
        SafePath::regularFileInside(selectedFile(), QNData::shared()->inventoryFolder());
    if (!file.isEmpty())
        DesktopLinks::showInFileManager(m_screen, file);
}

void LocationDocumentsTab::openDocumentMenuHandler()
{
    const QString path = selectedFile();
    // An empty path is passed over silently; the warning is for a path that is there but could not
    // be opened.
    if (!path.isEmpty() && !DocumentLauncher::open(path, QNData::shared()->inventoryFolder()))
        Dialogs::warning(m_screen, tr("Unable to open selected file!"));
}

void LocationDocumentsTab::imageDoubleClick()
{
    openDocumentMenuHandler();
}

// ---- Deleting, dropping, refreshing --------------------------------------------------------

void LocationDocumentsTab::deleteDOCHandler(QWidget* sender)
{
    m_deleteDocumentItem.reset();
    int row = -1;
    // The record is fixed here, before the question is shown, so the later confirmation applies to
    // this document even if the selection changes meanwhile. The row is needed only to place the
    // popover.
    m_deleteDocumentItem = getSelectedInventoryDocument(&row);
    if (!m_deleteDocumentItem)
        return;
    // Repeating the command while the question is open closes it without deleting.
    if (m_askDeleteDocumentPopover->isShown()) {
        m_askDeleteDocumentPopover->close();
        return;
    }
    m_askDeleteDocumentPopover->setBehavior(Popover::Transient);
    showAt(m_askDeleteDocumentPopover, sender, row);
}

// The location's main-document reference stays as it is; readers treat a reference to no
// document as none.
void LocationDocumentsTab::documentDeleteNotifHandler(
    const NotificationCenter::Notification& notification)
{
    if (!m_askDeleteDocument->isShownConfirmation(notification))
        return;
    // Taken out of the member before anything else happens, so the deletion below works on its own
    // reference and a repeated confirmation finds nothing to delete.
    const auto document = std::exchange(m_deleteDocumentItem, nullptr);
    if (!document) {
        m_askDeleteDocumentPopover->close();
        return;
    }
    m_askDeleteDocumentPopover->close();
    // The popover is already closed when this question may appear. A refusal leaves the store
    // untouched, and deleting again starts from deleteDOCHandler.
    if (!UnsavedChangeQuestion::mayDeleteRecords(m_screen,
                                                 UnsavedChangeQuestion::idsOf(QList{document})))
        return;
    QPointer<LocationDocumentsTab> self = this;
    SaveRunner::saveCommand(m_screen,
                            [self, document] {
                                QNData::shared()->deleteLocationDocument(document);
                                if (!self)
                                    return;
                                // With the record dropped first, reloadDocuments has nothing to
                                // keep and selects the first remaining row, if there is one.
                                self->m_selectedDocumentRecord.reset();
                                self->clearPreviewImage();
                                self->reloadDocuments();
                            },
                            {});
}

void LocationDocumentsTab::documentSavedNotifHandler()
{
    // The selected record is dropped here, so the reload selects the first row. The observer of
    // DocRecordSave leaves it in place, and there the same row is selected again.
    m_selectedDocumentRecord.reset();
    m_deleteDocumentItem.reset();
    clearPreviewImage();
    reloadDocuments();
    if (m_importMediaPopover && m_importMediaPopover->isShown())
        m_importMediaPopover->close();
}

bool LocationDocumentsTab::acceptDrop(QAbstractItemView* table, const QMimeData* data)
{
    const auto location = m_screen->getSelectedLocationObject();
    // A drop needs a selected location with an ID, because the ID is dereferenced for the request
    // below; otherwise the drop is declined.
    if (table != m_documentListTable || !data || !location || !location->ID ||
        data->urls().isEmpty())
        return false;
    const QStringList paths = FileDropFilter::pathsOf(data->urls());
    // When the user decides against large files, the drop still counts as handled although nothing
    // is attached.
    if (!LargeAttachQuestion::mayAttach(m_screen, paths))
        return true;
    // The request takes the location's ID now, so the files go to the location they were dropped
    // on even if another is selected before the job ends. Both callbacks share the job, which
    // lives until the later of them is released.
    auto job = std::make_shared<DocumentAttach>(AttachRequest::locationDrop(*location->ID, paths));
    QPointer<LocationDocumentsTab> self = this;
    QPointer<LocationsViewController> screen = m_screen;
    SaveRunner::run(
        m_screen, SaveRunner::savingLabel(), [job] { job->run(); },
        [self, screen, job] {
            // Finished even when the screen has gone, so that the staged files are placed or
            // removed.
            const AttachResult result = job->finish();
            if (!self || !screen)
                return;
            // Errors and changes are looked at separately: with three files dropped and one
            // failing, the warning names the failure and the other two are still saved.
            if (!result.errors.isEmpty())
                Dialogs::warning(screen, tr("Some files were not attached."),
                                 result.errors.join(u'\n'));
            // The list is refreshed only from the callback given to the save, and a drop that
            // changed nothing neither saves nor reloads.
            if (result.changed())
                SaveRunner::saveScreen(screen, [self] {
                    if (self)
                        self->refreshAfterLocationDocumentSaved();
                });
        });
    return true;
}

void LocationDocumentsTab::refreshAfterLocationDocumentSaved()
{
    // Unlike documentSavedNotifHandler this keeps the selected record, so after a drop the same
    // document is selected again and not the first row.
    m_deleteDocumentItem.reset();
    clearPreviewImage();
    reloadDocuments();
    if (m_importMediaPopover && m_importMediaPopover->isShown())
        m_importMediaPopover->close();
}
