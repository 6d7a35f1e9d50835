/*
 * Checks the list of an item's past values, one row for a month's snapshot, from the stored
 * records through the model to the controller and its popover. A fixture fills a temporary
 * inventory with three snapshots; a test then picks an item and a side, asset or liability, with
 * setCategory() and reads the rows back as plain text. The records are read when setCategory() is
 * called, so changes to them, including deliberate damage, come before it. The locale is global
 * and is set afresh before a test.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/views/CatLogCellView.h"
#include "dashboard/views/QNCategoryLogsController.h"
#include "dashboard/views/QNCategoryLogsModel.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/Popover.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// "month amount" for each row; "month -" for a row without an amount.
QStringList shownRows(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        const QVariant amount = index.data(CatLogCellView::LogAmountRole);
        // An invalid variant means that the entry has no amount, which the row must show as
        // different from an amount of zero.
        rows << index.data().toString() + u' ' +
                    (amount.isValid() ? amount.toString() : QStringLiteral("-"));
    }
    return rows;
}

// Three snapshots, stored newest first. Apple is in each, twice in February; Bee in none;
// Apple also has a liability entry in March.
struct History {
    // Order matters here: the temporary home has to exist before the store is filled, and it
    // outlives the store because members are destroyed in reverse.
    TempInventory home;
    StoreFixture store;
    std::shared_ptr<SB_InventoryItem> apple = store.item("A", "Apple");
    std::shared_ptr<SB_InventoryItem> bee = store.item("B", "Bee");

    History()
    {
        // The arguments are year, month, asset entries and liability entries. The order of these
        // calls is the order in the stored array, which the damage test addresses by index.
        store.snapshot(2024, 3, {{"A", -500}}, {{"A", 70}});
        store.snapshot(2024, 2, {{"A", 1234.56}, {"A", 99}});
        store.snapshot(2023, 12, {{"A", 20}});
    }
};

} // namespace

class TestValueHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and each row of its data, so a German locale set by one row
    // does not reach the next.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void rows_data()
    {
        QTest::addColumn<QString>("itemID");
        QTest::addColumn<bool>("isAsset");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("name");
        // 1234.56 is rounded to $1,235, and the second February entry of 99 is ignored. The
        // negative amount appears in parentheses.
        QTest::newRow("newest first, whole amounts, the first entry of a month")
            << "A" << true
            << QStringList{"March 2024 ($500)", "February 2024 $1,235", "December 2023 $20"}
            << "Apple";
        QTest::newRow("liability entries")
            << "A" << false << QStringList{"March 2024 $70"} << "Apple";
        QTest::newRow("in no snapshot") << "B" << true << QStringList{} << "Bee";
        QTest::newRow("no item") << QString() << true << QStringList{} << "";
    }
    void rows()
    {
        QFETCH(QString, itemID);
        QFETCH(bool, isAsset);
        History history;
        QNCategoryLogsController logs;
        // An ID other than "A" or "B" gives a null item. The shared pointer is held here while the
        // controller works with the raw one.
        const auto item = itemID == "A" ? history.apple : itemID == "B" ? history.bee : nullptr;
        logs.setCategory(item.get(), isAsset);
        QTEST(shownRows(*logs.model()), "expected");
        QTEST(logs.categoryNameLbl()->text(), "name");
        QCOMPARE(logs.sortedCategoryLogs().size(), logs.model()->rowCount());
    }

    void monthNamesFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("month");
        QTest::newRow("en_US") << "en_US"
                               << "March 2024";
        QTest::newRow("de_DE") << "de_DE"
                               << "März 2024";
    }
    void monthNamesFollowTheLocale()
    {
        QFETCH(QString, locale);
        History history;
        // Set before the model is filled, after init() has chosen US English.
        QLocale::setDefault(QLocale(locale));
        QNCategoryLogsModel model;
        model.setCategory(history.apple.get(), true);
        QTEST(model.index(0, 0).data().toString(), "month");
    }

    void noItemEmptiesTheListAndKeepsTheName()
    {
        // Clearing the item empties both the model and the sorted list, but the label still says
        // Apple.
        History history;
        QNCategoryLogsController logs;
        logs.setCategory(history.apple.get(), true);
        logs.setCategory(nullptr, true);
        QCOMPARE(logs.model()->rowCount(), 0);
        QVERIFY(logs.sortedCategoryLogs().isEmpty());
        QCOMPARE(logs.categoryNameLbl()->text(), QString("Apple"));
    }

    // Entries and snapshots as a damaged data file may hold them.
    void incompleteEntriesGiveRowsWithoutAmounts()
    {
        History history;
        auto& logs = *history.store.model().qnLogArray;
        // The three snapshots are damaged in turn: March loses its amount, February its month and
        // December its year. A missing month or year leaves the date text empty, so those rows
        // begin with the joining space. The null snapshot and the one without an asset list add no
        // row.
        logs[0]->assetLogs->first()->value.reset();
        logs[1]->assetLogs->first()->month.reset();
        logs[2]->assetLogs->first()->year.reset();
        logs.append(nullptr);
        history.store.snapshot(2023, 11, {})->assetLogs.reset();
        QNCategoryLogsModel model;
        model.setCategory(history.apple.get(), true);
        QCOMPARE(shownRows(model), QStringList({"March 2024 -", " $1,235", " $20"}));

        // With the whole array missing, the list is empty rather than an error.
        history.store.model().qnLogArray.reset();
        model.setCategory(history.apple.get(), true);
        QCOMPARE(model.rowCount(), 0);
    }

    void modelPassesTheTester()
    {
        History history;
        QNCategoryLogsModel model;
        // Attached before the first change, so it watches the row count go from 0 to 3, 0, 1 and 0
        // in the calls below.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setCategory(history.apple.get(), true);
        model.setCategory(history.bee.get(), true);
        model.setCategory(history.apple.get(), false);
        model.setCategory(nullptr, true);
    }

    void theTableUsesTheOrangeRowsAndTheLogCells()
    {
        QNCategoryLogsController logs;
        QCOMPARE(logs.tableView()->rowViewClass(), RowViewClass::QNTableRowView);
        QVERIFY(qobject_cast<CatLogCellView*>(logs.tableView()->itemDelegate()));
        QCOMPARE(logs.tableView()->model(), logs.model());
    }

    void theCloseButtonClosesThePopover()
    {
        History history;
        // A static setting, so it also holds for popovers made later in this program; with no
        // animation the close is not delayed.
        Popover::setAnimationDuration(0);
        QWidget anchor;
        anchor.resize(300, 200);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        Popover popover(&anchor);
        auto* logs = new QNCategoryLogsController;
        popover.setContentWidget(logs);
        popover.setBehavior(Popover::Transient);
        popover.showRelativeTo({}, &anchor, Qt::BottomEdge);
        QVERIFY(popover.isShown());
        // The button is found by its object name, which therefore has to stay "closeButton". The
        // click goes through the controller, which must reach the popover around it.
        logs->findChild<QPushButton*>("closeButton")->click();
        QTRY_VERIFY(!popover.isShown());
    }
};

QTEST_MAIN(TestValueHistory)
#include "tst_valuehistory.moc"
