// The model packet for the companion device, built from a large generated inventory, beside the
// mapping of the same inventory to its data file's bytes (BM_ModelToBytes of bench_datafile):
// BM_PacketBesideModelToBytes times both in one run and reports the ratio.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kItems = 50000;

struct Inventory {
    TempInventory home;
    std::shared_ptr<QNP_Model> model = GeneratedInventory::make(kItems);
    Inventory() { QNData::shared()->setAppData(model); }
};

template <class Work> double secondsOf(Work work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_Packet(benchmark::State& state)
{
    Inventory inventory;
    for (auto _ : state)
        benchmark::DoNotOptimize(QNData::shared()->generateBonjourSyncPacketForIOS());
}

void BM_PacketBesideModelToBytes(benchmark::State& state)
{
    Inventory inventory;
    double model = 0, packet = 0;
    qsizetype packetBytes = 0;
    for (auto _ : state) {
        model += secondsOf([&inventory] {
            QString error;
            benchmark::DoNotOptimize(inventory.model->toData(&error));
        });
        packet += secondsOf([&packetBytes] {
            packetBytes = QNData::shared()->generateBonjourSyncPacketForIOS().size();
        });
    }
    const double runs = double(state.iterations());
    state.counters["model_ms"] = model / runs * 1000;
    state.counters["packet_ms"] = packet / runs * 1000;
    state.counters["packet_MiB"] = double(packetBytes) / (1024 * 1024);
    state.counters["packet_ratio"] = packet / model;
}

} // namespace

BENCHMARK(BM_PacketBesideModelToBytes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Packet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
