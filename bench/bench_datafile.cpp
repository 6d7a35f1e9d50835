// Mapping a large inventory to the data file's bytes and back, beside the bare JSON parse and
// serialise of the same bytes, which is the floor any mapping pays.

#include "support/GeneratedInventory.h"

#include "store/records/QNP_Model.h"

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

} // namespace

BENCHMARK(BM_ModelToBytes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesToModel)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonParse)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareJsonSerialise)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
