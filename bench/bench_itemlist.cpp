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

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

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
            engine.rebuild(model, settings);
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

// The kinds of keystroke in the search field: a character typed, one taken back, and the
// search cleared (its last character taken back, or the whole text deleted).
enum class Keystroke { Typed, TakenBack, Cleared };

Keystroke kindOf(const QString& before, const QString& after)
{
    if (after.isEmpty())
        return Keystroke::Cleared;
    return after.size() > before.size() ? Keystroke::Typed : Keystroke::TakenBack;
}

// A search session as a user types it: texts typed one character at a time, corrected,
// narrowed on the name or on the description, and cleared.
QStringList searchSession()
{
    QStringList texts;
    QString text;
    const auto type = [&](const QString& more) {
        for (const QChar c : more)
            texts << (text += c);
    };
    const auto takeBack = [&](int count) {
        for (int i = 0; i < count; ++i) {
            text.chop(1);
            texts << text;
        }
    };
    type(QStringLiteral("cafe chair 12"));
    takeBack(3);
    type(QStringLiteral("r 3"));
    texts << (text = QString());
    type(QStringLiteral("lamp 4"));
    takeBack(6);
    type(QStringLiteral("generated item 2"));
    takeBack(4);
    texts << (text = QString());
    return texts;
}

// Goes round the session, timing only the keystrokes of one kind; the others run untimed in
// between, so that each timed one finds what the keystrokes before it left. Besides the mean,
// the median and the 90th percentile of the single keystrokes.
void timeKeystrokes(benchmark::State& state, Keystroke kind,
                    const std::function<void(const QString&)>& apply)
{
    const QStringList texts = searchSession();
    std::vector<double> times;
    QString before;
    qsizetype next = 0;
    for (auto _ : state) {
        for (;;) {
            const QString& text = texts.at(next);
            next = (next + 1) % texts.size();
            const bool timed = kindOf(before, text) == kind;
            const auto start = std::chrono::steady_clock::now();
            apply(text);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            before = text;
            if (timed) {
                state.SetIterationTime(took.count());
                times.push_back(took.count() * 1e3);
                break;
            }
        }
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) {
        return times.at(size_t(share * double(times.size() - 1)));
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
}

void BM_SearchKeystroke(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    ItemListEngine engine;
    ItemListSettings settings;
    engine.rebuild(model, settings);
    timeKeystrokes(state, Keystroke(state.range(1)), [&](const QString& text) {
        settings.incSearchText = text;
        engine.rebuild(model, settings);
        benchmark::DoNotOptimize(engine.count());
    });
}

// The screen as the user has it: shown, the first row selected, one keystroke at a time.
void BM_ScreenSearchByKind(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(inventory(int(state.range(0))));
    InventoryViewController screen;
    screen.resize(1400, 900);
    screen.show();
    QCoreApplication::processEvents();
    auto* search = screen.findChild<QLineEdit*>(QStringLiteral("itemListSearchCtl"));
    timeKeystrokes(state, Keystroke(state.range(1)), [&](const QString& text) {
        search->setText(text);
        QCoreApplication::processEvents();
    });
    QNData::shared()->setAppData(nullptr);
}

// The 90th percentile of the repetitions' means, beside their mean and median.
double p90(const std::vector<double>& values)
{
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted.at(size_t(0.9 * double(sorted.size() - 1)));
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

// The first rebuild after a load, which folds what the list shows it by: the list filled at
// start-up. The engine of the round before is dropped untimed, as start-up has none to drop.
void BM_FirstRebuild(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    std::optional<ItemListEngine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.reset();
        engine.emplace();
        state.ResumeTiming();
        engine->rebuild(model, ItemListSettings());
        benchmark::DoNotOptimize(engine->count());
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

// The first rebuild with a sort field chosen for the first time since the list was filled,
// in either direction: 1 logged value, 2 purchase date, 3 create date, 4 make.
void BM_FirstSortChange(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    ItemListSettings settings;
    settings.valueTypeSelected = 2;
    bool ascending = true;
    // Made and dropped untimed.
    std::optional<ItemListEngine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine.emplace();
        settings.sortInventoryBy = 0;
        settings.itemsSortOrderAscending = true;
        engine->rebuild(model, settings);
        settings.sortInventoryBy = state.range(1);
        settings.itemsSortOrderAscending = ascending = !ascending;
        state.ResumeTiming();
        engine->rebuild(model, settings);
        benchmark::DoNotOptimize(engine->count());
    }
}

// The rebuild after an item was saved: its name and price changed, sorted by either.
void BM_RebuildAfterItemEdit(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)));
    ItemListEngine engine;
    ItemListSettings settings;
    settings.sortInventoryBy = state.range(1);
    engine.rebuild(model, settings);
    qsizetype edited = 0;
    for (auto _ : state) {
        const auto& item = model->assetscat->at(edited * 7919 % model->assetscat->size());
        item->Name = QStringLiteral("Edited %1").arg(edited);
        item->purchasePrice = double(edited % 5000);
        ++edited;
        engine.rebuild(model, settings);
        benchmark::DoNotOptimize(engine.count());
    }
}

void keystrokeArgs(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"items", "kind"});
    for (const int items : {10000, 50000})
        for (const Keystroke kind : {Keystroke::Typed, Keystroke::TakenBack, Keystroke::Cleared})
            bench->Args({items, int(kind)});
    bench->UseManualTime()->ComputeStatistics("p90", p90)->Unit(benchmark::kMillisecond);
}

} // namespace

// Keystroke kinds: 0 typed, 1 taken back, 2 cleared.
BENCHMARK(BM_SearchKeystroke)->Apply(keystrokeArgs);
BENCHMARK(BM_ScreenSearchByKind)->Apply(keystrokeArgs);
BENCHMARK(BM_FirstSortChange)
    ->ArgNames({"items", "sortBy"})
    ->ArgsProduct({{50000}, {1, 2, 3, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAfterItemEdit)
    ->ArgNames({"items", "sortBy"})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);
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
