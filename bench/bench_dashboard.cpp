// The proposals of a new monthly value snapshot: every tracked item's value from the newest
// snapshot, depreciated to the chosen month. BM_Proposals builds them for a new editor,
// BM_MonthChange again for another month, as a change of month does before any edit; the
// previous snapshot's entries are indexed once per rebuild. BM_Totals adds up the dashboard's
// total value and item count over the items and the newest snapshot.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "dashboard/core/DashboardTotals.h"
#include "dashboard/views/SnapshotRows.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
