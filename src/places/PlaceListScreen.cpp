#include "PlaceListScreen.h"

#include "PlaceBgView.h"
#include "PlaceCellLayout.h"
#include "editors/PlaceEditor.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Stem = CommandBarButton::Stem;

// The list pane's width; the connector runs in the gap between it and the items panel.
constexpr int listWidth = 400;
constexpr int connectorGap = 95;
// Where the items panel's title stands, level with the connector's arrow.
constexpr int itemsTop = 96;

QLabel* titleLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    return label;
}

HoverTableView* makeTable(const char* name)
{
    auto* table = new HoverTableView;
    table->setObjectName(QLatin1String(name));
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->setFrameShape(QFrame::NoFrame);
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->viewport()->setAttribute(Qt::WA_Hover);
    return table;
}

} // namespace

PlaceListScreen::PlaceListScreen(const Description& description, PlaceBgView* background,
                                 QWidget* parent)
    : QWidget(parent), m_description(description), m_settings(QLatin1String(description.className)),
      m_background(background)
{
    setObjectName(QLatin1String(description.className));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_background);
    auto* columns = new QHBoxLayout(m_background);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(connectorGap);
    columns->addWidget(buildList());
    columns->addWidget(buildItemsPanel(), 1);
    darkModeChanged();
}

QWidget* PlaceListScreen::buildList()
{
    auto* pane = new QWidget;
    pane->setFixedWidth(listWidth);
    m_formNameLabel = titleLabel("formNameLabel");
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &PlaceListScreen::seachAction);
    m_itemListCount = new QLabel;
    m_itemListCount->setObjectName(QStringLiteral("itemListCount"));
    m_searchAllCheckbox = new QCheckBox(tr("Search all fields"));
    m_searchAllCheckbox->setObjectName(QStringLiteral("searchAllCheckbox"));
    connect(m_searchAllCheckbox, &QCheckBox::clicked, this,
            &PlaceListScreen::searchAllCheckboxHandler);
    m_sortOrderButton = new QToolButton;
    m_sortOrderButton->setObjectName(QStringLiteral("sortOrderButton"));
    m_sortOrderButton->setCheckable(true);
    m_sortOrderButton->setAutoRaise(true);
    m_sortOrderButton->setToolTip(tr("Sort by name"));
    m_sortOrderButton->hide();
    connect(m_sortOrderButton, &QToolButton::clicked, this,
            &PlaceListScreen::sortOrderChangeHandler);

    // The header is as high as puts the middle of a row level with the connector's bar.
    auto* header = new QWidget;
    header->setFixedHeight(int(115 + m_description.arrowOffset - PlaceCellLayout::rowHeight / 2));
    auto* search = new QHBoxLayout;
    search->addWidget(m_searchField, 1);
    search->addWidget(m_itemListCount);
    auto* options = new QHBoxLayout;
    options->addWidget(m_searchAllCheckbox, 1);
    options->addWidget(m_sortOrderButton);
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(12, 12, 8, 6);
    rows->addWidget(m_formNameLabel);
    rows->addStretch(1);
    rows->addLayout(search);
    rows->addLayout(options);

    m_mainTableView = makeTable("mainTableView");
    m_mainTableView->viewport()->installEventFilter(this);
    m_mainTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_mainTableView, &QAbstractItemView::doubleClicked, this,
            &PlaceListScreen::objectDoubleClickHandler);
    connect(m_mainTableView->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PlaceListScreen::doTheMasterDetailArrowLine);
    m_mainTableContextMenu = new QMenu(this);
    m_mainTableContextMenu->setObjectName(QStringLiteral("mainTableContextMenu"));
    m_editMenuEntry = m_mainTableContextMenu->addAction(tr("Edit ..."));
    m_editMenuEntry->setData(0);
    connect(m_editMenuEntry, &QAction::triggered, this, &PlaceListScreen::editObjectHandler);
    m_deleteMenuEntry = m_mainTableContextMenu->addAction(tr("Delete"));
    m_deleteMenuEntry->setData(1);
    connect(m_mainTableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        menuWillOpen();
        m_mainTableContextMenu->popup(m_mainTableView->viewport()->mapToGlobal(at));
    });

    buildCommandBar();
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_mainTableView, 1);
    column->addWidget(m_tableButtonsView);
    return pane;
}

void PlaceListScreen::buildCommandBar()
{
    m_tableButtonsView = new CommandBarView;
    m_tableButtonsView->setObjectName(QStringLiteral("tableButtonsView"));
    const auto make = [this](Stem stem, const char* name, const char* toolTip, int slot) {
        auto* button = new CommandBarButton(stem, tr(toolTip));
        button->setObjectName(QLatin1String(name));
        button->setEnabled(stem == Stem::Add);
        m_tableButtonsView->pinFramed(button, slot);
        return button;
    };
    m_deleteButtonL = make(Stem::Delete, "deleteButtonL", m_description.deleteToolTip, 0);
    m_addButtonL = make(Stem::Add, "addButtonL", m_description.addToolTip, 1);
    m_editButtonL = make(Stem::Edit, "editButtonL", m_description.editToolTip, 2);
    connect(m_addButtonL, &QToolButton::clicked, this, &PlaceListScreen::addNewObjectHandler);
    connect(m_editButtonL, &QToolButton::clicked, this, &PlaceListScreen::objectEditClickHandler);
}

QWidget* PlaceListScreen::buildItemsPanel()
{
    auto* panel = new QWidget;
    m_formItemsLabel = titleLabel("formItemsLabel");
    m_itemsTableView = makeTable("itemsTableView");
    new RowActions(m_itemsTableView, RowActions::Commands::EditOnly);
    m_itemINfoField = new QLabel;
    m_itemINfoField->setObjectName(QStringLiteral("itemINfoField"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, itemsTop, 12, 8);
    column->addWidget(m_formItemsLabel);
    column->addWidget(m_itemsTableView, 1);
    column->addWidget(m_itemINfoField);
    return panel;
}

// The model and the painted cells come from the kind's own half (PlaceListScreenOf).
void PlaceListScreen::installRows(QAbstractItemModel* model, QAbstractItemDelegate* cells)
{
    m_mainTableView->setModel(model);
    m_mainTableView->setItemDelegate(cells);
    m_mainTableView->verticalHeader()->setMinimumSectionSize(0);
    m_mainTableView->verticalHeader()->setDefaultSectionSize(PlaceCellLayout::rowHeight);
    connect(m_mainTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PlaceListScreen::selectionDidChange);
    auto* actions = new RowActions(m_mainTableView, RowActions::Commands::EditAndDelete,
                                   RowActions::ContextMenu::LeftToOwner);
    connect(actions, &RowActions::editRequested, this,
            [this](QAbstractItemView* table) { objectEditHandler(table, false); });
}

void PlaceListScreen::observeNotifications()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    center->observe(NotificationNames::dataReFetched, this, [this](const N&) { reloadData(); });
    center->observe(m_description.saveNotification, this, [this](const N&) { reloadObjects(); });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
}

void PlaceListScreen::loadView()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_formNameLabel->setText(tr(m_description.listTitle));
    m_formItemsLabel->setText(tr(m_description.itemsTitle));
    // Manual reordering exists only while the list is not ordered by name.
    if (m_canSort && m_canReorder)
        m_canReorder = false;
    observeNotifications();
    m_settings.load(m_canSort);
    m_sortOrderButton->setVisible(m_canSort);
    showDirection();
    m_searchAllCheckbox->setChecked(m_settings.searchAllIsON);
    reloadData();
}

void PlaceListScreen::showEvent(QShowEvent* event)
{
    loadView();
    QWidget::showEvent(event);
}

PlaceListSettings PlaceListScreen::listSettings() const
{
    return {m_canSort, m_settings.sortOrderAscending, m_incSearchText, m_settings.searchAllIsON};
}

void PlaceListScreen::reloadData()
{
    reloadList();
}

void PlaceListScreen::reloadList()
{
    if (rebuildRows())
        m_itemListCount->setText(QStringLiteral("(%1)").arg(rowCount()));
    // A reset of the rows drops the selection without telling.
    selectionDidChange();
}

void PlaceListScreen::reloadObjects()
{
    reloadList();
    if (m_editPopover && m_editPopover->isShown())
        m_editPopover->close();
}

void PlaceListScreen::seachAction(const QString& text)
{
    m_incSearchText = text;
    reloadData();
}

void PlaceListScreen::searchAllCheckboxHandler(bool on)
{
    m_settings.setSearchAll(on);
    reloadData();
}

void PlaceListScreen::sortOrderChangeHandler()
{
    m_settings.setAscending(!m_settings.sortOrderAscending);
    showDirection();
    reloadData();
}

void PlaceListScreen::showDirection()
{
    const bool ascending = m_settings.sortOrderAscending;
    m_sortOrderButton->setChecked(ascending);
    m_sortOrderButton->setArrowType(ascending ? Qt::UpArrow : Qt::DownArrow);
}

// ---- Selection ---------------------------------------------------------------------------

QList<int> PlaceListScreen::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_mainTableView->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PlaceListScreen::selectRows(const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows) {
        const QModelIndex index = m_mainTableView->model()->index(row, 0);
        selection.select(index, index);
    }
    m_mainTableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
}

int PlaceListScreen::getSelectedItem() const
{
    const QList<int> rows = selectedRows();
    const int row = rows.isEmpty() ? m_clickedRow : rows.first();
    return row >= 0 && row < rowCount() ? row : -1;
}

void PlaceListScreen::selectionDidChange()
{
    const QList<int> rows = selectedRows();
    m_deleteButtonL->setEnabled(!rows.isEmpty());
    m_editButtonL->setEnabled(rows.size() == 1);
    if (!rows.isEmpty()) {
        doTheMasterDetailArrowLine();
        return;
    }
    m_itemINfoField->clear();
    m_background->setRecordSelected(false);
    m_background->update();
}

bool PlaceListScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mainTableView->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clickedRow =
            m_mainTableView->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return QWidget::eventFilter(watched, event);
}

void PlaceListScreen::menuWillOpen()
{
    const bool record = getSelectedItem() >= 0;
    m_editMenuEntry->setEnabled(record && selectedRows().size() == 1);
    m_deleteMenuEntry->setEnabled(record);
}

// ---- Editor ------------------------------------------------------------------------------

void PlaceListScreen::addNewObjectHandler()
{
    showEditForm(m_addButtonL, -1);
}

void PlaceListScreen::objectEditClickHandler()
{
    objectEditHandler(m_editButtonL, false);
}

void PlaceListScreen::objectDoubleClickHandler()
{
    objectEditHandler(m_mainTableView, true);
}

void PlaceListScreen::editObjectHandler()
{
    objectEditHandler(m_mainTableView, false);
}

// Opening from a double click is no different from any other.
void PlaceListScreen::objectEditHandler(QWidget* sender, bool)
{
    const int row = getSelectedItem();
    if (row >= 0)
        showEditForm(sender, row);
}

Popover* PlaceListScreen::RBLEditObjectPopover() const
{
    return m_editPopover;
}

void PlaceListScreen::showEditForm(QWidget* sender, int row)
{
    if (m_editPopover && m_editPopover->isShown()) {
        m_editPopover->close();
        m_editPopover = nullptr;
        return;
    }
    PlaceEditor* editor = makeEditor(row);
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverWillShow, editor, [this, editor] {
        editor->setCanReorder(m_canReorder);
        editor->setValues();
    });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_editPopover = popover;
    if (sender == m_addButtonL || sender == m_editButtonL || sender == m_deleteButtonL) {
        popover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    const QRect cell = m_mainTableView->visualRect(m_mainTableView->model()->index(row, 0));
    popover->showRelativeTo(cell, m_mainTableView->viewport(), Qt::BottomEdge);
}

// ---- Connector ---------------------------------------------------------------------------

void PlaceListScreen::doTheMasterDetailArrowLine()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QRect cell =
        m_mainTableView->visualRect(m_mainTableView->model()->index(rows.first(), 0));
    const qreal visible = m_mainTableView->viewport()->height();
    const qreal p = std::clamp<qreal>(cell.top(), 0, visible);
    m_background->setRecordSelected(true);
    m_background->setRecordPosition(p + m_description.arrowOffset);
    m_background->update();
}

void PlaceListScreen::viewDidLayout()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The row's place in the whole list, whatever part of it is scrolled into view.
    const qreal top = m_mainTableView->verticalHeader()->sectionPosition(rows.first());
    m_background->setRecordSelected(true);
    m_background->setRecordPosition(std::min<qreal>(top + 40, height() - 130));
    m_background->update();
}

void PlaceListScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    viewDidLayout();
}

// ---- Look --------------------------------------------------------------------------------

bool PlaceListScreen::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void PlaceListScreen::updateCommandBarLook(CommandBarView* bar)
{
    if (bar)
        bar->setDark(isDarkMode());
}

void PlaceListScreen::darkModeChanged()
{
    updateCommandBarLook(m_tableButtonsView);
}

void PlaceListScreen::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}
