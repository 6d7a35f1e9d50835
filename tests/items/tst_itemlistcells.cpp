/*
 * Checks the text and tool tips that ItemListCells::categoryCell gives an item's row in the list.
 * Each test makes its own Inventory, sets fields on the item or adds records to the store, then
 * builds a cell. One test lays the cell out in a rectangle and asks which tip lies under a point;
 * the others read valueField directly. Their rows come from the matching _data slot, which QTest
 * runs first. The expected strings depend on the locale set in initTestCase.
 */
#include "support/ItemInventory.h"

#include "items/ItemListCells.h"
#include "store/data/ItemValues.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QTest>

namespace {

// Month and day differ, so the expected "3/4/21" also proves the month comes first.
const QDateTime march4(QDate(2021, 3, 4), QTime(10, 30));

using Inventory = ItemInventory;

} // namespace

class TestItemListCells : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Money and dates in one locale whatever the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The tooltip under the pointer is that of the topmost shown field there.
    void toolTipsComeFromTheFieldUnderThePointer()
    {
        Inventory inventory;
        inventory.item->desc = "Green velvet";
        inventory.store.add(&QNP_Model::contacts, "C1", "Ann Bell");
        // The loan is tied to item A and contact C1 by ID alone; the "Ann Bell" expected in the
        // tip is that contact's name.
        auto loan = inventory.store.add(&QNP_Model::loans, "L1");
        loan->itemID = "A";
        loan->loanedToID = "C1";
        const QRect rect(0, 0, 420, QNCategoryCellView::rowHeight);
        auto cell = ItemListCells::categoryCell(*inventory.item, {});
        // QRect::right() is left + width - 1, here 419, so this point is (416, 3) and the next
        // (359, 14).
        const QPoint corner(rect.right() - 3, 3);
        const QPoint value(rect.right() - 60, 14);
        const QPoint desc(QNCategoryCellView::thumbnailRect(rect).right() + 30, 32);
        QCOMPARE(CellPainter::toolTipAt(cell.layout(rect), corner),
                 QString("Item loaned to Ann Bell"));
        QCOMPARE(CellPainter::toolTipAt(cell.layout(rect), value),
                 QString("Item's purchase price"));
        QCOMPARE(CellPainter::toolTipAt(cell.layout(rect), desc), QString("Green velvet"));
        // The name, which a narrow row cuts short, is read whole.
        const QPoint name(desc.x(), 12);
        QCOMPARE(CellPainter::toolTipAt(cell.layout(rect), name), QString("Armchair"));

        loan->returned = true;
        // Built anew after the loan changes, so the check reads a cell made with the loan
        // returned: the corner then has no tip.
        cell = ItemListCells::categoryCell(*inventory.item, {});
        QCOMPARE(CellPainter::toolTipAt(cell.layout(rect), corner), QString());
    }

    void valueFieldFollowsSortAndValueType_data()
    {
        QTest::addColumn<int>("sortBy");
        QTest::addColumn<int>("valueType");
        // none: no snapshot; other: a snapshot without the item; entry: one with it
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // Expected for sort fields 0 and 1 alike, whichever value type supplies the text.
        const QString price = "Item's purchase price";
        QTest::newRow("name, purchase price") << 0 << 0 << "none"
                                              << "$1,250" << price;
        QTest::newRow("value, replacement cost") << 1 << 1 << "none"
                                                 << "$1,800" << price;
        QTest::newRow("value, logged") << 1 << 2 << "entry"
                                       << "$900" << price;
        QTest::newRow("name, logged") << 0 << 2 << "entry"
                                      << "$900" << price;
        // A snapshot that lacks the item counts as zero, while no snapshot at all leaves the text
        // empty, as the next row shows.
        QTest::newRow("logged, not in the snapshot") << 1 << 2 << "other"
                                                     << "$0" << price;
        QTest::newRow("logged, no snapshot") << 1 << 2 << "none"
                                             << "" << price;
        // An unknown value type empties the text but keeps the tip; an unknown sort field, further
        // down, empties both.
        QTest::newRow("unknown value type") << 0 << 3 << "entry"
                                            << "" << price;
        // From sort field 2 on, the value type has no bearing on the text.
        QTest::newRow("purchase date") << 2 << 1 << "none"
                                       << "3/4/21"
                                       << "Item's purchase date";
        QTest::newRow("create date") << 3 << 0 << "none"
                                     << "11/30/22"
                                     << "Item's create date";
        QTest::newRow("make") << 4 << 2 << "entry"
                              << "Ercol"
                              << "Item's make";
        QTest::newRow("unknown sort field") << 5 << 0 << "entry"
                                            << ""
                                            << "";
        QTest::newRow("negative sort field") << -1 << 0 << "none"
                                             << ""
                                             << "";
    }
    void valueFieldFollowsSortAndValueType()
    {
        QFETCH(int, sortBy);
        QFETCH(int, valueType);
        QFETCH(QString, snapshot);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        Inventory inventory;
        SB_InventoryItem& item = *inventory.item;
        item.purchasePrice = 1250;
        item.replacementCost = 1800;
        item.purchaseTS = march4;
        // One minute before midnight, so a time shifted forward, as by a zone conversion, would
        // show as 12/1/22.
        item.createTS = QDateTime(QDate(2022, 11, 30), QTime(23, 59));
        item.make = "Ercol";
        // "none" matches neither branch and adds nothing. The other item's 10 differs from A's
        // 900, so reading the wrong entry or a total of 910 would fail.
        if (snapshot == "entry")
            inventory.store.snapshot(2024, 5, {{"other", 10}, {"A", 900}});
        else if (snapshot == "other")
            inventory.store.snapshot(2024, 5, {{"other", 10}});
        // Made once the snapshot is stored, and a named local because its address is passed to
        // categoryCell.
        const ItemValues values(inventory.store.model());

        const auto cell = ItemListCells::categoryCell(item, {sortBy, valueType, &values});
        QCOMPARE(cell.valueField.text, text);
        QCOMPARE(cell.valueField.toolTip, toolTip);
    }

    void moneyIsWholeUnitsWithNegativesInParentheses_data()
    {
        // QTest needs row data of exactly the column's type, hence the std::optional wrapped
        // around each price below.
        QTest::addColumn<std::optional<double>>("price");
        QTest::addColumn<QString>("text");
        // Cutting off the fraction would give $99.
        QTest::newRow("fraction rounded") << std::optional(99.6) << "$100";
        QTest::newRow("negative") << std::optional(-40.0) << "($40)";
        QTest::newRow("absent shows empty") << std::optional<double>() << "";
    }
    void moneyIsWholeUnitsWithNegativesInParentheses()
    {
        QFETCH(std::optional<double>, price);
        QFETCH(QString, text);
        Inventory inventory;
        inventory.item->purchasePrice = price;
        // Default options show the purchase price in the value field.
        QCOMPARE(ItemListCells::categoryCell(*inventory.item, {}).valueField.text, text);
    }

    void absentDatesAndMakeShowEmpty_data()
    {
        QTest::addColumn<int>("sortBy");
        QTest::newRow("purchase date") << 2;
        QTest::newRow("create date") << 3;
        QTest::newRow("make") << 4;
    }
    void absentDatesAndMakeShowEmpty()
    {
        QFETCH(int, sortBy);
        Inventory inventory;
        // Only the create date is cleared; the other two rows rely on the new item having no
        // purchase date or make.
        inventory.item->createTS.reset();
        const auto cell = ItemListCells::categoryCell(*inventory.item, {sortBy, 0, nullptr});
        QCOMPARE(cell.valueField.text, QString());
        // The tip still names the field when it has no value to show.
        QVERIFY(!cell.valueField.toolTip.isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestItemListCells)
#include "tst_itemlistcells.moc"
