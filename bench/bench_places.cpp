// The rebuild of the rooms, collections and locations lists over a large inventory with monthly
// snapshots, as the screens run it at every reload: renumbering, the in-place name sort, the
// search and the counts and totals of every record.

#include "support/GeneratedInventory.h"

#include "places/PlaceCells.h"
#include "places/core/LocationListEngine.h"
#include "places/core/PlaceItems.h"
#include "places/core/PlaceListEngine.h"
#include "store/data/ItemValues.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

constexpr int placeCount = 200;

// The generated inventory with 200 rooms and 200 collections, its items spread over them.
std::shared_ptr<QNP_Model> inventory(int items)
{
    auto model = GeneratedInventory::make(items);
    model->rooms = makeRecordList<QNP_Rooms>();
    model->collections = makeRecordList<QNP_Collections>();
    for (int i = 0; i < placeCount; ++i) {
        const auto id = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); };
        auto room = std::make_shared<QNP_Rooms>();
        room->ID = id();
        room->name = QStringLiteral("Room %1").arg((i * 7919) % placeCount);
        model->rooms->append(room);
        auto collection = std::make_shared<QNP_Collections>();
        collection->ID = id();
        collection->name = QStringLiteral("Collection %1").arg((i * 7919) % placeCount);
        model->collections->append(collection);
    }
    for (qsizetype i = 0; i < model->assetscat->size(); ++i) {
        const auto& item = model->assetscat->at(i);
        item->roomID = model->rooms->at(i % placeCount)->ID;
        item->collectionID = model->collections->at((i * 3) % placeCount)->ID;
    }
    return model;
}

// Each round flips the direction, so that every rebuild sorts the array anew.
template <class T>
void rebuild(benchmark::State& state, RecordList<T> QNP_Model::*list,
             std::optional<QString> SB_InventoryItem::*field)
{
    const auto model = inventory(int(state.range(0)));
    PlaceListEngine<T> engine(list, field);
    PlaceListSettings settings;
    settings.canSort = true;
    for (auto _ : state) {
        settings.ascending = !settings.ascending;
        engine.rebuild(model.get(), settings);
        benchmark::DoNotOptimize(engine.tally(*engine.rows().first()).total);
    }
}

// The floor beside them: indexing the newest snapshot, which every rebuild does once.
void BM_IndexSnapshot(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ItemValues(*model).hasSnapshot());
}

void BM_RebuildRooms(benchmark::State& state)
{
    rebuild(state, &QNP_Model::rooms, &SB_InventoryItem::roomID);
}

void BM_RebuildCollections(benchmark::State& state)
{
    rebuild(state, &QNP_Model::collections, &SB_InventoryItem::collectionID);
}

// The items panel of one room holding every tenth item: the walk over the inventory that picks
// its items and sums their values, the snapshot's index kept from the refresh before, as the
// screen keeps it.
void BM_RefreshRoomPanel(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    const std::optional<QString> bigRoom = model->rooms->first()->ID;
    for (qsizetype i = 0; i < model->assetscat->size(); i += 10)
        model->assetscat->at(i)->roomID = bigRoom;
    ItemValues values(*model);
    for (auto _ : state) {
        const PlaceItems items = PlaceItems::of(*model, &SB_InventoryItem::roomID, bigRoom, values);
        benchmark::DoNotOptimize(items.total);
        if (items.items.size() != 5000)
            state.SkipWithError("the room does not hold 5,000 items");
    }
}

// A reload of the locations screen: 100 locations over the inventory, sorted anew in place, their
// totals summed in one pass over the items, and every row's money texts and tooltip made.
void BM_ReloadLocations(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    model->locationsArray = makeRecordList<QNPAssetLocation>();
    for (int i = 0; i < 100; ++i) {
        auto location = std::make_shared<QNPAssetLocation>();
        location->ID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        location->name = QStringLiteral("Location %1").arg((i * 7919) % 100);
        model->locationsArray->append(location);
    }
    for (qsizetype i = 0; i < model->assetscat->size(); ++i)
        model->assetscat->at(i)->locationID = model->locationsArray->at(i % 100)->ID;
    LocationListEngine engine;
    PlaceListSettings settings;
    for (auto _ : state) {
        settings.ascending = !settings.ascending;
        engine.rebuild(model.get(), settings);
        for (const auto& location : engine.rows())
            benchmark::DoNotOptimize(
                PlaceCells::locationCell(*location, engine.tally(*location)).valueField.toolTip);
    }
}

} // namespace

BENCHMARK(BM_ReloadLocations)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshRoomPanel)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexSnapshot)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildRooms)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildCollections)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
