// The policies and claims tabs of the locations screen.
#include "LocationRecordTab.h"
#include "LocationsViewController.h"

#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/RBLAskDeleteClaimViewController.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// The widgets of a tab wired to the screen's handlers of that tab.
struct Handlers {
    // The first six run on the search, sort and double-click widgets, which both tabs have alike.
    std::function<void(const QString&)> search;
    std::function<void(bool)> searchAll;
    std::function<void()> sortOrder;
    std::function<void(QAction*)> sortByName;
    std::function<void(QAction*)> sortByDate;
    std::function<void(QObject*)> doubleClick;
    std::function<void()> editClick;
    std::function<void()> add;
    std::function<void(QWidget*)> remove;
    std::function<void()> editMenu;
    std::function<void(QWidget*)> deleteMenu;
    // Asked each time the context menu opens, so the menu follows the selection of that moment.
    std::function<bool()> hasRecord;
};

// Connects one tab's widgets to the screen. Each connection copies the handlers it needs, so the
// Handlers passed in may be a temporary, as it is in buildPolicyTabs(). Except for the selection
// signal, the screen is the context object, so Qt drops these connections when the screen is
// destroyed.
void wire(QWidget* screen, LocationRecordTabBase& tab, const Handlers& h)
{
    const auto& w = tab.widgets;
    QObject::connect(tab.searchField, &QLineEdit::textChanged, screen, h.search);
    // QCheckBox emits clicked for the user's click but not for setChecked(), so ticking the box
    // from code does not run the handler. The search field's textChanged, in contrast, also fires
    // when code sets the text.
    QObject::connect(tab.searchAllCheck, &QCheckBox::clicked, screen, h.searchAll);
    QObject::connect(tab.sortOrderButton, &QToolButton::clicked, screen, h.sortOrder);
    QObject::connect(tab.sortByNameEntry, &QAction::triggered, screen,
                     [h, entry = tab.sortByNameEntry] { h.sortByName(entry); });
    QObject::connect(tab.sortByDateEntry, &QAction::triggered, screen,
                     [h, entry = tab.sortByDateEntry] { h.sortByDate(entry); });
    // The signal carries an index and not the view, so the table is captured and passed on; the
    // double-click handlers compare it with their own table.
    QObject::connect(w.table, &QAbstractItemView::doubleClicked, screen,
                     [h, table = w.table] { h.doubleClick(table); });
    QObject::connect(w.edit, &QToolButton::clicked, screen, h.editClick);
    QObject::connect(w.add, &QToolButton::clicked, screen, h.add);
    QObject::connect(w.remove, &QToolButton::clicked, screen,
                     [h, button = w.remove] { h.remove(button); });
    // Deleting from within the table passes the remove button, not the table, so it takes exactly
    // the route of a click on that button.
    QObject::connect(w.table, &AGTableView::deleteSelectionFromTableView, screen,
                     [h, button = w.remove] { h.remove(button); });
    QObject::connect(tab.editEntry, &QAction::triggered, screen, h.editMenu);
    QObject::connect(tab.deleteEntry, &QAction::triggered, screen,
                     [h, table = w.table] { h.deleteMenu(table); });
    // Qt emits this signal only under the CustomContextMenu policy. The tab is captured by
    // reference, so it must not go before the connection does.
    QObject::connect(w.table, &QWidget::customContextMenuRequested, screen,
                     [&tab, h](const QPoint& at) { tab.popUpContextMenu(at, h.hasRecord()); });
    // The selection model is read once, here. The table must therefore have its model already:
    // setModel() installs a new selection model, and this connection would stay with the old one.
    QObject::connect(w.table->selectionModel(), &QItemSelectionModel::selectionChanged, &tab,
                     &LocationRecordTabBase::selectionDidChange);
    // A table without row actions is passed over. Where they exist, their edit request runs the
    // same handler as the context menu's edit entry.
    if (auto* actions = w.table->findChild<RowActions*>())
        QObject::connect(actions, &RowActions::editRequested, screen, h.editMenu);
}

// The editors' owner: the location's ID and name; none without a location.
EditorOpener::Owner ownerOf(const std::shared_ptr<QNPAssetLocation>& location)
{
    if (!location)
        return {};
    // A location without a stored ID yields an empty owner ID, which the add handlers treat like
    // having no location at all.
    return {location->ID.value_or(QString()), ShownName::of(location->name)};
}

// Fixes the second argument, so that the function takes a policy alone, the form in which the tab
// is given its cell maker.
InsuranceCellView policyCell(const QNP_Insurance& policy)
{
    return ItemScreenCells::insuranceCell(policy, nullptr);
}

// The location's claims show no calendar picture.
ClaimCellView claimCell(const QNP_Claim& claim)
{
    ClaimCellView cell = ItemScreenCells::claimCell(claim);
    // Cleared after the shared cell is built, so the other parts of the claim cell stay as they
    // are elsewhere.
    cell.calendarView = {};
    return cell;
}

} // namespace

// Creates both tabs and wires them up. m_insurance and m_claims must hold their widgets by now,
// since their pointers are copied here. The handlers below use m_policyTab and m_claimTab without
// a null check, so this has to run before any of them, and before loadPolicyTabs().
void LocationsViewController::buildPolicyTabs()
{
    const QString name = QLatin1String(ClassName);
    // The tabs get a function instead of a location, so each call finds the location selected at
    // that time.
    const auto location = [this] { return tabLocation(); };
    const auto widgets = [](const RecordTab& tab) {
        return LocationRecordTabBase::Widgets{tab.table, tab.bar, tab.add, tab.edit, tab.remove};
    };
    // The last braces tell the shared tab code which members of the record to use. For a policy
    // the name is its company and the date its dateTo, which is why the sort entries read "Sort by
    // company" and "Sort by end date".
    m_policyTab = new PolicyTab(
        this, widgets(m_insurance),
        {"sortInsuranceByLC", name, "insuranceSortOrderKeyLC", "insuranceSearchAllKeyLC"},
        {tr("Sort by company"), tr("Sort by end date"), tr("Delete selected insurance entry"),
         tr("Add a new insurance entry"), tr("Edit selected insurance entry")},
        {&QNP_Model::insurance,
         &QNP_Insurance::company,
         {&QNP_Insurance::desc, &QNP_Insurance::policyNo},
         &QNP_Insurance::dateTo},
        policyCell, location);
    // Built like the policy tab, with title and date as the sort members and desc as the one
    // further text member.
    m_claimTab =
        new ClaimTab(this, widgets(m_claims),
                     {"sortClaimByLC", name, "claimSortOrderKeyLC", "claimSearchAllKeyLC"},
                     {tr("Sort by title"), tr("Sort by date"), tr("Delete selected claim entry"),
                      tr("Add a new claim entry"), tr("Edit selected claim entry")},
                     {&QNP_Model::claims, &QNP_Claim::title, {&QNP_Claim::desc}, &QNP_Claim::date},
                     claimCell, location);
    m_policyTab->searchField->setObjectName(QStringLiteral("insuranceSearchField"));
    m_policyTab->searchAllCheck->setObjectName(QStringLiteral("insuranceSearchAllCheck"));
    m_policyTab->sortOrderButton->setObjectName(QStringLiteral("insuranceSortOrderButton"));
    m_claimTab->searchField->setObjectName(QStringLiteral("claimSearchField"));
    m_claimTab->searchAllCheck->setObjectName(QStringLiteral("claimSearchAllCheck"));
    m_claimTab->sortOrderButton->setObjectName(QStringLiteral("claimSortOrderButton"));

    // The handlers are matched by position. Neighbours such as sortByName and sortByDate, or
    // editClick and add, have the same type, so a swapped pair would compile and run the wrong
    // action. Keep the order of the struct.
    wire(this, *m_policyTab,
         {[this](const QString& t) { insuranceSearchAction(t); },
          [this](bool on) { insuranceSearchAllHandler(on); },
          [this] { insuranceSortOrderChangeHandler(); },
          [this](QAction* e) { insuranceSortByNameMenuHandler(e); },
          [this](QAction* e) { insuranceSortByDateMenuHandler(e); },
          [this](QObject* s) { insuranceDoubleClickHandler(s); },
          [this] { insuranceEditClickHandler(); },
          [this] { addNewInsuranceHandler(m_insurance.add); },
          [this](QWidget* s) { deleteInsuranceHandler(s); }, [this] { editInsuranceMenuHandler(); },
          [this](QWidget* s) { deleteInsuranceMenuHandler(s); },
          [this] { return getSelectedInsurance() != nullptr; }});
    wire(this, *m_claimTab,
         {[this](const QString& t) { claimSearchAction(t); },
          [this](bool on) { claimSearchAllHandler(on); }, [this] { claimSortOrderChangeHandler(); },
          [this](QAction* e) { claimSortByNameMenuHandler(e); },
          [this](QAction* e) { claimSortByDateMenuHandler(e); },
          [this](QObject* s) { claimDoubleClickHandler(s); }, [this] { claimEditClickHandler(); },
          [this] { addNewClaimHandler(m_claims.add); },
          [this](QWidget* s) { deleteClaimHandler(s); }, [this] { editClaimMenuHandler(); },
          [this](QWidget* s) { deleteClaimMenuHandler(s); },
          [this] { return getSelectedClaim() != nullptr; }});
}

// At view load: the stored flags, the confirmations, the sort menus' checks, the buttons.
void LocationsViewController::loadPolicyTabs()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // The notification's content is ignored: any InsuranceSave, whichever policy it concerns,
    // closes this tab's editor and reloads its list. ClaimSave does the same for claims.
    center->observe(NotificationNames::InsuranceSave, this,
                    [this](const N&) { reloadInsurance(); });
    center->observe(NotificationNames::ClaimSave, this, [this](const N&) { reloadClaim(); });
    // The prompts are made here and not with the tabs, so insuranceDelete() and claimDelete(),
    // which use them unchecked, must not run before this.
    m_policyTab->prompt = new ConfirmationPrompt(this, new RBLAskDeleteInsuranceViewController,
                                                 NotificationNames::InsuranceDelete);
    m_claimTab->prompt = new ConfirmationPrompt(this, new RBLAskDeleteClaimViewController,
                                                NotificationNames::ClaimDelete);
    m_policyTab->load();
    m_claimTab->load();
    initInsuranceTableButtons();
    initClaimsTableButtons();
}

// An untouched editor closes; one holding typing asks first and, kept open, names its
// location, so that its Save is not taken for the location now shown. One naming its location
// was kept for it already and is not asked about again.
void LocationsViewController::letRecordEditorsOfOtherLocationsGo()
{
    // Without a selected location this ID is empty, and an open editor that holds a location's ID
    // then counts as belonging to another one.
    const QString shownID = ownerOf(tabLocation()).ID;
    for (EditorOpener* opener : {m_policyTab->editor, m_claimTab->editor}) {
        RecordEditor* editor = opener->isShown() ? opener->editor() : nullptr;
        // Say an editor was opened for location A. While A is shown the IDs match and it is left
        // alone. Once B is shown they differ, so it is given A's name and asked to close. If the
        // user keeps it open, namesOwner() is true on the next change of selection and it is
        // passed over.
        if (!editor || editor->inventoryItemID() == shownID || editor->namesOwner())
            continue;
        // The name is looked up by the editor's own ID, as the selection has already moved on. If
        // no such location is found, the editor stays unnamed but is still asked to close.
        if (const auto owner = QNData::shared()->getLocationFromID(editor->inventoryItemID()))
            editor->nameOwner(ShownName::of(owner->name));
        opener->popover()->requestClose();
    }
}

std::shared_ptr<QNPAssetLocation> LocationsViewController::tabLocation() const
{
    // The flag is tested first, so getSelectedLocationObject() is not called without a selected
    // record. Callers must expect null.
    return m_hasSelectedRecordA ? getSelectedLocationObject() : nullptr;
}

// ---- Policies ----------------------------------------------------------------------------

void LocationsViewController::insuranceSearchAction(const QString& text)
{
    m_policyTab->searchAction(text);
}

void LocationsViewController::insuranceSearchAllHandler(bool on)
{
    m_policyTab->searchAllHandler(on);
}

void LocationsViewController::insuranceSortOrderChangeHandler()
{
    m_policyTab->sortOrderChangeHandler();
}

void LocationsViewController::insuranceSortByNameMenuHandler(QAction* entry)
{
    // The number picks the sort entry: 0 for the name, 1 for the date, in both tabs.
    m_policyTab->sortByMenuHandler(entry, 0);
}

void LocationsViewController::insuranceSortByDateMenuHandler(QAction* entry)
{
    m_policyTab->sortByMenuHandler(entry, 1);
}

void LocationsViewController::setInsuranceSortMenuCheckmark()
{
    m_policyTab->setSortMenuCheckmark();
}

std::shared_ptr<QNP_Insurance> LocationsViewController::getSelectedInsurance(int* row) const
{
    // A null result means that no policy is selected; the context menu and insuranceDelete() rely
    // on it.
    return m_policyTab->selected(row);
}

void LocationsViewController::insuranceDoubleClickHandler(QObject* sender)
{
    // Takes the table as sender and ignores any other. The editor is anchored at the edit button,
    // not at the row.
    if (sender == m_insuranceTable)
        insuranceEditHandler(m_insurance.edit, true, false);
}

void LocationsViewController::insuranceEditClickHandler()
{
    insuranceEditHandler(m_insurance.edit, false, false);
}

void LocationsViewController::editInsuranceMenuHandler()
{
    insuranceEditHandler(m_insuranceTable, false, false);
}

void LocationsViewController::insuranceEditButtonHandler()
{
    insuranceEditHandler(m_insurance.edit, false, true);
}

// All ways of editing a policy meet here and differ in their arguments: a double click sets
// isDoubleClick, insuranceEditButtonHandler() sets fromView, and the menu anchors the editor at
// the table. Unlike adding, editing goes ahead with an empty owner.
void LocationsViewController::insuranceEditHandler(QWidget* anchor, bool isDoubleClick,
                                                   bool fromView)
{
    m_policyTab->edit<EditInsuranceCtl>(anchor, isDoubleClick, fromView, ownerOf(tabLocation()));
}

// Without a location a new policy would have no owner.
void LocationsViewController::addNewInsuranceHandler(QWidget* sender)
{
    const EditorOpener::Owner owner = ownerOf(tabLocation());
    if (!owner.ID.isEmpty())
        m_policyTab->add<EditInsuranceCtl>(sender, owner);
}

void LocationsViewController::deleteInsuranceHandler(QWidget* sender)
{
    // isSender() tells askDelete() whether a command bar button asked; the context menu passes the
    // table instead. The callback works on the policy it is handed and does not read the selection
    // again.
    m_policyTab->askDelete(sender, CommandBarButton::isSender(sender),
                           [this](const auto& policy) { insuranceDeleteNotifHandler(policy); });
}

void LocationsViewController::deleteInsuranceMenuHandler(QWidget* sender)
{
    deleteInsuranceHandler(sender);
}

// Removes no record. It closes the confirmation if that is open while a policy is selected; the
// deletion itself is in insuranceDeleteNotifHandler().
void LocationsViewController::insuranceDelete()
{
    if (getSelectedInsurance() && m_policyTab->prompt->popover()->isShown())
        m_policyTab->prompt->popover()->close();
}

void LocationsViewController::insuranceDeleteNotifHandler(
    const std::shared_ptr<QNP_Insurance>& policy)
{
    // A refusal here ends the deletion before anything is changed.
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(QList{policy})))
        return;
    // The command may run after the screen is gone. QPointer then reads null and the reload is
    // skipped, while the policy, held by its shared pointer, is still deleted.
    QPointer<LocationsViewController> self = this;
    SaveRunner::saveCommand(
        this,
        [self, policy] {
            QNData::shared()->deleteInsurance(policy);
            if (self)
                self->m_policyTab->reload();
        },
        [] {
            // Lets the dashboard know that the policies changed. Deleting a claim has no such
            // step.
            NotificationCenter::defaultCenter()->post(NotificationNames::DashboardInsuranceChange);
        });
}

void LocationsViewController::reloadInsurance()
{
    // The editor is closed before the list is rebuilt, so it does not stay open over rows that are
    // being replaced.
    m_policyTab->editor->close();
    m_policyTab->reload();
}

void LocationsViewController::initInsuranceTableButtons()
{
    updateCommandBarLook(m_insurance.bar);
    m_policyTab->initTableButtons();
}

// ---- Claims ------------------------------------------------------------------------------

void LocationsViewController::claimSearchAction(const QString& text)
{
    m_claimTab->searchAction(text);
}

void LocationsViewController::claimSearchAllHandler(bool on)
{
    m_claimTab->searchAllHandler(on);
}

void LocationsViewController::claimSortOrderChangeHandler()
{
    m_claimTab->sortOrderChangeHandler();
}

void LocationsViewController::claimSortByNameMenuHandler(QAction* entry)
{
    m_claimTab->sortByMenuHandler(entry, 0);
}

void LocationsViewController::claimSortByDateMenuHandler(QAction* entry)
{
    m_claimTab->sortByMenuHandler(entry, 1);
}

void LocationsViewController::setClaimSortMenuCheckmark()
{
    m_claimTab->setSortMenuCheckmark();
}

std::shared_ptr<QNP_Claim> LocationsViewController::getSelectedClaim(int* row) const
{
    // Null when no claim is selected, as the context menu's check expects.
    return m_claimTab->selected(row);
}

void LocationsViewController::claimDoubleClickHandler(QObject* sender)
{
    // As with policies, another sender is ignored and the editor opens at the edit button.
    if (sender == m_claimTable)
        claimEditHandler(m_claims.edit, true, false);
}

void LocationsViewController::claimEditClickHandler()
{
    claimEditHandler(m_claims.edit, false, false);
}

void LocationsViewController::editClaimMenuHandler()
{
    claimEditHandler(m_claimTable, false, false);
}

void LocationsViewController::claimEditButtonHandler()
{
    claimEditHandler(m_claims.edit, false, true);
}

// The common end of the claim edit routes, with the same meaning of the arguments as in
// insuranceEditHandler().
void LocationsViewController::claimEditHandler(QWidget* anchor, bool isDoubleClick, bool fromView)
{
    m_claimTab->edit<EditClaimCtl>(anchor, isDoubleClick, fromView, ownerOf(tabLocation()));
}

void LocationsViewController::addNewClaimHandler(QWidget* sender)
{
    const EditorOpener::Owner owner = ownerOf(tabLocation());
    if (!owner.ID.isEmpty())
        m_claimTab->add<EditClaimCtl>(sender, owner);
}

void LocationsViewController::deleteClaimHandler(QWidget* sender)
{
    // The claim reaches claimDeleteNotifHandler() through the callback, so a later change of
    // selection does not alter what is deleted.
    m_claimTab->askDelete(sender, CommandBarButton::isSender(sender),
                          [this](const auto& claim) { claimDeleteNotifHandler(claim); });
}

void LocationsViewController::deleteClaimMenuHandler(QWidget* sender)
{
    deleteClaimHandler(sender);
}

// Closes an open confirmation and deletes nothing, like insuranceDelete().
void LocationsViewController::claimDelete()
{
    if (getSelectedClaim() && m_claimTab->prompt->popover()->isShown())
        m_claimTab->prompt->popover()->close();
}

// Asks about unsaved changes first, then deletes and reloads inside one save command. The empty
// last argument means that nothing is posted to the dashboard.
void LocationsViewController::claimDeleteNotifHandler(const std::shared_ptr<QNP_Claim>& claim)
{
    if (!UnsavedChangeQuestion::mayDeleteRecords(this, UnsavedChangeQuestion::idsOf(QList{claim})))
        return;
    // Guards the reload against a screen destroyed in the meantime; the deletion does not depend
    // on it.
    QPointer<LocationsViewController> self = this;
    SaveRunner::saveCommand(this,
                            [self, claim] {
                                QNData::shared()->deleteClaim(claim);
                                if (self)
                                    self->m_claimTab->reload();
                            },
                            {});
}

void LocationsViewController::reloadClaim()
{
    // Same order as for policies: first the editor, then the rows.
    m_claimTab->editor->close();
    m_claimTab->reload();
}

void LocationsViewController::initClaimsTableButtons()
{
    updateCommandBarLook(m_claims.bar);
    m_claimTab->initTableButtons();
}
