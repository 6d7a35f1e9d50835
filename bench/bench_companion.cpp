// The model packet for the companion device, built from a large generated inventory, beside the
// mapping of the same inventory to its data file's bytes (BM_ModelToBytes of bench_datafile):
// BM_PacketBesideModelToBytes times both in one run and reports the ratio.
// BM_ReceiveBesideBareRead: a phone on 127.0.0.1 sends 100 items of 1 MiB in 64 KiB pieces,
// each after the previous one's acknowledgement, to the server, and the same bytes to a bare
// socket that only reads them and answers 8 bytes per item; it reports the ratio. The items are
// not JSON, so the time is the framing's, not the decoding's or the save's.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "companion/SBBonjourServer.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>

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

constexpr int kReceived = 100;
constexpr qsizetype kItemBytes = 1 << 20;
constexpr qsizetype kPiece = 64 << 10;

template <class Done> void spinUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

QByteArray eight(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Sends the acknowledgement of the packet, then each item in pieces after the previous answer.
void sendItems(QTcpSocket& phone, const QByteArray& item)
{
    qint64 answers = 0;
    const auto answered = [&phone, &answers](qint64 count) {
        spinUntil([&] { return phone.bytesAvailable() >= 8 * (count - answers); });
        answers += phone.read(8 * (count - answers)).size() / 8;
    };
    phone.write(eight(SBBonjourServer::bjCmdModelACK));
    answered(1);
    const QByteArray unit = eight(quint64(item.size())) + item;
    for (int i = 0; i < kReceived; ++i) {
        for (qsizetype at = 0; at < unit.size(); at += kPiece)
            phone.write(unit.constData() + at, std::min(kPiece, unit.size() - at));
        answered(1);
    }
}

double receiveSeconds(SBBonjourServer& server, const QByteArray& item)
{
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, server.port());
    spinUntil([&] { return phone.bytesAvailable() >= 8; });
    const qint64 packet = qFromLittleEndian<qint64>(phone.peek(8).constData());
    spinUntil([&] { return phone.bytesAvailable() >= 8 + packet; });
    phone.readAll();
    return secondsOf([&] { sendItems(phone, item); });
}

// The same bytes to a socket that reads what arrives and answers once per item.
double bareSeconds(const QByteArray& item)
{
    QTcpServer listener;
    listener.listen(QHostAddress::LocalHost);
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, listener.serverPort());
    spinUntil([&] { return listener.hasPendingConnections(); });
    QTcpSocket* desk = listener.nextPendingConnection();
    const qint64 unitBytes = 8 + item.size();
    qint64 need = 8; // the acknowledgement of the packet, then one unit per item
    QObject::connect(desk, &QTcpSocket::readyRead, desk, [&] {
        for (qint64 got = desk->readAll().size(); got > 0;) {
            const qint64 take = std::min(got, need);
            need -= take;
            got -= take;
            if (need == 0) {
                desk->write(eight(SBBonjourServer::bjCmdSendNew));
                need = unitBytes;
            }
        }
    });
    return secondsOf([&] { sendItems(phone, item); });
}

void BM_ReceiveBesideBareRead(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(1));
    UserDefaults::setValue(SBBonjourServer::approvedPeersKey,
                           QStringList{QStringLiteral("127.0.0.1")});
    SBBonjourServer server;
    server.startBroadCasting();
    const QByteArray item(kItemBytes, 'x');
    double framed = 0, bare = 0;
    for (auto _ : state) {
        framed += receiveSeconds(server, item);
        bare += bareSeconds(item);
        server.commLogArray()->clear();
    }
    const double runs = double(state.iterations());
    state.counters["server_ms"] = framed / runs * 1000;
    state.counters["bare_ms"] = bare / runs * 1000;
    state.counters["receive_ratio"] = framed / bare;
}

} // namespace

BENCHMARK(BM_ReceiveBesideBareRead)->Unit(benchmark::kMillisecond)->Iterations(5);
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
