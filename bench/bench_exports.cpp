// The CSV and the JSON export of a large generated inventory beside the mapping of the same
// inventory to its data file's bytes (BM_ModelToBytes of bench_datafile), which every export is
// held against: BM_ExportsBesideModelToBytes times the three in one run and reports the ratios,
// and the peak memory of each export against the size of the file it wrote, measured in a child
// process of its own (this program run with --peak csv|json).

#include "support/GeneratedInventory.h"
#include "support/PeakMemory.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kItems = 50000;

// The open inventory of the run: the generated items in a temporary home.
struct Inventory {
    TempInventory home;
    std::shared_ptr<QNP_Model> model = GeneratedInventory::make(kItems);
    Inventory() { QNData::shared()->setAppData(model); }
    QString path(const char* name) const { return home.path(QLatin1String(name)); }
};

bool runExport(const char* kind, const QString& path)
{
    QString error;
    const bool written = std::strcmp(kind, "csv") == 0
                             ? QNData::shared()->exportToCSV(path, &error)
                             : QNData::shared()->exportToJSON(path, &error);
    if (!written)
        std::fprintf(stderr, "%s export failed: %s\n", kind, qPrintable(error));
    return written;
}

void BM_CsvExport(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state)
        if (!runExport("csv", inventory.path("export.csv")))
            state.SkipWithError("the export failed");
}

void BM_JsonExport(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state)
        if (!runExport("json", inventory.path("export.json")))
            state.SkipWithError("the export failed");
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

// The child's part: one export of the generated inventory; prints what the resident memory
// rose by at its peak and the size of the file, both in KiB.
int runPeak(const char* kind)
{
    Inventory inventory;
    const QString path = inventory.path("export.out");
    PeakMemory::reset();
    const qint64 before = PeakMemory::residentKiB();
    if (!runExport(kind, path))
        return 1;
    std::printf("%lld %lld\n", PeakMemory::peakKiB() - before, QFileInfo(path).size() / 1024);
    return 0;
}

struct Peak {
    double addedMiB = 0;
    double fileMiB = 0;
};

Peak childPeak(const char* kind)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QLatin1String(kind)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toDouble() / 1024, parts.value(1).toDouble() / 1024};
}

void BM_ExportsBesideModelToBytes(benchmark::State& state)
{
    Inventory inventory;
    double model = 0, csv = 0, json = 0;
    for (auto _ : state) {
        model += secondsOf([&inventory] {
            QString error;
            benchmark::DoNotOptimize(inventory.model->toData(&error));
        });
        csv += secondsOf([&inventory] { runExport("csv", inventory.path("export.csv")); });
        json += secondsOf([&inventory] { runExport("json", inventory.path("export.json")); });
    }
    const double runs = double(state.iterations());
    state.counters["model_ms"] = model / runs * 1000;
    state.counters["csv_ms"] = csv / runs * 1000;
    state.counters["json_ms"] = json / runs * 1000;
    state.counters["csv_ratio"] = csv / model;
    state.counters["json_ratio"] = json / model;

    for (const char* kind : {"csv", "json"}) {
        const Peak peak = childPeak(kind);
        const std::string name(kind);
        state.counters[name + "_file_MiB"] = peak.fileMiB;
        state.counters[name + "_peak_MiB"] = peak.addedMiB;
        state.counters[name + "_peak_ratio"] = peak.fileMiB > 0 ? peak.addedMiB / peak.fileMiB : 0;
    }
}

} // namespace

BENCHMARK(BM_ExportsBesideModelToBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonExport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Money with a symbol and grouping, as most users see it.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    if (argc == 3 && std::strcmp(argv[1], "--peak") == 0)
        return runPeak(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
