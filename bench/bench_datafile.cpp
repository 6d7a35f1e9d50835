// Mapping a large inventory to the data file's bytes and back, and the store's whole load and
// save of it, beside the bare JSON parse and serialise of the same bytes, which is the floor any
// mapping pays. BM_LoadBesideBareParse times both in one run and reports their ratio, and the
// peak memory and the time of each as a fresh process runs it, measured in a child process of its
// own (this program run with --peak); BM_LoadWithDecimalZerosBesideBareParse does the same for
// the file as another program writes it, with zeros written as decimals. Each time is given as
// wall-clock and as CPU time of the thread (the "cpu" counters): on a busy machine the CPU time
// is the steadier figure.
// BM_SaveBesideBareWrite times the save as the screens run it, in the background, beside a bare
// atomic write of the same bytes, and reports the longest time the GUI thread did not answer
// meanwhile.
// To profile the load alone: `bench_datafile --write <folder>/Stowbook.json 50000` writes the
// generated file, and `bench_datafile --peak load <folder>` loads it once.

#include "support/GeneratedInventory.h"
#include "support/PeakMemory.h"
#include "support/StallWatch.h"
#include "support/TempInventory.h"

#include "platform/AtomicFileWriter.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

const QByteArray& bytesOf(int items)
{
    static QHash<int, QByteArray> cache;
    if (!cache.contains(items)) {
        QString error;
        cache.insert(items, GeneratedInventory::make(items)->toData(&error));
    }
    return cache[items];
}

// The same inventory as another program writes it, with zeros as decimals (Python writes a zero
// float as 0.0): every 143rd item's price, 350 of 50,000, is 0.0 or -0.0.
const QByteArray& zeroedBytesOf(int items)
{
    static QHash<int, QByteArray> cache;
    if (!cache.contains(items)) {
        QByteArray bytes = bytesOf(items);
        const QByteArray key = "\"purchase_price\":";
        int seen = 0;
        for (qsizetype at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at)) {
            at += key.size();
            if (seen++ % 143 == 0)
                bytes.replace(at, bytes.indexOf(',', at) - at, seen % 2 ? "0.0" : "-0.0");
        }
        cache.insert(items, bytes);
    }
    return cache[items];
}

void BM_ModelToBytes(benchmark::State& state)
{
    const auto model = QNP_Model::fromData(bytesOf(int(state.range(0))), nullptr);
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(model->toData(&error));
    }
    state.SetBytesProcessed(state.iterations() * bytesOf(int(state.range(0))).size());
}

void BM_BytesToModel(benchmark::State& state)
{
    const QByteArray& bytes = bytesOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QNP_Model::fromData(bytes, nullptr));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareJsonParse(benchmark::State& state)
{
    const QByteArray& bytes = bytesOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareJsonSerialise(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytesOf(int(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    state.SetBytesProcessed(state.iterations() * bytesOf(int(state.range(0))).size());
}

// The inventory a load replaced is freed on a worker; waiting for it outside the timings keeps
// that work from landing in the next one on a machine of few cores.
void awaitReleases()
{
    QThreadPool::globalInstance()->waitForDone();
}

// The loader: read the file, map it, fix it up and install it as the open inventory.
void BM_LoadInventory(benchmark::State& state)
{
    TempInventory home;
    home.write(QStringLiteral("Stowbook.json"), bytesOf(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QNData::shared()->getApplicationData());
        QCoreApplication::sendPostedEvents();
        state.PauseTiming();
        awaitReleases();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytesOf(int(state.range(0))).size());
}

// The save: convert, write atomically and sync to disk.
void BM_SaveInventory(benchmark::State& state)
{
    TempInventory home;
    home.write(QStringLiteral("Stowbook.json"), bytesOf(int(state.range(0))));
    if (!QNData::shared()->getApplicationData().isNull())
        state.SkipWithError("the generated inventory did not load");
    for (auto _ : state)
        benchmark::DoNotOptimize(QNData::shared()->saveData(false));
    state.SetBytesProcessed(state.iterations() * bytesOf(int(state.range(0))).size());
}

// The save in the background, from the call until its future finishes, beside an atomic write
// of the same bytes beside the data file. The first save after the load takes fresh memory for
// its text, the later ones the buffers kept (TextBuffers): first_ms and first_ratio are the
// first one's, save_ms and time_ratio the mean of the others. gui_stall_ms is the worst gap in
// the GUI thread's event loop during a save (its own part: taking the records and the
// follow-up).
void BM_SaveBesideBareWrite(benchmark::State& state)
{
    TempInventory home;
    const QByteArray& bytes = bytesOf(int(state.range(0)));
    home.write(QStringLiteral("Stowbook.json"), bytes);
    if (!QNData::shared()->getApplicationData().isNull())
        return state.SkipWithError("the generated inventory did not load");
    // A household's first save comes after the load's own freeing is over.
    QCoreApplication::sendPostedEvents();
    awaitReleases();
    const QString bare = home.path(QStringLiteral("Bare.json"));
    double firstSeconds = 0, saveSeconds = 0, writeSeconds = 0, worstStall = 0;
    int saves = 0;
    for (auto _ : state) {
        QElapsedTimer write;
        write.start();
        if (!AtomicFileWriter::write(bare, bytes).isNull())
            return state.SkipWithError("the bare write failed");
        writeSeconds += double(write.nsecsElapsed()) / 1e9;
        QFuture<QString> save;
        const StallWatch::Result result =
            StallWatch::watch([&save] { save = QNData::shared()->saveDataInBackground(false); },
                              [&save] { return save.isFinished(); }, 0);
        if (result.untilDone < 0 || !save.result().isNull())
            return state.SkipWithError("the save failed");
        (saves++ == 0 ? firstSeconds : saveSeconds) += result.untilDone;
        worstStall = std::max(worstStall, result.longestStall);
    }
    const double writeMean = writeSeconds / double(saves);
    const double laterMean = saves > 1 ? saveSeconds / double(saves - 1) : 0;
    state.counters["first_ms"] = firstSeconds * 1000;
    state.counters["first_ratio"] = firstSeconds / writeMean;
    state.counters["save_ms"] = laterMean * 1000;
    state.counters["write_ms"] = writeMean * 1000;
    state.counters["time_ratio"] = laterMean / writeMean;
    state.counters["gui_stall_ms"] = worstStall * 1000;
}

// Wall-clock and CPU time of this thread since the start, in seconds.
class Stopwatch {
public:
    Stopwatch() { m_wall.start(), m_cpu = cpuSeconds(); }
    double wall() const { return double(m_wall.nsecsElapsed()) / 1e9; }
    double cpu() const { return cpuSeconds() - m_cpu; }

private:
    static double cpuSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
    QElapsedTimer m_wall;
    double m_cpu = 0;
};

// ---- Peak memory, each in a process of its own --------------------------------------------

// The child's part: one load or one bare parse of the data file in the folder; prints how far
// the resident memory rose above what it was before, in KiB, and the milliseconds it took, of
// wall-clock and of CPU time.
int runPeak(const char* what, const char* folder)
{
    const QString documents = QString::fromLocal8Bit(folder);
    const QString file = documents + QStringLiteral("/Stowbook.json");
    TempInventory home;
    QFile::copy(file, home.path(QStringLiteral("Stowbook.json")));
    const qint64 before = PeakMemory::residentKiB();
    const Stopwatch watch;
    if (std::strcmp(what, "load") == 0) {
        if (!QNData::shared()->getApplicationData().isNull())
            return 1;
    } else {
        QFile data(file);
        if (!data.open(QIODevice::ReadOnly) || QJsonDocument::fromJson(data.readAll()).isNull())
            return 1;
    }
    std::printf("%lld %.1f %.1f\n", PeakMemory::peakKiB() - before, watch.wall() * 1000,
                watch.cpu() * 1000);
    return 0;
}

struct ChildRun {
    double peakMiB = 0; // 0 when it failed
    double milliseconds = 0;
    double cpuMilliseconds = 0;
};

// One run in a child process of its own.
ChildRun childRun(const char* what, const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--peak"), QLatin1String(what), folder});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return {};
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 3)
        return {};
    return {figures.at(0).toDouble() / 1024, figures.at(1).toDouble(), figures.at(2).toDouble()};
}

// The load against the bare parse of the same bytes, in one run: the time of each and their
// ratio, and in a fresh process each, the peak memory and the time of each and their ratios.
void loadBesideBareParse(benchmark::State& state, const QByteArray& bytes)
{
    TempInventory home;
    home.write(QStringLiteral("Stowbook.json"), bytes);
    double loadSeconds = 0, parseSeconds = 0, loadCpu = 0, parseCpu = 0;
    for (auto _ : state) {
        const Stopwatch load;
        benchmark::DoNotOptimize(QNData::shared()->getApplicationData());
        QCoreApplication::sendPostedEvents();
        loadSeconds += load.wall();
        loadCpu += load.cpu();
        awaitReleases();
        const Stopwatch parse;
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
        parseSeconds += parse.wall();
        parseCpu += parse.cpu();
    }
    const double runs = double(state.iterations());
    state.counters["load_ms"] = loadSeconds / runs * 1000;
    state.counters["parse_ms"] = parseSeconds / runs * 1000;
    state.counters["time_ratio"] = loadSeconds / parseSeconds;
    state.counters["load_cpu_ms"] = loadCpu / runs * 1000;
    state.counters["parse_cpu_ms"] = parseCpu / runs * 1000;
    state.counters["cpu_ratio"] = loadCpu / parseCpu;

    const ChildRun load = childRun("load", home.documentsFolder());
    const ChildRun parse = childRun("parse", home.documentsFolder());
    state.counters["load_peak_MiB"] = load.peakMiB;
    state.counters["parse_peak_MiB"] = parse.peakMiB;
    state.counters["peak_ratio"] = parse.peakMiB > 0 ? load.peakMiB / parse.peakMiB : 0;
    state.counters["fresh_load_ms"] = load.milliseconds;
    state.counters["fresh_parse_ms"] = parse.milliseconds;
    state.counters["fresh_ratio"] =
        parse.milliseconds > 0 ? load.milliseconds / parse.milliseconds : 0;
    state.counters["fresh_cpu_ratio"] =
        parse.cpuMilliseconds > 0 ? load.cpuMilliseconds / parse.cpuMilliseconds : 0;
}

void BM_LoadBesideBareParse(benchmark::State& state)
{
    loadBesideBareParse(state, bytesOf(int(state.range(0))));
}

void BM_LoadWithDecimalZerosBesideBareParse(benchmark::State& state)
{
    loadBesideBareParse(state, zeroedBytesOf(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_LoadBesideBareParse)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadWithDecimalZerosBesideBareParse)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_SaveBesideBareWrite)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_LoadInventory)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInventory)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelToBytes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesToModel)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonSerialise)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--peak") == 0)
        return runPeak(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        const QByteArray& bytes = bytesOf(std::atoi(argv[3]));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
