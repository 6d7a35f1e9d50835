// Rebuilds of the item list of a large inventory, as the screen runs them: for each keystroke
// of the search field, for each change of the sort field and for each change in the filter box;
// and the whole item screen's keystroke, from the field's change to the drawn rows. Names and
// descriptions are ASCII in part and accented in part, so both paths of the accent-folding
// search are measured.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "items/InventoryViewController.h"
#include "items/core/ItemListEngine.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

namespace {

std::shared_ptr<QNP_Model> inventory(int items)
{
    auto model = GeneratedInventory::make(items);
    for (qsizetype i = 0; i < model->assetscat->size(); i += 3)
        model->assetscat->at(i)->Name = QStringLiteral("Café chair %1").arg(i);
    return model;
}

// One rebuild per search text, the texts typed one character at a time: as the screen asks
// for it, or each in full, as the first character typed or one taken back must be.
void typeSearch(benchmark::State& state, bool asTheScreenAsks)
{
    const auto model = inventory(int(state.range(0)));
    const QString typed = QStringLiteral("cafe chair 12");
    ItemListEngine engine;
    ItemListSettings settings;
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        settings.incSearchText = typed.left(length);
        if (asTheScreenAsks)
            engine.rebuildForSearch(model, settings);
        else
            engine.rebuild(model, settings);
        benchmark::DoNotOptimize(engine.count());
    }
}

void BM_RebuildForSearchKeystroke(benchmark::State& state)
{
    typeSearch(state, true);
}

void BM_RebuildForSearchInFull(benchmark::State& state)
{
    typeSearch(state, false);
}

// The screen as the user has it: shown, the first row selected, one character typed at a time.
void BM_ScreenSearchKeystroke(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(inventory(int(state.range(0))));
    InventoryViewController screen;
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("itemListSearchCtl"));
    const QString typed = QStringLiteral("cafe chair 12");
    qsizetype length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        search->setText(typed.left(length));
        QCoreApplication::processEvents();
    }
    QNData::shared()->setAppData(nullptr);
}

// The first rebuild after a load, which folds every item's texts: the list filled at start-up.
void BM_FirstRebuild(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    for (auto _ : state) {
        ItemListEngine engine;
        engine.rebuild(model, ItemListSettings());
        benchmark::DoNotOptimize(engine.count());
    }
}

// One rebuild per sort field, going round the five fields and both directions.
void BM_RebuildForSortChange(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    ItemListEngine engine;
    ItemListSettings settings;
    settings.valueTypeSelected = 2;
    int step = 0;
    for (auto _ : state) {
        settings.sortInventoryBy = step % 5;
        settings.itemsSortOrderAscending = step / 5 % 2 == 0;
        ++step;
        engine.rebuild(model, settings);
        benchmark::DoNotOptimize(engine.count());
    }
}

// One rebuild per filter change: a room, going round the rooms, two tags that must both be
// there, and only the items without an heir.
void BM_RebuildForFilterChange(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    ItemListEngine engine;
    ItemListSettings settings;
    ItemFilter& filter = settings.filter;
    filter.filterTagID = model->tags->at(0)->ID.value() + u',' + model->tags->at(1)->ID.value();
    filter.isTagRelationship_AND = true;
    filter.onlyShowMissingOption = true;
    filter.onlyShowMissingSelection = 4;
    qsizetype room = 0;
    for (auto _ : state) {
        filter.filterRoomID = model->rooms->at(room++ % model->rooms->size())->ID;
        engine.rebuild(model, settings);
        benchmark::DoNotOptimize(engine.count());
    }
}

} // namespace

BENCHMARK(BM_RebuildForSearchKeystroke)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildForSearchInFull)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildForSortChange)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildForFilterChange)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstRebuild)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenSearchKeystroke)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The screen needs a widget application; without a display it draws off screen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
