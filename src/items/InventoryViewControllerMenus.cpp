/*
 * Gives the item list and the tabs' tables their context menus and decides, each time one opens,
 * which commands can be used. A right-click reaches showContextMenu, which notes the row under the
 * mouse and pops the menu up; its aboutToShow signal then runs menuWillOpen, which reads that row
 * or the selection. The commands pass a null sender where their handler takes one, as no button
 * was pressed. Item commands are enabled by their position in the menu, so the order in which they
 * are added matters. The tables and the loan commands must exist before buildContextMenus runs.
 */
#include "InventoryViewController.h"

#include "store/records/QNP_InventoryDocument.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/RecordTableModel.h"

#include <QMenu>

// The context menus of the seven tables. A right-click on a row that is not selected selects it
// (HoverTableView); the row clicked is kept for the commands that act on the clicked row.

namespace {

// The menu owns the action, so callers keep the pointer only to connect it or to enable it later.
QAction* addCommand(QMenu* menu, const QString& title, const char* name)
{
    QAction* command = menu->addAction(title);
    command->setObjectName(QLatin1String(name));
    return command;
}

} // namespace

void InventoryViewController::buildContextMenus()
{
    buildItemsContextMenu();
    buildDocumentContextMenu();
    for (int i = int(Tab::Journal); i < TabCount; ++i) {
        const Tab which = Tab(i);
        auto* menu = new QMenu(this);
        // The loan actions are made elsewhere and only added here, since addActions takes no
        // ownership. Their enabled state is therefore the same wherever else they are shown.
        if (which == Tab::Loans) {
            menu->setObjectName(QStringLiteral("loanContextMenu"));
            menu->addActions(m_loanMenuCommands);
        } else {
            // Indexed by distance from Journal, 0 to 3, so the four names must follow the tab
            // order and Loans must stay the last tab. Events, for example, is three after Journal
            // and takes "eventsContextMenu".
            static constexpr const char* names[] = {"journalContextMenu", "insuranceContextMenu",
                                                    "claimContextMenu", "eventsContextMenu"};
            menu->setObjectName(QLatin1String(names[i - int(Tab::Journal)]));
            connect(addCommand(menu, tr("Edit ..."), "editRecordMenuItem"), &QAction::triggered,
                    this, [this, which] { recordEditHandler(which, nullptr, false, false); });
            connect(addCommand(menu, tr("Delete"), "deleteRecordMenuItem"), &QAction::triggered,
                    this, [this, which] { deleteRecordHandler(which, nullptr); });
        }
        tab(which).contextMenu = menu;
    }
    const auto install = [this](HoverTableView* table, QMenu* menu) {
        // Enabling hangs on the menu's opening and not on the right-click, so the commands are
        // judged by the state at that moment.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { menuWillOpen(menu); });
        // With this policy the table emits customContextMenuRequested instead of handling the
        // event itself. For a scroll area the position comes in viewport coordinates, which
        // showContextMenu relies on.
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(table, &QWidget::customContextMenuRequested, this,
                [this, table, menu](const QPoint& at) { showContextMenu(table, menu, at); });
    };
    install(m_tableViewA, m_itemsContextMenu);
    install(tab(Tab::Documents).table, m_documentContextMenu);
    for (int i = int(Tab::Journal); i < TabCount; ++i)
        install(tab(Tab(i)).table, tab(Tab(i)).contextMenu);
}

// Positions 0 and 2 act on exactly one item, 1, 4 and 6 to 13 on one or more.
void InventoryViewController::buildItemsContextMenu()
{
    // The numbers count separators too: 3 and 5 are separators, the five assign commands take 6 to
    // 10, and Clear Tags and the two dates take 11 to 13. A command put in before these shifts
    // them, and enableItemsMenu must then change with it.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("inventiryItemsContextMenu"));
    m_itemsContextMenu = menu;
    // The two commands of the keyboard, whose keys work wherever the screen has the keys.
    m_editItemMenuItem = addCommand(menu, tr("Edit ..."), "editItemMenuItem");
    m_editItemMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(m_editItemMenuItem, &QAction::triggered, this,
            &InventoryViewController::editInventoryItemMenuHandler);
    connect(addCommand(menu, tr("Delete"), "deleteItemMenuItem"), &QAction::triggered, this,
            [this] { deleteInventoryItemHandler(nullptr); });
    connect(addCommand(menu, tr("Duplicate"), "duplicateItemMenuItem"), &QAction::triggered, this,
            [this] { duplicateInventoryItemHandler(nullptr); });
    menu->addSeparator();
    connect(addCommand(menu, tr("Add to Packing List..."), "packingListMenuItem"),
            &QAction::triggered, this, [this] { assignToPacketList(nullptr); });
    menu->addSeparator();
    // QT_TR_NOOP only marks the titles for translation; tr(title) in the loop translates them when
    // the menu is built.
    const std::pair<const char*, void (InventoryViewController::*)(QWidget*)> assigns[] = {
        {QT_TR_NOOP("Assign Location..."), &InventoryViewController::assignLocationToItemHandler},
        {QT_TR_NOOP("Assign Room..."), &InventoryViewController::assignRoomToItemHandler},
        {QT_TR_NOOP("Assign Collection..."),
         &InventoryViewController::assignCollectionToItemHandler},
        {QT_TR_NOOP("Assign Heir..."), &InventoryViewController::assignHeirToItemHandler},
        {QT_TR_NOOP("Assign Tags..."), &InventoryViewController::assignTagsToItemHandler},
    };
    // The capture copies the member pointer, because the array is gone once this function returns
    // while the connection lives on.
    for (const auto& [title, handler] : assigns)
        connect(menu->addAction(tr(title)), &QAction::triggered, this,
                [this, handler = handler] { (this->*handler)(nullptr); });
    connect(menu->addAction(tr("Clear Tags")), &QAction::triggered, this,
            &InventoryViewController::clearTagsToItemHandler);
    connect(menu->addAction(tr("Set Purchase Date...")), &QAction::triggered, this,
            [this] { assignPurchaseDateToItemHandler(nullptr); });
    connect(menu->addAction(tr("Set Date Added...")), &QAction::triggered, this,
            [this] { assignCreateDateToItemHandler(nullptr); });
    // Merge and Move come after position 13 and have conditions of their own, so they are kept as
    // members for enableItemsMenu.
    m_mergeItemsMenuItem = addCommand(menu, tr("Merge Items..."), "mergeItemsMenuItem");
    connect(m_mergeItemsMenuItem, &QAction::triggered, this,
            [this] { mergeItemsIntoOneMenuHandler(nullptr); });
    m_moveItemDocumentMenuItem =
        addCommand(menu, tr("Move All Documents..."), "moveItemDocumentMenuItem");
    connect(m_moveItemDocumentMenuItem, &QAction::triggered, this,
            [this] { moveItemDocumentMenuHandler(nullptr); });
    menu->addSeparator();
    // Not touched by enableItemsMenu, so it stays usable when no item is selected.
    QAction* add = addCommand(menu, tr("New Item..."), "newItemMenuItem");
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    // At the add button, or at the list while it is collapsed without its buttons.
    connect(add, &QAction::triggered, this, [this] {
        CommandBarButton* button = m_buttonsA.addButton;
        addNewInventoryItemHandler(button->isVisible() ? button : m_tableViewA->viewport());
    });
    // An action that sits only in a menu has its keys tied to that menu. Adding it to this widget,
    // with a context that takes in child widgets, lets the keys work while the focus is anywhere
    // inside the screen.
    for (QAction* command : {m_editItemMenuItem, add}) {
        command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(command);
    }
}

void InventoryViewController::buildDocumentContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("documentContextMenu"));
    m_documentContextMenu = menu;
    QAction* open = addCommand(menu, tr("Open"), "openDocumentMenuItem");
    connect(open, &QAction::triggered, this, &InventoryViewController::openDocumentMenuHandler);
    QAction* move = addCommand(menu, tr("Move to Another Item..."), "moveDocumentMenuItem");
    connect(move, &QAction::triggered, this, [this] { moveDocumentMenuHandler(nullptr); });
    QAction* reveal = addCommand(menu, tr("Show in Folder"), "revealInFinderMenuItem");
    connect(reveal, &QAction::triggered, this, &InventoryViewController::revealInFinderMenuHandler);
    menu->addSeparator();
    QAction* edit = addCommand(menu, tr("Edit ..."), "editDocumentMenuItem");
    connect(edit, &QAction::triggered, this, [this] { editDOCHandler(nullptr); });
    m_deleteDocumentMenuItem = addCommand(menu, tr("Delete"), "deleteDocumentMenuItem");
    connect(m_deleteDocumentMenuItem, &QAction::triggered, this,
            [this] { deleteDOCHandler(nullptr); });
    // Delete is left out because it can be enabled while these four are not, as with several rows
    // selected.
    m_documentMenuItems = {open, move, reveal, edit};
}

void InventoryViewController::showContextMenu(QAbstractItemView* table, QMenu* menu,
                                              const QPoint& at)
{
    // A click on the empty area gives an invalid index and so row -1, which replaces the row of an
    // earlier click.
    const int row = table->indexAt(at).row();
    if (table == m_tableViewA)
        m_clickedRow = row;
    else if (table == tab(Tab::Documents).table)
        m_clickedDocumentRow = row;
    for (TabControls& controls : m_tabs)
        if (controls.table == table)
            controls.clickedRow = row;
    // Comes after the rows are stored, since opening the menu runs menuWillOpen, which may fall
    // back on the clicked row.
    menu->popup(table->viewport()->mapToGlobal(at));
}

QMenu* InventoryViewController::tableViewMenuForRows(const QAbstractItemView* table) const
{
    return table == m_tableViewA ? m_itemsContextMenu : nullptr;
}

void InventoryViewController::menuWillOpen(QMenu* menu)
{
    if (menu == m_documentContextMenu)
        return enableDocumentMenu();
    if (menu == m_itemsContextMenu)
        return enableItemsMenu();
    for (int i = int(Tab::Journal); i < TabCount; ++i) {
        const Tab which = Tab(i);
        if (menu != tab(which).contextMenu)
            continue;
        // The clicked row may date from before a reload, so it is checked against the present row
        // count as well as against -1.
        const bool selected =
            selectedOrClickedRow(which) >= 0 && selectedOrClickedRow(which) < tabRowCount(which);
        if (which != Tab::Loans) {
            for (QAction* command : menu->actions().first(2))
                command->setEnabled(selected);
            return;
        }
        // Loans are judged by the record itself, as the return command depends on more than a row
        // being there.
        qint64 row = -1;
        const auto loan = getSelectedRecord<QNP_Loan>(Tab::Loans, &row);
        disableLoanMenuCommands(!loan);
        // Command 2 is the one wired to returnLoanMenuHandler. It is switched off after the call
        // for all loan commands, so that call cannot undo it.
        if (loan && loan->returned)
            m_loanMenuCommands[2]->setEnabled(false);
        return;
    }
}

void InventoryViewController::enableItemsMenu()
{
    const qsizetype n = getMultipleSelectedInventoryItems().size();
    const QList<QAction*> items = m_itemsContextMenu->actions();
    for (int position = 0; position <= 13; ++position) {
        // These positions are the separators.
        if (position == 3 || position == 5)
            continue;
        const bool onlyOne = position == 0 || position == 2;
        // With two items selected, Edit and Duplicate go off while Delete, the packing list and
        // positions 6 to 13 stay on; with none, all of them go off.
        items[position]->setEnabled(onlyOne ? n == 1 : n >= 1);
    }
    m_mergeItemsMenuItem->setEnabled(n >= 2);
    m_moveItemDocumentMenuItem->setEnabled(n == 1);
}

void InventoryViewController::enableDocumentMenu()
{
    const auto setAll = [this](bool fourEnabled, bool deleteEnabled) {
        for (QAction* command : std::as_const(m_documentMenuItems))
            command->setEnabled(fourEnabled);
        m_deleteDocumentMenuItem->setEnabled(deleteEnabled);
    };
    if (!m_selectedDocumentRecord)
        return setAll(false, false);
    const qsizetype rows = tab(Tab::Documents).table->selectionModel()->selectedRows().size();
    if (rows == 1) {
        // A missing path and an empty one count alike, and either turns off all five commands for
        // a single document.
        const bool hasPath = !m_selectedDocumentRecord->path.value_or(QString()).isEmpty();
        setAll(hasPath, hasPath);
    } else if (rows >= 2) {
        // The four commands work on one document, so several selected rows leave only Delete.
        setAll(false, true);
    }
}
