// The item screen's commands on the selected items: delete, duplicate, assign, merge, tags and
// dates, with their confirmations, popovers and calendars.
#include "InventoryViewController.h"

#include "RBLAskDuplicateCategoryViewController.h"
#include "editor/MergeItemsVC.h"
#include "editor/SBAssignVC.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "store/data/DeletionCounts.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/GenericSelectionRecord.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/RBLAskDeleteCategoryViewController.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/TagImages.h"
#include "ui/common/UnsavedChangeQuestion.h"
#include "util/ColorUtils.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>

#include <algorithm>

namespace {

// The item commands call this once a save has succeeded. The tag and date commands post
// dataReFetched by themselves instead and leave DashboardEventChange out.
void postRefresh()
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->post(NotificationNames::dataReFetched);
    center->post(NotificationNames::DashboardEventChange);
}

// The owner becomes the popover's parent, while the content widget is handed to the popover. The
// caller keeps its own pointer to the content so it can fill the form later.
Popover* transientPopover(QWidget* owner, QWidget* content)
{
    auto* popover = new Popover(owner);
    popover->setContentWidget(content);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::Transient);
    return popover;
}

} // namespace

// Must run before any command handler, because the handlers use these popovers without a null
// check. Most forms are filled in popoverWillShow from member fields, so a handler has to set
// those fields before it calls showCommandPopover.
void InventoryViewController::buildCommandPopovers()
{
    m_askDelete = new RBLAskDeleteCategoryViewController;
    m_askDeletePopover = transientPopover(this, m_askDelete);
    // A set m_deleteInventoryItem means a single delete and wins over the list. One item shows its
    // own name, while three selected items show "Multiple (3) items".
    connect(m_askDeletePopover, &Popover::popoverWillShow, this, [this] {
        m_askDelete->itemNameCtl()->setText(
            m_deleteInventoryItem
                ? ShownName::of(m_deleteInventoryItem->Name)
                : tr("Multiple (%1) items").arg(QLocale().toString(m_deleteInventoryItems.size())));
        m_askDelete->showItemCount(m_deleteInventoryItem ? 1 : m_deleteInventoryItems.size());
        // With no data loaded the form still opens, with default counts.
        const auto model = QNData::shared()->appData();
        m_askDelete->showCounts(
            model ? DeletionCounts::ofItems(*model, m_deleteInventoryItem
                                                        ? QList{m_deleteInventoryItem}
                                                        : m_deleteInventoryItems)
                  : DeletionCounts::Items{});
    });
    m_askDuplicate = new RBLAskDuplicateCategoryViewController;
    m_askDuplicatePopover = transientPopover(this, m_askDuplicate);
    connect(m_askDuplicatePopover, &Popover::popoverWillShow, this, [this] {
        m_askDuplicate->itemNameCtl()->setText(
            m_duplicateInventoryItem ? ShownName::of(m_duplicateInventoryItem->Name) : QString());
    });
    m_assign = new SBAssignVC;
    m_assignPopover = transientPopover(this, m_assign);
    // Reads the fields at show time, so the form gets the type, items and object that
    // showAssignForm stored just before.
    connect(m_assignPopover, &Popover::popoverWillShow, this,
            [this] { m_assign->setParams(m_assignType, m_assignInventoryItems, m_assignObject); });
    m_merge = new MergeItemsVC;
    m_mergePopover = transientPopover(this, m_merge);
    // The selection is handed over by the command itself, just before showing.

    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // These notifications travel through the shared center, so each handler first asks its own
    // form whether the confirmation came from it.
    center->observe(NotificationNames::CategoryDelete, this,
                    [this](const N& n) { inventoryItemDeleteNotifHandler(n); });
    center->observe(NotificationNames::CategoryDuplicate, this,
                    [this](const N& n) { inventoryItemDuplicateNotifHandler(n); });
}

// Picks the anchor for a popover: the command bar button if that was the sender, otherwise a
// visible row of the table. A row of -1 means the row is to be worked out from the selection.
void InventoryViewController::showCommandPopover(Popover* popover, QWidget* sender,
                                                 QAbstractItemView* table, qint64 row,
                                                 Qt::Edge edge)
{
    // A null sender or any other widget fails this cast and falls through to the table, so menu
    // commands can pass whatever they have.
    if (qobject_cast<CommandBarButton*>(sender)) {
        popover->showRelativeTo(sender->rect(), sender, edge);
        return;
    }
    QList<int> rows;
    if (row >= 0) {
        rows << int(row);
    } else {
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows << index.row();
        // The selection model promises no row order, so sorting makes the topmost selected row the
        // first candidate.
        std::sort(rows.begin(), rows.end());
        // Each tab's table keeps its own clicked row, and the main table uses m_clickedRow. A
        // table that matches neither keeps -1, which is never among the rows.
        int clicked = table == m_tableViewA ? m_clickedRow : -1;
        for (const TabControls& controls : m_tabs)
            if (controls.table == table)
                clicked = controls.clickedRow;
        // The clicked row is preferred to the topmost one. With rows 2, 5 and 9 selected and 5
        // clicked, the candidates become 5, 2, 5, 9; the repeat costs only a second look.
        if (rows.contains(clicked))
            rows.prepend(clicked);
        if (rows.isEmpty())
            rows << 0;
    }
    const QRect inSight = table->viewport()->rect();
    QRect target;
    // Takes the first candidate that is at least partly visible. A row scrolled out of view has a
    // rectangle outside the viewport and is passed over.
    for (int candidate : std::as_const(rows)) {
        const QRect cell = table->visualRect(table->model()->index(candidate, 0));
        if (cell.intersects(inSight)) {
            target = cell;
            break;
        }
    }
    // No candidate is in view, so the preferred one is scrolled in. Its rectangle must be asked
    // for again afterwards, because scrolling moves it.
    if (target.isNull()) {
        const QModelIndex first = table->model()->index(rows.first(), 0);
        table->scrollTo(first);
        target = table->visualRect(first);
    }
    // An empty list: beside the list itself.
    target = target.isValid() ? target.intersected(inSight) : inSight;
    // The target is in viewport coordinates, so the viewport and not the table has to be the
    // anchor widget. It was clipped to the visible area, so a half-hidden row is pointed at where
    // it shows.
    popover->showRelativeTo(target, table->viewport(), edge);
}

// ---- Delete ------------------------------------------------------------------------------

void InventoryViewController::deleteInventoryItemHandler(QWidget* sender)
{
    // A second command while the question is up only closes it and leaves the stored items alone.
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    const auto selection = getMultipleSelectedInventoryItems();
    // Both fields are emptied first so that just one of them is filled below. A leftover single
    // item would otherwise win over a new multiple selection.
    m_deleteInventoryItem.reset();
    m_deleteInventoryItems.clear();
    // Stays -1 for a multiple selection, which leaves the choice of anchor row to
    // showCommandPopover.
    qint64 row = -1;
    if (selection.size() == 1) {
        m_deleteInventoryItem = getSelectedInventoryItem(&row);
        if (!m_deleteInventoryItem)
            return;
    } else if (selection.size() > 1) {
        m_deleteInventoryItems = selection;
    } else {
        return;
    }
    showCommandPopover(m_askDeletePopover, sender, m_tableViewA, row, Qt::BottomEdge);
}

// Runs when the question is confirmed. The items are copied out of the fields first, then the
// question closes, unsaved edits are asked about, and only then does the delete start.
void InventoryViewController::inventoryItemDeleteNotifHandler(
    const NotificationCenter::Notification& notification)
{
    if (!m_askDelete->isShownConfirmation(notification))
        return;
    // Remembered before the field is reset, because the save step below still needs to know which
    // kind of delete this was.
    const bool single = bool(m_deleteInventoryItem);
    const QList<std::shared_ptr<SB_InventoryItem>> items =
        single ? QList{m_deleteInventoryItem} : m_deleteInventoryItems;
    m_deleteInventoryItem.reset();
    m_askDeletePopover->close();
    // A refusal here ends the command before any record has been touched.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(items)))
        return;
    // The controller may be gone by the time the save ends. The guarded pointer then turns null,
    // and the steps that touch the screen are skipped.
    QPointer<InventoryViewController> self = this;
    // A failed save was taken back and every screen told to reload already. A saved one has
    // every screen reload, this list among them: reloading it here too would double the wait
    // at tens of thousands of items.
    const auto settled = [self](bool saved) {
        if (self) {
            self->m_deleteInventoryItems.clear();
            if (saved) {
                // Cleared only after a successful save; a failed one leaves the edited item's ID
                // in place.
                self->m_editedItemInventoryItemID.clear();
            } else {
                // The records taken back need their list numbers again before the table is rebuilt
                // from them.
                renumberItems();
                self->reloadItemTable();
            }
        }
        if (saved)
            postRefresh();
    };
    // Under the HUD from the start: thousands of items take a moment. A delete that the data
    // file does not record is taken back, records and files, and the screens show them again.
    SaveRunner::saveCommand(
        this,
        [self, items, single] {
            // Runs even if the controller is gone, since the delete works on the shared data and
            // on the copied list.
            QNData::shared()->deleteInventoryItems(items);
            if (self) {
                self->clearInventoryDetails();
                renumberItems();
                // A single delete updates the list at once. For several items the list waits for
                // the refresh posted after the save.
                if (single) {
                    self->reloadItemTable();
                    self->disableLoanMenuCommands(true);
                }
            }
        },
        [settled] { settled(true); }, [settled] { settled(false); });
}

// A failed save takes the change back; nothing more is posted.
void InventoryViewController::saveItemCommand(std::function<void()> change)
{
    // Shared path for commands that change items. The change runs inside the save, and on success
    // the refresh is posted even if this controller no longer exists, as other screens depend on
    // it.
    QPointer<InventoryViewController> self = this;
    SaveRunner::saveCommand(this, std::move(change), [self] {
        if (self)
            self->m_editedItemInventoryItemID.clear();
        postRefresh();
    });
}

// Uses only the shared data, so the save steps can call it without a live controller. Does nothing
// when no data is loaded.
void InventoryViewController::renumberItems()
{
    if (const auto model = QNData::shared()->appData())
        ItemListEngine::numberInListOrder(*model);
}

// ---- Duplicate ---------------------------------------------------------------------------

void InventoryViewController::duplicateInventoryItemHandler(QWidget* sender)
{
    if (m_askDuplicatePopover->isShown()) {
        m_askDuplicatePopover->close();
        return;
    }
    m_duplicateInventoryItem.reset();
    // Duplicating works on exactly one item; an empty or multiple selection ends the command
    // without a popover.
    if (getMultipleSelectedInventoryItems().size() != 1)
        return;
    qint64 row = -1;
    m_duplicateInventoryItem = getSelectedInventoryItem(&row);
    if (!m_duplicateInventoryItem)
        return;
    showCommandPopover(m_askDuplicatePopover, sender, m_tableViewA, row, Qt::BottomEdge);
}

void InventoryViewController::inventoryItemDuplicateNotifHandler(
    const NotificationCenter::Notification& notification)
{
    if (!m_askDuplicate->isShownConfirmation(notification))
        return;
    // Taking the item out of the field means a repeated confirmation finds nothing and stops
    // below, so one question makes at most one copy.
    const std::shared_ptr<SB_InventoryItem> source = std::exchange(m_duplicateInventoryItem, {});
    m_askDuplicatePopover->close();
    if (!source)
        return;
    const QVariant answer =
        notification.userInfo.value(RBLAskDuplicateCategoryViewController::DuplicateDocumentsKey);
    // Only the string "YES" copies the documents. A missing answer, or one of another type such as
    // a boolean, copies the item without them.
    const bool withDocuments =
        answer.typeId() == QMetaType::QString && answer.toString() == QLatin1String("YES");
    QPointer<InventoryViewController> self = this;
    saveItemCommand([self, source, withDocuments] {
        QNData::shared()->copyInventoryItem(source, withDocuments);
        // The list has to be renumbered after the copy is added and before the table reloads, so
        // the new item has its place.
        renumberItems();
        if (self)
            self->reloadItemTable();
    });
}

// ---- Assign and merge --------------------------------------------------------------------

void InventoryViewController::assignLocationToItemHandler(QWidget* sender)
{
    // The assign commands in this group differ only in the type they pass. They work on the main
    // table and preselect no object.
    showAssignForm(SBAssignVC::Location, sender, m_tableViewA, std::nullopt);
}

void InventoryViewController::assignRoomToItemHandler(QWidget* sender)
{
    showAssignForm(SBAssignVC::Room, sender, m_tableViewA, std::nullopt);
}

void InventoryViewController::assignCollectionToItemHandler(QWidget* sender)
{
    showAssignForm(SBAssignVC::Collection, sender, m_tableViewA, std::nullopt);
}

void InventoryViewController::assignHeirToItemHandler(QWidget* sender)
{
    showAssignForm(SBAssignVC::Heir, sender, m_tableViewA, std::nullopt);
}

void InventoryViewController::assignToPacketList(QWidget* sender)
{
    showAssignForm(SBAssignVC::PackingList, sender, m_tableViewA, std::nullopt);
}

void InventoryViewController::showAssignForm(unsigned type, QWidget* sender,
                                             QAbstractItemView* table,
                                             const std::optional<QString>& object)
{
    // The form is shared by every assign type, so asking for a room while the location form is up
    // just closes it.
    if (m_assignPopover->isShown()) {
        m_assignPopover->close();
        return;
    }
    m_assignInventoryItems = getMultipleSelectedInventoryItems();
    // Moving documents needs the item they come from.
    if (type == SBAssignVC::DestinationItem && m_assignInventoryItems.isEmpty())
        return;
    // Must be stored before the popover is shown, because its popoverWillShow step passes these
    // fields to the form.
    m_assignType = type;
    m_assignObject = object;
    showCommandPopover(m_assignPopover, sender, table ? table : m_tableViewA, -1, Qt::BottomEdge);
}

void InventoryViewController::mergeItemsIntoOneMenuHandler(QWidget* sender)
{
    if (m_mergePopover->isShown()) {
        m_mergePopover->close();
        return;
    }
    // The selection is read when the command is given, so later changes to it do not alter what
    // the form was handed.
    m_merge->setParams(getMultipleSelectedInventoryItems());
    showCommandPopover(m_mergePopover, sender, m_tableViewA, -1, Qt::BottomEdge);
}

// ---- Tags --------------------------------------------------------------------------------

void InventoryViewController::clearTagsToItemHandler()
{
    // Each item gets a list of its own. A shared one would make a tag added later to one item
    // appear on the others.
    saveTagCommand([items = getMultipleSelectedInventoryItems()] {
        for (const auto& item : items)
            item->tags = std::make_shared<QStringList>();
    });
}

void InventoryViewController::assignTagsToItemHandler(QWidget* sender)
{
    // Kept for tagsChosen, which applies the tags to these items and not to whatever is selected
    // when the choice is made.
    m_tagsAssignInventoryItems = getMultipleSelectedInventoryItems();
    if (m_selectionPopover && m_selectionPopover->isShown()) {
        closeSelectionPopover();
        return;
    }
    if (m_selectionPopover)
        m_selectionPopover->deleteLater();

    // Each record carries the tag object itself, which tagsChosen reads back. A tag without an ID
    // is still listed, under an empty ID.
    GenericSelectionRecordList records;
    if (const auto model = QNData::shared()->appData(); model && model->tags)
        for (const auto& tag : std::as_const(*model->tags))
            if (tag)
                records << GenericSelectionRecord::make(
                    tag->ID.value_or(QString()), ShownName::of(tag->name),
                    tag->desc.value_or(QString()),
                    NamedImages::image(TagImages::name(tag->hexColorString, QStringLiteral("Tag"),
                                                       QStringLiteral("whiteTag"))),
                    QVariant::fromValue(tag));

    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(this);
    popover->setContentWidget(picker);
    popover->setCanBecomeKey(true);
    // Unlike the other command popovers this one is not transient: saveTagCommand closes it once
    // the save has ended.
    popover->setBehavior(Popover::ApplicationDefined);
    connect(popover, &Popover::popoverWillShow, picker, [picker, records] {
        picker->setSelectionRecords(records);
        picker->setUnknownImageName(QString());
        picker->setMultiSelect(true);
        picker->setRadius(0);
        picker->setBorderWidth(0);
        picker->setViewTitle(tr("Select tags"));
        picker->reloadData();
    });
    // A new picker and popover are built for each command, so this one deletes itself after
    // closing.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_selectionPopover = popover;
    showCommandPopover(popover, sender, m_tableViewA, -1, Qt::RightEdge);
}

Popover* InventoryViewController::RBLSelectionPopover() const
{
    return m_selectionPopover;
}

// Tells whether a picker notification belongs to this screen, by comparing the picker that sent it
// with the one in the current popover.
bool InventoryViewController::ownsSelectionPopover(
    const NotificationCenter::Notification& notification) const
{
    GenericSelectionVC* picker = GenericSelectionVC::controllerOf(notification);
    return picker && m_selectionPopover && m_selectionPopover->contentWidget() == picker;
}

void InventoryViewController::closeSelectionPopover()
{
    if (m_selectionPopover && m_selectionPopover->isShown())
        m_selectionPopover->close();
    m_selectionPopover = nullptr;
}

// Adds the chosen tags to each item's list, never twice; choosing none still saves.
void InventoryViewController::tagsChosen(const GenericSelectionVC& picker)
{
    // Records that hold no tag, or a tag without an ID, are skipped, so they count as not chosen.
    QStringList tagIDs;
    for (const auto& record : picker.selectedRecords()) {
        const auto tag = record->obj.value<std::shared_ptr<QNP_Tags>>();
        if (tag && tag->ID)
            tagIDs << *tag->ID;
    }
    saveTagCommand([items = m_tagsAssignInventoryItems, tagIDs] {
        for (const auto& item : items) {
            // With nothing chosen no item is touched, not even to give it an empty list.
            if (tagIDs.isEmpty())
                break;
            if (!item->tags)
                item->tags = std::make_shared<QStringList>();
            // An item with tags A and B that is given B and C ends up with A, B, C. Existing tags
            // keep their order and new ones go at the end.
            for (const QString& tagID : tagIDs)
                if (!item->tags->contains(tagID))
                    item->tags->append(tagID);
        }
    });
}

// The picker stays open until the save ends and closes on success and failure alike. When tags are
// cleared without a picker open, the closing step has nothing to close.
void InventoryViewController::saveTagCommand(std::function<void()> change)
{
    QPointer<InventoryViewController> self = this;
    const auto close = [self] {
        if (self)
            self->closeSelectionPopover();
    };
    SaveRunner::saveCommand(
        this, std::move(change),
        [close] {
            NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
            close();
        },
        close);
}

// ---- Dates -------------------------------------------------------------------------------

void InventoryViewController::assignPurchaseDateToItemHandler(QWidget* sender)
{
    // Purchase and creation dates keep separate item lists and calendars, so one command cannot
    // change the items waiting in the other.
    m_purchaseTSAssignInventoryItems = getMultipleSelectedInventoryItems();
    showCalendar(false, sender);
}

void InventoryViewController::assignCreateDateToItemHandler(QWidget* sender)
{
    m_createTSAssignInventoryItems = getMultipleSelectedInventoryItems();
    showCalendar(true, sender);
}

void InventoryViewController::showCalendar(bool createTS, QWidget* sender)
{
    // References to the member pointers, so the calendar and popover built below on first use are
    // stored in the fields and reused afterwards.
    MonthCalendarView*& calendar = createTS ? m_calendarViewCreateTS : m_calendarView;
    Popover*& popover = createTS ? m_calendarPopoverCreateTS : m_calendarPopover;
    if (!calendar) {
        calendar = new MonthCalendarView;
        calendar->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
        calendar->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
        // The lambda copies the pointer, so it has to be connected after the calendar is created.
        // That pointer later tells didSelectDate which of the two dates to set.
        connect(calendar, &MonthCalendarView::dateChosen, this,
                [this, calendar](const QDate& date) { didSelectDate(date, calendar); });
        popover = new Popover(this);
        popover->setBehavior(Popover::Transient);
        popover->setAnimationType(Popover::FadeInOut);
        popover->setContentWidget(calendar);
    }
    // The calendar is kept between uses, so it is brought back to today each time it opens.
    calendar->showDate(Clock::now().date());
    // No toggle: a second command shows the calendar again.
    if (popover->isShown())
        popover->hide();
    showCommandPopover(popover, sender, m_tableViewA, -1, Qt::BottomEdge);
}

// Writes the chosen day to the items stored when the calendar was opened. An invalid date or an
// unknown sender is ignored and leaves the calendar open.
void InventoryViewController::didSelectDate(const QDate& date, QObject* sender)
{
    const bool createTS = sender && sender == m_calendarViewCreateTS;
    if (!date.isValid() || !sender || (!createTS && sender != m_calendarView))
        return;
    (createTS ? m_calendarPopoverCreateTS : m_calendarPopover)->close();
    const auto& items =
        createTS ? m_createTSAssignInventoryItems : m_purchaseTSAssignInventoryItems;
    // The calendar has already closed by now; without items there is nothing to save and no
    // refresh is posted.
    if (items.isEmpty())
        return;
    // The day as chosen, at the time of day it was chosen.
    const QDateTime chosen(date, Clock::now().time());
    SaveRunner::saveCommand(
        this,
        [items, createTS, chosen] {
            // The moment was fixed before the save began, so every item gets the same value: 5
            // March picked at 14:30 gives 5 March 14:30 throughout.
            for (const auto& item : items)
                (createTS ? item->createTS : item->purchaseTS) = chosen;
        },
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched); });
}
