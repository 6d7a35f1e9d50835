// The value-history chart's numbers on a large inventory: 240 monthly snapshots of 10,000
// items. BM_ChartMode builds a mode's series with its title, labels and ranges, as a settings
// change does, over snapshots that share one list of entries (small in memory, and the ID
// texts are the items' own, as in snapshots taken in the application), and over snapshots as
// the application loads them: written to the data file's bytes and read back, each with
// entries of its own (2.4 million entries), their ID texts as the reader gives them; the
// store's index of the entries is built at the first change and kept for the others.
// BM_FirstChartAfterLoad is the first change after a load, which builds that index.
// BM_TimeScaleChange is what a click on the time scale works out again: the stored scale, the
// window, the symbol size and both axes.
// BM_PanStep is one step of a drag over the chart of 600 months. BM_PieSlices is a reload of
// the value-distribution pie over 50,000 items, by item (0) and by room (3): the slices with
// their colours, and every value, label and fill. BM_PieReload is the screen's reload of that
// pie at a window's size, by item: the model's slices, the ring they make and its drawn slices.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "dashboard/BigPieChartViewController.h"
#include "dashboard/LineChartHostView.h"
#include "dashboard/core/LineChartModel.h"
#include "dashboard/core/LineChartSettings.h"
#include "dashboard/core/PieChartModel.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QApplication>
#include <QPieSeries>

#include <benchmark/benchmark.h>

namespace {

constexpr int itemCount = 10000;
constexpr int snapshotCount = 240;

// The generated inventory with a collection of every fourth item and 240 snapshots that share
// one list of entries.
std::shared_ptr<QNP_Model> makeHistory()
{
    auto model = GeneratedInventory::make(itemCount);
    auto collection = std::make_shared<QNP_Collections>();
    collection->ID = QStringLiteral("BENCH-COLLECTION");
    collection->name = QStringLiteral("Workshop");
    model->collections->append(collection);
    for (qsizetype i = 0; i < model->assetscat->size(); i += 4)
        model->assetscat->at(i)->collectionID = collection->ID;

    const auto entries = model->qnLogArray->first()->assetLogs;
    model->qnLogArray->clear();
    for (int i = 0; i < snapshotCount; ++i) {
        auto log = std::make_shared<QNP_QNLog>();
        log->year = 2005 + i / 12;
        log->month = i % 12 + 1;
        log->assetLogs = entries;
        log->liabilityLogs = makeRecordList<QNP_CategoryLog>();
        log->assets = 1000.0 * i;
        log->liabilities = 10.0 * i;
        model->qnLogArray->append(log);
    }
    return model;
}

// The history through the data file, read once for all runs: 2.4 million entries take a while.
std::shared_ptr<QNP_Model> historyAsRead()
{
    static const std::shared_ptr<QNP_Model> read =
        QNP_Model::fromData(makeHistory()->toData(nullptr), nullptr);
    return read;
}

// The history opened in the store, with two tags chosen.
std::shared_ptr<QNP_Model> openHistory(bool asRead = false)
{
    auto model = asRead ? historyAsRead() : makeHistory();
    QNData::shared()->setAppData(model);
    QNData::shared()->sortQNArray(model->qnLogArray);
    QNData::shared()->selectedTagIDs = {*model->tags->at(0)->ID, *model->tags->at(3)->ID};
    return model;
}

// The chart's settings of the mode, with the last item, the collection and the location chosen.
void chooseMode(const QNP_Model& model, int mode)
{
    UserDefaults::setValue(LineChartSettings::chartType, mode);
    UserDefaults::setValue(LineChartSettings::assetCategory, *model.assetscat->last()->ID);
    UserDefaults::setValue(LineChartSettings::collection, QStringLiteral("BENCH-COLLECTION"));
    UserDefaults::setValue(LineChartSettings::location, *model.locationsArray->first()->ID);
}

// A settings change, and what the chart then draws from.
void changeSettings(LineChartModel& chart)
{
    chart.lineChartSettingsChanged();
    benchmark::DoNotOptimize(chart.timeLabels());
    benchmark::DoNotOptimize(chart.valueAxis());
    chart.updateWindow();
}

void BM_ChartMode(benchmark::State& state)
{
    TempInventory home;
    const auto model = openHistory(state.range(1) != 0);
    chooseMode(*model, int(state.range(0)));
    LineChartModel chart;
    chart.loadChartTypeSettings();
    for (auto _ : state)
        changeSettings(chart);
    if (chart.dataArray.size() != snapshotCount)
        state.SkipWithError("the series lacks points");
}
BENCHMARK(BM_ChartMode)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 4, 1), {0, 1}})
    ->ArgNames({"mode", "asRead"})
    ->Unit(benchmark::kMillisecond);

// The first settings change after a load, which indexes every snapshot's entries: before each,
// the snapshots are given new lists of the same entries, as a load gives new ones.
void BM_FirstChartAfterLoad(benchmark::State& state)
{
    TempInventory home;
    const auto model = openHistory(state.range(1) != 0);
    chooseMode(*model, int(state.range(0)));
    LineChartModel chart;
    chart.loadChartTypeSettings();
    for (auto _ : state) {
        state.PauseTiming();
        auto logs = makeRecordList<QNP_QNLog>();
        for (const auto& log : std::as_const(*model->qnLogArray)) {
            auto loaded = std::make_shared<QNP_QNLog>(*log);
            loaded->assetLogs =
                std::make_shared<QList<std::shared_ptr<QNP_CategoryLog>>>(*log->assetLogs);
            loaded->liabilityLogs = makeRecordList<QNP_CategoryLog>();
            logs->append(std::move(loaded));
        }
        model->qnLogArray = logs;
        QNData::shared()->sortQNArray(logs);
        state.ResumeTiming();
        changeSettings(chart);
    }
}
BENCHMARK(BM_FirstChartAfterLoad)
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->ArgNames({"mode", "asRead"})
    ->Unit(benchmark::kMillisecond);

void BM_TimeScaleChange(benchmark::State& state)
{
    TempInventory home;
    const auto model = openHistory();
    UserDefaults::setValue(LineChartSettings::chartType, 0);
    LineChartModel chart;
    chart.loadChartTypeSettings();
    chart.rebuild();
    int scale = 0;
    for (auto _ : state) {
        scale = (scale + 1) % 4;
        chart.setTimeScale(scale);
        benchmark::DoNotOptimize(chart.symbolSize());
        benchmark::DoNotOptimize(chart.timeLabels());
        benchmark::DoNotOptimize(chart.valueAxis());
        chart.updateWindow();
    }
}
BENCHMARK(BM_TimeScaleChange)->Unit(benchmark::kMillisecond);

// One drag step over 600 monthly points: the clamps, the new window and the time axis scrolled
// to it, as the chart does for each mouse move.
void BM_PanStep(benchmark::State& state)
{
    LineChartModel chart;
    for (int i = 0; i < 600; ++i)
        chart.dataArray.append({2000 + i / 12, i % 12 + 1, 100.0 * i, 10, 90.0 * i});
    chart.setTimeScale(ChartAxes::SixtyMonths);
    LineChartHostView host;
    host.resize(900, 600);
    host.reloadData(chart);
    host.configureAxes(chart);
    chart.updateWindow();
    qreal dx = 3;
    for (auto _ : state) {
        const auto visible = chart.pan(dx, 900);
        host.scrollTimeAxis(*visible);
        dx = -dx; // back and forth, into the clamp at the last point
    }
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMicrosecond);

void BM_PieSlices(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(50000));
    PieChartModel chart;
    chart.pieChartType = int(state.range(0));
    chart.pieChartLabelStyle = PieChartModel::Percentage;
    chart.chooseSnapshot();
    int count = 0;
    for (auto _ : state) {
        count = chart.numberOfRecords();
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(chart.valueOfRecord(i));
            benchmark::DoNotOptimize(chart.labelOfRecord(i));
            benchmark::DoNotOptimize(chart.fillOfRecord(i));
        }
    }
    if (count < 2)
        state.SkipWithError("the pie lacks slices");
}
BENCHMARK(BM_PieSlices)
    ->Arg(PieChartModel::ByItem)
    ->Arg(PieChartModel::ByRoom)
    ->Unit(benchmark::kMillisecond);

void BM_PieReload(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(50000));
    UserDefaults::setValue(PieChartModel::typeModeKey, int(PieChartModel::ByItem));
    UserDefaults::setValue(PieChartModel::labelTypeKey, int(PieChartModel::Percentage));
    BigPieChartViewController screen;
    screen.resize(1100, 800);
    screen.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        screen.reloadAndFilterData();
        benchmark::DoNotOptimize(screen.pieChartA()->count());
    }
    state.counters["drawn"] = double(screen.pieChartA()->count());
}
BENCHMARK(BM_PieReload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
