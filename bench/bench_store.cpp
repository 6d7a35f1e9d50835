// The store's queries on a large inventory. Lookups by ID answer from an index of their list, so
// that one at 50,000 items costs about what one at 5,000 does; lookups by name scan, and the
// item delete visits every list its cascade reaches (a snapshot's entries through their index,
// when the list has one that is up to date); BM_DeleteThousandFromItemScreen deletes 1,000 items
// at once as the item screen does, in one pass over each list. BM_ItemByIdAfterChange adds the cost
// of a list changed in place by a screen, which the index notices at the next lookup.
// BM_ValueHistoryOfLastItem builds the rows of the item value-history popover, which scans
// every snapshot's entries in order.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "dashboard/views/QNCategoryLogsModel.h"
#include "items/core/ItemListEngine.h"
#include "store/data/QNData.h"
#include "store/data/SnapshotIndex.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

namespace {

// The shared snapshot index holds the snapshots of the inventory it last followed. Following
// one without snapshots lets go of them, so that what one benchmark left in memory does not
// shape the heap the next one builds its inventory in.
void releaseSnapshotIndex()
{
    SnapshotIndex::shared().follow(QNP_Model());
}

// A generated inventory installed as the open one, its attached files named inside the
// inventory's folder (they do not exist, as after files were removed by hand).
std::shared_ptr<QNP_Model> openInventory(int items)
{
    releaseSnapshotIndex();
    auto model = GeneratedInventory::make(items);
    const QString folder = QNData::shared()->inventoryFolder();
    for (const auto& document : *model->documents) {
        document->path = folder + QStringLiteral("/%1.jpg").arg(*document->ID);
        document->thumbnail = folder + QStringLiteral("/%1_t.jpg").arg(*document->ID);
    }
    QNData::shared()->setAppData(model);
    return model;
}

// Measures one query against a generated inventory of state.range(0) items; the query is
// made once from the inventory (which record to ask for) and then timed.
template <class Query> void measure(benchmark::State& state, Query makeQuery)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    const auto query = makeQuery(*model);
    for (auto _ : state)
        benchmark::DoNotOptimize(query(*QNData::shared()));
}

void BM_ItemByIdFirst(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [id = *m.assetscat->first()->ID](QNData& s) { return s.getInventoryFromID(id); };
    });
}

void BM_ItemByIdLast(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [id = *m.assetscat->last()->ID](QNData& s) { return s.getInventoryFromID(id); };
    });
}

void BM_ItemByIdMissing(benchmark::State& state)
{
    measure(state, [](const QNP_Model&) {
        return [id = QNData::GetUUID()](QNData& s) { return s.getInventoryFromID(id); };
    });
}

// What a report pays to resolve one ID per row over the whole list.
void BM_ItemsByIdEveryRow(benchmark::State& state)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    QStringList ids;
    for (const auto& item : std::as_const(*model->assetscat))
        ids.append(*item->ID);
    for (auto _ : state)
        for (const QString& id : std::as_const(ids))
            benchmark::DoNotOptimize(QNData::shared()->getInventoryFromID(id));
    state.SetItemsProcessed(state.iterations() * ids.size());
}

// A lookup after a screen appended an item to the list itself and removed it again.
void BM_ItemByIdAfterChange(benchmark::State& state)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    const QString id = *model->assetscat->last()->ID;
    const auto extra = std::make_shared<SB_InventoryItem>();
    for (auto _ : state) {
        model->assetscat->append(extra);
        benchmark::DoNotOptimize(QNData::shared()->getInventoryFromID(id));
        model->assetscat->removeLast();
        benchmark::DoNotOptimize(QNData::shared()->getInventoryFromID(id));
    }
}

// Each round makes a change through the store, then times one lookup alone.
template <class Change> void lookupAfter(benchmark::State& state, Change change)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    const QString id = *model->assetscat->at(model->assetscat->size() / 3)->ID;
    QNData& store = *QNData::shared();
    store.getInventoryFromID(id);
    for (auto _ : state) {
        change(store, *model);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.getInventoryFromID(id));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void BM_ItemByIdAfterInsert(benchmark::State& state)
{
    lookupAfter(state, [](QNData& store, const QNP_Model&) {
        store.insertNewAssetCategory(QStringLiteral("Desk"), {});
    });
}

// Deletes the last item; the list keeps its length, as an item goes in before each delete. The
// item is read through const access: last() would detach the list from its index's copy, and
// the delete would then copy the whole list and compare it with the index's.
void BM_ItemByIdAfterDelete(benchmark::State& state)
{
    lookupAfter(state, [](QNData& store, const QNP_Model& model) {
        store.insertNewAssetCategory(QStringLiteral("Desk"), {});
        store.deleteInventoryItem(model.assetscat->constLast());
    });
}

void BM_ItemIdByName(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [name = *m.assetscat->last()->Name](QNData& s) {
            return s.getAssetCategoryIdFromCategoryName(name);
        };
    });
}

// What a list row pays for its room's name.
void BM_RoomById(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [id = *m.rooms->last()->ID](QNData& s) { return s.getRoomFromID(id); };
    });
}

// The newest snapshot holds an entry per item; the last item's is found last. A list total
// asks this for every item.
void BM_CurrentValueOfLastItem(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [item = m.assetscat->last()](QNData& s) { return s.getCurrentItemValue(item); };
    });
}

void BM_ItemDocuments(benchmark::State& state)
{
    measure(state, [](const QNP_Model& m) {
        return [id = *m.assetscat->at(m.assetscat->size() / 2)->ID](QNData& s) {
            return s.getInventoryItemDocuments(id);
        };
    });
}

// Each round deletes another item from the middle of the list, with its snapshot entries,
// events, loans and documents.
void BM_DeleteItemCascade(benchmark::State& state)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (model->assetscat->isEmpty()) {
            state.SkipWithError("ran out of items");
            break;
        }
        const auto item = model->assetscat->at(model->assetscat->size() / 2);
        state.ResumeTiming();
        QNData::shared()->deleteInventoryItem(item);
    }
}

// 100 items spread over the list, as a selection of the item list.
QList<std::shared_ptr<SB_InventoryItem>> hundredSelected(const QNP_Model& model)
{
    QList<std::shared_ptr<SB_InventoryItem>> selected;
    const qsizetype step = model.assetscat->size() / 100;
    for (qsizetype i = 0; i < 100; ++i)
        selected << model.assetscat->at(i * step);
    return selected;
}

// Each round deletes another 100 selected items: the store's cascade alone, or with what the
// item screen adds, the renumbering of the rest and the rebuild of its list.
void deleteSelected(benchmark::State& state, bool asTheScreenDoes)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    ItemListEngine list;
    const ItemListSettings settings;
    list.rebuild(model, settings);
    for (auto _ : state) {
        state.PauseTiming();
        const auto selected = hundredSelected(*model);
        state.ResumeTiming();
        QNData::shared()->deleteInventoryItems(selected);
        if (asTheScreenDoes) {
            ItemListEngine::numberInListOrder(*model);
            list.rebuild(model, settings);
        }
    }
}

void BM_DeleteSelectedCascade(benchmark::State& state)
{
    deleteSelected(state, false);
}

void BM_DeleteSelectedFromItemScreen(benchmark::State& state)
{
    deleteSelected(state, true);
}

// 1,000 items spread over the list of state.range(0), as a selection of the item list.
QList<std::shared_ptr<SB_InventoryItem>> thousandSelected(const QNP_Model& model)
{
    QList<std::shared_ptr<SB_InventoryItem>> selected;
    const qsizetype step = model.assetscat->size() / 1000;
    for (qsizetype i = 0; i < 1000; ++i)
        selected << model.assetscat->at(i * step);
    return selected;
}

// The item screen's delete of 1,000 selected items, up to its save: the copy that takes it back
// if the save fails, the cascade (each dependent list visited once), the renumbering of the
// rest and the rebuild of the list. Each round starts from a new inventory.
void BM_DeleteThousandFromItemScreen(benchmark::State& state)
{
    TempInventory home;
    ItemListEngine list;
    const ItemListSettings settings;
    // Outside the rounds, so that the previous round's records are freed with the timing paused.
    std::shared_ptr<QNP_Model> model;
    std::function<void()> takeBack;
    for (auto _ : state) {
        state.PauseTiming();
        takeBack = {};
        model = openInventory(int(state.range(0)));
        list.rebuild(model, settings);
        const auto selected = thousandSelected(*model);
        state.ResumeTiming();
        takeBack = QNData::shared()->checkpoint();
        QNData::shared()->deleteInventoryItems(selected);
        ItemListEngine::numberInListOrder(*model);
        list.rebuild(model, settings);
    }
}

// The checkpoint every command keeps before it changes records: a copy of every record's fields.
void BM_CheckpointBeforeCommand(benchmark::State& state)
{
    TempInventory home;
    openInventory(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QNData::shared()->checkpoint());
}

// Ten years of monthly snapshots, newest first, each with an entry per item.
void giveTenYearsOfSnapshots(QNP_Model& model)
{
    model.qnLogArray->clear();
    for (int month = 120; month >= 1; --month) {
        auto log = std::make_shared<QNP_QNLog>();
        log->year = 2015 + (month - 1) / 12;
        log->month = (month - 1) % 12 + 1;
        log->assetLogs = makeRecordList<QNP_CategoryLog>();
        log->liabilityLogs = makeRecordList<QNP_CategoryLog>();
        log->assetLogs->reserve(model.assetscat->size());
        for (const auto& item : std::as_const(*model.assetscat)) {
            auto entry = std::make_shared<QNP_CategoryLog>();
            entry->year = log->year;
            entry->month = log->month;
            entry->categoryID = item->ID;
            entry->value = item->purchasePrice.value_or(0) * 0.9;
            log->assetLogs->append(std::move(entry));
        }
        model.qnLogArray->append(log);
    }
}

// The popover's rows for the item whose entries come last in every snapshot. Goal: 16 ms.
void BM_ValueHistoryOfLastItem(benchmark::State& state)
{
    TempInventory home;
    const auto model = openInventory(int(state.range(0)));
    giveTenYearsOfSnapshots(*model);
    const auto item = model->assetscat->last();
    QNCategoryLogsModel rows;
    for (auto _ : state) {
        rows.setCategory(item.get(), true);
        benchmark::DoNotOptimize(rows.rowCount());
    }
    if (rows.rowCount() != 120)
        state.SkipWithError("the item is missing from some snapshots");
}

} // namespace

BENCHMARK(BM_ItemByIdFirst)->Arg(5000)->Arg(50000);
BENCHMARK(BM_ItemByIdLast)->Arg(5000)->Arg(50000);
BENCHMARK(BM_ItemByIdMissing)->Arg(5000)->Arg(50000);
BENCHMARK(BM_ItemsByIdEveryRow)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemByIdAfterChange)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemByIdAfterInsert)->Arg(5000)->Arg(50000)->UseManualTime()->Iterations(20000);
BENCHMARK(BM_ItemByIdAfterDelete)->Arg(5000)->Arg(50000)->UseManualTime()->Iterations(200);
BENCHMARK(BM_ItemIdByName)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomById)->Arg(50000);
BENCHMARK(BM_CurrentValueOfLastItem)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemDocuments)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValueHistoryOfLastItem)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteItemCascade)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

BENCHMARK(BM_DeleteSelectedCascade)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_DeleteSelectedFromItemScreen)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

BENCHMARK(BM_DeleteThousandFromItemScreen)
    ->Arg(5000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK(BM_CheckpointBeforeCommand)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
