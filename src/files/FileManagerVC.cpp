/*
 * Runs the sheet that lists the inventories and carries out adding, editing, deleting, opening and
 * putting back earlier data. reloadTable copies the rows from the store's list, and
 * tableViewSelectionDidChange derives m_selectedRecord and the button states from the selection. A
 * saved entry and a confirmed deletion arrive as notifications, while the removal of a folder
 * reports through a callback; both lead to another reloadTable. Changes made here to the list go
 * into the store's model and are then saved through the store. Opening an inventory saves its ID
 * as LastFile, closes the sheet and posts a notification.
 */
#include "FileManagerVC.h"

#include "EditFileInfoVC.h"
#include "FileManagerCellDelegate.h"
#include "files/core/InventoryFolder.h"
#include "platform/AppPaths.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "store/data/SBFileInfo.h"
#include "store/data/SBFilesModel.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/Dialogs.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteItemVC.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Stem = CommandBarButton::Stem;

bool isPrimary(const SBFileInfo& entry)
{
    return entry.ID == QLatin1String("1");
}

// Read from the store at each call instead of being kept in the sheet, so the row colours and the
// delete rules follow a change of LastFile.
QString openID()
{
    return FileModelStore::shared()->filesModel()->LastFile;
}

QString deleteErrorTitle()
{
    return FileManagerVC::tr("Error deleting inventory file's folder");
}

} // namespace

FileManagerVC::FileManagerVC(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setWindowTitle(tr("Inventory Files"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::WindowModal);
    resize(560, 460);
    buildTable();
    buildCommandBar();
    m_openButton = new QPushButton(tr("Open"));
    m_openButton->setDefault(true);
    m_closeButton = new QPushButton(tr("Close"));
    connect(m_openButton, &QPushButton::clicked, this, &FileManagerVC::openSelected);
    connect(m_closeButton, &QPushButton::clicked, this, &FileManagerVC::closeAction);
    m_putBackButton = new QPushButton(tr("Put Back Earlier Data..."));
    m_putBackButton->setToolTip(
        tr("Put back the primary inventory's data from before the sample data was loaded"));
    connect(m_putBackButton, &QPushButton::clicked, this, &FileManagerVC::putBackBeforeSample);
    updatePutBackButton();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_putBackButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);
    buttons->addWidget(m_openButton);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_tableView, 1);
    layout->addWidget(m_buttonView);
    layout->addSpacing(12);
    layout->addLayout(buttons);

    observeNotifications();
    reloadTable();
    tableViewSelectionDidChange();
    // The open inventory starts highlighted, so that Open without a choice keeps it.
    QTimer::singleShot(SelectionDelayMs, this, [this] {
        // rowOf gives -1 when the list does not name the open inventory; max(-1, 0) then picks the
        // first row. An empty table selects nothing.
        if (m_model->rowCount() > 0)
            m_tableView->selectRow(std::max(rowOf(openID()), 0));
    });

    m_askDelete = new RBLAskDeleteItemVC;
    m_askDelete->setFormTitle(tr("Confirm deleting selected record "));
    m_askDelete->setFormDescription(
        tr("Please confirm that you want to delete the selected inventory file!"));
    // The same name is observed in observeNotifications, which is how a confirmation finds its way
    // to recordDeletedWithNotfication.
    m_askDelete->setNotificationName(NotificationNames::fileInfoRecordDelete);
    m_askDeletePopover = new Popover(this);
    m_askDeletePopover->setContentWidget(m_askDelete);
    m_askDeletePopover->setCanBecomeKey(true);
    m_askDeletePopover->setBehavior(Popover::Transient);
}

FileManagerVC::~FileManagerVC() = default;

void FileManagerVC::buildTable()
{
    m_tableView = new HoverTableView;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->verticalHeader()->setMinimumSectionSize(0);
    m_tableView->verticalHeader()->setDefaultSectionSize(FileManagerCellView::rowHeight);
    // The second text goes through forEntry, so the primary inventory gives its fixed note here as
    // well, not the Notes of its entry.
    m_model = new RecordTableModel<SBFileInfo>(
        [](const SBFileInfo& entry) { return entry.displayName(); },
        [this](const SBFileInfo& entry) {
            return FileManagerCellView::forEntry(entry, openID(), palette()).fileNotes;
        },
        this);
    m_tableView->setModel(m_model);
    // The view is built at each call from the current open ID and palette, so no colours are
    // stored with the rows. A row without a record gives no view.
    m_tableView->setItemDelegate(new FileManagerCellDelegate(
        [this](const QModelIndex& index) -> std::optional<FileManagerCellView> {
            const auto entry = m_model->recordAt(index.row());
            if (!entry)
                return std::nullopt;
            return FileManagerCellView::forEntry(*entry, openID(), m_tableView->palette());
        },
        m_tableView));
    // Connected after setModel, because setModel gives the table a new selection model; a
    // connection made earlier would listen to the old one.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileManagerVC::tableViewSelectionDidChange);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            &FileManagerVC::doubleClickHandler);
    // The Delete key deletes nothing here: only the Delete button, after its confirmation.
    connect(m_tableView, &AGTableView::deleteSelectionFromTableView, this, [] {});
}

void FileManagerVC::buildCommandBar()
{
    m_buttonView = new CommandBarView;
    m_buttonView->setObjectName(QStringLiteral("buttonView"));
    // Makes one framed button at the given slot and ties its click to a method of the sheet, so
    // that the three buttons below differ only in their arguments.
    const auto make = [this](Stem stem, const QString& toolTip, int slot,
                             void (FileManagerVC::*action)()) {
        auto* button = new CommandBarButton(stem, toolTip);
        m_buttonView->pinFramed(button, slot);
        connect(button, &QToolButton::clicked, this, action);
        return button;
    };
    m_deleteButton =
        make(Stem::Delete,
             tr("Delete selected inventory file (it cannot be the primary or current one)"), 0,
             &FileManagerVC::deleteRecordHandler);
    m_addButton =
        make(Stem::Add, tr("Add a new inventory file"), 1, &FileManagerVC::addRecordHandler);
    m_editButton =
        make(Stem::Edit, tr("Edit selected inventory file"), 2, &FileManagerVC::editRecordHandler);
    // Nothing is selected yet. From here on tableViewSelectionDidChange sets these two; Add needs
    // no selection and stays enabled.
    m_deleteButton->setEnabled(false);
    m_editButton->setEnabled(false);
    updateCommandBarLook(m_buttonView);
}

void FileManagerVC::observeNotifications()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { updateCommandBarLook(m_buttonView); });
    // The object of the notification carries the saved entry; a value of another type yields a
    // null pointer, which the handler accepts.
    center->observe(NotificationNames::fileInfoRecordSaved, this, [this](const N& n) {
        recordSavedWithNotfication(n.object.value<std::shared_ptr<SBFileInfo>>());
    });
    center->observe(NotificationNames::fileInfoRecordDelete, this, [this](const N& n) {
        // The notification alone deletes nothing: m_askDelete has to accept it first. What gets
        // deleted is the entry held in m_toDeleteRecord, not something named by the notification.
        if (m_askDelete->isShownConfirmation(n))
            recordDeletedWithNotfication();
    });
}

void FileManagerVC::showEvent(QShowEvent* event)
{
    // In Open mode the sheet only chooses an inventory, so the bar with Add, Edit and Delete is
    // hidden. This is set before the base class shows the sheet, so that the bar does not flash
    // up.
    m_buttonView->setVisible(!isOpen());
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being hidden; the flag keeps the
    // form for a new inventory from opening again.
    if (m_appeared)
        return;
    m_appeared = true;
    // The zero timer lets this show event finish first, since the popover is placed at the Add
    // button of a visible sheet.
    if (isNew())
        QTimer::singleShot(0, this, [this] { showEditForm(nullptr, false); });
}

void FileManagerVC::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        updateCommandBarLook(m_buttonView);
}

bool FileManagerVC::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void FileManagerVC::updateCommandBarLook(CommandBarView* bar)
{
    // m_buttonView is null until buildCommandBar has run; a palette or style event before that
    // changes nothing.
    if (bar)
        bar->setDark(isDarkMode());
}

// ---- Rows and selection ------------------------------------------------------------------

std::shared_ptr<SBFileInfo> FileManagerVC::entryAt(int row) const
{
    return m_model->recordAt(row);
}

int FileManagerVC::rowOf(const QString& id) const
{
    // Searches the copied rows, not the store's list, so a new entry is found only after
    // reloadTable. Rows without a record are passed over.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (const auto entry = entryAt(row); entry && entry->ID == id)
            return row;
    return -1;
}

QRect FileManagerVC::rowRect(int row) const
{
    return m_tableView->visualRect(m_model->index(row, 0));
}

// The rows are a copy of the list taken here, so nothing reads the list between reloads.
void FileManagerVC::reloadTable()
{
    // Remembered before setRows replaces the rows, and by position, not by ID. After row 1 of 4 is
    // deleted, row 1 is selected again and is now the entry that followed; after row 3 of 4 is
    // deleted, 3 is out of range and nothing is selected.
    const int selected = m_tableView->selectionModel()->hasSelection()
                             ? m_tableView->selectionModel()->selectedRows().value(0).row()
                             : -1;
    m_model->setRows(FileModelStore::shared()->filesModel()->FileList);
    if (selected >= 0 && selected < m_model->rowCount())
        m_tableView->selectRow(selected);
    else
        tableViewSelectionDidChange();
}

// Derives the whole selection state in one place. For the primary inventory only Open is enabled,
// for the open one that is not primary Open and Edit, for another one all three, and without a
// selection none of them. reloadTable calls this itself when it selects no row, so that
// m_selectedRecord does not keep an entry that has gone.
void FileManagerVC::tableViewSelectionDidChange()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    m_selectedRecord = rows.isEmpty() ? nullptr : entryAt(rows.first().row());
    const bool selected = bool(m_selectedRecord);
    const bool primary = selected && isPrimary(*m_selectedRecord);
    const bool open = selected && m_selectedRecord->ID == openID();
    m_openButton->setEnabled(selected);
    m_editButton->setEnabled(selected && !primary);
    m_deleteButton->setEnabled(selected && !primary && !open);
}

int FileManagerVC::getSelectedRow()
{
    const QModelIndexList rows = m_tableView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // Without a selection m_selectedRecord is left as it was, so callers have to go by the
    // returned row.
    if (row >= 0)
        m_selectedRecord = entryAt(row);
    return row;
}

// ---- Add and edit ------------------------------------------------------------------------

void FileManagerVC::addRecordHandler()
{
    showEditForm(nullptr, false);
}

void FileManagerVC::editRecordHandler()
{
    // Checked here again because the method is public and can be called whatever state the Edit
    // button is in.
    if (m_selectedRecord && !isPrimary(*m_selectedRecord))
        showEditForm(m_selectedRecord, false);
}

// In Open mode a double click does the same as the Open button. Otherwise it edits the entry
// beside its row, and on the primary inventory it does nothing.
void FileManagerVC::doubleClickHandler()
{
    if (isOpen())
        return openSelected();
    if (m_selectedRecord && !isPrimary(*m_selectedRecord))
        showEditForm(m_selectedRecord, true);
}

EditFileInfoVC* FileManagerVC::editor() const
{
    // Null without a popover. m_popover is a QPointer, so it turns null by itself once the popover
    // has been deleted.
    return m_popover ? qobject_cast<EditFileInfoVC*>(m_popover->contentWidget()) : nullptr;
}

void FileManagerVC::showEditForm(const std::shared_ptr<SBFileInfo>& entry, bool nextToRow)
{
    // Only one editor exists at a time. Closing the old popover may already schedule its deletion
    // through popoverDidClose; Qt accepts a second deleteLater on the same object.
    if (m_popover) {
        m_popover->close();
        m_popover->deleteLater();
    }
    auto* editor = new EditFileInfoVC;
    m_popover = new Popover(this);
    m_popover->setContentWidget(editor);
    m_popover->setDefaultProperties_ItemEdit();
    m_popover->setCanBecomeKey(true);
    // The handlers work with this popover and not with m_popover, which may point to a newer one
    // by the time this one closes.
    Popover* popover = m_popover;
    // Connected before showRelativeTo, so that the fields are filled when the popover appears. The
    // captured pointer keeps the entry alive even if the rows are reloaded meanwhile.
    connect(popover, &Popover::popoverWillShow, editor,
            [editor, entry] { editor->initFields(entry); });
    connect(popover, &Popover::popoverDidClose, popover, [popover] { popover->deleteLater(); });
    // Stays -1 when the form is not meant for a row or no row is selected; both cases place it
    // above the Add button.
    const int row = nextToRow ? getSelectedRow() : -1;
    if (row >= 0)
        popover->showRelativeTo(rowRect(row), m_tableView->viewport(), Qt::BottomEdge);
    else
        popover->showRelativeTo({}, m_addButton, Qt::TopEdge);
}

// The saved entry becomes the selection, so that Open right after adding opens the new one.
void FileManagerVC::recordSavedWithNotfication(const std::shared_ptr<SBFileInfo>& saved)
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
    // Has to come before rowOf, which searches the rows: a newly added entry is not among them
    // until they are reloaded.
    reloadTable();
    // A notification without an entry, or with an ID the list does not hold, leaves the selection
    // as reloadTable set it.
    const int row = saved ? rowOf(saved->ID) : -1;
    if (row < 0)
        return;
    m_tableView->selectRow(row);
    m_tableView->scrollTo(m_model->index(row, 0));
}

// ---- Delete ------------------------------------------------------------------------------

void FileManagerVC::deleteRecordHandler()
{
    // Cleared first, so that a return without a selection leaves no earlier entry waiting for a
    // confirmation.
    m_toDeleteRecord = nullptr;
    const int row = getSelectedRow();
    if (row < 0)
        return;
    // Held apart from m_selectedRecord, so that a selection changed while the question is shown
    // does not change what is deleted.
    m_toDeleteRecord = entryAt(row);
    // A question still shown for another row is closed first, then shown again at this row with
    // the new name.
    if (m_askDeletePopover->isShown())
        m_askDeletePopover->close();
    m_askDelete->itemNameCtl()->setText(m_toDeleteRecord->displayName());
    m_askDeletePopover->showRelativeTo(rowRect(row), m_tableView->viewport(), Qt::BottomEdge);
}

void FileManagerVC::recordDeletedWithNotfication()
{
    if (m_askDeletePopover->isShown())
        m_askDeletePopover->close();
    // Taken out of the member before the work starts, so that a second confirmation finds nothing
    // left to delete.
    const std::shared_ptr<SBFileInfo> entry = std::move(m_toDeleteRecord);
    m_toDeleteRecord = nullptr;
    if (entry)
        deleteEntry(entry);
}

// The ID comes from "sbFiles.json"; it is checked here again, whatever the buttons allowed,
// so that no list can make the deletion reach another folder or the open inventory.
void FileManagerVC::deleteEntry(const std::shared_ptr<SBFileInfo>& entry)
{
    const QString documents = AppPaths::documentsFolder();
    // The path and the ID are copied into the task, so the removal needs neither the sheet nor the
    // entry.
    const QString id = entry->ID;
    // A null text means the deletion is allowed; any other text is the reason shown to the user.
    const QString refusal = InventoryFolder::refusal(documents, id, openID());
    if (!refusal.isNull())
        return Dialogs::information(this, deleteErrorTitle(), refusal);
    // The sheet deletes itself when closed, which may happen before the removal ends. The pointer
    // is null then, and finishDelete is not called on a deleted object.
    QPointer<FileManagerVC> self(this);
    SaveRunner::run<InventoryFolder::Result>(
        this, tr("Deleting ..."),
        [documents, id] { return InventoryFolder::remove(documents, id); },
        [self, id](InventoryFolder::Result result) {
            if (self)
                self->finishDelete(id, result.error,
                                   result.removal == InventoryFolder::Removal::Missing);
        });
}

// The list changes here, on the GUI thread, once the folder is gone.
void FileManagerVC::finishDelete(const QString& id, const QString& removalError, bool missing)
{
    QString error = removalError;
    // Null stands for success. After a failed removal the list is left alone, so the entry stays
    // beside the folder it names.
    if (error.isNull()) {
        // A folder that was missing already does not stop the entry from being removed; the text
        // only tells the user about it. A failed save below replaces it, being the graver message.
        if (missing)
            error = tr("The inventory folder doesn't exist but file record removed!");
        FileModelStore* store = FileModelStore::shared();
        const std::shared_ptr<SBFilesModel> list = store->filesModel();
        list->FileList.removeIf([&id](const auto& entry) { return entry->ID == id; });
        const QString saveError = store->saveWithModel(list);
        if (!saveError.isNull())
            error = saveError;
        QNData::shared()->inventoryListChanged();
    }
    reloadTable();
    if (!error.isNull())
        Dialogs::information(this, deleteErrorTitle(), error);
    else
        Dialogs::information(this, tr("Success"),
                             tr("Inventory file and all its data successfuly deleted!"));
}

// ---- Open and close ----------------------------------------------------------------------

// The list is saved before the shell hears of it: the shell reads "sbFiles.json" to learn which
// inventory to open. A failed save opens nothing, so the shell does not reload the old one.
void FileManagerVC::openSelected()
{
    const int row = getSelectedRow();
    if (row < 0)
        return;
    // A copy, since the ID is still needed after closeAction.
    const QString id = m_selectedRecord->ID;
    FileModelStore* store = FileModelStore::shared();
    const std::shared_ptr<SBFilesModel> list = store->filesModel();
    // Choosing the inventory that is open already only closes the sheet: nothing is saved and no
    // notification is posted.
    if (id == list->LastFile)
        return closeAction();
    // The report being made is of the open inventory; the list keeps naming it.
    if (!UnsavedChangeQuestion::mayReplaceInventory(this))
        return;
    // saveWithModel gets the model with the new ID already in it. If saving fails, the old ID goes
    // back, so that the rows go on marking the inventory that is really open.
    const QString previous = list->LastFile;
    list->LastFile = id;
    const QString error = store->saveWithModel(list);
    if (!error.isNull()) {
        list->LastFile = previous;
        return Dialogs::information(this, tr("Error opening inventory file"), error);
    }
    // Closing only schedules the deletion of the sheet, and the post below uses nothing but the
    // local ID.
    closeAction();
    NotificationCenter::defaultCenter()->post(NotificationNames::openInventoryFile, id);
}

// Looks for the kept copy afresh at each call, and so is called again after an attempt to put it
// back.
void FileManagerVC::updatePutBackButton()
{
    m_putBackButton->setVisible(QNData::keptBeforeSample(AppPaths::documentsFolder()).has_value());
}

// The copy holding the user's records, not a copy of the sample; the store keeps what the
// primary inventory holds now before the copy replaces it, if that is more than the sample,
// and opens the primary inventory.
void FileManagerVC::putBackBeforeSample()
{
    const std::optional<QNData::KeptCopy> kept =
        QNData::keptBeforeSample(AppPaths::documentsFolder());
    // The copy may have gone since the button was shown; the button is then hidden and nothing is
    // asked.
    if (!kept)
        return updatePutBackButton();
    const QMessageBox::StandardButton answer = Dialogs::question(
        this, tr("Put back the primary inventory from before the sample data?"),
        tr("The data kept on %1 in \"%2\", with %Ln item(s), becomes the primary inventory "
           "again, and the primary inventory is opened. Records of your own that it holds now "
           "are kept beside it first.",
           nullptr, int(kept->items))
            .arg(QLocale().toString(kept->kept, QLocale::ShortFormat),
                 QDir::toNativeSeparators(kept->path)));
    // The editors are asked about only after a Yes, so declining the first question leaves them
    // undisturbed.
    if (answer != QMessageBox::Yes || !UnsavedChangeQuestion::mayLeaveEditors(this))
        return;
    const QNData::PutBackResult result = QNData::shared()->putBackBeforeSample();
    // Done on failure too, so that the button and the mark of the open inventory match the state
    // that was reached.
    updatePutBackButton();
    reloadTable();
    if (!result.error.isNull())
        return Dialogs::warning(this, tr("The earlier data could not be put back."), result.error);
    // Stays empty when nothing was kept and no sample files were removed; the message then has no
    // second text.
    QStringList details;
    if (!result.keptAs.isEmpty())
        details.append(tr("What it held until now was kept as \"%1\".")
                           .arg(QDir::toNativeSeparators(result.keptAs)));
    if (result.sampleFilesRemoved > 0)
        details.append(
            tr("The sample's %Ln file(s) were removed.", nullptr, result.sampleFilesRemoved));
    Dialogs::information(this,
                         tr("The primary inventory holds its data from before the sample data "
                            "again, with %Ln item(s).",
                            nullptr, int(result.items)),
                         details.join(QLatin1Char('\n')));
}

void FileManagerVC::closeAction()
{
    // Null when no editor was opened or its popover has already deleted itself.
    if (m_popover)
        m_popover->close();
    close();
}
