/*
 * Builds the tabbed settings form and keeps it in step with UserDefaults. loadView reads the
 * stored values, makes the widgets and sets them to those values, and only then connects the tab,
 * width and check box handlers. From there a user action runs a handler that passes the new value
 * to storeAndPost, which writes it before posting a notification; tag checks go through
 * ChartTagList instead. The item, collection and location lists share one RecordList structure and
 * one set of functions. Their charted record is held by ID, and the marked row is worked out again
 * from that ID at each reload.
 */
#include "LnChartMenuViewController.h"

#include "ChartTagList.h"
#include "LnChartSettCellView.h"
#include "RoundedBoxView.h"
#include "dashboard/core/LineChartSettings.h"
#include "lists/editors/QNTagSelectionCellView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/ShownName.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

using List = LnChartMenuViewController::List;

// Chart types are tab positions: 0 total, 1 item, 2 tags, 3 collection, 4 location. The order of
// the addTab calls in loadView has to match, since the stored type is used as a tab index.
constexpr int tabCount = 5;
// The chart type of the item tab, the one for which updateFormUI enables the item list.
constexpr int oneItem = 1;

// The settings key that holds the charted record's ID. Locations take the default branch, as in
// rowsOf below, so a new List value would silently be treated as a location until both switches
// name it.
QLatin1String keyOf(List list)
{
    switch (list) {
    case List::Items:
        return LineChartSettings::assetCategory;
    case List::Collections:
        return LineChartSettings::collection;
    default:
        return LineChartSettings::location;
    }
}

// The names and IDs of a list's records, in the store's order.
template <typename Record>
QList<std::pair<QString, QString>> rowsOf(const RecordList<Record>& records,
                                          std::optional<QString> Record::*name)
{
    // A null record becomes a row with empty name and ID instead of being skipped, so row numbers
    // stay equal to positions in the store. A record without an ID gets an empty one too.
    QList<std::pair<QString, QString>> rows;
    if (records)
        for (const auto& record : std::as_const(*records))
            rows.append(
                record ? std::pair{ShownName::of((*record).*name), record->ID.value_or(QString())}
                       : std::pair<QString, QString>{});
    return rows;
}

// Picks the record array and its name field for a list. Without app data the result is empty,
// which leaves the table without rows and firstID without a default.
QList<std::pair<QString, QString>> rowsOf(List list)
{
    const auto model = QNData::shared()->appData();
    if (!model)
        return {};
    switch (list) {
    case List::Items:
        return rowsOf(model->assetscat, &SB_InventoryItem::Name);
    case List::Collections:
        return rowsOf(model->collections, &QNP_Collections::name);
    default:
        return rowsOf(model->locationsArray, &QNPAssetLocation::name);
    }
}

// The first record's ID, for a list whose charted record defaults to it.
LnChartMenuViewController::Text firstID(List list)
{
    // Only an empty list gives nullopt. A first record that has no ID gives an empty string, which
    // counts as a value to the caller.
    const auto rows = rowsOf(list);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().second;
}

// Dims a widget through an opacity effect. The effect is made on the first call and reused later,
// because setGraphicsEffect deletes the one it replaces; the widget owns it.
void setAlpha(QWidget* widget, qreal alpha)
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

bool checked(const QCheckBox* box)
{
    return box->checkState() == Qt::Checked;
}

} // namespace

LnChartMenuViewController::LnChartMenuViewController(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("LnChartMenuViewController"));
    loadView();
}

// Defined here, where ChartTagList is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
LnChartMenuViewController::~LnChartMenuViewController() = default;

// The enumerators serve as indexes 0 to 2 into m_lists, so List and the array size must change
// together.
LnChartMenuViewController::RecordList& LnChartMenuViewController::records(List list)
{
    return m_lists[int(list)];
}

const LnChartMenuViewController::RecordList& LnChartMenuViewController::records(List list) const
{
    return m_lists[int(list)];
}

const LnChartMenuViewController::Text& LnChartMenuViewController::selectedID(List list) const
{
    return records(list).selectedID;
}

int LnChartMenuViewController::indexOfSelected(List list) const
{
    return records(list).marked;
}

ChromeTableView* LnChartMenuViewController::tableView(List list) const
{
    return records(list).table;
}

ChromeTableView* LnChartMenuViewController::tagTableView() const
{
    return m_tags->tableView();
}

// Order matters here. The settings come first because the current tab and the marks depend on
// them, and updateFormUI and reloadLists touch widgets that the tab and box builders must have
// made.
void LnChartMenuViewController::loadView()
{
    loadSettings();
    m_tabView = new QTabWidget;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    auto* total = new QLabel(tr("The total value of all monthly value snapshots."));
    total->setWordWrap(true);
    total->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_tabView->addTab(total, tr("Total"));
    m_tabView->addTab(makeListTab(List::Items, QStringLiteral("assetsTableView")), tr("Item"));
    // Has to exist before tagTableView or reloadLists is called, as both use it unchecked.
    m_tags = std::make_unique<ChartTagList>(this, RowViewClass::AGGenericTableRowView);
    connect(m_tags->cells(), &QNTagSelectionCellView::tagCheckBoxToggled, this,
            &LnChartMenuViewController::tagRowCheckHandler);
    m_tabView->addTab(m_tags->tableView(), tr("Tags"));
    m_tabView->addTab(makeListTab(List::Collections, QStringLiteral("collectionsTableView")),
                      tr("Collection"));
    m_tabView->addTab(makeListTab(List::Locations, QStringLiteral("locationsTableView")),
                      tr("Location"));
    // Each tab carries its number from 1 as text, and tabViewDidSelectTabViewItem subtracts one:
    // the collection tab holds "4" and yields chart type 3.
    for (int tab = 0; tab < tabCount; ++tab)
        m_tabView->tabBar()->setTabData(tab, QString::number(tab + 1));
    // Every tab in view, whatever the language: the popover takes the width they need.
    m_tabView->setUsesScrollButtons(false);
    m_tabView->tabBar()->setElideMode(Qt::ElideNone);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->addWidget(m_tabView, 1);
    column->addWidget(makeChartBox());
    setMinimumSize(360, 420);

    setBoxParams(m_chartBox, Qt::transparent, Qt::transparent);
    // A stored type of 5 or more has no tab, so the first one stays current while
    // m_chartDisplayType keeps the stored number. The tab handler is not connected yet, so
    // restoring the tab neither stores nor announces anything.
    if (m_chartDisplayType < tabCount)
        m_tabView->setCurrentIndex(m_chartDisplayType);
    updateFormUI();
    // The setting holds the segment, not the width: the default segment 1 is the one labelled "2
    // pt". The default is also written back, so that readers of the setting find a value.
    if (UserDefaults::contains(LineChartSettings::lineWidth)) {
        m_lineWidth->setSelectedSegment(
            int(UserDefaults::integerForKey(LineChartSettings::lineWidth)));
    } else {
        m_lineWidth->setSelectedSegment(1);
        UserDefaults::setValue(LineChartSettings::lineWidth, 1);
    }
    // Looks for the key first, so that a stored false is told apart from a missing value. Symbols
    // and area start checked when nothing is stored, stacking starts unchecked.
    const auto flag = [](QLatin1String key, bool absent) {
        return UserDefaults::contains(key) ? UserDefaults::boolForKey(key) : absent;
    };
    m_showPlotSymbols->setChecked(flag(LineChartSettings::showSymbols, true));
    m_showAreaChart->setChecked(flag(LineChartSettings::showArea, true));
    m_stackedChartCtl->setChecked(flag(LineChartSettings::stacked, false));
    m_displayChangesCtl->setChecked(m_displayChanges);
    m_displayPercentCtl->setChecked(m_displayPercent);
    updateFormUI();
    reloadLists();

    connect(m_tabView, &QTabWidget::currentChanged, this,
            &LnChartMenuViewController::tabViewDidSelectTabViewItem);
    connect(m_lineWidth, &SegmentedControl::segmentClicked, this,
            &LnChartMenuViewController::lineWidthChanged);
    // Uses clicked, which setChecked does not emit, so setting a box from code never stores or
    // announces a value.
    const auto action = [this](QCheckBox* box, void (LnChartMenuViewController::*handler)()) {
        connect(box, &QCheckBox::clicked, this, handler);
    };
    action(m_showPlotSymbols, &LnChartMenuViewController::showPlotSymbolsChanged);
    action(m_showAreaChart, &LnChartMenuViewController::showAreaChartChanged);
    action(m_stackedChartCtl, &LnChartMenuViewController::stackedChartSelectionChange);
    action(m_displayChangesCtl, &LnChartMenuViewController::displayValueChanged);
    action(m_displayPercentCtl, &LnChartMenuViewController::displayCurrencyChanged);
}

// Makes the table, model and delegate of one list and returns the widget for its tab. The rows
// come later from reloadList.
QWidget* LnChartMenuViewController::makeListTab(List list, const QString& name)
{
    RecordList& shown = records(list);
    shown.table = new ChromeTableView;
    shown.table->setObjectName(name);
    shown.table->setRowViewClass(RowViewClass::AGGenericTableRowView);
    // Model and delegate are children of the table and go with it; setModel and setItemDelegate do
    // not take ownership.
    shown.model = new QStandardItemModel(shown.table);
    shown.table->setModel(shown.model);
    shown.table->setItemDelegate(new LnChartSettCellView(shown.table));
    shown.table->horizontalHeader()->hide();
    // Table rows take their height from the vertical header, so the delegate's size hint alone
    // would not set it.
    shown.table->verticalHeader()->setDefaultSectionSize(LnChartSettCellView::rowHeight);
    shown.table->setSelectionMode(QAbstractItemView::SingleSelection);
    shown.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Thin scroll bars that keep out of the rows' way.
    shown.table->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar { width: 8px; }"));
    // Must follow setModel, which gives the table a new selection model; a connection to the
    // earlier one would hear nothing. A cleared current row arrives as -1, which the handler
    // ignores.
    connect(shown.table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, list](const QModelIndex& current) {
                tableViewSelectionDidChange(list, current.isValid() ? current.row() : -1);
            });
    // The other two tables are their own tab page; the item table shares a page with its caption.
    if (list != List::Items)
        return shown.table;
    auto* page = new QWidget;
    m_assetLabel = new QLabel(tr("Item to chart:"));
    m_assetLabel->setObjectName(QStringLiteral("assetLabel"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 4, 0, 0);
    column->addWidget(m_assetLabel);
    column->addWidget(shown.table, 1);
    return page;
}

// The widgets are made without a parent and become children of the box when its layout takes them
// in. The box itself gets its parent when loadView adds it to the column.
QWidget* LnChartMenuViewController::makeChartBox()
{
    m_chartBox = new RoundedBoxView;
    m_chartBox->setObjectName(QStringLiteral("chartBox"));
    m_lineWidth = new SegmentedControl;
    m_lineWidth->setObjectName(QStringLiteral("lineWidth"));
    m_lineWidth->setSegmentCount(lineWidthSegments);
    // Segments 0 to 3 read "1 pt" to "4 pt".
    for (int segment = 0; segment < lineWidthSegments; ++segment)
        m_lineWidth->setLabel(tr("%1 pt").arg(segment + 1), segment);
    const auto box = [](const QString& name, const QString& text) {
        auto* made = new QCheckBox(text);
        made->setObjectName(name);
        return made;
    };
    m_showPlotSymbols = box(QStringLiteral("showPlotSymbols"), tr("Plot symbols"));
    m_showAreaChart = box(QStringLiteral("showAreaChart"), tr("Area under the lines"));
    m_stackedChartCtl =
        box(QStringLiteral("stackedChartCtl"), tr("Stacked assets and liabilities"));
    m_displayChangesCtl = box(QStringLiteral("displayChanges"), tr("Value changes"));
    m_displayPercentCtl = box(QStringLiteral("displayPercent"), tr("Percentages"));

    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(new QLabel(tr("Line width:")));
    widthRow->addWidget(m_lineWidth);
    widthRow->addStretch(1);
    auto* column = new QVBoxLayout(m_chartBox);
    column->setContentsMargins(10, 8, 10, 8);
    column->addLayout(widthRow);
    for (QCheckBox* made : {m_showPlotSymbols, m_showAreaChart, m_stackedChartCtl,
                            m_displayChangesCtl, m_displayPercentCtl})
        column->addWidget(made);
    return m_chartBox;
}

void LnChartMenuViewController::setBoxParams(RoundedBoxView* box, const QColor& lnColor,
                                             const QColor& bgColor)
{
    box->setBorderWidth(0.5);
    box->setCornerRadius(7);
    box->setBorderColor(lnColor);
    box->setFillColor(bgColor);
}

// Reads the settings into the members without touching a widget, so it can run before the form
// exists. It may also write default records back, but posts no notification for them.
void LnChartMenuViewController::loadSettings()
{
    // A negative stored type becomes 0. Large values pass, and the users of the type compare it
    // with tabCount.
    m_chartDisplayType =
        std::max(0, int(UserDefaults::integerForKey(LineChartSettings::chartType)));
    for (List list : {List::Items, List::Collections, List::Locations}) {
        const QLatin1String key = keyOf(list);
        Text& id = records(list).selectedID;
        if (UserDefaults::contains(key))
            id = UserDefaults::stringForKey(key);
        // The item and the collection default to the first; the location has no default.
        if (list == List::Locations || (id && !id->isEmpty()))
            continue;
        // Reached only for items and collections with no stored ID or an empty one. With no
        // records at all, the ID stays as it was and nothing is written. A stored ID is not
        // checked against the records; if it matches none, reloadList marks no row.
        if (const Text first = firstID(list)) {
            id = first;
            UserDefaults::setValue(key, *first);
        }
    }
    m_displayChanges = UserDefaults::boolForKey(LineChartSettings::displayChanges);
    m_displayPercent = UserDefaults::boolForKey(LineChartSettings::displayPercent);
}

// Needs the widgets of both the item tab and the chart box. Stacking is offered only for the total
// value shown as values, not as changes.
void LnChartMenuViewController::updateFormUI()
{
    m_stackedChartCtl->setVisible(m_chartDisplayType == 0 && !m_displayChanges);
    if (m_chartDisplayType >= tabCount)
        return;
    // With type 1 the item list is opaque and enabled; with types 0 and 2 to 4 it is at 0.2
    // opacity and disabled.
    const bool items = m_chartDisplayType == oneItem;
    setAlpha(records(List::Items).table, items ? 1.0 : 0.2);
    setAlpha(m_assetLabel, items ? 1.0 : 0.2);
    records(List::Items).table->setEnabled(items);
}

// Refills one table from the store and finds the marked row again by ID, since a record may have
// moved or gone since the last fill.
void LnChartMenuViewController::reloadList(List list)
{
    RecordList& shown = records(list);
    // Keeps a change of current row during the refill from reaching tableViewSelectionDidChange,
    // where it would be stored as the user's choice.
    const QSignalBlocker quiet(shown.table->selectionModel());
    shown.model->clear();
    shown.marked = -1;
    const auto rows = rowsOf(list);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        auto* item = new QStandardItem(rows.at(row).first);
        item->setData(rows.at(row).second, LnChartSettCellView::idRole);
        // Only the first match is marked. With IDs a, b, b and b charted, row 1 sets marked to 1
        // and row 2 then fails the comparison with it. Without a charted ID nothing matches and
        // marked stays -1.
        const bool charted = shown.selectedID && rows.at(row).second == *shown.selectedID;
        if (charted && shown.marked < 0)
            shown.marked = int(row);
        item->setData(charted && shown.marked == row, LnChartSettCellView::selectedRole);
        shown.model->appendRow(item);
    }
}

void LnChartMenuViewController::reloadLists()
{
    for (List list : {List::Items, List::Collections, List::Locations})
        reloadList(list);
    m_tags->reload();
}

// Moves the mark first and then decides whether the charted record has changed.
void LnChartMenuViewController::tableViewSelectionDidChange(List list, int row)
{
    RecordList& shown = records(list);
    if (row < 0 || row >= shown.model->rowCount())
        return;
    // With no marked row, item(-1) is null and there is nothing to clear. Clearing comes before
    // setting, so choosing the marked row again leaves it marked.
    if (QStandardItem* previous = shown.model->item(shown.marked))
        previous->setData(false, LnChartSettCellView::selectedRole);
    shown.model->item(row)->setData(true, LnChartSettCellView::selectedRole);
    shown.marked = row;
    // By ID: records of one name stay apart.
    const QString id = shown.model->item(row)->data(LnChartSettCellView::idRole).toString();
    // The mark may have moved between rows with equal IDs; the chart would show the same record,
    // so nothing is stored or posted.
    if (shown.selectedID == id)
        return;
    shown.selectedID = id;
    storeAndPost(keyOf(list), id, NotificationNames::LineChartSettingsChange);
}

// Form and lists are brought up to date before the post, so listeners that query this controller
// see the new type.
void LnChartMenuViewController::tabViewDidSelectTabViewItem(int index)
{
    m_chartDisplayType = m_tabView->tabBar()->tabData(index).toString().toInt() - 1;
    updateFormUI();
    reloadLists();
    storeAndPost(LineChartSettings::chartType, m_chartDisplayType,
                 NotificationNames::LineChartSettingsChange);
}

void LnChartMenuViewController::tagRowCheckHandler(int row, bool on)
{
    // Posts only when toggleTag returns true. The tag filter has its own notification, apart from
    // the chart settings.
    if (ChartTagList::toggleTag(row, on))
        NotificationCenter::defaultCenter()->post(NotificationNames::TagFilterChanged);
}

void LnChartMenuViewController::displayValueChanged()
{
    // The member is kept current because updateFormUI reads it, not the box, at the next tab
    // change.
    m_displayChanges = checked(m_displayChangesCtl);
    m_stackedChartCtl->setEnabled(m_chartDisplayType == 0 && !m_displayChanges);
    storeAndPost(LineChartSettings::displayChanges, m_displayChanges,
                 NotificationNames::LineChartSettingsChange);
}

// Handles the percentage box, despite the name.
void LnChartMenuViewController::displayCurrencyChanged()
{
    m_displayPercent = checked(m_displayPercentCtl);
    storeAndPost(LineChartSettings::displayPercent, m_displayPercent,
                 NotificationNames::LineChartSettingsChange);
}

// Symbols, area and line width each post their own notification, so a listener can restyle the
// chart without treating it as a change of what is charted.
void LnChartMenuViewController::showPlotSymbolsChanged()
{
    storeAndPost(LineChartSettings::showSymbols, checked(m_showPlotSymbols),
                 NotificationNames::PlotSymbol);
}

void LnChartMenuViewController::showAreaChartChanged()
{
    storeAndPost(LineChartSettings::showArea, checked(m_showAreaChart),
                 NotificationNames::AreaChart);
}

// Stores the segment from 0 to 3, in the form loadView reads back.
void LnChartMenuViewController::lineWidthChanged()
{
    storeAndPost(LineChartSettings::lineWidth, m_lineWidth->selectedSegment(),
                 NotificationNames::LineWidth);
}

// Unlike the symbol and area boxes, stacking is announced as a general settings change.
void LnChartMenuViewController::stackedChartSelectionChange()
{
    storeAndPost(LineChartSettings::stacked, checked(m_stackedChartCtl),
                 NotificationNames::LineChartSettingsChange);
}

void LnChartMenuViewController::postSettingsChangeNotification()
{
    NotificationCenter::defaultCenter()->post(NotificationNames::LineChartSettingsChange);
}

// The settings write through to disk before anyone hears of the change.
void LnChartMenuViewController::storeAndPost(QLatin1String key, const QVariant& value,
                                             QLatin1String notification)
{
    UserDefaults::setValue(key, value);
    if (notification == NotificationNames::LineChartSettingsChange)
        postSettingsChangeNotification();
    else
        NotificationCenter::defaultCenter()->post(notification);
}
