/*
 * Checks the dashboard's totals in two ways: fixed cases with amounts worked out by hand, and a
 * long random run against a plain recomputation. The fixed cases build a small inventory in a
 * StoreFixture or a bare QNP_Model and read the fields of the DashboardTotals that
 * DashboardTotals::of returns. In the random run a Changes object alters a model one step at a
 * time, and after each step the total must equal plainTotal's to the last bit. That makes the
 * order of the additions part of what is checked, along with the values.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/core/DashboardTotals.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <memory_resource>
#include <string_view>
#include <unordered_map>

#include <cmath>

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

// The view borrows the string's buffer, so it holds only while the ID is left alone. A missing ID
// gives an empty view, so items without an ID share one key in plainTotal's map.
std::u16string_view idView(const std::optional<QString>& id)
{
    return id ? std::u16string_view(reinterpret_cast<const char16_t*>(id->utf16()),
                                    size_t(id->size()))
              : std::u16string_view();
}

// The total as the dashboard added it up before it kept its terms: the values by ID in a map,
// summed in the map's order.
double plainTotal(const QNP_Model& model)
{
    // Declared before the map so that it is destroyed after it; the map's nodes live in this
    // memory.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<std::u16string_view, double> values(&arena);
    // The order in which an unordered map is walked can depend on its bucket count, so this
    // reservation can influence the last bits of the sum.
    values.reserve(model.assetscat->size());
    for (const auto& item : std::as_const(*model.assetscat))
        if (item && !item->archived) {
            // Only whole units count: a quantity of 2.7 at 10.5 gives 2 × 10.5 = 21. A missing
            // quantity counts as one unit, while a quantity of 0 makes the value 0.
            const double units =
                model.unitPrice && item->quantity ? std::trunc(*item->quantity) : 1;
            // Of several items with the same ID the last one's value stands, so they count once.
            values.insert_or_assign(idView(item->ID),
                                    item->purchasePrice ? units * *item->purchasePrice : 0);
        }
    // Entries come after the items so that they replace the computed values. An entry also brings
    // back an archived item or adds an ID that no item has, and an entry without a value counts as
    // 0 instead of leaving the price in place.
    if (const auto newest = model.currentLog(); newest && newest->assetLogs)
        for (const auto& entry : std::as_const(*newest->assetLogs))
            if (entry && entry->categoryID)
                values.insert_or_assign(idView(entry->categoryID), entry->value.value_or(0));
    double total = 0;
    for (const auto& [id, value] : values)
        total += value;
    return total;
}

// Items and snapshots changed at random the ways the application changes them. Prices and
// values are thousandths, so that the order of the sum counts.
class Changes {
public:
    explicit Changes(QNP_Model& model) : m_model(model) {}

    // Makes one change per call, though a draw may find nothing to change. Both lists of the model
    // must exist and the item list must not be empty, because someItem picks from it without
    // checking.
    void apply()
    {
        auto& items = *m_model.assetscat;
        auto& logs = *m_model.qnLogArray;
        const auto newest = m_model.currentLog();
        switch (m_random.bounded(11)) {
        case 0:
            someItem().archived = !someItem().archived;
            break;
        case 1:
            someItem().purchasePrice = amount();
            // Quantities run from 0.0 to 3.9 in tenths, so fractions get cut off: 0.7 counts as 0
            // units and 2.3 as 2.
            someItem().quantity = m_random.bounded(4) + m_random.bounded(10) / 10.0;
            break;
        case 2:
            m_model.unitPrice = !m_model.unitPrice;
            break;
        case 3: {
            auto item = std::make_shared<SB_InventoryItem>();
            if (m_random.bounded(8) != 0)
                item->ID = m_random.bounded(4) == 0 && !items.isEmpty()
                               ? *someItem().ID
                               : QStringLiteral("N%1").arg(m_added++);
            item->purchasePrice = amount();
            items.insert(m_random.bounded(int(items.size()) + 1), item);
            break;
        }
        case 4:
            // The last item stays, which keeps someItem's precondition true for later steps.
            if (items.size() > 1)
                items.removeAt(m_random.bounded(int(items.size())));
            break;
        case 5:
            // Entries made for the item under its old ID now name no item, yet they still count in
            // the total.
            someItem().ID = QStringLiteral("R%1").arg(m_added++);
            break;
        case 6:
            logs.prepend(snapshot());
            break;
        case 7:
            // The snapshot object stays the same while its list of entries is replaced, a change
            // that comparing snapshots alone would miss.
            if (newest)
                newest->assetLogs = snapshot()->assetLogs;
            break;
        case 8:
            if (newest && !newest->assetLogs->isEmpty())
                newest->assetLogs->removeAt(m_random.bounded(int(newest->assetLogs->size())));
            else if (newest)
                newest->assetLogs->append(entryFor(someItem()));
            break;
        case 9:
            // The entry itself can be null, since snapshot puts in a null now and then.
            if (newest && !newest->assetLogs->isEmpty())
                if (const auto& entry =
                        newest->assetLogs->at(m_random.bounded(int(newest->assetLogs->size()))))
                    entry->value = amount();
            break;
        default:
            // The snapshot behind it, if there is one, moves to the front and its entries count
            // from now on.
            if (!logs.isEmpty())
                logs.removeFirst();
        }
    }

private:
    double amount() { return m_random.bounded(100000) / 1000.0; }
    SB_InventoryItem& someItem()
    {
        return *m_model.assetscat->at(m_random.bounded(int(m_model.assetscat->size())));
    }

    // Half of the entries share the item's ID, and a sixth each name an ID outside the inventory,
    // name nothing, or carry a copy of the ID.
    std::shared_ptr<QNP_CategoryLog> entryFor(const SB_InventoryItem& item)
    {
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->value = amount();
        switch (m_random.bounded(6)) {
        case 0:
            entry->categoryID = QStringLiteral("GONE%1").arg(m_random.bounded(3));
            break;
        case 1:
            break; // names nothing
        case 2:
            // Copies the characters into a buffer of their own, so the IDs are equal without
            // sharing storage. Matching them by address would miss this entry.
            if (item.ID)
                entry->categoryID = QString(item.ID->constData(), item.ID->size());
            break;
        default:
            entry->categoryID = item.ID;
        }
        return entry;
    }

    // Leaves out about one item in five and makes about one entry in thirty null. The result
    // belongs to no model yet: apply either prepends it or takes just its entries.
    std::shared_ptr<QNP_QNLog> snapshot()
    {
        auto log = std::make_shared<QNP_QNLog>();
        log->assetLogs = makeRecordList<QNP_CategoryLog>();
        for (const auto& item : std::as_const(*m_model.assetscat))
            if (m_random.bounded(5) != 0)
                log->assetLogs->append(m_random.bounded(30) == 0 ? nullptr : entryFor(*item));
        return log;
    }

    QNP_Model& m_model;
    // A fixed seed repeats the same draws on each run, so the step number in a failure message can
    // be reached again.
    QRandomGenerator m_random{20240301};
    // Shared by the N and R names and only counted up, so a new name differs from those given
    // before.
    int m_added = 0;
};

} // namespace

Q_DECLARE_METATYPE(Case)

class TestDashboardTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the currency sign and the digit grouping that amountText_data expects, whatever the
    // machine's settings.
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
        // Either entry creates both snapshots. With just an older entry the newest snapshot exists
        // but is empty, which shows that the total falls back to the price, 10.5, and not to the
        // older 99.
        if (item.newestEntry || item.olderEntry) {
            store.snapshot(2024, 3, newest);
            store.snapshot(2024, 2, older);
        }
        const DashboardTotals totals = DashboardTotals::of(&store.model());
        QCOMPARE(totals.totalAssets, total);
        // Archived items are counted too: the total may be 0, but the count stays 1.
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
        // 5 for the item's price plus 40 for the unknown ID; the nameless 1000 is left out.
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

    // The kept terms give the very sum a fresh one gives, whatever changed in between; models
    // take turns, as when another inventory is opened.
    void keptTermsAddUpAsBefore()
    {
        TempInventory home;
        StoreFixture first, second;
        for (StoreFixture* store : {&first, &second})
            for (int i = 0; i < 30; ++i)
                store->item(QStringLiteral("I%1").arg(i))->purchasePrice = 1.5 * i + 0.001;
        Changes firstChanges(first.model()), secondChanges(second.model());
        for (int step = 0; step < 600; ++step) {
            // Turns last 100 steps: 0 to 99 change the first model, 100 to 199 the second, 200 to
            // 299 the first again, so terms kept for one model must not leak into the other.
            const bool turn = step / 100 % 2 == 0;
            QNP_Model& model = turn ? first.model() : second.model();
            (turn ? firstChanges : secondChanges).apply();
            const DashboardTotals totals = DashboardTotals::of(&model);
            // Compared with == because QCOMPARE accepts doubles that are merely close. The message
            // prints 17 significant digits, enough to tell two unequal doubles apart.
            QVERIFY2(totals.totalAssets == plainTotal(model),
                     qPrintable(QStringLiteral("step %1: %2 and %3")
                                    .arg(step)
                                    .arg(totals.totalAssets, 0, 'g', 17)
                                    .arg(plainTotal(model), 0, 'g', 17)));
            QCOMPARE(totals.totalItems, int(model.assetscat->size()));
        }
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
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((DashboardTotals{total, 0}.amountText()), text);
    }
};

QTEST_GUILESS_MAIN(TestDashboardTotals)
#include "tst_dashboardtotals.moc"
