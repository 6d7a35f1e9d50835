/*
 * Shows the inventory's items in a list beside a form and six tabs of records listed for the
 * selected item. The constructor builds widgets, models and connections in a fixed order and then
 * fills them with reloadData(). A rebuild passes the rows of m_itemList to m_itemsModel and
 * selects items again by ID; a selection change runs showItemSelection(), which sets
 * m_selectedInventoryItem and refills the form and the tabs from it. Row numbers hold only until
 * the next rebuild. While m_keepShownSelection is set, as during a search, a reload leaves an
 * unchanged selection and its form alone.
 */
#include "InventoryViewController.h"

#include "ItemDetailForm.h"
#include "ItemListCells.h"
#include "ItemListPane.h"
#include "lists/editors/EventsBgView.h"
#include "media/editors/DocumentDetailArea.h"
#include "platform/Clock.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/AGHoverButton.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/ScreenRefresh.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Stem = CommandBarButton::Stem;

// Selections wait this long after the screen appears or another inventory opens, so that the
// list has been rebuilt and laid out first.
constexpr int selectionDelayMs = 50;

QString text(const std::optional<QString>& value)
{
    return value.value_or(QString());
}

// The rows' texts for keyboard search and accessibility; the cells paint the rows.
template <class T>
RecordTableModel<T>* modelOf(std::optional<QString> T::*display, std::optional<QString> T::*tip,
                             QObject* parent)
{
    // The lambdas keep the two member pointers, so record types with different fields share this
    // helper: a policy shows its company, a loan has its note as the tip. An absent field gives an
    // empty text.
    return new RecordTableModel<T>([display](const T& r) { return text(r.*display); },
                                   [tip](const T& r) { return text(r.*tip); }, parent);
}

// One button of a command bar. The texts are plain constants marked for translation, and
// makeButtons() translates the tool tip when the button is made; the name becomes the object name.
struct ButtonDescription {
    Stem stem;
    const char* name;
    const char* toolTip;
};

// The controls of a record tab; what it lists, sorts and stores is in RecordTabs.
struct TabDescription {
    const char* label;
    // The object name of the table; the search field's name is made from it, so "journalTable"
    // gives "journalTableSearch".
    const char* table;
    const char* bar;
    const char* searchAllCheck; // none for documents
    const char* direction;
    QList<ButtonDescription> buttons; // rightmost first
    // The Delete key's confirmation points at the delete button, else at the row.
    bool deletesAtButton;
};

// The tab's number is the index into the array, so the entries must stand in the order of the Tab
// values, and a new tab needs its entry at the same place. The texts stay untranslated here;
// callers pass them through tr().
const TabDescription& describe(InventoryViewController::Tab tab)
{
    static const TabDescription descriptions[] = {
        {QT_TRANSLATE_NOOP("InventoryViewController", "Documents"),
         "documentListTable",
         "docButtonView",
         nullptr,
         "documentSortOrderButton",
         {{Stem::Delete, "deleteButtonD",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected document")},
          {Stem::AddCamera, "addCameraButtonD",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new document from camera")},
          {Stem::Add, "addButtonD",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new document")},
          {Stem::Edit, "editButtonD",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected document")}},
         false},
        {QT_TRANSLATE_NOOP("InventoryViewController", "Journal"),
         "journalTable",
         "buttonViewJ",
         "journalSearchAllCheck",
         "sortOrderButton",
         {{Stem::Delete, "deleteButtonJ",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected journal entry")},
          {Stem::Add, "addButtonJ",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new journal entry")},
          {Stem::Edit, "editButtonJ",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected journal entry")}},
         true},
        {QT_TRANSLATE_NOOP("InventoryViewController", "Insurance"),
         "insuranceTable",
         "buttonViewInsurance",
         "insuranceSearchAllCheck",
         "insuranceSortOrderButton",
         {{Stem::Delete, "deleteButtonI",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected insurance entry")},
          {Stem::Add, "addButtonI",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new insurance entry")},
          {Stem::Edit, "editButtonI",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected insurance entry")}},
         true},
        {QT_TRANSLATE_NOOP("InventoryViewController", "Claims"),
         "claimTable",
         "buttonViewClaim",
         "claimSearchAllCheck",
         "claimSortOrderButton",
         {{Stem::Delete, "deleteButtonC",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected claim entry")},
          {Stem::Add, "addButtonC",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new claim entry")},
          {Stem::Edit, "editButtonC",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected claim entry")}},
         true},
        {QT_TRANSLATE_NOOP("InventoryViewController", "Events"),
         "eventsTable",
         "buttonViewEvent",
         "eventSearchAllCheck",
         "eventSortOrderButton",
         {{Stem::Delete, "deleteButtonE",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected event entry")},
          {Stem::Add, "addButtonE",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new event entry")},
          {Stem::Edit, "editButtonE",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected event entry")}},
         false},
        {QT_TRANSLATE_NOOP("InventoryViewController", "Loans"),
         "loanTable",
         "buttonViewLoan",
         "loanSearchAllCheck",
         "loanSortOrderButton",
         {{Stem::Delete, "deleteButtonL",
           QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected loan record")},
          {Stem::Add, "addButtonL",
           QT_TRANSLATE_NOOP("InventoryViewController", "Add a new loan record")},
          {Stem::Edit, "editButtonL",
           QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected loan record")}},
         false},
    };
    return descriptions[int(tab)];
}

// Listed from the right edge inwards, as makeButtons() places them: delete is outermost and edit
// innermost.
const QList<ButtonDescription> kItemButtons = {
    {Stem::Delete, "deleteButtonA",
     QT_TRANSLATE_NOOP("InventoryViewController", "Delete selected inventory item")},
    {Stem::Add, "addButtonA",
     QT_TRANSLATE_NOOP("InventoryViewController", "Add a new inventory item")},
    {Stem::Edit, "editButtonA",
     QT_TRANSLATE_NOOP("InventoryViewController", "Edit selected inventory item")},
};

// The context the texts are looked up in; a class lupdate can see, unlike a plain tr().
struct Messages {
    Q_DECLARE_TR_FUNCTIONS(InventoryViewController)
};

// The buttons of a bar, rightmost first. The item and documents bars place them 45 points
// apart from 40 points left of the right edge; the tab bars at gaps of 20, 60 and 100.
// Delete and edit start disabled.
QList<CommandBarButton*> makeButtons(CommandBarView* bar,
                                     const QList<ButtonDescription>& descriptions, bool byFrame)
{
    QList<CommandBarButton*> buttons;
    for (qsizetype i = 0; i < descriptions.size(); ++i) {
        const ButtonDescription& about = descriptions.at(i);
        auto* button = new CommandBarButton(about.stem, Messages::tr(about.toolTip));
        button->setObjectName(QLatin1String(about.name));
        button->setEnabled(about.stem == Stem::Add || about.stem == Stem::AddCamera);
        if (byFrame)
            bar->pinFramed(button, int(i));
        else
            bar->pinRight(button, 20 + 40 * int(i), 7);
        buttons.append(button);
    }
    return buttons;
}

// setModel() gives the table its selection model, to which the screen connects afterwards. The
// model must therefore stay the same for the table's life: rebuilt lists go into it with
// setRows(), since another model would bring a new selection model without those connections.
HoverTableView* makeTable(const char* name, QAbstractItemModel* model)
{
    auto* table = new HoverTableView;
    table->setObjectName(QLatin1String(name));
    table->setModel(model);
    table->horizontalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->viewport()->setAttribute(Qt::WA_Hover);
    return table;
}

// The table's rows painted with Cell, each made by make from the row's record.
template <class Cell, class T, class Make>
RecordCellDelegate<Cell>* installCell(HoverTableView* table, const RecordTableModel<T>* model,
                                      Make make)
{
    auto* cells = new RecordCellDelegate<Cell>(
        [model, make](const QModelIndex& index) -> std::optional<Cell> {
            // The cell is made from the record whenever the delegate asks for it, so what make
            // reads through its captures is the state at that moment. A row without a record gives
            // no cell.
            const auto record = model->recordAt(index.row());
            if (!record)
                return std::nullopt;
            return make(*record);
        },
        table);
    table->setItemDelegate(cells);
    // The minimum goes first: the header raises a default size below its minimum, which would make
    // low rows higher than their cell.
    table->verticalHeader()->setMinimumSectionSize(0);
    table->verticalHeader()->setDefaultSectionSize(Cell::rowHeight);
    return cells;
}

QToolButton* makeDirectionButton(const char* name)
{
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setAutoRaise(true);
    return button;
}

void showDirection(QToolButton* button, bool ascending)
{
    // A click has already flipped the checkable button, and this sets it to what the setting says.
    // The buttons are connected through clicked(), which setChecked() does not send, so the
    // direction is not reversed a second time.
    button->setChecked(ascending);
    button->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

void applyToolTip(QWidget* widget, const std::optional<QString>& toolTip)
{
    // An absent text leaves the former tool tip in place.
    if (toolTip)
        widget->setToolTip(*toolTip);
}

} // namespace

// Finds each button by its stem, so the order of the descriptions decides only where the buttons
// stand. A bar without a camera button leaves that field at its default.
InventoryViewController::CommandButtons
InventoryViewController::CommandButtons::of(const QList<CommandBarButton*>& buttons)
{
    CommandButtons named;
    for (CommandBarButton* button : buttons) {
        switch (button->stem()) {
        case Stem::Delete:
            named.deleteButton = button;
            break;
        case Stem::AddCamera:
            named.addCameraButton = button;
            break;
        case Stem::Add:
            named.addButton = button;
            break;
        case Stem::Edit:
            named.editButton = button;
            break;
        }
    }
    return named;
}

InventoryViewController::InventoryViewController(const QString& preselectedItemID, QWidget* parent)
    : QWidget(parent), m_settings(QLatin1String(ClassName)), m_preselectedItemID(preselectedItemID)
{
    setObjectName(QLatin1String(ClassName));
    // The flags are read before any control is built, because the controls take their first state
    // from them: the sort arrows, the check boxes and the collapsed list.
    m_settings.loadFlags();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildItemList());
    layout->addWidget(buildTabs(), 1);
    setItemListTabOrder();
    buildSortMenus();
    // The tables of both halves must exist by now, since this gives each its cells and connects
    // its selection.
    installCells();
    darkModeChanged();
    collapseItemTable(m_collapsedMode);
    // The commands are kept by position: 0 edits a loan, 1 deletes it and 2 marks it as returned.
    // They start disabled and follow the Loans tab's selection from recordTabSelectionChanged().
    for (const char* name : {"loanEditMenu", "loanDeleteMenu", "loanReturnMenu"}) {
        auto* command = new QAction(this);
        command->setObjectName(QLatin1String(name));
        m_loanMenuCommands << command;
    }
    m_loanMenuCommands[0]->setText(tr("Edit Loan..."));
    m_loanMenuCommands[1]->setText(tr("Delete Loan"));
    m_loanMenuCommands[2]->setText(tr("Mark as Returned"));
    disableLoanMenuCommands(true);

    observeNotifications();
    buildCommandPopovers();
    buildDocumentCommands();
    buildRecordTabCommands();
    buildContextMenus();
    // The item list's delete requests; the other tables' are their tabs' own.
    connect(m_buttonsA.deleteButton, &QAbstractButton::clicked, this,
            [this] { deleteInventoryItemHandler(m_buttonsA.deleteButton); });
    // Both signals name the table they are for, and requests for other tables pass these slots
    // without effect, so a new table has to bring its own slot.
    connect(this, &InventoryViewController::deleteCommandRequested, this,
            [this](QAbstractItemView* table, QWidget* anchor) {
                if (table == m_tableViewA)
                    deleteInventoryItemHandler(anchor);
            });
    connect(this, &InventoryViewController::rowDeleteRequested, this,
            [this](QAbstractItemView* table) {
                if (table == m_tableViewA)
                    deleteInventoryItemHandler(nullptr);
            });
    // Comes last, because it selects a row if there is one, and that sets buttons, menu commands,
    // the form and the lists of the tabs, all of which must exist.
    reloadData();
}

InventoryViewController::~InventoryViewController() = default;

QWidget* InventoryViewController::buildItemList()
{
    auto* pane = new QWidget;
    m_itemListPane = pane; // its width follows the collapse (collapseItemTable)

    m_itemListSearchCtl = new QLineEdit;
    m_itemListSearchCtl->setObjectName(QStringLiteral("itemListSearchCtl"));
    m_itemListSearchCtl->setPlaceholderText(tr("Search"));
    m_itemListSearchCtl->setClearButtonEnabled(true);
    connect(m_itemListSearchCtl, &QLineEdit::textChanged, this,
            &InventoryViewController::searchAction);
    m_itemListCount = new QLabel;
    m_itemListCount->setObjectName(QStringLiteral("itemListCount"));
    m_itemsSortButton = makeDirectionButton("itemsSortButton");
    showDirection(m_itemsSortButton, m_settings.itemsSortOrderAscending);
    connect(m_itemsSortButton, &QToolButton::clicked, this,
            &InventoryViewController::itemsSortButtonAction);
    auto* help = new QToolButton;
    help->setObjectName(QStringLiteral("helpButton"));
    help->setText(QStringLiteral("?"));
    help->setAutoRaise(true);
    help->setToolTip(tr("How to use Stowbook"));
    connect(help, &QToolButton::clicked, this, &InventoryViewController::helpButtonCLick);
    m_colapseItemList = new AGHoverButton;
    m_colapseItemList->setObjectName(QStringLiteral("colapseItemList"));
    m_colapseItemList->setFlat(true);
    m_colapseItemList->setFixedSize(24, 24);
    m_colapseItemList->setIconSize(QSize(20, 20));
    // The collapse button takes no focus at all and is left out of the tab order. The filter
    // button below can be reached with Tab, but a click on it leaves the focus where it was.
    m_colapseItemList->setFocusPolicy(Qt::NoFocus);
    connect(m_colapseItemList, &QPushButton::clicked, this,
            &InventoryViewController::collapseItemListClick);

    m_filterOnOffbtn = new AGHoverButton;
    m_filterOnOffbtn->setObjectName(QStringLiteral("filterOnOffbtn"));
    m_filterOnOffbtn->setFlat(true);
    m_filterOnOffbtn->setFixedSize(24, 24);
    m_filterOnOffbtn->setIconSize(QSize(20, 20));
    m_filterOnOffbtn->setFocusPolicy(Qt::TabFocus);
    m_filterOnOffbtn->setToolTip(tr("Show or hide the filters"));
    connect(m_filterOnOffbtn, &QPushButton::clicked, this,
            &InventoryViewController::showFilterBoxClick);
    m_filterClearBtn = new QToolButton;
    m_filterClearBtn->setObjectName(QStringLiteral("filterClearBtn"));
    m_filterClearBtn->setText(tr("Clear Filters"));
    m_filterClearBtn->setAutoRaise(true);
    m_filterClearBtn->setHidden(true);
    connect(m_filterClearBtn, &QToolButton::clicked, this,
            &InventoryViewController::filterClearAllAction);

    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(8, 2, 8, 2);
    m_itemListHeader = {m_filterOnOffbtn, m_itemListSearchCtl, m_itemListCount, m_itemsSortButton,
                        help};
    headerRow->addWidget(m_filterOnOffbtn);
    headerRow->addWidget(m_itemListSearchCtl, 1);
    headerRow->addWidget(m_filterClearBtn);
    headerRow->addWidget(m_itemListCount);
    headerRow->addWidget(m_itemsSortButton);
    headerRow->addWidget(help);
    headerRow->addWidget(m_colapseItemList, 0, Qt::AlignRight);

    m_itemsModel = new RecordTableModel<SB_InventoryItem>(
        [](const SB_InventoryItem& item) { return ShownName::of(item.Name); },
        [](const SB_InventoryItem& item) { return text(item.desc); }, this);
    m_tableViewA = makeTable("tableViewA", m_itemsModel);
    connect(m_tableViewA->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &InventoryViewController::itemSelectionChanged);
    // Mouse presses arrive at the viewport and key presses at the table, so eventFilter() watches
    // both: one for the clicked row, the other for Return, Home and End.
    m_tableViewA->viewport()->installEventFilter(this);
    m_tableViewA->installEventFilter(this);

    m_buttonViewA = new CommandBarView;
    m_buttonViewA->setObjectName(QStringLiteral("buttonViewA"));
    m_buttonsA = CommandButtons::of(makeButtons(m_buttonViewA, kItemButtons, true));
    connect(m_buttonsA.addButton, &QToolButton::clicked, this,
            [this] { addNewInventoryItemHandler(m_buttonsA.addButton); });
    connect(m_buttonsA.editButton, &QToolButton::clicked, this,
            &InventoryViewController::categoryEditClickHandler);
    connect(m_tableViewA, &QAbstractItemView::doubleClicked, this,
            [this] { inventoryItemDoubleClickHandler(m_tableViewA); });

    // The box starts shut: the table right below the header.
    m_filterBoxContent = buildFilterBox();
    m_listArea = new ItemListPane(header, itemTableTop_2, m_filterBoxContent, FILTER_BOX_HEIGHT,
                                  m_tableViewA);
    // The box starts fully transparent as well as shut; the effect belongs to the filter box once
    // it is set.
    m_filterBoxAlpha = new QGraphicsOpacityEffect(m_listArea->filterBox());
    m_filterBoxAlpha->setOpacity(0);
    m_listArea->filterBox()->setGraphicsEffect(m_filterBoxAlpha);
    setFilterBoxShown(false);

    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_listArea, 1);
    column->addWidget(m_buttonViewA);
    return pane;
}

// Tab goes as the eye does: the header, the filter box, the list and its buttons. Set once
// every control is in the screen's window, since the order holds only within one window.
void InventoryViewController::setItemListTabOrder()
{
    // The help button is a local of buildItemList(), so it is found by its object name; renaming
    // it there would put a null widget into the order.
    QList<QWidget*> order = {m_filterOnOffbtn, m_itemListSearchCtl, m_filterClearBtn,
                             m_itemsSortButton, findChild<QWidget*>(QStringLiteral("helpButton"))};
    for (QComboBox* popup : m_filterPopups)
        order << popup;
    order << m_filterTokenField << m_filterShowArchived << m_filterShowFlagged << m_onlyShowMissing
          << m_tableViewA;
    order << m_buttonViewA->leftToRight();
    // Each call puts the second widget right behind the first, so the pairs must run from front to
    // back to form one chain.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

QTabWidget* InventoryViewController::buildTabs()
{
    m_mainInventoryTabView = new QTabWidget;
    m_mainInventoryTabView->setObjectName(QStringLiteral("mainInventoryTabView"));
    m_detailForm = new ItemDetailForm;
    m_detailForm->setObjectName(QStringLiteral("generalTabView"));
    connect(m_detailForm, &ItemDetailForm::openInSafariRequested, this,
            &InventoryViewController::openInSafariHandler);
    connect(m_detailForm, &ItemDetailForm::valueHistoryRequested, this,
            &InventoryViewController::showAssetLogs);
    m_mainInventoryTabView->addTab(m_detailForm, tr("General"));
    // Every tab in view and whole: a narrow window narrows the item list instead.
    m_mainInventoryTabView->setUsesScrollButtons(false);
    m_mainInventoryTabView->tabBar()->setElideMode(Qt::ElideNone);

    // In the order of the Tab values, and made before the loop below, since buildTab() hands each
    // table its model. All belong to the screen.
    m_tabModels = {modelOf(&QNP_InventoryDocument::name, &QNP_InventoryDocument::desc, this),
                   modelOf(&QNP_Journal::name, &QNP_Journal::desc, this),
                   modelOf(&QNP_Insurance::company, &QNP_Insurance::desc, this),
                   modelOf(&QNP_Claim::title, &QNP_Claim::desc, this),
                   modelOf(&QNP_Event::name, &QNP_Event::desc, this),
                   modelOf(&QNP_Loan::name, &QNP_Loan::note, this)};
    // The General tab takes index 0 of the widget, so a record tab stands one further than its
    // number: Documents, the first, is at index 1.
    for (int i = 0; i < TabCount; ++i)
        m_mainInventoryTabView->addTab(buildTab(Tab(i)), tr(describe(Tab(i)).label));
    // The first page becomes current while it is added. Connecting only now keeps the handler from
    // running on a half-built screen, so the current page is noted by hand.
    m_selectedTabView = m_mainInventoryTabView->currentWidget();
    connect(m_mainInventoryTabView, &QTabWidget::currentChanged, this,
            &InventoryViewController::tabViewDidSelectTabViewItem);
    return m_mainInventoryTabView;
}

// Builds one record tab from its description: a header row, the table, the journal's total where
// it applies, and the command bar. Pointers to the controls go into the tab's TabControls for the
// later steps; cells and selection handlers are added by installCells().
QWidget* InventoryViewController::buildTab(Tab which)
{
    const TabDescription& about = describe(which);
    TabControls& controls = tab(which);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 4, 8, 4);
    if (about.searchAllCheck) {
        controls.search = new QLineEdit;
        controls.search->setObjectName(QLatin1String(about.table) + QStringLiteral("Search"));
        controls.search->setPlaceholderText(tr("Search"));
        controls.search->setClearButtonEnabled(true);
        connect(controls.search, &QLineEdit::textChanged, this,
                [this, which](const QString& typed) { tabSearchAction(which, typed); });
        controls.searchAll = new QCheckBox(tr("Search all fields"));
        controls.searchAll->setObjectName(QLatin1String(about.searchAllCheck));
        // Set before the connection is made: the slot would write the setting back and reload a
        // table that is only made further down.
        controls.searchAll->setChecked(m_settings.tab(which).searchAll);
        connect(controls.searchAll, &QCheckBox::toggled, this,
                [this, which](bool on) { tabSearchAllHandler(which, on); });
        header->addWidget(controls.search, 1);
        header->addWidget(controls.searchAll);
    } else {
        header->addStretch(1);
    }
    if (which == Tab::Loans) {
        m_loanHideReturned = new QCheckBox(tr("Hide returned"));
        m_loanHideReturned->setObjectName(QStringLiteral("loanHideReturned"));
        m_loanHideReturned->setChecked(m_settings.tab(which).hideReturned);
        connect(m_loanHideReturned, &QCheckBox::toggled, this,
                &InventoryViewController::loanHideReturnedHandler);
        header->addWidget(m_loanHideReturned);
    }
    controls.direction = makeDirectionButton(about.direction);
    showDirection(controls.direction, m_settings.tab(which).ascending);
    connect(controls.direction, &QToolButton::clicked, this,
            [this, which] { tabSortOrderChangeHandler(which); });
    header->addWidget(controls.direction);

    // visit() calls the lambda with the list description of this tab, and its Record type picks
    // the matching model at compile time.
    RecordTabs::visit(which, [&](const auto& listed) {
        using Record = typename std::decay_t<decltype(listed)>::Record;
        controls.table = makeTable(about.table, tabModel<Record>());
    });
    controls.bar = new CommandBarView;
    controls.bar->setObjectName(QLatin1String(about.bar));
    controls.buttons =
        CommandButtons::of(makeButtons(controls.bar, about.buttons, which == Tab::Documents));
    controls.deleteAnchor = about.deletesAtButton ? controls.buttons.deleteButton : nullptr;

    // The events area is drawn on its own background, which shows below the last event.
    QWidget* page = which == Tab::Events ? new EventsBgView : new QWidget;
    if (which == Tab::Events)
        controls.table->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    if (which == Tab::Documents) {
        m_documentDetails = new DocumentDetailArea;
        using File = DocumentDetailArea::FileButton;
        for (File open : {File::Open, File::OpenExternal})
            connect(m_documentDetails->button(open), &QAbstractButton::clicked, this,
                    &InventoryViewController::openButtonClick);
        for (File reveal : {File::Reveal, File::RevealInFinder})
            connect(m_documentDetails->button(reveal), &QAbstractButton::clicked, this,
                    &InventoryViewController::revealButtonClick);
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(controls.table, 1);
        row->addWidget(m_documentDetails);
        column->addLayout(row, 1);
    } else {
        column->addWidget(controls.table, 1);
    }
    // Only the journal has a total; its showRows() overload rewrites the label with each rebuild.
    if (which == Tab::Journal) {
        m_totalJournalAmountPaid = new QLabel;
        m_totalJournalAmountPaid->setObjectName(QStringLiteral("totalJournalAmountPaid"));
        m_totalJournalAmountPaid->setContentsMargins(8, 4, 8, 4);
        column->addWidget(m_totalJournalAmountPaid);
    }
    column->addWidget(controls.bar);
    return page;
}

void InventoryViewController::installCells()
{
    using Cells = ItemScreenCells;
    // The context is put together anew for every cell, so a changed sort field or value type shows
    // at the next paint. It holds only a pointer to the values of m_itemList, not a copy.
    installCell<QNCategoryCellView>(
        m_tableViewA, m_itemsModel, [this](const SB_InventoryItem& item) {
            const ItemListCells::ItemContext context{m_settings.sortInventoryBy,
                                                     m_valueTypeSelected, &m_itemList.values()};
            return ItemListCells::categoryCell(item, context);
        });
    installCell<QNDocCellView>(tab(Tab::Documents).table, tabModel<QNP_InventoryDocument>(),
                               [this](const QNP_InventoryDocument& document) {
                                   // The selected item is read when the cell is asked for, and is
                                   // null while none or several are selected.
                                   return Cells::docCell(document, m_selectedInventoryItem.get());
                               });
    installCell<QNJournalCellView>(tab(Tab::Journal).table, tabModel<QNP_Journal>(),
                                   &Cells::journalCell);
    installCell<InsuranceCellView>(
        tab(Tab::Insurance).table, tabModel<QNP_Insurance>(), [this](const QNP_Insurance& policy) {
            return Cells::insuranceCell(policy, m_selectedInventoryItem.get());
        });
    installCell<ClaimCellView>(tab(Tab::Claims).table, tabModel<QNP_Claim>(), &Cells::claimCell);
    auto* events = installCell<EventsCellView>(tab(Tab::Events).table, tabModel<QNP_Event>(),
                                               &Cells::eventCell);
    // The first function decides whether a point hits the button: only a shown check mark counts,
    // and only inside its rectangle. The second passes the event's row on as a signal, so the
    // delegate needs to know nothing of events.
    events->setButton(
        [events](const QModelIndex& index, const QRect& cell, const QPoint& at) {
            const auto shown = events->cellFor(index);
            return shown && !shown->ackButton.hidden &&
                   EventsCellView::ackButtonRect(cell).contains(at);
        },
        [this](const QModelIndex& index) { emit eventAckRequested(index.row()); });
    installCell<LoanCellView>(tab(Tab::Loans).table, tabModel<QNP_Loan>(), &Cells::loanCell);

    connect(tab(Tab::Documents).table->selectionModel(), &QItemSelectionModel::selectionChanged,
            this, &InventoryViewController::documentSelectionChanged);
    // The documents have their own handler, as they keep a typed record and fill the detail area;
    // the other tabs share one. The tab is copied into the lambda because i has moved on by the
    // time it runs.
    for (int i = int(Tab::Journal); i < TabCount; ++i)
        connect(tab(Tab(i)).table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this, which = Tab(i)] { recordTabSelectionChanged(which); });
    for (HoverTableView* table : tables()) {
        // The screen's own context menus keep "Edit ..." and "Delete" (buildContextMenus).
        auto* actions = new RowActions(table, RowActions::Commands::EditAndDelete,
                                       RowActions::ContextMenu::LeftToOwner);
        // Edit and delete requests of all tables meet in the screen's own signals, which carry the
        // table they came from.
        connect(actions, &RowActions::editRequested, this,
                &InventoryViewController::rowEditRequested);
        connect(actions, &RowActions::deleteRequested, this,
                &InventoryViewController::rowDeleteRequested);
        connect(table, &AGTableView::deleteSelectionFromTableView, this,
                &InventoryViewController::deleteSelectionFromTableView);
        connect(table, &AGTableView::previewFromTableView, this,
                &InventoryViewController::previewFromTableView);
    }
    connect(this, &InventoryViewController::rowEditRequested, this,
            [this](QAbstractItemView* table) {
                if (table == m_tableViewA)
                    inventoryItemEditHandler();
            });
}

QList<HoverTableView*> InventoryViewController::tables() const
{
    // The item table comes first, then the record tables in tab order, so this holds only after
    // buildTabs().
    QList<HoverTableView*> tables{m_tableViewA};
    for (const TabControls& controls : m_tabs)
        tables << controls.table;
    return tables;
}

// Each table's rows are as high as its cell makes them (installCell).
int InventoryViewController::heightOfRow(const QAbstractItemView* table) const
{
    // The default section size is the height that installCell() set. A table that is not on this
    // screen gives 0.
    for (const HoverTableView* shown : tables())
        if (shown == table)
            return shown->verticalHeader()->defaultSectionSize();
    return 0;
}

void InventoryViewController::observeNotifications()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // Swapped out, the screen catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched, [this] { reloadData(); });
    center->observe(NotificationNames::allDataDeleted, this,
                    [this](const N&) { qnDeleteAllHandler(); });
    center->observe(NotificationNames::ApPSettingsChanged, this,
                    [this](const N&) { apPSettingsChanged(); });
    center->observe(NotificationNames::AssetCategorySave, this, [this](const N& n) {
        // A notification whose object is of another type gives an empty pointer here, so the
        // handler can be called with null.
        reloadAssetCategory(n.object.value<std::shared_ptr<SB_InventoryItem>>());
    });
    center->observe(NotificationNames::NewInventoryRecordSave, this, [this](const N& n) {
        addedNewInventoryItemNotifHandler(n.object.value<std::shared_ptr<SB_InventoryItem>>());
    });
    center->observe(NotificationNames::EventsSave, this, [this](const N&) { reloadEvent(); });
    center->observe(NotificationNames::firstRecordSelect, this,
                    [this](const N&) { onFirstRecordSelect(); });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
    center->observe(NotificationNames::ItemFilterChangeEvent, this,
                    [this](const N&) { filterChangeHandler(); });
    center->observe(NotificationNames::GenericSelectSelected, this,
                    [this](const N& n) { genericSelect_Selected(n); });
    center->observe(NotificationNames::GenericSelectClosed, this,
                    [this](const N& n) { genericSelect_Closed(n); });
}

// ---- Item list ---------------------------------------------------------------------------

ItemListSettings InventoryViewController::itemListSettings() const
{
    // A snapshot of everything the rows depend on. reloadItemTable() builds from it and compares
    // it with the last one, so a new filter or sort option has to be included here, or a changed
    // list would pass for the same one.
    ItemListSettings settings;
    settings.filter = m_settings.filter;
    settings.incSearchText = m_incSearchText;
    settings.sortInventoryBy = m_settings.sortInventoryBy;
    settings.itemsSortOrderAscending = m_settings.itemsSortOrderAscending;
    settings.valueTypeSelected = m_valueTypeSelected;
    return settings;
}

// Brings the whole screen up to date with the loaded inventory. Normally the form and the tabs are
// cleared and filled again through the restored selection; with m_keepShownSelection set, the
// steps that a search does not need are skipped.
void InventoryViewController::reloadData()
{
    // The document selected before stays selected when its item is selected again.
    const auto document = m_selectedDocumentRecord;
    // Clears the form, the tabs and m_selectedInventoryItem, but not the table's own selection,
    // which reloadItemTable() still reads to find the same items again. It also resets the
    // selected document, hence the copy above.
    if (!m_keepShownSelection)
        clearInventoryItemSelection();
    dropDeletedFilterTags();
    // An absent value type reads as 0, the purchase price. The preferences post
    // "dataReFetched" when they change it, so a keystroke keeps the one read last.
    if (!m_keepShownSelection)
        m_valueTypeSelected =
            int(UserDefaults::integerForKey(QStringLiteral("UserInventoryValueType")));
    // The menus of an inventory opened since (another file, the sample data) would offer the
    // records of the one before.
    if (!m_didFinishSettingFilterMenu || m_filterMenusModel.lock() != QNData::shared()->appData())
        setFilteringMenus();
    reloadItemTable();
    // The first search of a newly loaded inventory need not fold every text.
    if (!m_keepShownSelection)
        QTimer::singleShot(0, this, [this] { m_itemList.foldSearchTexts(); });
    // The rebuilt table loses its selection without a signal, so the form is brought in line by
    // hand; it stays untouched when the one selected item is the same as before.
    if (m_keepShownSelection)
        showItemSelection(m_tableViewA->selectionModel()->selectedRows().size());
    else if (document && m_selectedInventoryItem && document->itemID == m_selectedInventoryItem->ID)
        restoreDocumentSelection(document);
}

void InventoryViewController::reloadItemTable()
{
    // Taken before the rebuild, while the selected row numbers still fit the items in m_itemList.
    const ListPosition before = listPosition();
    const ItemListSettings settings = itemListSettings();
    // A list that shows what it showed, whose items changed: a delete, or an assignment that
    // took items out of a filtered list.
    const bool sameList = m_shownListSettings && *m_shownListSettings == settings;
    m_itemList.rebuild(QNData::shared()->appData(), settings);
    m_shownListSettings = settings;
    m_itemsModel->setRows(m_itemList.rows());
    // The clicked row belonged to the old rows; kept, it could name another item to the commands.
    m_clickedRow = -1;
    if (m_itemList.hasItems())
        m_itemListCount->setText(
            QStringLiteral("(%1)").arg(QLocale().toString(m_itemList.count())));
    applyToolTip(m_itemsSortButton,
                 ItemListEngine::sortTooltip(m_settings.sortInventoryBy, m_valueTypeSelected));
    // A neighbour is selected only after a change to the items themselves. After a new filter,
    // sort or search the row beside the lost one would mean nothing, so the first row is taken.
    restoreItemSelection(before, sameList && !m_keepShownSelection);
}

// Notes the selection as item IDs, since the rows may shift in the rebuild: the selected items,
// the current one if it is selected, and the nearest unselected items as substitutes.
InventoryViewController::ListPosition InventoryViewController::listPosition() const
{
    ListPosition position;
    const QList<int> rows = m_tableViewA->sortedSelectedRows();
    for (const int row : rows)
        if (const auto item = m_itemList.itemAt(row))
            position.selectedIDs << text(item->ID);
    if (rows.isEmpty())
        return position;
    const int current = m_tableViewA->currentIndex().row();
    if (rows.contains(current))
        position.currentID = text(m_itemList.itemAt(current)->ID);
    // The rows next to the first selected one that are not selected.
    int after = rows.first() + 1;
    // The rows are in ascending order, so one pass finds the first gap. With 3, 4 and 6 selected,
    // after goes from 4 to 5 and stops there; the substitutes are then row 5 and, second, row 2.
    for (const int row : rows)
        if (row == after)
            ++after;
    if (const auto item = m_itemList.itemAt(after))
        position.neighbourIDs << text(item->ID);
    if (const auto item = m_itemList.itemAt(rows.first() - 1))
        position.neighbourIDs << text(item->ID);
    return position;
}

// A rebuild keeps the selection on the same items: the item the editor saved last, else the
// items selected before that are still listed, else, when the list lost the selected items
// themselves, the row next to them, else the first row. The keyboard goes on from where it was:
// the current row is the one it was on, or the first kept item when that one went, and
// Shift with an arrow adds to the kept selection from there.
void InventoryViewController::restoreItemSelection(const ListPosition& before, bool toNeighbour)
{
    // An edited item that is not listed any more gives a negative row, so selectItemRow() clears
    // the selection instead of falling back on another item. The ID lasts until the next selection
    // change, which itemSelectionChanged() answers by clearing it.
    if (!m_editedItemInventoryItemID.isEmpty()) {
        selectItemRow(m_itemList.rowOfItem(m_editedItemInventoryItemID), true);
        return;
    }
    QList<int> kept;
    // Hidden or deleted items drop out. The rows come in the order of the old list, so they need
    // not ascend once the sort has changed.
    for (const QString& id : before.selectedIDs)
        if (const qsizetype row = m_itemList.rowOfItem(id); row >= 0)
            kept << int(row);
    if (kept.isEmpty()) {
        for (const QString& id : before.neighbourIDs) {
            const qsizetype row = toNeighbour ? m_itemList.rowOfItem(id) : -1;
            if (row >= 0) {
                selectItemRow(row, true);
                return;
            }
        }
        if (m_itemList.count() > 0)
            selectItemRow(0, false);
        return;
    }
    m_tableViewA->selectOnlyRows(kept);
    QItemSelectionModel* model = m_tableViewA->selectionModel();
    // Settled, so that a range that Shift with an arrow makes adds to it.
    model->select(QItemSelection(), QItemSelectionModel::Select);
    const qsizetype current =
        before.currentID.isEmpty() ? -1 : m_itemList.rowOfItem(before.currentID);
    // With kept rows 7 and 2 after a new sort, row 2 is taken when the former current item is
    // gone.
    const int topmost = *std::min_element(kept.cbegin(), kept.cend());
    // Only the current row moves; ClearAndSelect here would cut the kept selection down to one
    // row.
    model->setCurrentIndex(m_itemsModel->index(current >= 0 ? int(current) : topmost, 0),
                           QItemSelectionModel::NoUpdate);
}

// Selects one row alone and makes it current. A row outside the list, such as the negative one of
// an ID that is not listed, clears the selection, so callers can pass a lookup's result unchecked.
void InventoryViewController::selectItemRow(qsizetype row, bool scroll)
{
    QItemSelectionModel* selection = m_tableViewA->selectionModel();
    if (row < 0 || row >= m_itemList.count()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex index = m_itemsModel->index(int(row), 0);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (scroll)
        m_tableViewA->scrollTo(index);
}

// The row is looked up among the rows shown, by ID: an item that a filter, the search or the
// archived rule hides selects nothing, and so does an ID that names no item (one deleted since,
// or a location's), rather than showing an unrelated item as the one asked for.
void InventoryViewController::selectPreselectedItem(const QString& itemID)
{
    if (!m_itemList.hasItems())
        return;
    selectItemRow(m_itemList.rowOfItem(itemID), true);
}

// Only notes the ID; the next showEvent() schedules the selection and forgets the ID, so it works
// once.
void InventoryViewController::setPreselectedItemID(const QString& itemID)
{
    m_preselectedItemID = itemID;
}

void InventoryViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // focus and the selection then stay as the user left them.
    if (event->spontaneous())
        return;
    // The keys go where the user looks: to the list, also once a sheet over the window closes.
    m_tableViewA->setFocus(Qt::OtherFocusReason);
    if (!m_preselectedItemID.isEmpty()) {
        // The ID is copied into the lambda because the member is cleared at once, before the timer
        // fires. With this as the context, the call is dropped if the screen is gone by then.
        QTimer::singleShot(selectionDelayMs, this,
                           [this, id = m_preselectedItemID] { selectPreselectedItem(id); });
        m_preselectedItemID.clear();
    }
    setFilteringMenus();
}

void InventoryViewController::onFirstRecordSelect()
{
    // In a list that is empty when the timer fires, row 0 is out of range and the call only clears
    // the selection.
    QTimer::singleShot(selectionDelayMs, this, [this] { selectItemRow(0, false); });
}

void InventoryViewController::searchAction(const QString& typed)
{
    m_incSearchText = typed;
    // The flag holds until the function returns, so typing does not clear and refill the form and
    // the tabs at each key while the same item stays selected. The rollback restores it on the
    // early return below too.
    const QScopedValueRollback keep(m_keepShownSelection, true);
    reloadData();
    // The rows around the kept selection changed: the item that the form shows stays in sight,
    // also when a cleared search lists it far down again. The rows are laid out first, as the
    // scroll range is still the one of the rows before.
    const QList<int> selected = m_tableViewA->sortedSelectedRows();
    if (selected.isEmpty())
        return;
    m_tableViewA->doItemsLayout();
    m_tableViewA->scrollTo(m_itemsModel->index(selected.first(), 0));
}

void InventoryViewController::itemsSortButtonAction()
{
    m_settings.itemsSortOrderAscending = !m_settings.itemsSortOrderAscending;
    UserDefaults::setValue(m_settings.itemsSortOrderKey, m_settings.itemsSortOrderAscending);
    showDirection(m_itemsSortButton, m_settings.itemsSortOrderAscending);
    // Only the order of the rows changes, so this is enough: filter menus and value type are left
    // as they are, and the selection is found again by ID.
    reloadItemTable();
}

// Forgets the five ID filters in memory and has the settings write that down. The list is not
// rebuilt here, so the caller has to do that.
void InventoryViewController::clearFilterIDs()
{
    ItemFilter& filter = m_settings.filter;
    filter.filterLocationID.reset();
    filter.filterRoomID.reset();
    filter.filterCollectionID.reset();
    filter.filterHeirID.reset();
    filter.filterTagID.reset();
    m_settings.writeFilterIDs();
}

// The one item that a command acts on. A single selected row wins over the last clicked one: with
// row 2 selected and row 5 clicked, it is row 2. The clicked row counts only when nothing is
// selected, and several selected rows give null. row is written only when a row was found, so
// callers set it beforehand.
std::shared_ptr<SB_InventoryItem>
InventoryViewController::getSelectedInventoryItem(qint64* row) const
{
    const QModelIndexList selected = m_tableViewA->selectionModel()->selectedRows();
    qint64 found = m_clickedRow;
    if (selected.size() > 1)
        return nullptr;
    if (selected.size() == 1)
        found = selected.first().row();
    else if (found < 0)
        return nullptr;
    *row = found;
    return m_itemList.itemAt(found);
}

// From top to bottom, whatever order the rows were selected in; a row without an item is left out.
QList<std::shared_ptr<SB_InventoryItem>>
InventoryViewController::getMultipleSelectedInventoryItems() const
{
    QList<std::shared_ptr<SB_InventoryItem>> items;
    for (const int row : m_tableViewA->sortedSelectedRows())
        if (auto item = m_itemList.itemAt(row))
            items << item;
    return items;
}

// Whatever the tabs had selected belonged to the item shown before: the rebuilt tab lists drop
// their records, so that no command acts on another item's document, policy or loan.
void InventoryViewController::itemSelectionChanged()
{
    // A selection made since the editor saved outranks the edited item; left set, the ID would
    // pull each later rebuild back to that item.
    m_editedItemInventoryItemID.clear();
    showItemSelection(m_tableViewA->selectionModel()->selectedRows().size());
}

void InventoryViewController::clearInventoryItemSelection()
{
    showItemSelection(0);
}

// The record tabs' add buttons need one selected item; their delete and edit buttons follow
// the rebuilt tab lists, which have no selection.
void InventoryViewController::showItemSelection(qsizetype selected)
{
    qint64 row = -1;
    // Only exactly one selected row makes an item; none and several both give null. The count is
    // therefore compared too below, as the delete button is enabled for three rows but not for
    // none.
    auto item = selected == 1 ? getSelectedInventoryItem(&row) : nullptr;
    if (m_keepShownSelection && selected == m_selectionShown && item == m_selectedInventoryItem)
        return;
    m_selectionShown = selected;
    m_hasSelectedRecordA = selected == 1;
    const auto idOf = [](const std::shared_ptr<SB_InventoryItem>& shown) {
        // Compared by ID, not by pointer, so another object for the same item does not count as
        // another item; two empty selections are equal too.
        return shown ? shown->ID : std::nullopt;
    };
    const bool otherItem = idOf(item) != idOf(m_selectedInventoryItem);
    m_selectedInventoryItem = std::move(item);
    if (otherItem)
        letRecordEditorsOfOtherItemsGo();
    m_buttonsA.deleteButton->setEnabled(selected > 0);
    m_buttonsA.editButton->setEnabled(selected == 1);
    m_editItemMenuItem->setEnabled(selected == 1);
    for (int i = int(Tab::Journal); i < TabCount; ++i)
        tab(Tab(i)).buttons.addButton->setEnabled(m_hasSelectedRecordA);
    showDocumentAddCommands();
    setInventoryDetails();
    // Comes after m_selectedInventoryItem is set, since the tabs list the records of that item.
    reloadTabs();
}

// The custom fields' captions are the inventory's, whatever is selected.
void InventoryViewController::setInventoryDetails()
{
    const auto model = QNData::shared()->appData();
    if (m_selectedInventoryItem && model) {
        m_detailForm->setInventoryDetails(*m_selectedInventoryItem, *model, m_itemList.values());
        return;
    }
    m_detailForm->clearInventoryDetails();
    m_detailForm->showCustomLabels(model.get());
}

void InventoryViewController::clearInventoryDetails()
{
    m_detailForm->clearInventoryDetails();
}

void InventoryViewController::disableLoanMenuCommands(bool disable)
{
    for (QAction* command : std::as_const(m_loanMenuCommands))
        command->setEnabled(!disable);
}

// ---- Record tabs -------------------------------------------------------------------------

TabListSettings InventoryViewController::tabListSettings(Tab which) const
{
    // The typed text is kept with the tab's controls and is not stored; the other values come from
    // the tab's stored settings.
    const ItemScreenSettings::TabSettings& stored = m_settings.tab(which);
    TabListSettings settings;
    settings.sortBy = stored.sortBy;
    settings.ascending = stored.ascending;
    settings.searchText = m_tabs[size_t(which)].searchText;
    settings.searchAll = stored.searchAll;
    settings.hideReturned = stored.hideReturned;
    return settings;
}

void InventoryViewController::tabSearchAction(Tab which, const QString& typed)
{
    tab(which).searchText = typed;
    reloadTab(which);
}

void InventoryViewController::tabSearchAllHandler(Tab which, bool on)
{
    ItemScreenSettings::TabSettings& stored = m_settings.tab(which);
    // Changed in memory first, as reloadTab() reads m_settings, and written to the defaults so
    // that it outlives the screen.
    stored.searchAll = on;
    UserDefaults::setValue(stored.searchAllKey, on);
    reloadTab(which);
}

void InventoryViewController::loanHideReturnedHandler(bool on)
{
    ItemScreenSettings::TabSettings& stored = m_settings.tab(Tab::Loans);
    stored.hideReturned = on;
    UserDefaults::setValue(stored.hideReturnedKey, on);
    reloadTab(Tab::Loans);
}

void InventoryViewController::tabSortOrderChangeHandler(Tab which)
{
    ItemScreenSettings::TabSettings& stored = m_settings.tab(which);
    stored.ascending = !stored.ascending;
    UserDefaults::setValue(stored.directionKey, stored.ascending);
    showDirection(tab(which).direction, stored.ascending);
    reloadTab(which);
}

void InventoryViewController::reloadTabs()
{
    for (int i = 0; i < TabCount; ++i)
        reloadTab(Tab(i));
}

void InventoryViewController::reloadEvent()
{
    reloadTab(Tab::Events);
}

void InventoryViewController::reloadTab(Tab which)
{
    const auto model = QNData::shared()->appData();
    // Without a loaded inventory there is no item either, so the tab is emptied instead of listing
    // records from a model that is gone.
    const SB_InventoryItem* item = model ? m_selectedInventoryItem.get() : nullptr;
    const TabListSettings settings = tabListSettings(which);
    RecordTabs::visit(which, [&](const auto& listed) {
        using Record = typename std::decay_t<decltype(listed)>::Record;
        // Overload resolution picks the showRows() for the record type: the journal also updates
        // its total, the documents their dates and selection, and the others only take the rows.
        showRows(item ? ItemTabLists::rows(listed, *model, item, settings,
                                           QNData::shared()->eventsLock())
                      : ItemTabLists::Rows<Record>(),
                 item);
        applyToolTip(tab(which).direction, listed.toolTip(settings.sortBy));
    });
    // A rebuilt list has lost its selection without saying so.
    if (which != Tab::Documents)
        recordTabSelectionChanged(which);
    else if (!tab(which).table->selectionModel()->hasSelection())
        documentSelectionChanged();
}

template <class T>
void InventoryViewController::showRows(ItemTabLists::Rows<T> rows, const SB_InventoryItem*)
{
    tabModel<T>()->setRows(std::move(rows));
}

void InventoryViewController::showRows(ItemTabLists::Rows<QNP_Journal> rows,
                                       const SB_InventoryItem* item)
{
    // The total is summed before the rows are moved into the model, which leaves nothing here to
    // sum. Without an item the text gets no value, which is not the same as a total of 0.
    m_totalJournalAmountPaid->setText(ItemTabLists::journalTotalText(
        item ? std::optional(ItemTabLists::journalTotal(rows)) : std::nullopt));
    tabModel<QNP_Journal>()->setRows(std::move(rows));
}

void InventoryViewController::showRows(ItemTabLists::Rows<QNP_InventoryDocument> rows,
                                       const SB_InventoryItem* item)
{
    // A document is shown with the date it was first listed when it has none (kept in memory).
    for (const auto& document : std::as_const(rows))
        if (!document->dateAdded)
            document->dateAdded = Clock::now();
    tabModel<QNP_InventoryDocument>()->setRows(std::move(rows));
    // The document selected before a rebuild stays selected while it belongs to the item.
    const bool keeps =
        item && m_selectedDocumentRecord && m_selectedDocumentRecord->itemID == item->ID;
    // With null the first row is selected; a kept document that is no longer listed selects
    // nothing, and reloadTab() then sees no selection and clears the detail area.
    restoreDocumentSelection(keeps ? m_selectedDocumentRecord : nullptr);
}

// The wanted document's row is selected when it is listed; without one, the first row.
void InventoryViewController::restoreDocumentSelection(
    const std::shared_ptr<QNP_InventoryDocument>& wanted)
{
    const auto* documents = tabModel<QNP_InventoryDocument>();
    const auto& rows = documents->rows();
    // The search compares pointers, so only the very same document object matches. In an empty
    // list row 0 is already out of range and nothing is selected.
    const qsizetype row = wanted ? rows.indexOf(wanted) : 0;
    if (row < 0 || row >= rows.size())
        return;
    tab(Tab::Documents)
        .table->selectionModel()
        ->setCurrentIndex(documents->index(int(row), 0),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void InventoryViewController::documentSelectionChanged()
{
    QModelIndexList selected = tab(Tab::Documents).table->selectionModel()->selectedRows();
    // selectedRows() need not come in row order, so sorting is what makes the first entry the
    // topmost row.
    std::sort(selected.begin(), selected.end());
    const CommandButtons& buttons = tab(Tab::Documents).buttons;
    buttons.deleteButton->setEnabled(!selected.isEmpty());
    buttons.editButton->setEnabled(!selected.isEmpty());
    if (selected.isEmpty()) {
        m_selectedDocumentRecord.reset();
        m_documentDetails->showNoDocument();
        return;
    }
    if (m_selectedInventoryItem)
        if (auto document = tabModel<QNP_InventoryDocument>()->recordAt(selected.first().row()))
            m_selectedDocumentRecord = std::move(document);
    // With several rows selected, the topmost document is the one shown and remembered, and the
    // last argument tells the area that there are more.
    m_documentDetails->showDocument(m_selectedDocumentRecord.get(), m_selectedInventoryItem.get(),
                                    selected.size() > 1);
}

void InventoryViewController::recordTabSelectionChanged(Tab which)
{
    QModelIndexList selected = tab(which).table->selectionModel()->selectedRows();
    std::sort(selected.begin(), selected.end());
    // A reference to the tab's slot, so the assignment below replaces the record remembered for
    // the tab; an invalid value means that none is selected.
    QVariant& record = m_tabRecords[size_t(which)];
    // The record role is the same for every record type.
    const int role = RecordTableModel<QNP_Journal>::RecordRole;
    record = selected.isEmpty() ? QVariant() : selected.first().data(role);
    const CommandButtons& buttons = tab(which).buttons;
    buttons.deleteButton->setEnabled(record.isValid());
    buttons.editButton->setEnabled(record.isValid());
    // The menu commands for loans are switched together with the tab's buttons, so both are
    // enabled only for a selected loan.
    if (which == Tab::Loans)
        disableLoanMenuCommands(!record.isValid());
}

int InventoryViewController::tabRowCount(Tab which) const
{
    // Counts the rows listed now, after search and filters, not the records the item has.
    return m_tabs[size_t(which)].table->model()->rowCount();
}

// ---- Saving, look, help ------------------------------------------------------------------

void InventoryViewController::saveUnderProgressOverlay(std::function<void()> followUp)
{
    SaveRunner::saveScreen(this, std::move(followUp));
}

bool InventoryViewController::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void InventoryViewController::updateCommandBarLook(CommandBarView* bar)
{
    if (bar)
        bar->setDark(isDarkMode());
}

// Runs at construction, after a palette or style change and on the appearance notification, so
// that all seven bars show the same look.
void InventoryViewController::darkModeChanged()
{
    for (const TabControls& controls : m_tabs)
        updateCommandBarLook(controls.bar);
    updateCommandBarLook(m_buttonViewA);
}

// The row of the last press of either button, which commands take when no row is selected.
bool InventoryViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The token field and the item table are settled here with a return; a press on the item
    // list's viewport only notes its row and goes on to the table as usual.
    if (watched == m_filterTokenField)
        return tokenFieldEvent(event) || QWidget::eventFilter(watched, event);
    if (watched == m_tableViewA)
        return event->type() == QEvent::KeyPress
                   ? itemTableKeyPress(static_cast<const QKeyEvent*>(event))
                   : QWidget::eventFilter(watched, event);
    // rowAt() gives -1 below the last row, so a press there forgets the earlier row.
    if (watched == m_tableViewA->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clickedRow =
            m_tableViewA->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    HoverTableView* documents = tab(Tab::Documents).table;
    if (watched == documents->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clickedDocumentRow =
            documents->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    // The record tabs: the clicked row, and a double click below the last row too.
    for (int i = int(Tab::Journal); i < TabCount; ++i) {
        TabControls& controls = tab(Tab(i));
        if (watched != controls.table->viewport())
            continue;
        const auto type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
            continue;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // Set before the double-click handler runs, so that it finds the row of this click, or -1
        // below the last row.
        controls.clickedRow = controls.table->rowAt(at.y());
        // A double click on a cell's button (an event's check mark) is the button's alone.
        if (type == QEvent::MouseButtonDblClick && !controls.table->isCellButtonAt(at))
            recordDoubleClickHandler(Tab(i), controls.table);
        // Below the last row the presses leave the selection alone, so that a double click
        // there opens the selected record, as the edit button does.
        if (controls.clickedRow < 0 && mouse->button() == Qt::LeftButton)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Return opens the selected item's editor. Home and End select the first and the last row,
// with Ctrl too, and with Shift the rows from the current one to there: the table itself would
// move along its one column, or with Ctrl move without selecting.
bool InventoryViewController::itemTableKeyPress(const QKeyEvent* event)
{
    // Keys of the number pad carry an extra modifier; without this, Enter there would count as a
    // modified key and be left to the table.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers != Qt::NoModifier)
            return false;
        inventoryItemEditHandler();
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        // With Alt, for example, or in an empty list, the key is left to the table; this also
        // keeps the target row from being -1.
        if (modifiers & ~(Qt::ControlModifier | Qt::ShiftModifier) || m_itemList.count() == 0)
            return false;
        const qsizetype to = event->key() == Qt::Key_Home ? 0 : m_itemList.count() - 1;
        const QModelIndex target = m_itemsModel->index(int(to), 0);
        // The range runs from the current row: with row 4 current, Shift+Home selects rows 0 to 4
        // and makes 0 current, and Shift+End after that selects the whole list.
        const int from = m_tableViewA->currentIndex().row();
        QItemSelectionModel* selection = m_tableViewA->selectionModel();
        const auto rows = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
        if (!(modifiers & Qt::ShiftModifier) || from < 0) {
            // Through the table, so that it starts its next Shift+arrow range here too, not
            // where an earlier range started.
            m_tableViewA->setCurrentIndex(target);
            // Sets the selection to this row alone, whatever the table's own move selected with
            // Ctrl held down.
            selection->select(target, rows);
        } else {
            selection->select(QItemSelection(m_itemsModel->index(from, 0), target), rows);
            // NoUpdate keeps the range just selected while the current row moves to its end.
            selection->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
        }
        m_tableViewA->scrollTo(target);
        return true;
    }
    default:
        return false;
    }
}

void InventoryViewController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The look of the bars is chosen by the palette, so a change of theme while the screen is open
    // has to be passed on to them.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}

void InventoryViewController::helpButtonCLick()
{
    DesktopLinks::open(this, MakerLinks::howTo());
}
