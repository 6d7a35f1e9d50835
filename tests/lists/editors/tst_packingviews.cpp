/*
 * Checks the parts that make up the packing list screen: weight totals, ID lists, row contents,
 * the delete confirmation and the connector drawn from a list's row to its details. Most of them
 * are functions that return plain values, so the tests compare results without opening a window.
 * Tests that turn IDs into items or look up loans first set up a temporary inventory and a store,
 * while those that work on their arguments alone do without. The connector is checked twice, first
 * by its computed geometry and then by pixels of a rendered image that lie on it.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "lists/editors/PackingAskDeleteControl.h"
#include "lists/editors/PackingBgView.h"
#include "lists/editors/PackingCellView.h"
#include "lists/editors/PackingItems.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ConnectorArrow.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

using Weights = QList<std::optional<double>>;

// Items weighing the given amounts (none: no weight), each with a quantity of 5 that must not
// count.
PackingItems::Items weighed(StoreFixture& store, const Weights& weights)
{
    PackingItems::Items items;
    for (const auto& weight : weights) {
        // The size before the append serves as the ID, giving "0", "1" and so on, so no two items
        // share one.
        auto item = store.item(QString::number(items.size()), QStringLiteral("Item"));
        item->weight = weight;
        item->quantity = 5;
        items.append(item);
    }
    return items;
}

// A missing name becomes an empty string and keeps its place in the result.
QStringList namesOf(const PackingItems::Items& items)
{
    QStringList names;
    for (const auto& item : items)
        names << item->Name.value_or(QString());
    return names;
}

} // namespace

class TestPackingViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Weights ----

    void theTotalWeight_data()
    {
        QTest::addColumn<Weights>("weights");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("total");
        const Weights none;
        // Halves round up, as the packing report rounds them.
        QTest::newRow("3.75 rounds up to 3.8") << Weights{2.5, 1.25} << "kg"
                                               << "en_US"
                                               << "3.8 kg";
        // The sum is exactly 0.25 in binary too, so this is a true half. Rounding halves to the
        // even digit would give 0.2, which the row above cannot reveal because 3.75 goes to 3.8
        // either way.
        QTest::newRow("0.25 rounds up to 0.3") << Weights{0.125, 0.125} << "kg"
                                               << "en_US"
                                               << "0.3 kg";
        // 968.3 has no exact binary form, so the computed sum is only close to 976.55. The result
        // must still be what decimal arithmetic gives.
        QTest::newRow("a sum of 976.55 rounds up") << Weights{968.3, 8.25} << "lb"
                                                   << "en_US"
                                                   << "976.6 lb";
        // The double nearest to 0.35 lies slightly below it, so rounding its exact binary value
        // would give 0.3.
        QTest::newRow("0.35 rounds up") << Weights{0.35} << "kg"
                                        << "en_US"
                                        << "0.4 kg";
        QTest::newRow("a whole number has no fraction") << Weights{12} << "kg"
                                                        << "en_US"
                                                        << "12 kg";
        // Whether to drop the fraction is decided after rounding: 9.96 becomes 10.0 and is then
        // written as "10".
        QTest::newRow("9.96 becomes whole") << Weights{9.96} << "kg"
                                            << "en_US"
                                            << "10 kg";
        // Items that have no weight still give a total of zero; an empty text is kept for the case
        // with no items at all.
        QTest::newRow("items without a weight") << Weights{std::nullopt, std::nullopt} << "kg"
                                                << "en_US"
                                                << "0 kg";
        // An item without a weight adds nothing and does not spoil the sum. The unit is printed as
        // given, here "lbs".
        QTest::newRow("some without a weight") << Weights{std::nullopt, 2.0} << "lbs"
                                               << "en_US"
                                               << "2 lbs";
        QTest::newRow("no rows") << none << "kg"
                                 << "en_US"
                                 << "";
        // Both the thousands separator and the decimal sign come from the locale that is passed
        // in.
        QTest::newRow("the locale's digits") << Weights{1234.5} << "kg"
                                             << "de_DE"
                                             << "1.234,5 kg";
        // With an empty unit the locale chooses one, as this row and the next two show.
        QTest::newRow("no unit, de_DE") << Weights{1.0} << ""
                                        << "de_DE"
                                        << "1 kg";
        // Britain gets kilograms like Germany; among the locales tested here the pound belongs to
        // the United States.
        QTest::newRow("no unit, en_GB") << Weights{1.0} << ""
                                        << "en_GB"
                                        << "1 kg";
        QTest::newRow("no unit, en_US") << Weights{1.0} << ""
                                        << "en_US"
                                        << "1 lb";
    }
    void theTotalWeight()
    {
        QFETCH(Weights, weights);
        QFETCH(QString, unit);
        QFETCH(QString, locale);
        QFETCH(QString, total);
        TempInventory home;
        StoreFixture store;
        // The locale is passed in, so the result does not depend on the settings of the machine
        // that runs the test.
        QCOMPARE(PackingItems::totalWeight(weighed(store, weights), unit, QLocale(locale)), total);
    }

    // A unit that is absent must behave like one that is empty: both leave the choice to the
    // locale.
    void anAbsentUnitIsTheLocalesToo()
    {
        TempInventory home;
        StoreFixture store;
        const auto items = weighed(store, {1.0});
        QCOMPARE(PackingItems::totalWeight(items, std::nullopt, QLocale("en_US")), "1 lb");
        QCOMPARE(PackingItems::totalWeight(items, std::nullopt, QLocale("fr_FR")), "1 kg");
    }

    // ---- Item lists ----

    void theItemsOfAListSkipGoneIDsAndKeepTwins()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "pear");
        store.item("B", "Apple");
        store.item("C", "banana");
        // B is listed twice and "gone" matches no item, so four items are expected from five IDs.
        const IdList ids = makeIdList({"A", "gone", "B", "C", "B"});
        QCOMPARE(namesOf(PackingItems::itemsOf(ids, true)),
                 QStringList({"Apple", "Apple", "banana", "pear"}));
        // False means descending order, not the stored order, which would be pear, Apple, banana,
        // Apple.
        QCOMPARE(namesOf(PackingItems::itemsOf(ids, false)),
                 QStringList({"pear", "banana", "Apple", "Apple"}));
        // A list that has no ID list at all counts as empty.
        QVERIFY(PackingItems::itemsOf(nullptr, true).isEmpty());
    }

    void addingPutsTheChosenFirstAndDropsGoneIDs()
    {
        TempInventory home;
        StoreFixture store;
        const auto a = store.item("A", "a");
        const auto b = store.item("B", "b");
        store.item("C", "c");
        // The chosen items come first, in the order given, and the old IDs follow. "gone" is
        // dropped because the store has no such item, while the repeated C stays.
        QCOMPARE(PackingItems::withAdded({b, a}, makeIdList({"C", "gone", "C"})),
                 QStringList({"B", "A", "C", "C"}));
    }

    void removingTakesEveryOccurrenceAndKeepsTheRest()
    {
        // No store is needed, since this works on the IDs alone. That is also why "gone" survives
        // here although adding drops it.
        QCOMPARE(PackingItems::withoutIDs(makeIdList({"A", "B", "gone", "A", "C"}), {"A"}),
                 QStringList({"B", "gone", "C"}));
        QVERIFY(PackingItems::withoutIDs(nullptr, {"A"}).isEmpty());
    }

    void theOfferLeavesOutTheListsItems()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "a")->desc = "first";
        store.item("B", "b");
        store.item("C", "c")->desc = "third";
        // B is already in the list, so C moves up to index 1 of the offer.
        const auto offer = PackingItems::offer(store.model(), {"B"});
        QCOMPARE(offer.size(), 2);
        QCOMPARE(offer[0]->ID, "A");
        QCOMPARE(offer[0]->name, "a");
        QCOMPARE(offer[0]->subtitle, "first");
        // An offered record starts unselected; the choice is made later in the selection popover.
        QVERIFY(!offer[0]->isSelected);
        QVERIFY(offer[0]->image.isNull());
        QCOMPARE(offer[1]->ID, "C");
    }

    // A list or an item without a name, as a data file can hold one, is "(unnamed)" in the
    // list's row and in the offer of items.
    void namelessRecordsAreShownUnnamed()
    {
        TempInventory home;
        StoreFixture store;
        // Makes the name absent, which is not the same as an empty string.
        store.item("A", "a")->Name.reset();
        auto list = store.add(&QNP_Model::packing, "P1");
        QCOMPARE(PackingCellView::forList(*list).nameField.text, QString("(unnamed)"));
        const auto offer = PackingItems::offer(store.model(), {});
        QCOMPARE(offer.size(), 1);
        QCOMPARE(offer[0]->name, QString("(unnamed)"));
        // The placeholder is for display. Writing it into the record would turn it into a real
        // name at the next save.
        QCOMPARE(store.model().assetscat->first()->Name, std::nullopt);
    }

    // ---- Item rows ----

    void theRowShowsTheWeightWithTheUnit()
    {
        TempInventory home;
        StoreFixture store;
        // itemCell is called without a locale, so the default is fixed here to get a decimal
        // point. It stays set for the tests that run after this one in the same process.
        QLocale::setDefault(QLocale("en_US"));
        auto item = store.item("A", "Tent");
        // A row without a weight shows nothing, unlike the total, which shows "0 kg" for such
        // items.
        QCOMPARE(PackingItems::itemCell(*item, "kg").weightField.text, QString());
        // A half rounds up, as on the packing report.
        item->weight = 8.25;
        // 8.25 is exact in binary, so rounding halves to the even digit would give 8.2 here.
        QCOMPARE(PackingItems::itemCell(*item, "kg").weightField.text, "8.3 kg");
    }

    // Whether the mark is shown depends on the loan being open, and its text depends on the
    // contact. An open loan whose contact is gone therefore keeps its mark but has no tooltip.
    void theLoanMark_data()
    {
        QTest::addColumn<bool>("returned");
        QTest::addColumn<bool>("contactKept");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("an open loan") << false << true << true << "Item loaned to Alice";
        QTest::newRow("a returned loan") << true << true << false << "";
        QTest::newRow("the contact is gone") << false << false << true << "";
    }
    void theLoanMark()
    {
        QFETCH(bool, returned);
        QFETCH(bool, contactKept);
        QFETCH(bool, shown);
        QFETCH(QString, toolTip);
        TempInventory home;
        StoreFixture store;
        auto item = store.item("A", "Tent");
        // The loan below refers to P1 in each row; leaving the contact out makes that ID point to
        // nothing.
        if (contactKept)
            store.add(&QNP_Model::contacts, "P1", "Alice");
        auto loan = store.add(&QNP_Model::loans, "L1");
        loan->itemID = "A";
        loan->loanedToID = "P1";
        loan->returned = returned;
        const QNCategoryCellView cell = PackingItems::itemCell(*item, "kg");
        // The cell stores the opposite, hidden, hence the negation.
        QCOMPARE(!cell.loanTagView.hidden, shown);
        QCOMPARE(cell.loanTagView.toolTip, toolTip);
    }

    void theListCellShowsTheNameAndTheNote()
    {
        // A list on the stack is enough, because the cell is filled from the record alone.
        QNP_PackingList list;
        list.name = "Camping";
        PackingCellView cell = PackingCellView::forList(list);
        QCOMPARE(cell.nameField.text, "Camping");
        QCOMPARE(cell.descField.text, QString());
        list.note = "Summer";
        // The cell is a copy of the texts at the time of the call, so it has to be built again to
        // pick up the note.
        cell = PackingCellView::forList(list);
        QCOMPARE(cell.descField.text, "Summer");
        QCOMPARE(cell.descField.toolTip, "Summer");
        QCOMPARE(PackingCellView::rowHeight, 58);
    }

    // ---- Confirmation ----

    void theConfirmationPostsPListDelete()
    {
        PackingAskDeleteControl confirmation;
        QStringList heard;
        QObject observer;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::PListDelete, &observer,
            [&heard](const NotificationCenter::Notification& n) { heard << n.name; });
        confirmation.itemNameCtl()->setText("Camping");
        // The control posts by itself, with no popover or screen around it. The list in the heard
        // names also shows that it posts exactly once.
        confirmation.okButtonClick();
        QCOMPARE(heard, QStringList({"PListDelete"}));
    }

    // ---- Connector ----

    // In the upward coordinates of the drawing: t = H - 115, y = trunc(H - 130 - p).
    void theConnectorsNumbers_data()
    {
        QTest::addColumn<qreal>("position");
        QTest::addColumn<qreal>("rowLevel");
        // With H = 600 the arrow is at t = 485. Here 600 - 130 - 40.7 = 429.3, cut to 429, which
        // is less than 485 and so lies below the arrow in upward coordinates.
        QTest::newRow("row below the arrow") << qreal(40.7) << qreal(429);
        // A row scrolled out at the top has a negative position: 600 - 130 + 30 = 500, above the
        // arrow at 485.
        QTest::newRow("row above the arrow") << qreal(-30) << qreal(500);
    }
    void theConnectorsNumbers()
    {
        QFETCH(qreal, position);
        QFETCH(qreal, rowLevel);
        const qreal height = 600;
        const PackingBgView view;
        const ConnectorArrow arrow = ConnectorArrow::forView(
            height, position, PackingBgView::detailOffset, view.screenLayout().arrow);
        const qreal t = height - 115;
        QCOMPARE(arrow.detailLevel, t);
        QCOMPARE(arrow.rowLevel, rowLevel);
        // The expected levels count upwards from the bottom, while the shapes use Qt's
        // coordinates, which count downwards from the top.
        const auto down = [height](qreal y) { return height - y; };
        // The bar is 9 high and centred on the row's level. For level 429 the centre is y = 171,
        // so it reaches from 166.5 to 175.5.
        QCOMPARE(arrow.rowBar.boundingRect(), QRectF(405, down(rowLevel) - 4.5, 466 - 405, 9));
        const QRectF upright = arrow.uprightBar.boundingRect();
        // Centre 470.5 and width 9 put the upright between x = 466 and 475. It starts where the
        // row's bar ends and stops where the arrow begins, so the three shapes join without a gap.
        QCOMPARE(upright.center().x(), 470.5);
        QCOMPARE(upright.width(), 9.0);
        // The row can lie on either side of the arrow, so the smaller y is the top. Level 429
        // gives 171 against 115 and a bar from 110.5 to 175.5; level 500 gives 100 against 115 and
        // a bar from 95.5 to 119.5.
        QCOMPARE(upright.top(), std::min(down(rowLevel), down(t)) - 4.5);
        QCOMPARE(upright.bottom(), std::max(down(rowLevel), down(t)) + 4.5);
        const QRectF head = arrow.arrow.boundingRect();
        QCOMPARE(head.left(), 475.0);
        QCOMPARE(head.right(), 545.0);
        // The arrow stays at the fixed detail level, y = 115 for a height of 600, wherever the row
        // is.
        QCOMPARE(head.center().y(), down(t));
    }

    void theBackgroundDrawsOnlyWhileAListIsSelected()
    {
        PackingBgView view;
        // The pixels read below hold for a height of 600, since the connector's levels are worked
        // out from it.
        view.resize(700, 600);
        // Paints into a fresh image on each call, so nothing drawn earlier can show through.
        const auto drawn = [&view] {
            QImage image(view.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            view.render(&image);
            return image;
        };
        QVERIFY(!view.RecordSelected());
        // (500, 115) lies on the arrow and (10, 10) is plain background. Comparing the two avoids
        // relying on a particular background colour.
        QCOMPARE(drawn().pixel(500, 115), drawn().pixel(10, 10));
        view.setRecordSelected(true);
        view.setRecordPosition(50);
        QVERIFY(drawn().pixel(500, 115) != drawn().pixel(10, 10));
        // Position 50 gives level 600 - 130 - 50 = 420, which is y = 180 from the top. The row's
        // bar spans x = 405 to 466, so (430, 180) is on it.
        QVERIFY(drawn().pixel(430, 180) != drawn().pixel(10, 10));
    }
};

// Provides main(); the .moc include below holds the code for the Q_OBJECT class declared in this
// .cpp file.
QTEST_MAIN(TestPackingViews)
#include "tst_packingviews.moc"
