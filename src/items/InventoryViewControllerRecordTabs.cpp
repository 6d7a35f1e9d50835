/*
 * Runs the add, edit and delete commands of the Journal, Insurance, Claims, Events and Loans tabs
 * through one set of templates, with the differences held in TabCommands. A command arrives with a
 * Tab value, withRecordType turns it into a record type, and the typed code opens the tab's editor
 * or asks its confirmation. A confirmed delete goes through SaveRunner and reloads the tab; a save
 * in an editor comes back as a notification that does the same. buildRecordTabCommands must run
 * before the commands, as it creates each tab's editor opener and confirmation. Events can also be
 * acknowledged and loans returned.
 */
#include "InventoryViewController.h"

#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/EditJournalCtl.h"
#include "lists/editors/RBLAskDeleteEventViewController.h"
#include "lists/editors/RBLAskDeleteJournalViewController.h"
#include "media/editors/ImageBrowserVC.h"
#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/EditLoanCtl.h"
#include "people/editors/RBLAskDeleteClaimViewController.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "people/editors/RBLAskDeleteLoanVC.h"
#include "platform/Clock.h"
#include "platform/NotificationNames.h"
#include "platform/TraceLog.h"
#include "store/data/QNData.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAbstractButton>
#include <QMutexLocker>

namespace {

// How one record tab differs from the others: its editor and how the editor gets its owner,
// its confirmation and what a confirmed delete writes, removes and posts, and the notification
// of its editor's save.
template <class T> struct TabCommands;

template <> struct TabCommands<QNP_Journal> {
    using Editor = EditJournalCtl;
    using Confirmation = RBLAskDeleteJournalViewController;
    // Given to the tab's EditorOpener when the tab is built, so it holds for each editor opened
    // there.
    static constexpr auto adding = EditorOpener::HandOver::OwnerAfter;
    // When an existing record is edited, its own itemID is the owner and not the item selected in
    // the list.
    static constexpr bool ownerFromRecord = true;
    // When false, openRecordEditor leaves the owner's name unset and hands over the ID alone.
    static constexpr bool handsOwnerName = false;
    // Must hold exactly one %s, which deleteRecord fills with the label; nullptr means that
    // nothing is logged.
    static constexpr const char* logLine = "DELETE journal %s";
    static constexpr QLatin1String deleteName = NotificationNames::JournalDelete;
    static constexpr QLatin1String saveName = NotificationNames::JournalCategorySave;
    // Empty means that deleteRecord posts nothing once the save is done.
    static constexpr QLatin1String savedName{};
    static QString label(const QNP_Journal& entry) { return entry.name.value_or(QString()); }
    static void remove(const std::shared_ptr<QNP_Journal>& entry)
    {
        QNData::shared()->deleteJournal(entry);
    }
};

// The owner here is the selected item, even for an existing policy. The delete writes no log line,
// but the dashboard is told after the save.
template <> struct TabCommands<QNP_Insurance> {
    using Editor = EditInsuranceCtl;
    using Confirmation = RBLAskDeleteInsuranceViewController;
    static constexpr auto adding = EditorOpener::HandOver::AroundOwner;
    static constexpr bool ownerFromRecord = false;
    static constexpr bool handsOwnerName = true;
    static constexpr const char* logLine = nullptr;
    static constexpr QLatin1String deleteName = NotificationNames::InsuranceDelete;
    static constexpr QLatin1String saveName = NotificationNames::InsuranceSave;
    static constexpr QLatin1String savedName = NotificationNames::DashboardInsuranceChange;
    static QString label(const QNP_Insurance& policy) { return policy.company.value_or(QString()); }
    static void remove(const std::shared_ptr<QNP_Insurance>& policy)
    {
        QNData::shared()->deleteInsurance(policy);
    }
};

// Owner and name are handed over as for insurance, but the delete is logged and nothing is posted
// after its save.
template <> struct TabCommands<QNP_Claim> {
    using Editor = EditClaimCtl;
    using Confirmation = RBLAskDeleteClaimViewController;
    static constexpr auto adding = EditorOpener::HandOver::AroundOwner;
    static constexpr bool ownerFromRecord = false;
    static constexpr bool handsOwnerName = true;
    static constexpr const char* logLine = "DELETE claim %s";
    static constexpr QLatin1String deleteName = NotificationNames::ClaimDelete;
    static constexpr QLatin1String saveName = NotificationNames::ClaimSave;
    static constexpr QLatin1String savedName{};
    static QString label(const QNP_Claim& claim) { return claim.title.value_or(QString()); }
    static void remove(const std::shared_ptr<QNP_Claim>& claim)
    {
        QNData::shared()->deleteClaim(claim);
    }
};

template <> struct TabCommands<QNP_Loan> {
    using Editor = EditLoanCtl;
    using Confirmation = RBLAskDeleteLoanVC;
    static constexpr auto adding = EditorOpener::HandOver::OwnerAfter;
    static constexpr bool ownerFromRecord = true;
    static constexpr bool handsOwnerName = false;
    static constexpr const char* logLine = "DELETE loan %s";
    static constexpr QLatin1String deleteName = NotificationNames::LoanDeleteRequest;
    static constexpr QLatin1String saveName = NotificationNames::LoanCategorySave;
    // Posted only after the save, unlike deleteName, which goes to the confirmation when the tab
    // is built.
    static constexpr QLatin1String savedName = NotificationNames::LoanDeleted;
    static QString label(const QNP_Loan& loan) { return loan.name.value_or(QString()); }
    static void remove(const std::shared_ptr<QNP_Loan>& loan)
    {
        QNData::shared()->deleteLoan(loan);
    }
};

template <> struct TabCommands<QNP_Event> {
    using Editor = EditEventsCtl;
    using Confirmation = RBLAskDeleteEventViewController;
    static constexpr auto adding = EditorOpener::HandOver::OwnerFirst;
    static constexpr bool ownerFromRecord = true;
    static constexpr bool handsOwnerName = true;
    static constexpr const char* logLine = "DELETE 1 event %s";
    static constexpr QLatin1String deleteName = NotificationNames::EventsDelete;
    static constexpr QLatin1String saveName = NotificationNames::EventsSave;
    // Left empty because deleteRecord posts the dashboard's event change itself, without waiting
    // for the save.
    static constexpr QLatin1String savedName{};
    static QString label(const QNP_Event& event) { return event.name.value_or(QString()); }
    // The store's removal also withdraws the event's reminder.
    static void remove(const std::shared_ptr<QNP_Event>& event)
    {
        // Held until the function returns, so the whole removal runs under the events' lock.
        QMutexLocker lock(&QNData::shared()->eventsLock());
        QNData::shared()->deleteEvent(event);
    }
};

// Calls f(record) with a null record of the tab's type.
template <class F> void withRecordType(InventoryViewController::Tab which, F&& f)
{
    // The null pointer mainly carries the type: a lambda written with <class T> deduces T from it.
    // For a tab of QNP_Event records, f receives an empty shared_ptr<QNP_Event>.
    RecordTabs::visit(which, [&](const auto& about) {
        using Record = typename std::decay_t<decltype(about)>::Record;
        // Documents have no TabCommands, so calling f for them would not compile. The branch is
        // dropped for their type, and a call with that tab does nothing.
        if constexpr (!std::is_same_v<Record, QNP_InventoryDocument>)
            f(std::shared_ptr<Record>());
    });
}

// A null sender, as the menus pass it, gives false.
bool isCommandBarButton(const QWidget* sender)
{
    return qobject_cast<const CommandBarButton*>(sender) != nullptr;
}

} // namespace

void InventoryViewController::buildRecordTabCommands()
{
    buildRecordTab<QNP_Journal>(Tab::Journal);
    buildRecordTab<QNP_Insurance>(Tab::Insurance);
    buildRecordTab<QNP_Claim>(Tab::Claims);
    buildRecordTab<QNP_Event>(Tab::Events);
    buildRecordTab<QNP_Loan>(Tab::Loans);

    // The three signals name a table and not a tab, so each handler looks for the tab that owns
    // it. A table that belongs to none of these five tabs is ignored.
    connect(this, &InventoryViewController::rowEditRequested, this,
            [this](QAbstractItemView* table) {
                for (int i = int(Tab::Journal); i < TabCount; ++i)
                    if (table == tab(Tab(i)).table)
                        recordEditHandler(Tab(i), nullptr, false, false);
            });
    connect(this, &InventoryViewController::rowDeleteRequested, this,
            [this](QAbstractItemView* table) {
                for (int i = int(Tab::Journal); i < TabCount; ++i)
                    if (table == tab(Tab(i)).table)
                        deleteRecordHandler(Tab(i), nullptr);
            });
    connect(this, &InventoryViewController::deleteCommandRequested, this,
            [this](QAbstractItemView* table, QWidget* anchor) {
                for (int i = int(Tab::Journal); i < TabCount; ++i)
                    if (table == tab(Tab(i)).table)
                        deleteRecordHandler(Tab(i), anchor);
            });
    connect(this, &InventoryViewController::eventAckRequested, this,
            &InventoryViewController::ackButtonHandler);
    // The order in m_loanMenuCommands is fixed: 0 edits, 1 deletes and 2 returns. menuWillOpen
    // counts on index 2 as well.
    connect(m_loanMenuCommands[0], &QAction::triggered, this,
            [this] { recordEditHandler(Tab::Loans, nullptr, false, false); });
    connect(m_loanMenuCommands[1], &QAction::triggered, this,
            [this] { deleteRecordHandler(Tab::Loans, nullptr); });
    connect(m_loanMenuCommands[2], &QAction::triggered, this,
            &InventoryViewController::returnLoanMenuHandler);
}

template <class T> void InventoryViewController::buildRecordTab(Tab which)
{
    using About = TabCommands<T>;
    TabControls& controls = tab(which);
    controls.editor = new EditorOpener(this, About::adding);
    controls.confirmation =
        new ConfirmationPrompt(this, new typename About::Confirmation, About::deleteName);
    const CommandButtons& buttons = controls.buttons;
    // The clicked signal does not say which button sent it, so the button is captured to serve as
    // the popover's anchor.
    connect(buttons.addButton, &QAbstractButton::clicked, this,
            [this, which, sender = buttons.addButton] { addNewRecordHandler(which, sender); });
    connect(buttons.editButton, &QAbstractButton::clicked, this,
            [this, which] { recordEditClickHandler(which); });
    connect(buttons.deleteButton, &QAbstractButton::clicked, this,
            [this, which, sender = buttons.deleteButton] { deleteRecordHandler(which, sender); });
    // The viewport, not the table itself, receives the mouse events of an item view, so the filter
    // goes there.
    controls.table->viewport()->installEventFilter(this);
    // The editor does not call this screen; the notification of its save is what closes it and
    // rebuilds the tab.
    NotificationCenter::defaultCenter()->observe(
        About::saveName, this,
        [this, which](const NotificationCenter::Notification&) { reloadRecordTab(which); });
}

int InventoryViewController::selectedOrClickedRow(Tab which) const
{
    const TabControls& controls = m_tabs[size_t(which)];
    QModelIndexList selected = controls.table->selectionModel()->selectedRows();
    // The clicked row can be -1 or lie beyond the present rows, so callers must check the range,
    // as menuWillOpen does.
    if (selected.isEmpty())
        return controls.clickedRow;
    // selectedRows promises no order, so the list is sorted to get the topmost row: with row 7
    // selected first and then row 3, the result is 3.
    std::sort(selected.begin(), selected.end());
    return selected.first().row();
}

QRect InventoryViewController::recordRowRect(Tab which, qint64 row) const
{
    const HoverTableView* table = m_tabs[size_t(which)].table;
    // The rectangle is in viewport coordinates, so it must be used with the table's viewport as
    // the anchor.
    return table->visualRect(table->model()->index(int(row), 0));
}

// ---- Editors ---------------------------------------------------------------------------------

void InventoryViewController::recordEditHandler(Tab which, QWidget* sender, bool isDoubleClick,
                                                bool fromView)
{
    withRecordType(which, [&]<class T>(const std::shared_ptr<T>&) {
        qint64 row = -1;
        const std::shared_ptr<T> record = getSelectedRecord<T>(which, &row);
        if (!record)
            return;
        // Only a press of the edit button anchors the editor there. recordEditButtonHandler passes
        // its button with fromView true and gets the button, while a menu passes a null sender and
        // gets the row.
        if (!isDoubleClick && fromView && sender)
            openRecordEditor(which, record, sender, {});
        else
            openRecordEditor(which, record, tab(which).table->viewport(),
                             recordRowRect(which, row));
    });
}

void InventoryViewController::recordEditButtonHandler(Tab which)
{
    recordEditHandler(which, tab(which).buttons.editButton, false, true);
}

void InventoryViewController::recordDoubleClickHandler(Tab which, QObject* sender)
{
    // A double click sent by some other object must not edit this tab's selected record.
    if (sender == tab(which).table)
        recordEditHandler(which, nullptr, true, false);
}

void InventoryViewController::addNewRecordHandler(Tab which, QWidget* sender)
{
    // A new record takes its owner from the selected item, so without one there is nothing to add
    // it to.
    if (!m_selectedInventoryItem)
        return;
    withRecordType(which, [&]<class T>(const std::shared_ptr<T>& none) {
        // Here the null record is used as a value too: it tells openRecordEditor that there is no
        // existing record.
        openRecordEditor(which, none, sender ? sender : tab(which).buttons.addButton, {});
    });
}

// The owner is taken as the command runs: the record's own item where the tab says so, else
// the selected item.
template <class T>
void InventoryViewController::openRecordEditor(Tab which, const std::shared_ptr<T>& record,
                                               QWidget* anchor, const QRect& rect)
{
    using About = TabCommands<T>;
    const SB_InventoryItem* item = m_selectedInventoryItem.get();
    EditorOpener::Owner owner;
    // A new record has no item yet, so it falls through to the selected item even where
    // ownerFromRecord is true. An existing record without an itemID gives an empty ID and does not
    // fall back on the selection.
    if (record && About::ownerFromRecord)
        owner.ID = record->itemID.value_or(QString());
    else if (item)
        owner.ID = item->ID.value_or(QString());
    if (About::handsOwnerName && item)
        owner.name = ShownName::of(item->Name);
    tab(which).editor->template open<typename About::Editor>(anchor, rect, record, owner);
}

void InventoryViewController::reloadRecordTab(Tab which)
{
    // The editor is closed before the rows under it are rebuilt.
    tab(which).editor->close();
    reloadTab(which);
    // After a reload no loan counts as chosen, so its commands go off until menuWillOpen judges
    // them again.
    if (which == Tab::Loans)
        disableLoanMenuCommands(true);
}

// ---- Deletes ---------------------------------------------------------------------------------

void InventoryViewController::deleteRecordHandler(Tab which, QWidget* sender)
{
    withRecordType(which,
                   [&]<class T>(const std::shared_ptr<T>&) { askDeleteRecord<T>(which, sender); });
}

template <class T> void InventoryViewController::askDeleteRecord(Tab which, QWidget* sender)
{
    qint64 row = -1;
    const std::shared_ptr<T> record = getSelectedRecord<T>(which, &row);
    if (!record)
        return;
    ConfirmationPrompt* confirmation = tab(which).confirmation;
    const QString name = TabCommands<T>::label(*record);
    // Holds the record and not its row, so the answer deletes the record that was asked about even
    // if the selection or the order has changed meanwhile.
    const auto confirmed = [this, which, record] { deleteRecord(which, record); };
    // Only a command bar button serves as an anchor; for a null or other sender the question
    // points at the record's row.
    if (isCommandBarButton(sender))
        confirmation->ask(name, sender, {}, confirmed);
    else
        confirmation->ask(name, tab(which).table->viewport(), recordRowRect(which, row), confirmed);
}

// An untouched editor closes; one holding typing asks first and, kept open, names its item, so
// that its Save is not taken for the item now shown. One naming its item was kept for it
// already and is not asked about again.
void InventoryViewController::letRecordEditorsOfOtherItemsGo()
{
    // With no item selected the ID is empty, so an open editor that belongs to an item counts as
    // another item's.
    const QString shownID =
        m_selectedInventoryItem ? m_selectedInventoryItem->ID.value_or(QString()) : QString();
    for (int i = int(Tab::Journal); i < TabCount; ++i) {
        EditorOpener* opener = tab(Tab(i)).editor;
        // The opener is null until buildRecordTabCommands has run, and this may be called before
        // that.
        RecordEditor* editor = opener && opener->isShown() ? opener->editor() : nullptr;
        if (!editor || editor->inventoryItemID() == shownID || editor->namesOwner())
            continue;
        // The name is set before the close is requested, since the editor may stay open after
        // that. If the owner can no longer be found, the editor stays unnamed but is still asked
        // to close.
        const auto owner = QNData::shared()->getInventoryFromID(editor->inventoryItemID());
        if (owner)
            editor->nameOwner(ShownName::of(owner->Name));
        opener->popover()->requestClose();
    }
    // The import popover is treated in the same way, but only while it shows an ImageBrowserVC;
    // with other content the cast gives null and it is left alone.
    auto* sheet = m_importMediaPopover && m_importMediaPopover->isShown()
                      ? qobject_cast<ImageBrowserVC*>(m_importMediaPopover->contentWidget())
                      : nullptr;
    if (sheet && sheet->ownerID() != shownID && !sheet->namesOwner()) {
        sheet->nameOwner();
        m_importMediaPopover->requestClose();
    }
}

template <class T>
void InventoryViewController::deleteRecord(Tab which, const std::shared_ptr<T>& record)
{
    using About = TabCommands<T>;
    // A refusal ends the delete here, before anything is logged or removed.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(QList{record})))
        return;
    // Decided at compile time, so a type without a log line never passes a null format to the
    // logger.
    if constexpr (About::logLine != nullptr)
        qCDebug(traceLog, About::logLine, qPrintable(About::label(*record)));
    // The screen may be gone when the callbacks run. The removal itself does not need it and still
    // goes ahead; only the refresh is skipped.
    QPointer<InventoryViewController> self = this;
    const QString saved = About::savedName;
    SaveRunner::saveCommand(
        this,
        [self, which, record] {
            // Removed before the reload, so that the rebuilt tab no longer lists the record.
            About::remove(record);
            if (!self)
                return;
            self->reloadTab(which);
            if (which == Tab::Loans)
                self->disableLoanMenuCommands(true);
        },
        [saved] {
            // Of the five types, only insurance and loans have a name to post here.
            if (!saved.isEmpty())
                NotificationCenter::defaultCenter()->post(saved);
        });
    // The dashboard's events follow at once, not when the save ends.
    if (which == Tab::Events)
        NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange);
}

void InventoryViewController::closeRecordConfirmation(Tab which)
{
    withRecordType(which, [&]<class T>(const std::shared_ptr<T>&) {
        qint64 row = -1;
        const auto record = getSelectedRecord<T>(which, &row);
        if (!record)
            return;
        // Compiled for events alone, so the other record types need no such method.
        if constexpr (std::is_same_v<T, QNP_Event>)
            record->withdrawSystemNotification();
        ConfirmationPrompt* confirmation = tab(which).confirmation;
        if (confirmation->popover()->isShown())
            confirmation->popover()->close();
    });
}

// ---- Acknowledge and return ------------------------------------------------------------------

void InventoryViewController::ackButtonHandler(int row)
{
    if (row < 0)
        return;
    const std::shared_ptr<QNP_Event> event = tabModel<QNP_Event>()->recordAt(row);
    if (!event)
        return;
    // An event without an item, or with one that is not found, is acknowledged with an empty name.
    // The name is worked out now, so the command need not hold the item.
    const auto item = event->itemID ? QNData::shared()->getInventoryFromID(event->itemID) : nullptr;
    QPointer<InventoryViewController> self = this;
    SaveRunner::saveCommand(
        this,
        [self, event, itemName = item ? ShownName::of(item->Name) : QString()] {
            event->acknowledge(itemName);
            // An event that does not repeat is repainted at once. A repeating one shows its new
            // state when the tab is reloaded after the save.
            if (self && !event->repeats)
                self->tab(Tab::Events).table->viewport()->update();
        },
        [self] {
            // Posted even if this screen has closed, as the dashboard needs the change either way.
            NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange);
            if (self)
                self->reloadTab(Tab::Events);
        });
}

void InventoryViewController::returnLoanMenuHandler()
{
    qint64 row = -1;
    const std::shared_ptr<QNP_Loan> loan = getSelectedRecord<QNP_Loan>(Tab::Loans, &row);
    // The menu already turns the command off for a returned loan; this check keeps the first
    // return date if the command still arrives.
    if (!loan || loan->returned)
        return;
    QPointer<InventoryViewController> self = this;
    // The time is read when the command runs, so the loan is marked with the moment of the change.
    SaveRunner::saveCommand(
        this, [loan] { loan->markReturned(Clock::now()); },
        [self, loan] {
            // The row keeps its place until the tab is rebuilt; its calendar shows the return.
            if (self)
                self->tab(Tab::Loans).table->viewport()->update();
            // Sent once the save is done and with the loan attached, so that listeners know which
            // one changed, whether or not this screen still exists.
            NotificationCenter::defaultCenter()->post(NotificationNames::LoansUpdated,
                                                      QVariant::fromValue(loan));
        });
}
