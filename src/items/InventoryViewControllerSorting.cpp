// The item screen's sort menus, one on each list's direction button, and the switch between
// the item's tabs.
#include "InventoryViewController.h"

#include "platform/UserDefaults.h"
#include "ui/common/HoverTableView.h"

#include <QActionGroup>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

namespace {

// The item list's sort fields, in the order of their values.
const char* const kInventorySortTitles[] = {
    QT_TRANSLATE_NOOP("InventoryViewController", "Sort by name"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Sort by value"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Sort by purchase date"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Sort by create date"),
    QT_TRANSLATE_NOOP("InventoryViewController", "Sort by make"),
};

// In tab order.
const char* const kTabSortMenuNames[] = {"documentSortMenu", "journalSortMenu", "insuranceSortMenu",
                                         "claimSortMenu",    "eventSortMenu",   "loanSortMenu"};

// Compares positions with the stored value, so a menu must hold nothing but sort entries in value
// order. In the item list's menu, 1 checks "Sort by value" and 7 checks nothing.
void setMenuCheckmark(QMenu* menu, qint64 value)
{
    const QList<QAction*> entries = menu->actions();
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries.at(i)->setChecked(i == value);
}

// Entry i calls chosen with itself and i. The group is optional so that a stored value outside
// the menu checks no entry.
template <class Chosen>
QMenu* makeSortMenu(const char* name, const QStringList& titles, QToolButton* button, Chosen chosen)
{
    // The button is the menu's parent, so both go together.
    auto* menu = new QMenu(button);
    menu->setObjectName(QLatin1String(name));
    auto* group = new QActionGroup(menu);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // The position i becomes the stored sort field. Reordering the titles would change what an
    // already saved setting means.
    for (qsizetype i = 0; i < titles.size(); ++i) {
        QAction* entry = menu->addAction(titles.at(i));
        entry->setCheckable(true);
        group->addAction(entry);
        QObject::connect(entry, &QAction::triggered, menu,
                         [chosen, entry, i] { chosen(entry, i); });
    }
    button->setMenu(menu);
    // Only the arrow part opens the menu; a click on the rest remains the button's own click.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

} // namespace

void InventoryViewController::buildSortMenus()
{
    QStringList titles;
    // The titles are marked for translation under this class's name, the context in which tr looks
    // them up.
    for (const char* title : kInventorySortTitles)
        titles << tr(title);
    m_inventorySortMenu = makeSortMenu(
        "inventorySortMenu", titles, m_itemsSortButton,
        [this](QAction* entry, qint64 value) { inventorySortMenuHandler(entry, value); });
    setInventorySortMenuCheckmark();
    RecordTabs::forEach([this](Tab which, const auto& about) {
        // Stored before the checkmark is set, because setSortMenuCheckmark fetches the menu again
        // by its tab.
        m_sortMenus[size_t(which)] =
            makeSortMenu(kTabSortMenuNames[int(which)], about.menuTitles(), tab(which).direction,
                         [this, which](QAction* entry, qint64 value) {
                             tabSortMenuHandler(which, entry, value);
                         });
        setSortMenuCheckmark(which);
    });
}

void InventoryViewController::checkUncheckMenu(QAction* item)
{
    // Finds the menu through the action itself, so one function serves the item list and the tabs
    // alike.
    for (QObject* shownIn : item->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(shownIn))
            for (QAction* entry : menu->actions())
                entry->setChecked(false);
    // Choosing the entry that is already checked would uncheck it, as the group allows none to be
    // checked. Setting it again keeps the current field marked.
    item->setChecked(true);
}

void InventoryViewController::inventorySortMenuHandler(QAction* sender, qint64 value)
{
    if (!sender)
        return;
    checkUncheckMenu(sender);
    // The setting changes before the reload, so that the rebuilt list can use the new field; the
    // stored copy keeps the choice for later.
    m_settings.sortInventoryBy = value;
    UserDefaults::setValue(QStringLiteral("sortInventoryBy"), value);
    reloadItemTable();
    disableLoanMenuCommands(true);
}

void InventoryViewController::tabSortMenuHandler(Tab which, QAction* sender, qint64 value)
{
    if (!sender)
        return;
    checkUncheckMenu(sender);
    m_settings.tab(which).sortBy = value;
    RecordTabs::visit(which, [value](const auto& about) {
        UserDefaults::setValue(QLatin1String(about.keys.sortField), value);
    });
    // Only this tab is rebuilt, since each tab has a sort field and a key of its own.
    reloadTab(which);
    if (which == Tab::Loans)
        disableLoanMenuCommands(true);
}

void InventoryViewController::setInventorySortMenuCheckmark()
{
    setMenuCheckmark(m_inventorySortMenu, m_settings.sortInventoryBy);
}

void InventoryViewController::setSortMenuCheckmark(Tab which)
{
    setMenuCheckmark(sortMenu(which), m_settings.tab(which).sortBy);
}

// The documents tab keeps its list as it is; the General tab has none.
void InventoryViewController::tabViewDidSelectTabViewItem(int index)
{
    // The General tab comes first, so record tabs are one lower than the widget's index: 0 gives
    // -1 and is skipped, 1 is Documents and is left alone, and 2 is Journal and is reloaded.
    const int recordTab = index - 1;
    if (recordTab > int(Tab::Documents) && recordTab < TabCount) {
        reloadTab(Tab(recordTab));
        if (Tab(recordTab) == Tab::Loans)
            disableLoanMenuCommands(true);
    }
    // With index -1, which QTabWidget uses when no tab is current, widget() returns null and no
    // tab is remembered.
    m_selectedTabView = m_mainInventoryTabView->widget(index);
}
