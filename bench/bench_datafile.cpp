// Mapping a large inventory to the data file's bytes and back, and the store's whole load and
// save of it, beside the bare JSON parse and serialise of the same bytes, which is the floor any
// mapping pays.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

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

// The loader: read the file, map it, fix it up and install it as the open inventory.
void BM_LoadInventory(benchmark::State& state)
{
    TempInventory home;
    home.write(QStringLiteral("Stowbook.json"), bytesOf(int(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(QNData::shared()->getApplicationData());
        QCoreApplication::sendPostedEvents();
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

} // namespace

BENCHMARK(BM_LoadInventory)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveInventory)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelToBytes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesToModel)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonSerialise)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
