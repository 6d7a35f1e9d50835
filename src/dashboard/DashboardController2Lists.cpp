// The dashboard's four lists: upcoming events, expiring warranties, expiring policies and open
// loans, with their settings, commands and editors.
#include "DashEventsCellView.h"
#include "DashWarrantyCellView.h"
#include "DashboardController2.h"
#include "dashboard/core/DashboardLists.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/RBLAskDeleteEventViewController.h"
#include "people/editors/EditInsuranceCtl.h"
#include "places/editors/LocEditControl.h"
#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Each key is read once in buildLists and written again by the handler that changes the setting.
// Renaming one would orphan the value users have already saved and put that setting back to its
// fallback.
const QString warrantyDaysKey = QStringLiteral("warrantyDays");
const QString policyExpireDaysKey = QStringLiteral("policyExpireDays");
const QString ackHideKey = QStringLiteral("ackHideName");
const QString loanOverdueKey = QStringLiteral("loanOverdue");
// The limit holds on both sides of zero, so a negative window such as -30 can be typed as well and
// reaches the setters unchanged.
constexpr int windowLimit = 99'999;

// A window in days; a field left without a number commits 0.
class DaysValidator : public QIntValidator {
public:
    explicit DaysValidator(QObject* parent) : QIntValidator(-windowLimit, windowLimit, parent) {}
    // QLineEdit calls this when editing ends on text the validator doesn't accept, and emits
    // editingFinished only if the result is acceptable. An empty field or a lone "-" fails toInt
    // and becomes "0", so the commit still goes through. Text that parses as a number is left as
    // it is.
    void fixup(QString& input) const override
    {
        bool number = false;
        input.toInt(&number);
        if (!number)
            input = QStringLiteral("0");
    }
};

QLineEdit* daysField(const char* name, qint64 days, QWidget* parent)
{
    auto* field = new QLineEdit(QString::number(days), parent);
    field->setObjectName(QLatin1String(name));
    // The field is the validator's parent, so both are destroyed together.
    field->setValidator(new DaysValidator(field));
    field->setFixedWidth(52);
    field->setAlignment(Qt::AlignRight);
    return field;
}

QCheckBox* switchBox(const char* name, const QString& text, bool on, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    // The state is set before the caller connects to toggled, so building the box doesn't run the
    // handler, which would save the setting and reload a list that isn't ready yet.
    box->setChecked(on);
    return box;
}

qint64 storedDays(const QString& key, qint64 fallback)
{
    // Asking contains first keeps a saved 0 apart from a setting that was never saved: a stored
    // window of 0 days stays 0 instead of turning into the fallback of 30 or 90.
    return UserDefaults::contains(key) ? UserDefaults::integerForKey(key) : fallback;
}

// The list is chosen by a pointer to a member of the model, for example &QNP_Model::events. Having
// no open model and having a model without that list both give an empty list, so callers need no
// null checks.
template <class T> QList<std::shared_ptr<T>> storeList(RecordList<T> QNP_Model::*list)
{
    const auto model = QNData::shared()->appData();
    return model && (*model).*list ? *((*model).*list) : QList<std::shared_ptr<T>>();
}

QString ownerName(const std::optional<QString>& ownerID)
{
    // An event's owner can be an item or a location under the same kind of ID. Items are tried
    // first, and an ID that matches neither gives an empty name.
    if (const auto item = QNData::shared()->getInventoryFromID(ownerID))
        return ShownName::of(item->Name);
    if (const auto location = QNData::shared()->getLocationFromID(ownerID))
        return ShownName::of(location->name);
    return {};
}

// The editors' owner: the item's ID and name; no name once the item is gone.
EditorOpener::Owner itemOwner(const std::optional<QString>& itemID)
{
    const auto item = QNData::shared()->getInventoryFromID(itemID);
    // The ID is passed on even when no item was found. The missing name is nullopt, not an empty
    // string, so it can't be confused with an item whose name is blank.
    return {itemID.value_or(QString()),
            item ? std::optional(ShownName::of(item->Name)) : std::nullopt};
}

template <class T> bool inStore(const std::shared_ptr<T>& record, RecordList<T> QNP_Model::*list)
{
    // contains compares shared pointers, so this asks for the very same object, not for an equal
    // ID. A record read in again under the same ID counts as gone, and so does a null record.
    return record && storeList(list).contains(record);
}

} // namespace

// ---- Building --------------------------------------------------------------------------------

void DashboardController2::buildLists()
{
    // The order in this method matters. The settings come first because the controls are created
    // showing them. The models must be set on the tables before buildListControls, which connects
    // to their selection models. The controls must exist before reloadLists, because setPolicyDays
    // reads the switch that hides expired policies.
    m_iWarrantyDays = storedDays(warrantyDaysKey, 30);
    m_iPolicyExpireDays = storedDays(policyExpireDaysKey, 90);
    m_hideACKedEvents = UserDefaults::boolForKey(ackHideKey);
    m_showOnlyOverdueLoans = UserDefaults::boolForKey(loanOverdueKey);

    const auto noText = [](const auto&) { return QString(); };
    m_eventsModel = new RecordTableModel<QNP_Event>(
        [](const QNP_Event& event) { return event.name.value_or(QString()); }, noText, this);
    m_warrantyModel = new RecordTableModel<ExpireWarrantyClass>(
        [](const ExpireWarrantyClass& row) { return row.inventoryName; }, noText, this);
    m_insuranceModel = new RecordTableModel<QNP_Insurance>(
        [](const QNP_Insurance& policy) { return policy.company.value_or(QString()); }, noText,
        this);
    m_loansModel = new RecordTableModel<QNP_Loan>(
        [](const QNP_Loan& loan) { return loan.name.value_or(QString()); }, noText, this);

    HoverTableView* events = m_lists[EventsTab].table;
    events->setModel(m_eventsModel);
    auto* eventCells = new RecordCellDelegate<DashEventsCellView>(
        [this](const QModelIndex& index) -> std::optional<DashEventsCellView> {
            // The record is looked up by row whenever a cell is needed, so the delegate keeps no
            // pointers that a reload could leave stale. A row without a record gives no cell view.
            const auto event = m_eventsModel->recordAt(index.row());
            return event ? std::optional(DashEventsCellView::forEvent(
                               *event, ownerName(event->itemID), Clock::now()))
                         : std::nullopt;
        },
        events);
    // The first function decides whether a point hits the button, the second runs the click. An
    // event without a date never reports a hit, so it can't be acknowledged from the list.
    eventCells->setButton(
        [this](const QModelIndex& index, const QRect& cell, const QPoint& at) {
            const auto event = m_eventsModel->recordAt(index.row());
            return event && event->date && EventsCellView::ackButtonRect(cell).contains(at);
        },
        [this](const QModelIndex& index) { dashboardAckButtonHandler(index.row()); });
    events->setItemDelegate(eventCells);

    HoverTableView* warranties = m_lists[WarrantiesTab].table;
    warranties->setModel(m_warrantyModel);
    warranties->setItemDelegate(new RecordCellDelegate<DashWarrantyCellView>(
        [this](const QModelIndex& index) -> std::optional<DashWarrantyCellView> {
            const auto row = m_warrantyModel->recordAt(index.row());
            return row ? std::optional(DashWarrantyCellView::forWarranty(*row)) : std::nullopt;
        },
        warranties));

    HoverTableView* policies = m_lists[PoliciesTab].table;
    policies->setModel(m_insuranceModel);
    policies->setItemDelegate(new RecordCellDelegate<InsuranceCellView>(
        [this](const QModelIndex& index) -> std::optional<InsuranceCellView> {
            const auto policy = m_insuranceModel->recordAt(index.row());
            return policy ? std::optional(ItemScreenCells::insuranceCell(*policy, nullptr))
                          : std::nullopt;
        },
        policies));

    HoverTableView* loans = m_lists[LoansTab].table;
    loans->setModel(m_loansModel);
    loans->setItemDelegate(new RecordCellDelegate<LoanCellView>(
        [this](const QModelIndex& index) -> std::optional<LoanCellView> {
            const auto loan = m_loansModel->recordAt(index.row());
            return loan ? std::optional(ItemScreenCells::dashboardLoanCell(*loan)) : std::nullopt;
        },
        loans));

    // Events and policies have separate openers, so an editor of one kind can be checked and
    // closed without touching the other.
    m_eventEditor = new EditorOpener(this);
    m_policyEditor = new EditorOpener(this);
    m_askDeleteEvent = new ConfirmationPrompt(this, new RBLAskDeleteEventViewController,
                                              NotificationNames::EventsDelete);
    // A confirmation closed without OK leaves no event to delete.
    connect(m_askDeleteEvent->popover(), &Popover::popoverDidClose, this,
            [this] { m_deleteEventItem.reset(); });

    buildListControls();
    buildListMenus();
    observeLists();
    reloadLists();
}

void DashboardController2::buildListControls()
{
    // Makes a box at a fixed offset in the command bar and returns its layout. Widgets added to
    // that layout move into the box, even those created with the bar as parent. The offset is 100
    // on the events bar with its two buttons, 55 on the policies bar with one, and 10 on the other
    // two bars.
    const auto row = [](CommandBarView* bar, int left) {
        auto* box = new QWidget(bar);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(6);
        box->move(left, 0);
        box->setFixedHeight(CommandBarView::Height);
        return layout;
    };
    QHBoxLayout* events = row(m_lists[EventsTab].bar, 100);
    m_hideAckedSwitch = switchBox("hideAckedSwitch", tr("Hide acknowledged events"),
                                  m_hideACKedEvents, m_lists[EventsTab].bar);
    events->addWidget(m_hideAckedSwitch);
    connect(m_hideAckedSwitch, &QCheckBox::toggled, this, &DashboardController2::hideAckedHandler);

    QHBoxLayout* warranties = row(m_lists[WarrantiesTab].bar, 10);
    m_warrantyDaysField = daysField("fldWarrantyDays", m_iWarrantyDays, m_lists[WarrantiesTab].bar);
    warranties->addWidget(new QLabel(tr("Ending within")));
    warranties->addWidget(m_warrantyDaysField);
    warranties->addWidget(new QLabel(tr("days")));
    // editingFinished fires on Enter or when focus leaves the field, so typing "120" applies one
    // window of 120 days and doesn't filter and save for 1 and 12 on the way. By then the
    // validator has made sure that the text is a number.
    connect(m_warrantyDaysField, &QLineEdit::editingFinished, this,
            [this] { setWarrantyDays(m_warrantyDaysField->text().toLongLong()); });

    QHBoxLayout* policies = row(m_lists[PoliciesTab].bar, 55);
    m_policyDaysField =
        daysField("fldPolicyExpireDays", m_iPolicyExpireDays, m_lists[PoliciesTab].bar);
    // This switch starts out checked whenever the dashboard is built. Unlike the other two
    // switches, its state isn't written to the user defaults.
    m_hideExpiredSwitch = switchBox("fldHideExpiredPolicy", tr("Hide expired policies"), true,
                                    m_lists[PoliciesTab].bar);
    policies->addWidget(new QLabel(tr("Ending within")));
    policies->addWidget(m_policyDaysField);
    policies->addWidget(new QLabel(tr("days")));
    policies->addWidget(m_hideExpiredSwitch);
    connect(m_policyDaysField, &QLineEdit::editingFinished, this,
            [this] { setPolicyDays(m_policyDaysField->text().toLongLong()); });
    connect(m_hideExpiredSwitch, &QCheckBox::toggled, this,
            &DashboardController2::hideExpiredPolicyChanged);

    QHBoxLayout* loans = row(m_lists[LoansTab].bar, 10);
    m_overdueSwitch = switchBox("overdueSwitch", tr("Overdue loans only"), m_showOnlyOverdueLoans,
                                m_lists[LoansTab].bar);
    loans->addWidget(m_overdueSwitch);
    connect(m_overdueSwitch, &QCheckBox::toggled, this,
            &DashboardController2::showOverdueButtonClick);
    // The boxes were created empty, so they take their size here, once their controls are in.
    // Searching direct children only finds the boxes and not the labels inside them. Command
    // buttons are also direct children of the bar and keep their own size.
    for (const ListPage& page : m_lists)
        for (QWidget* box : page.bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<CommandBarButton*>(box))
                box->adjustSize();

    // The buttons are found by object name, so these strings must match the names given where the
    // bars are built. findChild returns null for an unknown name, and the code below uses the
    // pointers without a check.
    auto* eventEdit =
        m_lists[EventsTab].bar->findChild<CommandBarButton*>(QStringLiteral("eventEditButton"));
    auto* eventDelete =
        m_lists[EventsTab].bar->findChild<CommandBarButton*>(QStringLiteral("eventDeleteButton"));
    auto* policyEdit =
        m_lists[PoliciesTab].bar->findChild<CommandBarButton*>(QStringLiteral("policyEditButton"));
    connect(eventEdit, &QToolButton::clicked, this,
            [this, eventEdit] { eventsEditHandler(eventEdit); });
    connect(eventDelete, &QToolButton::clicked, this,
            [this, eventDelete] { deleteEventHandler(eventDelete); });
    connect(policyEdit, &QToolButton::clicked, this,
            [this, policyEdit] { insuranceEditHandler(policyEdit); });
    // Keeps the given buttons enabled just while the table has a selection. It needs the table's
    // final model, because setModel gives the view a new selection model and this connection would
    // stay on the old one.
    const auto enableWithSelection = [this](ListTab tab, QList<QWidget*> buttons) {
        HoverTableView* table = m_lists[tab].table;
        connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [table, buttons] {
                    for (QWidget* button : buttons)
                        button->setEnabled(table->selectionModel()->hasSelection());
                });
        // A model reset clears the selection without emitting selectionChanged. Without this
        // second connection the buttons would stay enabled after a reload although no row is
        // selected.
        connect(table->model(), &QAbstractItemModel::modelReset, this, [buttons] {
            for (QWidget* button : buttons)
                button->setEnabled(false);
        });
    };
    enableWithSelection(EventsTab, {eventEdit, eventDelete});
    enableWithSelection(PoliciesTab, {policyEdit});
}

void DashboardController2::buildListMenus()
{
    // Each list gets its own menu: first the commands for its own kind of record, if it has any,
    // then the two item commands shared by all four. The handlers receive the table as sender,
    // which makes rowAnchor place popovers beside the row.
    for (int tab = 0; tab < ListTabCount; ++tab) {
        HoverTableView* table = m_lists[tab].table;
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("listMenu%1").arg(tab));
        m_listMenus[tab] = menu;
        const auto which = ListTab(tab);
        if (which == EventsTab) {
            connect(menu->addAction(tr("Edit Event ...")), &QAction::triggered, this,
                    [this, table] { eventsEditHandler(table); });
            connect(menu->addAction(tr("Delete Event")), &QAction::triggered, this,
                    [this, table] { deleteEventHandler(table); });
            menu->addSeparator();
        } else if (which == PoliciesTab) {
            connect(menu->addAction(tr("Edit Policy ...")), &QAction::triggered, this,
                    [this, table] { insuranceEditHandler(table); });
            menu->addSeparator();
        } else if (which == LoansTab) {
            connect(menu->addAction(tr("Mark as Returned")), &QAction::triggered, this,
                    &DashboardController2::markAsReturnedFromLoans);
            menu->addSeparator();
        }
        connect(menu->addAction(tr("Edit Item ...")), &QAction::triggered, this,
                [this, which, table] { editInventoryItemFrom(which, table); });
        QAction* jump = menu->addAction(tr("Jump to Item"));
        jump->setObjectName(QStringLiteral("jumpToItem"));
        connect(jump, &QAction::triggered, this, [this, which] { jumpToItemPageFrom(which); });
        // No item owns a location's policy: the jump would lead nowhere.
        connect(menu, &QMenu::aboutToShow, this, [this, which, jump] {
            int row = -1;
            // The check runs each time the menu opens, because the targeted row and its owner can
            // have changed since the last time.
            const auto itemID = targetedItemID(which, &row);
            jump->setEnabled(QNData::shared()->getInventoryFromID(itemID) != nullptr);
        });

        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QWidget::customContextMenuRequested, this,
                [this, table, menu, tab](const QPoint& at) {
                    // The clicked row is stored for targeted(), which falls back on it when
                    // nothing is selected. rowAt gives -1 below the last row, and then no menu
                    // appears. The position is in viewport coordinates, so the viewport does the
                    // mapping to the screen.
                    m_listClickedRows[tab] = table->rowAt(at.y());
                    if (m_listClickedRows[tab] >= 0)
                        menu->popup(table->viewport()->mapToGlobal(at));
                });
        connect(table, &QAbstractItemView::pressed, this,
                [this, tab](const QModelIndex& index) { m_listClickedRows[tab] = index.row(); });
        connect(table, &QAbstractItemView::doubleClicked, this,
                [this, tab, which, table](const QModelIndex& index) {
                    // The row is stored before an editor handler runs, because the handler takes
                    // no row and finds its record through targeted().
                    m_listClickedRows[tab] = index.row();
                    // Warranties and loans have no editor of their own here.
                    if (which == EventsTab)
                        eventsEditHandler(table);
                    else if (which == PoliciesTab)
                        insuranceEditHandler(table);
                });
    }
    HoverTableView* events = m_lists[EventsTab].table;
    connect(events, &AGTableView::deleteSelectionFromTableView, this,
            [this, events] { deleteEventHandler(events); });
    // Row actions are optional and looked up for the events table alone. Their signals pass no row
    // here, so they act on the targeted row just as the menu and the bar buttons do.
    if (auto* actions = events->findChild<RowActions*>()) {
        connect(actions, &RowActions::editRequested, this,
                [this, events] { eventsEditHandler(events); });
        connect(actions, &RowActions::deleteRequested, this,
                [this, events] { deleteEventHandler(events); });
    }
}

void DashboardController2::observeLists()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    center->observe(NotificationNames::DashboardEventChange, this,
                    [this](const N&) { reloadEvents(); });
    // Applies the current window again, which filters the policies anew and writes the same number
    // back to the settings.
    center->observe(NotificationNames::DashboardInsuranceChange, this,
                    [this](const N&) { setPolicyDays(m_iPolicyExpireDays); });
    center->observe(NotificationNames::LoansUpdated, this, [this](const N&) { loansUpdated(); });
    center->observe(NotificationNames::LoanDeleted, this, [this](const N&) { loansUpdated(); });
    // The item and location editors share one popover pointer, so a single function serves both
    // notifications and closes whichever of the two editors is open.
    const auto closeItemEditor = [this](const N&) {
        if (m_itemEditorPopover && m_itemEditorPopover->isShown())
            m_itemEditorPopover->close();
    };
    center->observe(NotificationNames::AssetCategorySave, this, closeItemEditor);
    center->observe(NotificationNames::LocRecordSave, this, closeItemEditor);
}

// ---- Reloading -------------------------------------------------------------------------------

void DashboardController2::reloadLists()
{
    // Editors of vanished records close before the rows are replaced. The two day setters are
    // called with the values already in force, so they work as plain reloads here.
    closeEditorsOfGoneRecords();
    reloadEvents();
    setWarrantyDays(m_iWarrantyDays);
    setPolicyDays(m_iPolicyExpireDays);
    loansUpdated();
}

// After another inventory was opened the records of an open editor or a pending deletion are
// gone; anything else stays open with what the user typed.
void DashboardController2::closeEditorsOfGoneRecords()
{
    // The edited record is the one remembered when the editor opened. It is compared with the
    // current store, not with the list rows, so an event that a filter merely hides keeps its
    // editor open.
    if (m_eventEditor->isShown() && !inStore(m_editedEvent, &QNP_Model::events))
        m_eventEditor->close();
    if (m_policyEditor->isShown() && !inStore(m_editedPolicy, &QNP_Model::insurance))
        m_policyEditor->close();
    // Closing the prompt also clears m_deleteEventItem, through the popoverDidClose connection
    // made in buildLists.
    if (m_deleteEventItem && !inStore(m_deleteEventItem, &QNP_Model::events))
        m_askDeleteEvent->popover()->close();
}

void DashboardController2::reloadEvents()
{
    // Repeated here because this method also runs on its own, for example after an event was
    // deleted, when an editor may still hold that event.
    closeEditorsOfGoneRecords();
    const auto model = QNData::shared()->appData();
    m_eventsModel->setRows(
        model ? DashboardLists::events(*model, QNData::shared()->eventsLock(), m_hideACKedEvents)
              : RecordTableModel<QNP_Event>::Rows());
}

void DashboardController2::setWarrantyDays(qint64 days)
{
    // Sets, saves and applies the window in one go, so the field's handler and reloadLists can
    // share it. With no open model the setting is still saved and the list becomes empty.
    m_iWarrantyDays = days;
    UserDefaults::setValue(warrantyDaysKey, days);
    const auto model = QNData::shared()->appData();
    RecordTableModel<ExpireWarrantyClass>::Rows rows;
    // Warranty rows are built for this list and aren't store records, so each is moved into a new
    // shared object. A row pointer taken before a reload therefore never matches one taken after
    // it.
    if (model)
        for (ExpireWarrantyClass& row :
             DashboardLists::warranties(model->assetscat, days, Clock::now()))
            rows.append(std::make_shared<ExpireWarrantyClass>(std::move(row)));
    m_warrantyModel->setRows(std::move(rows));
}

void DashboardController2::setPolicyDays(qint64 days)
{
    // The window comes in as an argument, but the hide option is read straight from the switch.
    // Changing either one has to end up here for the list to follow.
    m_iPolicyExpireDays = days;
    UserDefaults::setValue(policyExpireDaysKey, days);
    const auto model = QNData::shared()->appData();
    m_insuranceModel->setRows(model ? DashboardLists::policies(model->insurance, days,
                                                               m_hideExpiredSwitch->isChecked(),
                                                               Clock::now())
                                    : RecordTableModel<QNP_Insurance>::Rows());
}

void DashboardController2::hideExpiredPolicyChanged(bool)
{
    // The new state isn't needed as an argument, because setPolicyDays reads it from the switch.
    setPolicyDays(m_iPolicyExpireDays);
    // Shows the window in force again, replacing text that was typed but not committed: with 90
    // applied and "12" still pending, the field goes back to 90. setText doesn't emit
    // editingFinished, so this starts no second reload.
    m_policyDaysField->setText(QString::number(m_iPolicyExpireDays));
}

void DashboardController2::loansUpdated()
{
    // The loans are requested only when a model is open. A null result is treated like an empty
    // one and clears the list.
    const auto loans = QNData::shared()->appData()
                           ? QNData::shared()->getAllLoanedItems(m_showOnlyOverdueLoans)
                           : nullptr;
    m_loansModel->setRows(loans ? *loans : RecordTableModel<QNP_Loan>::Rows());
}

void DashboardController2::hideAckedHandler(bool on)
{
    // The member must change before the reload, because reloadEvents takes the filter from it and
    // not from the switch or the saved setting.
    m_hideACKedEvents = on;
    UserDefaults::setValue(ackHideKey, on);
    reloadEvents();
}

void DashboardController2::showOverdueButtonClick(bool on)
{
    m_showOnlyOverdueLoans = on;
    UserDefaults::setValue(loanOverdueKey, on);
    loansUpdated();
}

// ---- Targeted rows ---------------------------------------------------------------------------

template <class T> std::shared_ptr<T> DashboardController2::targeted(ListTab tab, int* row) const
{
    const HoverTableView* table = m_lists[tab].table;
    const QModelIndexList selected = table->selectionModel()->selectedRows();
    // A selection wins over the last clicked row: with row 2 selected and row 5 clicked last, row
    // 2 is the target. The clicked row survives reloads, so it may point to another record than
    // before or to none.
    const int r = selected.isEmpty() ? m_listClickedRows[tab] : selected.first().row();
    // The cast isn't checked at run time, so T must be the record type of that tab's model. The
    // four getters below fix the right pairs; other code should go through them.
    auto* model = static_cast<const RecordTableModel<T>*>(table->model());
    auto record = model->recordAt(r);
    // Reports -1 whenever there is no record, so a caller can trust a row of 0 or more to belong
    // to the returned record.
    if (row)
        *row = record ? r : -1;
    return record;
}

std::shared_ptr<QNP_Event> DashboardController2::getSelectedEvent(int* row) const
{
    return targeted<QNP_Event>(EventsTab, row);
}

std::shared_ptr<ExpireWarrantyClass> DashboardController2::getSelectedWarranty(int* row) const
{
    return targeted<ExpireWarrantyClass>(WarrantiesTab, row);
}

std::shared_ptr<QNP_Insurance> DashboardController2::getSelectedInsurance(int* row) const
{
    return targeted<QNP_Insurance>(PoliciesTab, row);
}

std::shared_ptr<QNP_Loan> DashboardController2::getSelectedLoan(int* row) const
{
    return targeted<QNP_Loan>(LoansTab, row);
}

std::optional<QString> DashboardController2::targetedItemID(ListTab tab, int* row) const
{
    // An empty result can mean that no row is targeted or that the record has no owner ID. The row
    // tells the two apart, as it is -1 in the first case. ListTabCount leaves the row untouched,
    // so callers start it at -1.
    switch (tab) {
    case EventsTab:
        if (const auto event = getSelectedEvent(row))
            return event->itemID;
        break;
    case WarrantiesTab:
        if (const auto warranty = getSelectedWarranty(row))
            return warranty->inventoryID;
        break;
    case PoliciesTab:
        if (const auto policy = getSelectedInsurance(row))
            return policy->itemID;
        break;
    case LoansTab:
        if (const auto loan = getSelectedLoan(row))
            return loan->itemID;
        break;
    case ListTabCount:
        break;
    }
    return std::nullopt;
}

DashboardController2::RowAnchor DashboardController2::rowAnchor(ListTab tab, QWidget* sender,
                                                                int row) const
{
    // A popover opened from a bar button points at the button itself, with an empty rectangle.
    // From anywhere else it points at the row, and since visualRect is in viewport coordinates,
    // the viewport has to be the anchor widget.
    if (CommandBarButton::isSender(sender))
        return {sender, QRect()};
    HoverTableView* table = m_lists[tab].table;
    return {table->viewport(), table->visualRect(table->model()->index(row, 0))};
}

// ---- Events ----------------------------------------------------------------------------------

void DashboardController2::dashboardAckButtonHandler(int row)
{
    // Uses the row of the clicked button, not the targeted row, so another row may be selected
    // while this one is acknowledged.
    const auto event = m_eventsModel->recordAt(row);
    if (!event)
        return;
    const auto item = QNData::shared()->getInventoryFromID(event->itemID);
    // The functions below may outlive the dashboard, so they hold a guarded pointer and test it
    // before use. The event is captured as a shared pointer and stays alive with them.
    QPointer<DashboardController2> self = this;
    SaveRunner::saveCommand(
        m_lists[EventsTab].table,
        [self, event, itemName = item ? ShownName::of(item->Name) : QString()] {
            event->acknowledge(itemName);
            if (self)
                self->m_lists[EventsTab].table->viewport()->update();
        },
        [self] {
            // Posted before the check on the dashboard, so other observers hear of the change even
            // if the dashboard is gone.
            NotificationCenter::defaultCenter()->post(NotificationNames::EventsSave);
            if (!self)
                return;
            // Closes the event editor whichever event it holds, then rebuilds the list so that the
            // setting for acknowledged events applies to the changed one.
            self->m_eventEditor->close();
            self->reloadEvents();
        });
}

void DashboardController2::eventsEditHandler(QWidget* sender)
{
    int row = -1;
    const auto event = getSelectedEvent(&row);
    if (!event)
        return;
    const RowAnchor anchor = rowAnchor(EventsTab, sender, row);
    const EditorOpener::Owner owner = itemOwner(event->itemID);
    // The record is remembered only if the editor really opened. Otherwise
    // closeEditorsOfGoneRecords would test a different event from the one on screen.
    if (m_eventEditor->open<EditEventsCtl>(anchor.widget, anchor.rect, event, owner))
        m_editedEvent = event;
}

void DashboardController2::deleteEventHandler(QWidget* sender)
{
    int row = -1;
    const auto event = getSelectedEvent(&row);
    if (!event)
        return;
    const RowAnchor anchor = rowAnchor(EventsTab, sender, row);
    // Read before ask, which can itself change whether the prompt is shown. If the prompt was
    // already open, this call doesn't set a new pending event.
    const bool wasShown = m_askDeleteEvent->popover()->isShown();
    m_askDeleteEvent->ask(event->name.value_or(QString()), anchor.widget, anchor.rect,
                          [this, event] { eventDeleteNotifHandler(event); });
    if (!wasShown)
        m_deleteEventItem = event;
}

void DashboardController2::eventDeleteNotifHandler(const std::shared_ptr<QNP_Event>& event)
{
    m_deleteEventItem.reset();
    // The inventory may have changed while the prompt was open, so the event must still be in the
    // store. That test comes first, so the user isn't asked about unsaved changes for an event
    // that no longer exists.
    if (!inStore(event, &QNP_Model::events) ||
        !UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(QList{event})))
        return;
    QPointer<DashboardController2> self = this;
    SaveRunner::saveCommand(
        this,
        [self, event] {
            {
                // The lock covers just the removal. The inner block releases it before
                // reloadEvents, which hands the same lock to the list builder and could otherwise
                // deadlock.
                const QMutexLocker lock(&QNData::shared()->eventsLock());
                QNData::shared()->deleteEvent(event);
            }
            if (self)
                self->reloadEvents();
        },
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::DashboardEventChange); });
}

void DashboardController2::eventDelete()
{
    // The notification must be withdrawn before the popover closes, because closing clears
    // m_deleteEventItem. With nothing pending, this just closes the prompt.
    if (m_deleteEventItem)
        m_deleteEventItem->withdrawSystemNotification();
    m_askDeleteEvent->popover()->close();
}

// ---- Policies --------------------------------------------------------------------------------

void DashboardController2::insuranceEditHandler(QWidget* sender)
{
    int row = -1;
    const auto policy = getSelectedInsurance(&row);
    if (!policy)
        return;
    const RowAnchor anchor = rowAnchor(PoliciesTab, sender, row);
    // For a policy that belongs to a location no item is found, so the owner carries the
    // location's ID and no name.
    const EditorOpener::Owner owner = itemOwner(policy->itemID);
    if (m_policyEditor->open<EditInsuranceCtl>(anchor.widget, anchor.rect, policy, owner))
        m_editedPolicy = policy;
}

// ---- Loans -----------------------------------------------------------------------------------

void DashboardController2::markAsReturnedFromLoans()
{
    const auto loan = getSelectedLoan();
    // A loan already returned is skipped, so repeating the command doesn't mark it again with a
    // later time.
    if (!loan || loan->returned)
        return;
    QPointer<DashboardController2> self = this;
    SaveRunner::saveCommand(
        this, [loan] { loan->markReturned(Clock::now()); },
        [self, loan] {
            if (self)
                self->m_lists[LoansTab].table->viewport()->update();
            // The dashboard observes this notification too, so its own loan list is refilled
            // through loansUpdated; the repaint above merely refreshes the current rows.
            NotificationCenter::defaultCenter()->post(NotificationNames::LoansUpdated,
                                                      QVariant::fromValue(loan));
        });
}

// ---- Item commands ---------------------------------------------------------------------------

void DashboardController2::editInventoryItemFrom(ListTab tab, QWidget* sender)
{
    int row = -1;
    const auto ownerID = targetedItemID(tab, &row);
    if (row < 0)
        return;
    const auto item = QNData::shared()->getInventoryFromID(ownerID);
    // Locations are considered for policies alone, and only after no item was found. An event
    // owned by a location shows that name in its list but opens no editor here.
    const auto location =
        !item && tab == PoliciesTab ? QNData::shared()->getLocationFromID(ownerID) : nullptr;
    if (!item && !location)
        return;
    // With an editor already open, the command just asks it to close and stops. The user has to
    // give the command again to edit the new row.
    if (m_itemEditorPopover && m_itemEditorPopover->isShown()) {
        // An editor holding changes asks first.
        m_itemEditorPopover->requestClose();
        return;
    }
    // A popover that has closed is already due for deletion through the connection below, and a
    // second deleteLater on it has no further effect.
    if (m_itemEditorPopover)
        m_itemEditorPopover->deleteLater();
    auto* popover = new Popover(this);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_itemEditorPopover = popover;
    if (item) {
        auto* editor = new EditAssetCategoryViewController;
        popover->setContentWidget(editor);
        // The editor fills its fields when the popover is about to show, so the record must be set
        // before showNextToRow. The location editor below follows the same order.
        connect(popover, &Popover::popoverWillShow, editor,
                &EditAssetCategoryViewController::setValues);
        editor->setAssetRecord(item);
        showNextToRow(popover, m_lists[tab].table, nullptr, row);
        return;
    }
    auto* editor = new LocEditControl;
    popover->setContentWidget(editor);
    connect(popover, &Popover::popoverWillShow, editor, &LocEditControl::setValues);
    editor->setLocationRecord(location);
    showNextToRow(popover, m_lists[tab].table, sender, row);
}

void DashboardController2::jumpToItemPageFrom(ListTab tab)
{
    int row = -1;
    const auto itemID = targetedItemID(tab, &row);
    // The lookup has to succeed before the ID is dereferenced and posted. This also stops the jump
    // for a location's policy when the call doesn't come through the menu's disabled entry.
    if (!QNData::shared()->getInventoryFromID(itemID))
        return;
    NotificationCenter::defaultCenter()->post(NotificationNames::JumpToItem, *itemID);
}
