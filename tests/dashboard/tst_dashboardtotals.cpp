#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/DashboardTotals.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QLocale>
#include <QTest>

namespace {

// One item, and what the newest and an older snapshot hold for it.
struct Case {
    std::optional<double> price;
    std::optional<double> quantity;
    bool unitPrice = false;
    bool archived = false;
    std::optional<double> newestEntry;
    std::optional<double> olderEntry;
};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestDashboardTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void oneItem_data()
    {
        QTest::addColumn<Case>("item");
        QTest::addColumn<double>("total");
        QTest::newRow("per unit, quantity 3") << Case{10.5, 3, true, false, {}, {}} << 31.5;
        QTest::newRow("per unit, no quantity") << Case{10.5, {}, true, false, {}, {}} << 10.5;
        QTest::newRow("per unit, quantity 0") << Case{10.5, 0, true, false, {}, {}} << 0.0;
        QTest::newRow("per unit, quantity 2.7") << Case{10.5, 2.7, true, false, {}, {}} << 21.0;
        QTest::newRow("price once") << Case{10.5, 3, false, false, {}, {}} << 10.5;
        QTest::newRow("no price") << Case{{}, 3, true, false, {}, {}} << 0.0;
        QTest::newRow("archived without entry") << Case{10.5, 1, false, true, {}, {}} << 0.0;
        QTest::newRow("newest entry of 0 beats the price")
            << Case{10.5, 1, false, false, 0.0, {}} << 0.0;
        QTest::newRow("older entry ignored") << Case{10.5, 1, false, false, {}, 99.0} << 10.5;
        QTest::newRow("archived with newest entry") << Case{10.5, 1, false, true, 7.0, {}} << 7.0;
    }
    void oneItem()
    {
        QFETCH(Case, item);
        QFETCH(double, total);
        TempInventory home;
        StoreFixture store;
        auto record = store.item("I1");
        record->purchasePrice = item.price;
        record->quantity = item.quantity;
        record->archived = item.archived;
        store.model().unitPrice = item.unitPrice;
        StoreFixture::Entries newest, older;
        if (item.newestEntry)
            newest << qMakePair(QString("I1"), *item.newestEntry);
        if (item.olderEntry)
            older << qMakePair(QString("I1"), *item.olderEntry);
        if (item.newestEntry || item.olderEntry) {
            store.snapshot(2024, 3, newest);
            store.snapshot(2024, 2, older);
        }
        const DashboardTotals totals = DashboardTotals::of(&store.model());
        QCOMPARE(totals.totalAssets, total);
        QCOMPARE(totals.totalItems, 1);
    }

    void anEntryOfAnUnknownIDCounts()
    {
        TempInventory home;
        StoreFixture store;
        store.item("I1")->purchasePrice = 5;
        store.snapshot(2024, 3, {{"GONE", 40}});
        // An entry naming no item at all adds nothing.
        auto nameless = std::make_shared<QNP_CategoryLog>();
        nameless->value = 1000;
        store.model().qnLogArray->first()->assetLogs->append(nameless);
        const DashboardTotals totals = DashboardTotals::of(&store.model());
        QCOMPARE(totals.totalAssets, 45.0);
        QCOMPARE(totals.totalItems, 1);
    }

    void absentListsCountAsEmpty()
    {
        QNP_Model model;
        QCOMPARE(DashboardTotals::of(&model).totalAssets, 0.0);
        QCOMPARE(DashboardTotals::of(&model).totalItems, 0);
        QCOMPARE(DashboardTotals::of(nullptr).totalItems, 0);
        auto log = std::make_shared<QNP_QNLog>();
        model.qnLogArray = makeRecordList<QNP_QNLog>();
        model.qnLogArray->append(log);
        QCOMPARE(DashboardTotals::of(&model).totalAssets, 0.0);
    }

    void amountText_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "$0";
        QTest::newRow("rounded") << 1234.56 << "$1,235";
        QTest::newRow("negative") << -500.0 << "($500)";
    }
    void amountText()
    {
        QFETCH(double, total);
        QFETCH(QString, text);
        QCOMPARE((DashboardTotals{total, 0}.amountText()), text);
    }
};

QTEST_GUILESS_MAIN(TestDashboardTotals)
#include "tst_dashboardtotals.moc"
