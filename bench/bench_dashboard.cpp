// The proposals of a new monthly value snapshot: every tracked item's value from the newest
// snapshot, depreciated to the chosen month. BM_Proposals builds them for a new editor,
// BM_MonthChange again for another month, as a change of month does before any edit; the
// previous snapshot's entries are indexed once per rebuild. BM_Totals adds up the dashboard's
// total value and item count over the items and the newest snapshot, again and again as the
// dashboard's reloads do: which prices and entries it adds, in which order, is kept from the
// first and taken anew only after the items or the snapshot changed. BM_EventList, BM_Warranties
// and BM_Policies rebuild the dashboard's lists: the events with their next dates, sorted in
// the store's array, and the warranties and policies ending within their windows.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "dashboard/core/DashboardLists.h"
#include "dashboard/core/DashboardTotals.h"
#include "dashboard/views/SnapshotRows.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QRandomGenerator>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// A generated inventory of that many tracked items, every one with an entry in the previous
// snapshot (January 2024), a third of them depreciated.
std::shared_ptr<QNP_QNLog> openInventory(int items)
{
    auto model = GeneratedInventory::make(items);
    auto previous = std::make_shared<QNP_QNLog>();
    previous->year = 2024;
    previous->month = 1;
    previous->assetLogs = makeRecordList<QNP_CategoryLog>();
    previous->liabilityLogs = makeRecordList<QNP_CategoryLog>();
    int n = 0;
    for (const auto& item : *model->assetscat) {
        item->trackValues = true;
        item->archived = false;
        item->isDepreciable = n++ % 3 == 0;
        item->depreciationRate = 0.1;
        auto entry = std::make_shared<QNP_CategoryLog>();
        entry->categoryID = item->ID;
        entry->value = 100 + n;
        previous->assetLogs->append(entry);
    }
    QNData::shared()->setAppData(model);
    return previous;
}

void BM_Proposals(benchmark::State& state)
{
    TempInventory home;
    const auto previous = openInventory(int(state.range(0)));
    for (auto _ : state) {
        SnapshotRows rows(QNData::shared()->appData());
        rows.setPreviousEntry(previous);
        rows.rebuildProposals(2024, 6);
        benchmark::DoNotOptimize(rows.total());
    }
}
BENCHMARK(BM_Proposals)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MonthChange(benchmark::State& state)
{
    TempInventory home;
    const auto previous = openInventory(int(state.range(0)));
    SnapshotRows rows(QNData::shared()->appData());
    rows.setPreviousEntry(previous);
    int month = 0;
    for (auto _ : state) {
        rows.rebuildProposals(2024, 1 + month++ % 12);
        benchmark::DoNotOptimize(rows.total());
    }
}
BENCHMARK(BM_MonthChange)->Arg(10000)->Unit(benchmark::kMillisecond);

// Every item with a price and an entry in the newest snapshot; a tenth of them archived.
void BM_Totals(benchmark::State& state)
{
    const auto newest = openInventory(int(state.range(0)));
    const auto model = QNData::shared()->appData();
    model->unitPrice = true;
    int n = 0;
    for (const auto& item : *model->assetscat) {
        item->purchasePrice = 10 + n;
        item->quantity = 1 + n % 3;
        item->archived = n++ % 10 == 0;
    }
    model->qnLogArray->prepend(newest);
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardTotals::of(model.get()));
}
BENCHMARK(BM_Totals)->Arg(50000)->Unit(benchmark::kMillisecond);

const QDateTime benchNow(QDate(2024, 6, 15), QTime(12, 0));

// Events spread over two years around now, a quarter of them repeating; before each rebuild
// the array is shuffled, so that every pass sorts from scratch. With range(1) the next dates
// are dropped too, as after a load, so that every pass works them out again; without it they
// stay from the pass before, as on the reloads that follow.
void BM_EventList(benchmark::State& state)
{
    TempInventory home;
    auto model = GeneratedInventory::make(10);
    QRandomGenerator random(7);
    for (int n = 0; n < state.range(0); ++n) {
        auto event = std::make_shared<QNP_Event>();
        event->ID = QString::number(n);
        event->date = benchNow.addSecs(qint64(random.bounded(2 * 365 * 86'400)) - 365 * 86'400);
        event->repeats = n % 4 == 0;
        event->repeatPeriod = n % 4;
        model->events->append(event);
    }
    const bool afterLoad = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (afterLoad)
            for (const auto& event : *model->events)
                event->nextDate.reset();
        std::shuffle(model->events->begin(), model->events->end(), random);
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            DashboardLists::events(*model, QNData::shared()->eventsLock(), true));
    }
}
BENCHMARK(BM_EventList)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// Every item with a warranty of 1 to 36 months bought within the last three years.
void BM_Warranties(benchmark::State& state)
{
    auto model = GeneratedInventory::make(int(state.range(0)));
    QRandomGenerator random(11);
    for (const auto& item : *model->assetscat) {
        item->purchaseTS = benchNow.addDays(-qint64(random.bounded(3 * 365)));
        item->warrantyTerm = 1 + random.bounded(36);
        item->warrantyIssuer = QStringLiteral("Issuer");
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardLists::warranties(model->assetscat, 30, benchNow));
}
BENCHMARK(BM_Warranties)->Arg(50000)->Unit(benchmark::kMillisecond);

// One policy per item, ending within three years either side of now.
void BM_Policies(benchmark::State& state)
{
    auto policies = makeRecordList<QNP_Insurance>();
    QRandomGenerator random(13);
    for (int n = 0; n < state.range(0); ++n) {
        auto policy = std::make_shared<QNP_Insurance>();
        policy->dateTo = benchNow.addDays(qint64(random.bounded(6 * 365)) - 3 * 365);
        policies->append(policy);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(DashboardLists::policies(policies, 90, false, benchNow));
}
BENCHMARK(BM_Policies)->Arg(50000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
