/*
 * Drives RowActions on a real, shown QTableView with synthesized wheel, mouse and context-menu
 * events, then checks the panel, selection, timer, signals and menu that result. Most tests build
 * a fresh List, whose swipe() sends a wheel event to the viewport and whose button() finds the
 * panel's buttons by object name. Colors are checked by grabbing the panel into an image and
 * comparing sampled pixels through near(), with over() working out what a translucent color should
 * look like.
 */
#include "ui/cells/RowActions.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {

// Fixed so that positions can be computed: row 2 starts at y 80 in an unscrolled viewport, and a
// swipe over it lands at y 100.
constexpr int rowHeight = 40;

// A four-row list with RowActions attached. The RowActions goes away with the table, so there is
// no destructor here, and since members are destroyed in reverse order the table goes before the
// model it shows.
struct List {
    explicit List(RowActions::Commands commands = RowActions::Commands::EditAndDelete,
                  RowActions::ContextMenu menu = RowActions::ContextMenu::Offered)
    {
        for (int row = 0; row < 4; ++row)
            model.appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
        table.setModel(&model);
        table.setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        table.setShowGrid(false);
        table.verticalHeader()->setDefaultSectionSize(rowHeight);
        // The single column fills the viewport, so the x of 200 used by swipe() falls on a cell.
        table.horizontalHeader()->setStretchLastSection(true);
        // Four rows take up 160 pixels, which leaves empty space below them for the test that
        // swipes past the last row.
        table.resize(400, 300);
        // A child widget counts as visible only while its window is shown, so the visibility
        // checks depend on this.
        table.show();
        actions = new RowActions(&table, commands, menu);
    }

    // A sideways swipe over the row, to the right for a positive x.
    bool swipe(int row, QPoint delta)
    {
        const QPoint at(200, table.rowViewportPosition(row) + rowHeight / 2);
        // The same delta serves as both pixel and angle delta, and there is no scroll phase, so
        // one event stands for a whole swipe.
        QWheelEvent wheel(at, table.viewport()->mapToGlobal(at), delta, delta, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(table.viewport(), &wheel);
        // sendEvent() delivers synchronously, so the flag already tells whether the swipe was
        // taken.
        return wheel.isAccepted();
    }

    // The tests compare this with one-row or empty lists, so the order of the selected rows
    // doesn't matter.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex& index : table.selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    // Returns null when the panel has no button of that name, which the edit-only test relies on.
    QPushButton* button(const char* name) const
    {
        return actions->panel()->findChild<QPushButton*>(QLatin1String(name));
    }

    QStandardItemModel model;
    QTableView table;
    RowActions* actions;
};

// Blends a translucent color onto an opaque background, channel by channel. A red of 0.93 at alpha
// 0.6 over white gives 0.93 * 0.6 + 1 * 0.4 = 0.958.
QColor over(const QColor& color, const QColor& background)
{
    const float a = color.alphaF();
    return QColor::fromRgbF(color.redF() * a + background.redF() * (1 - a),
                            color.greenF() * a + background.greenF() * (1 - a),
                            color.blueF() * a + background.blueF() * (1 - a));
}

// Allows 3 steps out of 255 per channel for rounding during blending and painting. Alpha is not
// compared.
bool near(const QColor& actual, const QColor& expected)
{
    return qAbs(actual.red() - expected.red()) <= 3 &&
           qAbs(actual.green() - expected.green()) <= 3 &&
           qAbs(actual.blue() - expected.blue()) <= 3;
}

} // namespace

// Qt Test runs the private slots as tests. One with a partner ending in _data runs once per row
// that the partner adds.
class TestRowActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Lets QSignalSpy record the view pointer carried by the signals, which is later read back
    // with value<QAbstractItemView*>().
    void initTestCase() { qRegisterMetaType<QAbstractItemView*>(); }

    void aSwipeSelectsTheRowAndShowsBothActions_data()
    {
        QTest::addColumn<QPoint>("delta");
        QTest::addColumn<bool>("leading");
        QTest::newRow("towards the left") << QPoint(-30, 0) << false;
        // The 4 pixels of vertical drift check that a swipe need not be perfectly level.
        QTest::newRow("towards the right") << QPoint(30, 4) << true;
    }
    void aSwipeSelectsTheRowAndShowsBothActions()
    {
        QFETCH(QPoint, delta);
        QFETCH(bool, leading);
        List list;
        // With extended selection a second row could join the first, so starting from row 0 proves
        // that the swipe replaces the selection: {2}, not {0, 2}.
        list.table.selectRow(0);
        QVERIFY(list.swipe(2, delta));
        QCOMPARE(list.selectedRows(), QList<int>({2}));
        QVERIFY(list.actions->rowActionsVisible());
        QCOMPARE(list.actions->shownRow(), 2);

        QWidget* panel = list.actions->panel();
        // The panel's geometry is in viewport coordinates. QRect::right() is left + width - 1,
        // hence the - 1 in the right-edge check below.
        QCOMPARE(panel->geometry().top(), list.table.rowViewportPosition(2));
        QCOMPARE(panel->height(), rowHeight);
        if (leading)
            QCOMPARE(panel->geometry().left(), 0);
        else
            QCOMPARE(panel->geometry().right(), list.table.viewport()->width() - 1);

        QPushButton* edit = list.button("rowEditAction");
        QPushButton* remove = list.button("rowDeleteAction");
        QCOMPARE(edit->text(), QString("Edit ..."));
        QCOMPARE(remove->text(), QString("Delete"));
        QVERIFY(edit->geometry().left() < remove->geometry().left());
        const QImage shown = panel->grab().toImage();
        const QColor base = list.table.palette().color(QPalette::Base);
        // Sampled 3 pixels inside the button's corner, away from its text. The default colors have
        // alpha 0.6, so the expected value is blended with the list's base color.
        QVERIFY(near(shown.pixelColor(edit->geometry().topLeft() + QPoint(3, 3)),
                     over(QColor::fromRgbF(0.93f, 0.69f, 0.35f, 0.6f), base)));
        QVERIFY(near(shown.pixelColor(remove->geometry().topLeft() + QPoint(3, 3)),
                     over(QColor::fromRgbF(0.93f, 0.0f, 0.0f, 0.6f), base)));
    }

    void chosenColorsAreDrawnOpaque()
    {
        List list;
        const QColor edit = QColor::fromRgbF(0.93f, 0.69f, 0.35f);
        const QColor remove = QColor::fromRgbF(0.88f, 0.56f, 0.59f);
        // These colors have full alpha, so the pixels are compared with them directly, without
        // over().
        list.actions->setColors(edit, remove);
        list.actions->showForRow(1, Qt::RightEdge);
        const QImage shown = list.actions->panel()->grab().toImage();
        QVERIFY(near(
            shown.pixelColor(list.button("rowEditAction")->geometry().topLeft() + QPoint(3, 3)),
            edit));
        QVERIFY(near(
            shown.pixelColor(list.button("rowDeleteAction")->geometry().topLeft() + QPoint(3, 3)),
            remove));
    }

    void theActionsHideAfterTwoSeconds()
    {
        List list;
        list.swipe(1, {-40, 0});
        auto* timer = list.actions->findChild<QTimer*>("rowActionsTimer");
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QCOMPARE(timer->interval(), 2000);
        // The rest of the same swipe leaves the timer running as it was.
        QVERIFY(list.swipe(1, {-40, 0}));
        // Emits the timer's signal by hand, so the test needn't wait two seconds. The connected
        // slots have run by the time this returns.
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
        QVERIFY(!list.actions->rowActionsVisible());
        // Hiding the actions leaves the swiped row selected.
        QCOMPARE(list.selectedRows(), QList<int>({1}));
    }

    void upAndDownAndBelowTheRowsShowNothing()
    {
        List list;
        QVERIFY(!list.swipe(1, {0, -120}));
        // Has a sideways part, but the vertical one outweighs it, so it counts as scrolling.
        QVERIFY(!list.swipe(1, {5, 30}));
        // Row 3 starts at 120, so this is y 200, past the end of the rows at 160. The event is
        // built by hand because swipe() can only aim at a row.
        const QPoint below(200, list.table.rowViewportPosition(3) + 2 * rowHeight);
        QWheelEvent wheel(below, list.table.viewport()->mapToGlobal(below), {}, {-60, 0},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.table.viewport(), &wheel);
        QVERIFY(!list.actions->rowActionsVisible());
        QVERIFY(list.selectedRows().isEmpty());
    }

    void pressingAnActionTellsTheOwnerAndHidesThem_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("edit") << "rowEditAction";
        QTest::newRow("delete") << "rowDeleteAction";
    }
    void pressingAnActionTellsTheOwnerAndHidesThem()
    {
        QFETCH(QString, button);
        List list;
        QSignalSpy edits(list.actions, &RowActions::editRequested);
        QSignalSpy deletes(list.actions, &RowActions::deleteRequested);
        list.swipe(3, {-30, 0});
        list.button(qPrintable(button))->click();
        // The chosen signal must have fired once, and the sum of both spies being 1 shows that the
        // other stayed silent.
        QSignalSpy& heard = button == "rowEditAction" ? edits : deletes;
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().first().value<QAbstractItemView*>(), &list.table);
        QCOMPARE(edits.size() + deletes.size(), 1);
        QVERIFY(!list.actions->rowActionsVisible());
    }

    void aPressElsewhereInTheListHidesThem()
    {
        List list;
        list.swipe(0, {-30, 0});
        // Row 2 lies clear of the panel on row 0, so the click reaches the list and not a button.
        QTest::mouseClick(list.table.viewport(), Qt::LeftButton, {},
                          QPoint(20, list.table.rowViewportPosition(2) + 5));
        QVERIFY(!list.actions->rowActionsVisible());
    }

    void theActionsHideWhenTheRowsChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("row removed") << "remove";
        QTest::newRow("row inserted above") << "insert";
        QTest::newRow("rows sorted") << "sort";
        QTest::newRow("scrolled") << "scroll";
    }
    void theActionsHideWhenTheRowsChange()
    {
        QFETCH(QString, change);
        List list;
        // Twenty rows need 800 pixels in a table 300 high. With only four the scroll bar would
        // have no range and the "scroll" case would change nothing.
        for (int row = 4; row < 20; ++row)
            list.model.appendRow(new QStandardItem(QStringLiteral("Row %1").arg(row)));
        list.swipe(2, {-30, 0});
        QVERIFY(list.actions->rowActionsVisible());
        // Row 3 is below the swiped row 2, so the actions must hide even though their own row
        // stays where it was.
        if (change == "remove")
            list.model.removeRow(3);
        else if (change == "insert")
            list.model.insertRow(0, new QStandardItem("New"));
        else if (change == "sort")
            list.model.sort(0, Qt::DescendingOrder);
        else
            list.table.verticalScrollBar()->setValue(list.table.verticalScrollBar()->value() + 1);
        QVERIFY(!list.actions->rowActionsVisible());
    }

    void theContextMenuOffersTheSameTwo()
    {
        List list;
        QSignalSpy deletes(list.actions, &RowActions::deleteRequested);
        QCOMPARE(list.table.contextMenuPolicy(), Qt::CustomContextMenu);
        // The caller owns the returned menu. It is never opened: its actions are read and
        // triggered directly.
        std::unique_ptr<QMenu> menu(list.actions->menuForRow(1));
        QVERIFY(menu);
        QStringList titles;
        for (const QAction* action : menu->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({"Edit ...", "Delete"}));
        menu->actions().at(1)->trigger();
        QCOMPARE(deletes.size(), 1);
        // The valid rows are 0 to 3, so -1 and 4 are the nearest values outside on either side.
        QCOMPARE(list.actions->menuForRow(-1), nullptr);
        QCOMPARE(list.actions->menuForRow(4), nullptr);
    }

    void theEditOnlyFormOffersEditAlone()
    {
        List list(RowActions::Commands::EditOnly);
        QSignalSpy edits(list.actions, &RowActions::editRequested);
        QCOMPARE(list.actions->deleteAction(), nullptr);
        QVERIFY(list.swipe(2, QPoint(-30, 0)));
        QVERIFY(list.button("rowEditAction"));
        QVERIFY(!list.button("rowDeleteAction"));
        // The one button stands at the row's trailing edge.
        QCOMPARE(list.actions->panel()->geometry().right(), list.table.viewport()->width() - 1);
        // The panel is exactly as wide as its one button, with no gap left for a second.
        QCOMPARE(list.actions->panel()->width(), list.button("rowEditAction")->width());

        std::unique_ptr<QMenu> menu(list.actions->menuForRow(1));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QString("Edit ..."));
        list.button("rowEditAction")->click();
        QCOMPARE(edits.size(), 1);
    }

    // Taking a row off a list: the second action reads "Remove" and asks as Delete does.
    void theRemoveFormOffersEditAndRemove()
    {
        List list(RowActions::Commands::EditAndRemove);
        QSignalSpy removes(list.actions, &RowActions::deleteRequested);
        QVERIFY(list.swipe(1, QPoint(-30, 0)));
        // Only the text differs from the Delete form: the object name and the deleteRequested
        // signal stay the same.
        QCOMPARE(list.button("rowDeleteAction")->text(), QString("Remove"));
        std::unique_ptr<QMenu> menu(list.actions->menuForRow(1));
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions().last()->text(), QString("Remove"));
        list.button("rowDeleteAction")->click();
        QCOMPARE(removes.size(), 1);
    }

    // The owner's own menu is the only one a right-click opens.
    // The list's viewport hears its last events while the list is being destroyed.
    void aListClosedWithItsActionsShownTakesThemAlong()
    {
        auto* list = new List;
        QVERIFY(list->swipe(1, QPoint(-30, 0)));
        // QPointer turns null when its object is destroyed, so both can be tested after the delete
        // without touching freed memory.
        QPointer<QWidget> panel = list->actions->panel();
        QPointer<RowActions> actions = list->actions;
        QVERIFY(panel->isVisible());
        // Destroys the table while the panel is still showing.
        delete list;
        QVERIFY(!panel);
        QVERIFY(!actions);
    }

    void aListWhoseOwnerKeepsTheContextMenuShowsOnlyTheOwners()
    {
        // Built without List because the owner's policy and handler have to be in place before
        // RowActions is attached.
        QTableView table;
        QStandardItemModel model;
        model.appendRow(new QStandardItem(QStringLiteral("Row")));
        table.setModel(&model);
        table.setContextMenuPolicy(Qt::CustomContextMenu);
        int ownMenus = 0;
        QObject::connect(&table, &QWidget::customContextMenuRequested, &table,
                         [&ownMenus] { ++ownMenus; });
        table.resize(300, 200);
        table.show();
        new RowActions(&table, RowActions::Commands::EditAndDelete,
                       RowActions::ContextMenu::LeftToOwner);
        // The Offered form ends up with this same policy, so only the event sent below can tell
        // the two apart.
        QCOMPARE(table.contextMenuPolicy(), Qt::CustomContextMenu);

        const QPoint at(20, table.rowViewportPosition(0) + 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table.viewport()->mapToGlobal(at));
        QApplication::sendEvent(table.viewport(), &event);
        QCOMPARE(ownMenus, 1);
        // The owner's handler merely counts, so an open popup here could only have come from
        // RowActions.
        QVERIFY(!QApplication::activePopupWidget());
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRowActions)
#include "tst_rowactions.moc"
