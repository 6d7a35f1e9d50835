/*
 * Builds the summary screen from nested splitters and keeps its figures in step with the store.
 * The constructor makes the panes first, then the bar buttons and the notification observers that
 * use them. Data comes in through qnDataReFetchedHandler, which recomputes the totals, refills the
 * snapshot table and reloads the lists; a notification, an appearance of the screen and a snapshot
 * delete all lead there. Edit and delete commands from buttons, double-clicks, swipes and the menu
 * meet in two handlers, which take their target from the selection or else the last clicked row.
 * The snapshot awaiting confirmation stays in m_deleteQNLog until the popover closes.
 */
#include "DashboardController2.h"

#include "DashboardWelcomeView.h"
#include "LineChartViewController.h"
#include "NoCategoriesWarningViewController.h"
#include "dashboard/views/QNEntryViewController.h"
#include "platform/ApplicationDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/data/RecordScan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/AskDeleteContentViewController.h"
#include "ui/common/AutosaveSplitter.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "ui/common/RecordTableModel.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/ScreenRefresh.h"
#include "ui/common/SegmentedControl.h"
#include "util/ColorUtils.h"
#include "util/NSDate.h"
#include "util/QNCurrencyFormatter.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Stem = CommandBarButton::Stem;

// The swipe actions of every table: opaque orange "Edit ..." and rose "Delete".
RowActions* makeRowActions(HoverTableView* table)
{
    // The context menu stays with the owner because buildValuePane installs its own menu on the
    // value table.
    auto* actions = new RowActions(table, RowActions::Commands::EditAndDelete,
                                   RowActions::ContextMenu::LeftToOwner);
    actions->setColors(QColor::fromRgbF(0.93f, 0.69f, 0.35f),
                       QColor::fromRgbF(0.88f, 0.56f, 0.59f));
    return actions;
}

// A bar button at its origin measured from the bar's bottom-left corner.
CommandBarButton* barButton(CommandBarView* bar, Stem stem, const char* name,
                            const QString& toolTip, QPoint origin, bool enabled)
{
    auto* button = new CommandBarButton(stem, toolTip, bar);
    button->setObjectName(QLatin1String(name));
    // Qt counts y downwards from the top, so the origin is flipped: with y = 9 the button's lower
    // edge lies 9 pixels above the bar's bottom.
    button->move(origin.x(), CommandBarView::Height - origin.y() - CommandBarButton::Size);
    button->setEnabled(enabled);
    return button;
}

CommandBarView* makeBar(const char* name)
{
    auto* bar = new CommandBarView;
    bar->setObjectName(QLatin1String(name));
    return bar;
}

QLabel* titleLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    label->setContentsMargins(12, 8, 8, 4);
    return label;
}

QString shortMonthName(const QNP_QNLog& log)
{
    // A year and month that form no valid date give an empty name, so the cell and the label
    // simply lack the month.
    const QDateTime first = NSDate::dateWithYearMonth(RecordScan::wholeNumber(log.year),
                                                      RecordScan::wholeNumber(log.month));
    return first.isValid() ? QLocale().toString(first.date(), QStringLiteral("MMM")) : QString();
}

} // namespace

// The order of the steps matters. setTotalsText writes to the label made by buildSummary,
// setButtonView places buttons on bars made by buildValuePane and buildListArea, and
// eventWarrantyTabChange needs the switch and the stack from buildListArea.
DashboardController2::DashboardController2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QLatin1String(ClassName));
    // The split names follow the divider line, not Qt's orientation: hSplit is Qt::Vertical and
    // stacks its panes, vSplit is Qt::Horizontal and sets them side by side. vSplit is itself the
    // upper pane of hSplit.
    m_hSplit = new AutosaveSplitter(Qt::Vertical);
    m_hSplit->setObjectName(QStringLiteral("hSplit"));
    m_vSplit = new AutosaveSplitter(Qt::Horizontal);
    m_vSplit->setObjectName(QStringLiteral("vSplit"));
    m_vSplit->addWidget(buildValuePane());
    m_vSplit->addWidget(buildChartPane());
    m_hSplit->addWidget(m_vSplit);
    m_hSplit->addWidget(buildListArea());
    m_itemSplit = new QSplitter(Qt::Vertical);
    m_itemSplit->setObjectName(QStringLiteral("itemSplit"));
    m_itemSplit->addWidget(buildSummary());
    m_itemSplit->addWidget(m_hSplit);
    // The first pane of each split keeps its size when the screen resizes.
    for (QSplitter* split :
         {static_cast<QSplitter*>(m_hSplit), static_cast<QSplitter*>(m_vSplit), m_itemSplit}) {
        split->setChildrenCollapsible(false);
        split->setStretchFactor(0, 0);
        split->setStretchFactor(1, 1);
        connect(split, &QSplitter::splitterMoved, this, &DashboardController2::setTotalsText);
    }
    m_welcomeView = new DashboardWelcomeView;
    m_welcomeView->hide();
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(m_welcomeView);
    root->addWidget(m_itemSplit);

    // The names come before the restore because the saved positions are kept under a key built
    // from them. viewWillAppear tests the same keys to decide whether its default positions apply.
    m_hSplit->setAutosaveName(hSplitName);
    m_vSplit->setAutosaveName(vSplitName);
    m_hSplit->restoreAutosavedPositions();
    m_vSplit->restoreAutosavedPositions();

    // QSplitter shares out the space it really has by these sizes, so 1000 stands for the large
    // remainder rather than an exact height.
    m_itemSplit->setSizes({itemSplitPosition, 1000});
    setTotalsText();
    initNotificationHandlers();
    setButtonView();
    m_askDelete = new AskDeleteContentViewController;
    m_askDeletePopover = new Popover(this);
    m_askDeletePopover->setContentWidget(m_askDelete);
    m_askDeletePopover->setCanBecomeKey(true);
    // A confirmation closed without OK leaves nothing to delete.
    connect(m_askDeletePopover, &Popover::popoverDidClose, this, [this] { m_deleteQNLog.reset(); });
    eventWarrantyTabChange(EventsTab);
    buildLists();
}

QWidget* DashboardController2::buildSummary()
{
    auto* pane = new QWidget;
    m_currentInventoryValue = new QLabel;
    m_currentInventoryValue->setObjectName(QStringLiteral("CurrentInventoryValue"));
    m_currentInventoryValue->setTextFormat(Qt::RichText);
    m_currentInventoryValue->setAlignment(Qt::AlignCenter);
    auto* refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setText(tr("Refresh"));
    refresh->setToolTip(tr("Refresh the dashboard"));
    refresh->setAutoRaise(true);
    connect(refresh, &QToolButton::clicked, this, &DashboardController2::refreshClickHandler);
    auto* row = new QHBoxLayout(pane);
    row->setContentsMargins(12, 4, 12, 4);
    row->addWidget(m_currentInventoryValue, 1);
    row->addWidget(refresh, 0, Qt::AlignTop);
    return pane;
}

QWidget* DashboardController2::buildValuePane()
{
    m_tableView = HoverTableView::makeList("tableView", valueRowHeight);
    m_valueModel = new RecordTableModel<QNP_QNLog>(
        [](const QNP_QNLog& log) { return snapshotLabel(log); },
        [](const QNP_QNLog& log) { return log.note.value_or(QString()); }, this);
    m_tableView->setModel(m_valueModel);
    // The delegate reads m_valueAmountWidth when it asks for a cell, so a width computed by a
    // later reload takes effect without a new delegate. A row without a record yields no cell.
    m_tableView->setItemDelegate(new RecordCellDelegate<QNCellView>(
        [this](const QModelIndex& index) -> std::optional<QNCellView> {
            const auto log = m_valueModel->recordAt(index.row());
            return log ? std::optional(valueCell(*log, m_valueAmountWidth)) : std::nullopt;
        },
        m_tableView));
    // Mouse presses on an item view arrive at its viewport, not at the view, so the filter that
    // records m_clickedRow has to sit there.
    m_tableView->viewport()->installEventFilter(this);
    // setModel gives the view a new selection model, so this connection must follow it; made
    // earlier, it would listen to an object the view no longer uses.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DashboardController2::tableViewSelectionDidChange);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this,
            [this] { rowEditClickHandler(m_tableView); });
    connect(m_tableView, &AGTableView::deleteSelectionFromTableView, this,
            [this] { deleteNewRecordClickHandler(m_tableView); });
    auto* actions = makeRowActions(m_tableView);
    connect(actions, &RowActions::editRequested, this,
            [this] { rowEditClickHandler(m_tableView); });
    connect(actions, &RowActions::deleteRequested, this,
            [this] { deleteNewRecordClickHandler(m_tableView); });

    m_valueContextMenu = new QMenu(this);
    m_valueContextMenu->setObjectName(QStringLiteral("valueContextMenu"));
    m_editMenuEntry = m_valueContextMenu->addAction(tr("Edit ..."));
    // The data values 0 and 1 mark the two entries that menuWillOpen enables or disables. An entry
    // added without one of them keeps its own state.
    m_editMenuEntry->setData(0);
    connect(m_editMenuEntry, &QAction::triggered, this,
            [this] { rowEditClickHandler(m_tableView); });
    m_deleteMenuEntry = m_valueContextMenu->addAction(tr("Delete"));
    m_deleteMenuEntry->setData(1);
    connect(m_deleteMenuEntry, &QAction::triggered, this,
            [this] { deleteNewRecordClickHandler(m_tableView); });
    m_tableView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tableView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The row is stored before menuWillOpen reads it. Below the last row rowAt returns -1,
        // which leaves both entries disabled. The position is in viewport coordinates, hence the
        // mapping through the viewport when the menu pops up.
        m_clickedRow = m_tableView->rowAt(at.y());
        menuWillOpen();
        m_valueContextMenu->popup(m_tableView->viewport()->mapToGlobal(at));
    });

    m_valueBar = makeBar("valueBar");
    auto* pane = new QWidget;
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleLabel(tr("Monthly Values")));
    column->addWidget(m_tableView, 1);
    column->addWidget(m_valueBar);
    return pane;
}

// The chart tab; the value-history chart is hosted in its view.
QWidget* DashboardController2::buildChartPane()
{
    auto* customChartView = new QWidget;
    customChartView->setObjectName(QStringLiteral("customChartView"));
    m_lineChartVC = new LineChartViewController;
    // The chart shrinks with its pane, as far as the user drags the dividers, but never below
    // the width its command bar needs: squeezed further, its buttons would overlap.
    m_lineChartVC->setMinimumHeight(1);
    auto* fill = new QVBoxLayout(customChartView);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_lineChartVC);
    m_chartTabView = new QTabWidget;
    m_chartTabView->setObjectName(QStringLiteral("chartTabView"));
    m_chartTabView->addTab(customChartView, tr("Value History"));
    return m_chartTabView;
}

QWidget* DashboardController2::buildListArea()
{
    // These arrays, the labels and m_lists are indexed by the ListTab values, so their order must
    // match the enum. A new tab needs an entry in each of them.
    static const char* const tables[] = {"eventsTable", "warrantiesTable", "insuranceTable",
                                         "loansTable"};
    static const char* const bars[] = {"eventsBar", "warrantiesBar", "insuranceBar", "loansBar"};
    const QString labels[] = {tr("Upcoming Events"), tr("Expiring Warranties"),
                              tr("Expiring Policies"), tr("Open Loans")};
    m_listSwitch = new SegmentedControl;
    m_listSwitch->setObjectName(QStringLiteral("listSwitch"));
    m_listSwitch->setSegmentCount(ListTabCount);
    m_eventsWarrantiesTabView = new QStackedWidget;
    m_eventsWarrantiesTabView->setObjectName(QStringLiteral("eventsWarrantiesTabView"));
    for (int tab = 0; tab < ListTabCount; ++tab) {
        m_listSwitch->setLabel(labels[tab], tab);
        ListPage& page = m_lists[tab];
        page.table = HoverTableView::makeList(tables[tab], listRowHeight);
        // Only events offer swipe commands; the other lists have none to offer there.
        if (tab == EventsTab)
            makeRowActions(page.table);
        page.bar = makeBar(bars[tab]);
        auto* widget = new QWidget;
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(page.table, 1);
        column->addWidget(page.bar);
        // Pages are added in tab order, so the stack index equals the segment number, and
        // eventWarrantyTabChange can pass one value to both widgets.
        m_eventsWarrantiesTabView->addWidget(widget);
    }
    connect(m_listSwitch, &SegmentedControl::segmentClicked, this,
            &DashboardController2::eventWarrantyTabChange);
    auto* area = new QWidget;
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    column->addWidget(m_listSwitch, 0, Qt::AlignHCenter);
    column->addWidget(m_eventsWarrantiesTabView, 1);
    return area;
}

void DashboardController2::setButtonView()
{
    // The button origins step by 45 pixels: 10, 55, 100. Add is always available, while Edit and
    // Delete start disabled and follow the selection through tableViewSelectionDidChange.
    m_addButton =
        barButton(m_valueBar, Stem::Add, "addButton", tr("Add a new value record"), {10, 9}, true);
    m_editButton = barButton(m_valueBar, Stem::Edit, "editButton", tr("Edit selected value record"),
                             {55, 9}, false);
    m_deleteButton = barButton(m_valueBar, Stem::Delete, "deleteButton",
                               tr("Delete selected value record"), {100, 9}, false);
    connect(m_addButton, &QToolButton::clicked, this,
            &DashboardController2::addNewRecordClickHandler);
    // The button passes itself as sender so that the popover opens above it. A double-click or
    // swipe passes the table instead, and showNextToRow then uses the row's cell.
    connect(m_editButton, &QToolButton::clicked, this,
            [this] { rowEditClickHandler(m_editButton); });
    connect(m_deleteButton, &QToolButton::clicked, this,
            [this] { deleteNewRecordClickHandler(m_deleteButton); });
    CommandBarView* events = m_lists[EventsTab].bar;
    barButton(events, Stem::Edit, "eventEditButton", tr("Edit selected event entry"), {10, 11},
              false)
        ->setAutoRaise(true);
    barButton(events, Stem::Delete, "eventDeleteButton", tr("Delete selected event entry"),
              {55, 11}, false);
    barButton(m_lists[PoliciesTab].bar, Stem::Edit, "policyEditButton",
              tr("Edit selected insurance policy"), {10, 11}, false);
    // Gives the bars their first look; later calls come from palette, style and appearance
    // changes.
    darkModeChanged();
}

void DashboardController2::initNotificationHandlers()
{
    auto* center = NotificationCenter::defaultCenter();
    using N = NotificationCenter::Notification;
    // Swapped out, the screen catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched,
                          [this] { qnDataReFetchedHandler(); });
    center->observe(NotificationNames::qnRecordSave, this, [this](const N&) { qnrecordSave(); });
    center->observe(NotificationNames::qnRecordDelete, this,
                    [this](const N& n) { qnrecordDelete(n); });
    // The new snapshot lists every item's value: not over the password lock.
    center->observe(NotificationNames::AddNewRecord, this, [this](const N&) {
        // Without a shell there is no lock to respect, so the command goes through.
        const ApplicationDelegate* shell = ApplicationDelegate::shared();
        if (!shell || !shell->isLocked())
            addNewRecordClickHandler();
    });
    center->observe(NotificationNames::CustmAppearanceChanged, this,
                    [this](const N&) { darkModeChanged(); });
}

// ---- Appearance and reload -----------------------------------------------------------------

void DashboardController2::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. They are passed over, so that such a restore does not reload the screen.
    if (!event->spontaneous())
        viewWillAppear();
}

void DashboardController2::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The same test keeps minimizing the window from closing the preferences window.
    if (!event->spontaneous())
        viewWillDisappear();
}

void DashboardController2::viewWillAppear()
{
    // The exchange returns the old flag, which is false at the first appearance alone. Later
    // appearances leave the welcome view as it is, so one that was closed does not come back.
    if (!std::exchange(m_appeared, true))
        m_welcomeView->setVisible(DashboardWelcomeView::showsAtStart());
    if (ApplicationDelegate* shell = ApplicationDelegate::shared())
        shell->enableManuItems();
    // The defaults of the two named splits, while the user has not placed their dividers.
    const auto place = [](QSplitter* split, int position) {
        // Splits the present total anew: sizes of 300 and 700 with position 350 become 350 and
        // 650. If the total is smaller than the position, the second pane still asks for 1 pixel
        // instead of a negative size.
        const QList<int> sizes = split->sizes();
        int total = 0;
        for (int size : sizes)
            total += size;
        split->setSizes({position, std::max(total - position, 1)});
    };
    if (!UserDefaults::contains(AutosaveSplitter::autosaveKey(hSplitName))) {
        // Pending layout work is done first, so that the split's sizes are current when place adds
        // them up. A height of 900 then gives 900 / 3 = 300, while 600 gives 200 and is raised to
        // the minimum of 234.
        layout()->activate();
        place(m_hSplit, std::max(minimumHSplitPosition, height() / 3));
    }
    if (!UserDefaults::contains(AutosaveSplitter::autosaveKey(vSplitName)))
        place(m_vSplit, vSplitPosition);
    m_lineChartVC->refreshView();
    qnDataReFetchedHandler();
}

void DashboardController2::viewWillDisappear()
{
    if (ApplicationDelegate* shell = ApplicationDelegate::shared())
        shell->closePreferencesWindow();
}

void DashboardController2::qnDataReFetchedHandler()
{
    // The totals are taken before setTotalsText, which formats whatever m_totals holds. Resizes
    // and divider moves call it too and reuse these stored totals without going back to the store.
    m_totals = DashboardTotals::of(QNData::shared()->appData().get());
    setTotalsText();
    const auto model = QNData::shared()->appData();
    // With no open model or no snapshot array the table gets an empty set of rows, so figures of a
    // former inventory do not linger.
    m_valueModel->setRows(model && model->qnLogArray ? *model->qnLogArray
                                                     : RecordTableModel<QNP_QNLog>::Rows());
    // The amounts are formatted once ahead of painting to find a common column width. valueCell
    // runs with its default width here, since only the text is measured.
    QStringList amounts;
    for (int row = 0; row < m_valueModel->rowCount(); ++row)
        if (const auto log = m_valueModel->recordAt(row))
            amounts << valueCell(*log).qnField.text;
    m_valueAmountWidth = QNCellView::amountWidthFor(m_tableView->font(), amounts);
    // A reset of the rows drops the selection without telling.
    tableViewSelectionDidChange();
    reloadLists();
}

void DashboardController2::setTotalsText()
{
    const QString amount = m_totals.amountText();
    // tr puts the item count into %Ln and picks the plural form; %1 survives for the amount. A
    // translation may therefore place the amount anywhere in the sentence.
    const QString text = tr("%1 (for %Ln item(s))", nullptr, m_totals.totalItems).arg(amount);
    // The amount is looked up in the finished sentence so that it alone is styled. For "$1,200
    // (for 5 items)" it is found at 0: nothing precedes the span, and " (for 5 items)" follows it.
    const qsizetype at = text.indexOf(amount);
    const QString orange = ColorUtils::colorFromHex(QStringLiteral("FFAA00FF")).name();
    // The amount is filled in last, so a percent sign in it cannot be taken for a placeholder by a
    // later arg call. It is escaped because the label shows rich text.
    const QString styled =
        QStringLiteral("<span style=\"color:%1; font-family:'Helvetica Neue'; font-weight:bold; "
                       "font-size:%2pt;\">%3</span>")
            .arg(orange)
            .arg(amountPointSize)
            .arg(amount.toHtmlEscaped());
    // One arg call with three strings replaces the placeholders in a single pass, so text already
    // inserted is not searched again.
    m_currentInventoryValue->setText(QStringLiteral("<div align=\"center\">%1%2%3</div>")
                                         .arg(text.left(at).toHtmlEscaped(), styled,
                                              text.mid(at + amount.size()).toHtmlEscaped()));
}

void DashboardController2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    setTotalsText();
}

void DashboardController2::refreshClickHandler()
{
    // Posting instead of reloading here lets other observers of the notification refresh as well;
    // this screen is reached through its own observer.
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
}

void DashboardController2::eventWarrantyTabChange(int segment)
{
    // A segment outside 0 to ListTabCount - 1 is ignored, and the switch and the stack keep
    // showing the same tab.
    if (segment < 0 || segment >= ListTabCount)
        return;
    m_listSwitch->setSelectedSegment(segment);
    m_eventsWarrantiesTabView->setCurrentIndex(segment);
}

// ---- The value table -----------------------------------------------------------------------

QNCellView DashboardController2::valueCell(const QNP_QNLog& log, int amountWidth)
{
    QNCellView cell;
    cell.amountWidth = amountWidth;
    const QNCurrencyFormatter money(0, QNCurrencyFormatter::parenthesesFormat.toString());
    // The figure is assets minus liabilities, with a missing side counted as 0: assets of 5000 and
    // liabilities of 1200 give 3800, and liabilities of 1200 alone give -1200.
    cell.qnField.text =
        money.stringFromNumber(log.assets.value_or(0) - log.liabilities.value_or(0));
    cell.monthField.text = shortMonthName(log).toUpper();
    if (log.year)
        cell.yearField.text = QString::number(*log.year);
    if (log.note) {
        cell.commentField.text = *log.note;
        cell.commentField.toolTip = *log.note;
    }
    return cell;
}

QString DashboardController2::snapshotLabel(const QNP_QNLog& log)
{
    // The same text serves the table model and the delete confirmation. A snapshot without a year
    // keeps the month and the space after it.
    return QStringLiteral("%1 %2").arg(shortMonthName(log),
                                       log.year ? QString::number(*log.year) : QString());
}

std::shared_ptr<QNP_QNLog> DashboardController2::getSelectedQNLogItem(int* row) const
{
    // A selection wins over the clicked row, so a bar button acts on what is highlighted even
    // after a press on empty space. The row comes back as -1 whenever there is no record, and
    // callers can test the returned pointer alone.
    const QModelIndexList selected = m_tableView->selectionModel()->selectedRows();
    const int r = selected.isEmpty() ? m_clickedRow : selected.first().row();
    auto log = m_valueModel->recordAt(r);
    if (row)
        *row = log ? r : -1;
    return log;
}

std::shared_ptr<QNP_QNLog> DashboardController2::getSelectedQNLogItemFromYear(int year, int month)
{
    const auto model = QNData::shared()->appData();
    if (!model || !model->qnLogArray)
        return nullptr;
    // Null entries are skipped and the first match ends the search, so of two snapshots for the
    // same month the earlier one in the array is returned.
    for (const auto& log : std::as_const(*model->qnLogArray))
        if (log && RecordScan::wholeNumber(log->year) == year &&
            RecordScan::wholeNumber(log->month) == month)
            return log;
    return nullptr;
}

void DashboardController2::tableViewSelectionDidChange()
{
    const bool selected = m_tableView->selectionModel()->hasSelection();
    m_editButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
}

bool DashboardController2::eventFilter(QObject* watched, QEvent* event)
{
    // An event filter runs before the viewport handles the press, so m_clickedRow is up to date by
    // the time the selection changes. The press is then passed on, and the table selects as usual.
    if (watched == m_tableView->viewport() && event->type() == QEvent::MouseButtonPress)
        m_clickedRow =
            m_tableView->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
    return QWidget::eventFilter(watched, event);
}

void DashboardController2::menuWillOpen()
{
    const bool log = m_valueModel->recordAt(m_clickedRow) != nullptr;
    for (QAction* entry : m_valueContextMenu->actions())
        if (entry->data() == 0 || entry->data() == 1)
            entry->setEnabled(log);
}

// ---- Adding and editing --------------------------------------------------------------------

// A new popover around a new editor; the editor stops observing as the popover closes.
Popover* DashboardController2::newEntryPopover(const std::shared_ptr<QNP_QNLog>& log)
{
    // An older popover is replaced, not reused. It may already have a deleteLater pending from its
    // own close; a second request does no harm.
    if (m_entryPopover)
        m_entryPopover->deleteLater();
    auto* editor = new QNEntryViewController;
    auto* popover = new Popover(this);
    popover->setContentWidget(editor);
    popover->setDefaultProperties_ItemEdit();
    popover->setCanBecomeKey(true);
    // The fields are filled when the popover is about to show, so they reflect the store at that
    // moment. The captured pointer keeps the edited snapshot alive as long as the editor's
    // connection exists, even if a reload drops it from the store.
    connect(popover, &Popover::popoverWillShow, editor, [editor, log] {
        if (log) {
            editor->setValuesForQNLog(log, RecordScan::wholeNumber(log->year),
                                      RecordScan::wholeNumber(log->month));
            return;
        }
        // A new snapshot starts with today's year and month, so 15 March 2024 gives 2024 and 3.
        // The first snapshot in the array serves as the previous entry, or null when there is
        // none.
        const auto model = QNData::shared()->appData();
        const bool any = model && model->qnLogArray && !model->qnLogArray->isEmpty();
        editor->setPreviousEntry(any ? model->qnLogArray->first() : nullptr);
        const QDate today = QDate::currentDate();
        editor->setValuesForQNLog(nullptr, today.year(), today.month());
    });
    // deleteLater leaves the editor alive until the event loop runs again, so its observers are
    // removed at closing; otherwise it could still react to notifications in between.
    connect(popover, &Popover::popoverWillClose, editor,
            [editor] { NotificationCenter::defaultCenter()->removeObservers(editor); });
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_entryPopover = popover;
    return popover;
}

void DashboardController2::addNewRecordClickHandler()
{
    const auto model = QNData::shared()->appData();
    // One asset or liability category is enough to allow a snapshot. The test comes first, so
    // without categories the warning appears before the editor is considered.
    const bool items = model && ((model->assetscat && !model->assetscat->isEmpty()) ||
                                 (model->liabilitycat && !model->liabilitycat->isEmpty()));
    if (!items) {
        showNoItemsWarning();
        return;
    }
    // closeIfShown reports whether it closed something, which makes the command a toggle: a second
    // press closes the editor and opens nothing.
    if (Popover::closeIfShown(m_entryPopover))
        return;
    newEntryPopover(nullptr)->showRelativeTo(m_addButton->rect(), m_addButton, Qt::TopEdge);
}

void DashboardController2::showNoItemsWarning()
{
    if (Popover::closeIfShown(m_noItemsPopover))
        return;
    if (m_noItemsPopover)
        m_noItemsPopover->deleteLater();
    auto* popover = new Popover(this);
    popover->setContentWidget(new NoCategoriesWarningViewController);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::Transient);
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_noItemsPopover = popover;
    popover->showRelativeTo(m_addButton->rect(), m_addButton, Qt::TopEdge);
}

void DashboardController2::rowEditClickHandler(QWidget* sender)
{
    int row = -1;
    if (const auto log = getSelectedQNLogItem(&row))
        editTheQNLogRecord(sender, log, row);
}

void DashboardController2::editTheQNLogRecord(QWidget* sender,
                                              const std::shared_ptr<QNP_QNLog>& log, int row)
{
    // A shown editor is closed whichever snapshot it holds, and the command ends there. Editing
    // another row then takes a second command.
    if (Popover::closeIfShown(m_entryPopover))
        return;
    showNextToRow(newEntryPopover(log), m_tableView, sender, row);
}

// Above a pressed bar button, else below the row's cell; the snapshots' list and the lists of
// the tabs alike.
void DashboardController2::showNextToRow(Popover* popover, HoverTableView* table, QWidget* sender,
                                         int row)
{
    // The rectangle and the widget passed on must belong together: a button's rect is in its own
    // coordinates, a cell's visualRect in those of the viewport.
    if (CommandBarButton::isSender(sender)) {
        popover->showRelativeTo(sender->rect(), sender, Qt::TopEdge);
        return;
    }
    popover->showRelativeTo(table->visualRect(table->model()->index(row, 0)), table->viewport(),
                            Qt::BottomEdge);
}

void DashboardController2::qnrecordSave()
{
    if (m_entryPopover)
        m_entryPopover->close();
    // The popover deletes itself later, so the pointer would stay set for a while. Clearing it now
    // makes the next add or edit start with a new popover.
    m_entryPopover = nullptr;
}

// ---- Deleting ------------------------------------------------------------------------------

void DashboardController2::deleteNewRecordClickHandler(QWidget* sender)
{
    int row = -1;
    const auto log = getSelectedQNLogItem(&row);
    if (!log)
        return;
    // Closing here also clears m_deleteQNLog through popoverDidClose, so a repeated delete command
    // withdraws the question.
    if (m_askDeletePopover->isShown()) {
        m_askDeletePopover->close();
        return;
    }
    // Stored only after the branch above, because a closing confirmation resets it. Holding the
    // record rather than its row keeps the target fixed when the table is sorted anew.
    m_deleteQNLog = log;
    m_askDeletePopover->setBehavior(Popover::Transient);
    m_askDelete->itemsNameCtl()->setText(snapshotLabel(*log));
    showNextToRow(m_askDeletePopover, m_tableView, sender, row);
}

// The snapshot named when the delete was asked, and only while it is still in the store: a
// selection change or a re-sorting save meanwhile must not delete another one.
void DashboardController2::qnrecordDelete(const NotificationCenter::Notification& notification)
{
    // The notification also reaches this screen when a different confirmation sent it; just the
    // one shown here may go on to delete.
    if (!m_askDelete->isShownConfirmation(notification))
        return;
    // Taken out before the popover closes, because popoverDidClose resets m_deleteQNLog and the
    // record to delete would be lost.
    const auto log = std::exchange(m_deleteQNLog, nullptr);
    m_askDeletePopover->close();
    const auto model = QNData::shared()->appData();
    // contains compares the shared pointers, so an equal-looking snapshot loaded anew does not
    // count as the one confirmed.
    if (!log || !model || !model->qnLogArray || !model->qnLogArray->contains(log))
        return;
    // A failed save takes the delete back.
    QPointer<DashboardController2> self = this;
    // The callback holds the model and the snapshot itself and checks the screen through the
    // QPointer, so the removal does not depend on this widget still existing. The second callback
    // posts dataReFetched so that views read the store again.
    SaveRunner::saveCommand(
        this,
        [self, model, log] {
            model->qnLogArray->removeOne(log);
            if (self)
                self->qnDataReFetchedHandler();
        },
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched); });
}

// ---- Look ----------------------------------------------------------------------------------

bool DashboardController2::isDarkMode() const
{
    return NamedColors::isDark(palette());
}

void DashboardController2::updateCommandBarLook(CommandBarView* bar)
{
    // The null test lets the look be updated before the bars have been made.
    if (bar)
        bar->setDark(isDarkMode());
}

// All five bars, the loan bar among them, so that none stays light in a dark window.
void DashboardController2::darkModeChanged()
{
    updateCommandBarLook(m_valueBar);
    for (const ListPage& page : m_lists)
        updateCommandBarLook(page.bar);
}

void DashboardController2::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // isDarkMode reads the widget's palette, and a palette or style change can alter it, so the
    // bars are set again after the base class has handled the event.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        darkModeChanged();
}
