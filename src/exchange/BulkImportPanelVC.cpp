/*
 * Drives a bulk image import from choosing a folder to reporting the result. A worker lists the
 * folder, the rows land in m_model, and the user names them by typing or through the item picker;
 * both ways end in the model. Import hands a copy of the rows to a BulkImportJob, whose run()
 * works off the GUI thread and whose finish() and saving follow on it in finishImport(). Picker,
 * preview and name editor are transient: QPointers or lookups track them, and endEditing() has to
 * run before the rows are read or replaced, so that typed text is not lost.
 */
#include "BulkImportPanelVC.h"

#include "BulkCellView.h"
#include "BulkImportJob.h"
#include "BulkImportListing.h"
#include "BulkImportModel.h"
#include "GenericImagePreviewVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/common/Dialogs.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverEditTableView3.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/SegmentedControl.h"
#include "util/ImageUtils.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The movements after which textViewFinishedEditing() goes on to a neighbouring row; any other
// value just ends the editing.
const QString kTab = QStringLiteral("TAB");
const QString kShiftTab = QStringLiteral("SHIFTTAB");

} // namespace

// The queued call has the panel as its context, so Qt drops it if the panel is destroyed before it
// is delivered.
BulkImportPanelVC::BulkImportPanelVC(QWidget* parent)
    : QWidget(parent), m_mainTableView(new HoverEditTableView3(this)),
      m_model(new BulkImportModel(this)),
      m_cellView(new BulkCellView(
          this,
          [this](const QString& movement, const QString& text) {
              // On the main queue: the editor that reports is still closing.
              QMetaObject::invokeMethod(
                  this, [this, movement, text] { textViewFinishedEditing(movement, text); },
                  Qt::QueuedConnection);
          },
          this)),
      m_selectFolderBtn(new QPushButton(tr("Select Folder..."), this)),
      m_selectedFolderPath(new QLineEdit(this)),
      m_automaticNamingBtn(new QCheckBox(tr("Automatic naming"), this)),
      m_namingTypeLabel(new QLabel(tr("Empty rows become:"), this)),
      m_namingTypeSegCtl(new SegmentedControl(this)),
      m_importBtn(new QPushButton(tr("Import"), this)),
      m_cancelBtn(new QPushButton(tr("Cancel"), this)), m_emptyTxtField(new QLineEdit(this))
{
    m_mainTableView->setObjectName(QStringLiteral("mainTableView"));
    m_mainTableView->setRowViewClass(RowViewClass::AGGenericTableRowView);
    // Setting the model gives the table its selection model, which observe() connects to, so this
    // has to come before observe().
    m_mainTableView->setModel(m_model);
    m_mainTableView->setItemDelegate(m_cellView);
    m_mainTableView->horizontalHeader()->hide();
    m_mainTableView->verticalHeader()->setDefaultSectionSize(BulkCellView::rowHeight);
    m_mainTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Turns off Qt's own edit triggers; this class opens editors through startEditModeForRow().
    m_mainTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse presses in a table arrive at its viewport, not at the table, so the filter goes there.
    m_mainTableView->viewport()->installEventFilter(this);
    m_selectedFolderPath->setReadOnly(true);
    m_selectedFolderPath->setPlaceholderText(tr("No folder selected"));
    m_namingTypeSegCtl->setSegmentCount(2);
    m_namingTypeSegCtl->setLabel(tr("Photos of items of that name"), 0);
    m_namingTypeSegCtl->setLabel(tr("New items"), 1);
    m_namingTypeSegCtl->setSelectedSegment(0);
    m_automaticNamingBtn->setChecked(true);
    // Only takes the focus away from a name being edited.
    m_emptyTxtField->setFixedSize(1, 1);
    m_emptyTxtField->setFrame(false);
    m_importBtn->setDefault(true);
    buildLayout();
    observe();
    // The checkbox and the segment were set before observe() connected their signals, so the
    // dependent widgets and the placeholder are brought in line by hand.
    importTYpeChanged();
}

BulkImportPanelVC::~BulkImportPanelVC() = default;

void BulkImportPanelVC::buildLayout()
{
    auto* folder = new QHBoxLayout;
    folder->addWidget(m_selectFolderBtn);
    folder->addWidget(m_selectedFolderPath, 1);
    auto* naming = new QHBoxLayout;
    naming->addWidget(m_automaticNamingBtn);
    naming->addSpacing(12);
    naming->addWidget(m_namingTypeLabel);
    naming->addWidget(m_namingTypeSegCtl);
    naming->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_emptyTxtField);
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_importBtn);
    auto* title = new QLabel(tr("Bulk Image Import"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(folder);
    layout->addLayout(naming);
    // The only stretch in the column: extra height goes to the list.
    layout->addWidget(m_mainTableView, 1);
    layout->addLayout(buttons);
    setMinimumSize(560, 480);
}

void BulkImportPanelVC::observe()
{
    connect(m_selectFolderBtn, &QPushButton::clicked, this,
            &BulkImportPanelVC::selectImportFolderBtnClick);
    connect(m_automaticNamingBtn, &QCheckBox::toggled, this, &BulkImportPanelVC::importTYpeChanged);
    connect(m_namingTypeSegCtl, &SegmentedControl::segmentClicked, this,
            &BulkImportPanelVC::updatePlaceholder);
    connect(m_importBtn, &QPushButton::clicked, this, &BulkImportPanelVC::importClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &BulkImportPanelVC::cancelClick);
    connect(m_mainTableView, &HoverEditTableView2::thumbnailClicked, this,
            [this](const QModelIndex& index) { imageViewMouseClicked(index.row()); });
    connect(m_mainTableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &BulkImportPanelVC::scrollViewDidScroll);
    // Needs the selection model made by setModel(); a later setModel() would replace it and leave
    // this connection on the old one.
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BulkImportPanelVC::tableViewSelectionDidChange);
    // A model reset clears the selection without sending selectionChanged, so without this
    // m_currentlySelectedRow would keep a row number of the old list.
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &BulkImportPanelVC::tableViewSelectionDidChange);

    NotificationCenter* center = NotificationCenter::defaultCenter();
    // The notification centre is shared, so a note counts only if it comes from the picker this
    // panel has open. With none open, m_itemPicker is null and the note is ignored.
    center->observe(NotificationNames::GenericSelectSelected, this, [this](const auto& note) {
        if (!m_itemPicker || GenericSelectionVC::controllerOf(note) != m_itemPicker)
            return;
        // A note without records counts as an empty choice, which closes the picker and leaves the
        // row as it was.
        itemSelected(GenericSelectionVC::recordsOf(note).value_or(GenericSelectionRecordList()));
    });
    center->observe(NotificationNames::GenericSelectClosed, this, [this](const auto& note) {
        if (!m_itemPicker || GenericSelectionVC::controllerOf(note) != m_itemPicker)
            return;
        m_inventorySelectionRowIndex = -1;
        closePicker();
    });
}

const BulkImportItemList& BulkImportPanelVC::imageArray() const
{
    return m_model->items();
}

// Null when no picker is open: closePicker() clears the pointer, and the QPointer clears itself
// once a popover that closed on its own is deleted.
Popover* BulkImportPanelVC::RBLSelectColumnPopover() const
{
    return m_selectPopover;
}

GenericSelectionVC* BulkImportPanelVC::itemPicker() const
{
    return m_itemPicker;
}

Popover* BulkImportPanelVC::RBLImagePreviewPopover() const
{
    return m_previewPopover;
}

GenericImagePreviewVC* BulkImportPanelVC::imagePreview() const
{
    return m_imagePreview;
}

void BulkImportPanelVC::selectImportFolderBtnClick()
{
    const QString folder = Dialogs::chooseFolder(this, tr("Select the import folder"),
                                                 FileFolders::Kind::ImportFolder, tr("Select"));
    // Without a folder the shown path and the current list stay as they are.
    if (folder.isEmpty())
        return;
    m_selectedFolderPath->setText(folder);
    listFolder(folder);
}

void BulkImportPanelVC::listFolder(const QString& folder)
{
    // Closes the name editor while its row still exists; the rebuild below discards the old rows.
    endEditing();
    // Size in device pixels, so pictures stay sharp on a scaled screen: at a ratio of 2, width and
    // height both double.
    const QSize size = BulkCellView::imageSize * devicePixelRatioF();
    // The panel can be destroyed while the worker reads. The worker captures only copies, and the
    // completion step checks this pointer before touching the panel.
    QPointer<BulkImportPanelVC> panel = this;
    SaveRunner::run<BulkImportItemList>(
        this, tr("Reading the folder ..."),
        [folder, size] { return BulkImportListing::list(folder, size); },
        [panel, size](BulkImportItemList items) {
            if (!panel)
                return;
            // Done before the rebuild, so the view gets rows that already have their icons.
            BulkImportListing::addTypeIcons(items, size);
            panel->m_model->rebuild(std::move(items));
        });
}

void BulkImportPanelVC::importTYpeChanged()
{
    const bool on = m_automaticNamingBtn->isChecked();
    m_namingTypeLabel->setEnabled(on);
    // Disabling keeps the chosen segment, so code that reads it has to test the checkbox as well,
    // as updatePlaceholder() and importClick() do.
    m_namingTypeSegCtl->setEnabled(on);
    updatePlaceholder();
}

void BulkImportPanelVC::updatePlaceholder()
{
    // Empty rows are named after their files only when automatic naming matches names.
    const bool named =
        m_automaticNamingBtn->isChecked() && m_namingTypeSegCtl->selectedSegment() != 1;
    m_model->setPlaceholder(named ? tr("(item name-leave empty to name after file name)")
                                  : tr("(item name-leave empty to skip the import)"));
    m_mainTableView->viewport()->update();
}

bool BulkImportPanelVC::eventFilter(QObject* watched, QEvent* event)
{
    // The picker buttons are painted: a press on one opens the picker instead of editing.
    if (watched == m_mainTableView->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // Viewport coordinates, the same system rowAt() and visualRect() use, so no mapping is
        // needed.
        const QPoint position = press->position().toPoint();
        // Gives -1 below the last row, which the test below turns away.
        const int row = m_mainTableView->rowAt(position.y());
        if (press->button() == Qt::LeftButton && row >= 0 &&
            BulkCellView::pickerButtonRect(m_mainTableView->visualRect(m_model->index(row, 0)))
                .contains(position)) {
            selectInventoryItemButtonClick(row);
            // Consumes the press, so the table neither selects the row nor starts editing it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

GenericSelectionRecordList BulkImportPanelVC::itemRecords()
{
    GenericSelectionRecordList records;
    const auto root = QNData::shared()->appData();
    // With no inventory or no item list, the picker is offered an empty list.
    if (!root || !root->assetscat)
        return records;
    for (const auto& item : std::as_const(*root->assetscat)) {
        const QString thumbnail = ItemScreenCells::thumbnailPath(*item);
        // An unset ID or description becomes an empty string, and an item without a thumbnail path
        // gets a null image.
        records << GenericSelectionRecord::make(
            item->ID.value_or(QString()), ShownName::of(item->Name), item->desc.value_or(QString()),
            thumbnail.isEmpty() ? QImage() : ImageUtils::imageWithContentsOfFile(thumbnail));
    }
    return records;
}

void BulkImportPanelVC::selectInventoryItemButtonClick(int row)
{
    // A row outside the list falls back to row 0. If the list is empty, 0 is out of range too, and
    // the model's pick() ignores it.
    if (row < 0 || row >= m_model->rowCount())
        row = 0;
    m_inventorySelectionRowIndex = row;
    closePicker();
    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    // The records, with a thumbnail read for each item that has one, are loaded only when the
    // popover is about to show. The picker is the context object, so the connection ends with it.
    connect(popover, &Popover::popoverWillShow, picker, [picker] {
        picker->setSelectionRecords(itemRecords());
        picker->setMultiSelect(false);
        picker->setUnknownImageName(QString());
        picker->setViewTitle(tr("Select Item"));
        picker->reloadData();
    });
    // Deletion waits for the end of the closing, as closePicker() lets go of the popover while it
    // may still be fading out.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_selectPopover = popover;
    m_itemPicker = picker;
    const QRect cell = m_mainTableView->visualRect(m_model->index(row, 0));
    popover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::RightEdge);
}

void BulkImportPanelVC::itemSelected(const GenericSelectionRecordList& records)
{
    // The picker allows a single choice, so the first record is the whole answer. An index of -1
    // means that no row is waiting for one.
    if (!records.isEmpty() && m_inventorySelectionRowIndex >= 0)
        m_model->pick(int(m_inventorySelectionRowIndex), records.first()->ID,
                      records.first()->name);
    closePicker();
}

void BulkImportPanelVC::closePicker()
{
    if (m_selectPopover) {
        m_selectPopover->close();
        // Dropped once it has faded out (popoverDidClose).
    }
    // With the pointers cleared, later notes from the old picker no longer match in observe() and
    // are ignored.
    m_selectPopover = nullptr;
    m_itemPicker = nullptr;
}

void BulkImportPanelVC::imageViewMouseClicked(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QScreen* screen = this->screen();
    const QSize limit = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    // Bounds the picture by the screen in device pixels, so a huge photo is not handled at full
    // size for a popover.
    const QImage image = ImageUtils::imageWithContentsOfFile(m_model->items().at(row).imagePath,
                                                             limit * devicePixelRatioF());
    // An unreadable picture opens no preview, and one already open keeps its picture.
    if (image.isNull())
        return;
    // Three quarters of the available screen: the fallback of 1024 x 768 gives 768 x 576.
    const QSize shown = limit * 3 / 4;
    // An open preview is reused: it gets the new picture and stays anchored at the row it was
    // opened for.
    if (m_previewPopover && m_previewPopover->isShown()) {
        m_imagePreview->setImage(image, shown);
        return;
    }
    closePreview();
    auto* preview = new GenericImagePreviewVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(preview);
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillShow, preview,
            [preview, image, shown] { preview->setImage(image, shown); });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_previewPopover = popover;
    m_imagePreview = preview;
    const QRect cell = m_mainTableView->visualRect(m_model->index(row, 0));
    popover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::LeftEdge);
}

void BulkImportPanelVC::closePreview()
{
    if (m_previewPopover)
        m_previewPopover->close();
    m_previewPopover = nullptr;
    m_imagePreview = nullptr;
}

void BulkImportPanelVC::tableViewSelectionDidChange()
{
    // The table has one column and single selection, so there is at most one selected row. It is
    // cached for textViewFinishedEditing(), with -1 for none.
    const QModelIndexList rows = m_mainTableView->selectionModel()->selectedRows();
    m_currentlySelectedRow = rows.isEmpty() ? -1 : rows.first().row();
}

void BulkImportPanelVC::textViewFinishedEditing(const QString& movement, const QString& text)
{
    // The report carries no row number, so the text goes to the row selected when this queued call
    // runs; with nothing selected it is not stored.
    const qint64 row = m_currentlySelectedRow;
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_model->setTypedName(int(row), text);
    // The text is stored before the next editor opens. With 3 rows, Tab on row 1 opens row 2,
    // while Tab on row 2 or Shift+Tab on row 0 opens none.
    if (movement == kTab && row + 1 < m_model->rowCount())
        m_mainTableView->startEditModeForRow(qint32(row + 1));
    else if (movement == kShiftTab && row > 0)
        m_mainTableView->startEditModeForRow(qint32(row - 1));
}

void BulkImportPanelVC::scrollViewDidScroll()
{
    // endEditing() also moves the keyboard focus, so it is called only if an editor is open;
    // otherwise each scroll step would take the focus away.
    if (nameEditor())
        endEditing();
}

QWidget* BulkImportPanelVC::nameEditor() const
{
    const QModelIndex current = m_mainTableView->currentIndex();
    // indexWidget() also finds an editor the view has opened, but only for the index asked about,
    // here the current cell.
    return current.isValid() ? m_mainTableView->indexWidget(current) : nullptr;
}

void BulkImportPanelVC::endEditing()
{
    // The text goes into its row at once, even where the window is not active and moving the
    // focus sends no focus-out.
    if (QWidget* editor = nameEditor()) {
        // Commit has to come before close, as closing discards the editor and the text in it.
        emit m_cellView->commitData(editor);
        emit m_cellView->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Runs without an open editor too, so the focus ends up in the tiny field either way.
    m_emptyTxtField->setFocus();
}

void BulkImportPanelVC::importClick()
{
    // The job copies the rows below, so a name still being typed has to reach the model first.
    endEditing();
    BulkImportJob::Options options;
    options.automaticNaming = m_automaticNamingBtn->isChecked();
    // The segment counts only with automatic naming on: with "New items" chosen but the box
    // unchecked, this is false.
    options.newItems = options.automaticNaming && m_namingTypeSegCtl->selectedSegment() == 1;
    closePreview();
    // Shared by the worker step and the completion step, so the job lives until both have let go
    // of it.
    auto job = std::make_shared<BulkImportJob>(m_model->items(), options);
    QPointer<BulkImportPanelVC> panel = this;
    SaveRunner::run(
        this, SaveRunner::savingLabel(), [job] { job->run(); },
        [panel, job] {
            // If the panel is gone, finish() is not called and no record changes.
            if (panel)
                panel->finishImport(job);
        });
}

void BulkImportPanelVC::finishImport(const std::shared_ptr<BulkImportJob>& job)
{
    QString error;
    QStringList leftOut;
    {
        // The records change and the store saves in one step, under the same overlay.
        ProgressHud hud(this, SaveRunner::savingLabel());
        hud.show();
        // finish() and saveData() block the event loop, so the overlay is painted now instead of
        // waiting for a paint event.
        hud.repaint();
        leftOut = job->finish();
        // A null string means that the save succeeded, so the tests use isNull(): an empty but
        // non-null string would count as a failure.
        error = QNData::shared()->saveData(false);
        // The records were already changed in memory by finish(), so a failed save has to take
        // them out again. The overlay goes away at the end of this block, before a dialog opens.
        if (!error.isNull())
            job->undo();
    }
    if (!error.isNull()) {
        Dialogs::critical(this, tr("ERROR: %1").arg(error));
        // Returns without posting, so the owner is not told of an import and the rows stay for
        // another try.
        return;
    }
    showAccount(*job, leftOut);
    // Posted last, as the owner closes the panel on this note and the account dialog needs the
    // panel as its parent.
    NotificationCenter::defaultCenter()->post(NotificationNames::BULKImporterImport,
                                              QVariant::fromValue(m_model->items()));
}

// What the import did: the photos it attached, to which items, the items it made, and each file
// it refused with the reason.
void BulkImportPanelVC::showAccount(const BulkImportJob& job, const QStringList& leftOut)
{
    const auto& items = job.createdItems();
    const auto& photos = job.createdDocuments();
    // Tells whether an ID belongs to an item this import made; the remaining photos went to items
    // that already existed.
    const auto made = [&items](const std::optional<QString>& itemID) {
        return std::any_of(items.cbegin(), items.cend(),
                           [&itemID](const auto& item) { return item->ID == itemID; });
    };
    // If 3 of 5 photos carry the ID of a new item, this gives 2.
    const int toExisting =
        int(std::count_if(photos.cbegin(), photos.cend(),
                          [&made](const auto& photo) { return !made(photo->itemID); }));
    // One paragraph for each part that applies, joined by blank lines below; parts with nothing to
    // report are omitted.
    QStringList lines;
    if (toExisting > 0)
        lines << tr("%Ln photo(s) added to items already in the inventory.", nullptr, toExisting);
    if (!items.empty())
        lines << tr("%Ln new item(s) made for photos of no item in the inventory; they have no "
                    "price or value yet.",
                    nullptr, int(items.size()));
    if (!leftOut.isEmpty())
        lines << tr("Some files were not imported:") + QLatin1Char('\n') +
                     leftOut.join(QLatin1Char('\n'));
    const QString title = tr("%Ln photo(s) imported.", nullptr, int(photos.size()));
    // A single file left out is enough to show the account as a warning.
    if (leftOut.isEmpty())
        Dialogs::information(this, title, lines.join(QStringLiteral("\n\n")));
    else
        Dialogs::warning(this, title, lines.join(QStringLiteral("\n\n")));
}

void BulkImportPanelVC::cancelClick()
{
    // The preview is a popover of its own, so it is closed before the owner is told to close the
    // panel.
    closePreview();
    NotificationCenter::defaultCenter()->post(NotificationNames::BULKImporterClose);
}
