// The model packet for the companion device, built from a large generated inventory, beside the
// mapping of the same inventory to its data file's bytes (BM_ModelToBytes of bench_datafile):
// BM_PacketBesideModelToBytes times both in one run and reports the ratio.
// BM_ReceiveBesideBareRead: a phone on 127.0.0.1 sends 100 items of 1 MiB in 64 KiB pieces,
// each after the previous one's acknowledgement, to the server, and the same bytes to a bare
// socket that only reads them and answers 8 bytes per item; it reports the ratio. The items are
// not JSON, so the time is the framing's, not the decoding's or the save's.
// BM_ReceivePhotosLongestStall: a phone on its own thread sends items with eight 12 MP JPEG
// photos each; a zero timer on the GUI thread measures the longest time the event loop went
// unserved while the items were received, decoded, their photos written and stored
// (longest_stall_ms), the figure a window would wait for a frame, and the longest the GUI thread
// ran in one go meanwhile (longest_gui_busy_ms), which waits for a processor on a loaded machine
// leave out.

#include "support/GeneratedInventory.h"
#include "support/NoisyPhoto.h"
#include "support/TempInventory.h"

#include "companion/SBBonjourServer.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include <time.h>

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

constexpr int kPhotoItems = 3;
constexpr int kPhotosPerItem = 8;

QByteArray twelveMegapixelJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    NoisyPhoto::make({4000, 3000}, Qt::darkCyan, Qt::yellow, 11, 12).save(&buffer, "JPG", 90);
    return bytes;
}

QByteArray photoItem(int number, const QString& imageData)
{
    const QString id = QStringLiteral("BENCH-%1").arg(number);
    QJsonArray photos;
    for (int i = 0; i < kPhotosPerItem; ++i)
        photos.append(QJsonObject{{QStringLiteral("ID"), QStringLiteral("%1-P%2").arg(id).arg(i)},
                                  {QStringLiteral("item_id"), id},
                                  {QStringLiteral("image_data"), imageData}});
    const QJsonObject item{{QStringLiteral("ID"), id},
                           {QStringLiteral("name"), QStringLiteral("Photo item %1").arg(number)},
                           {QStringLiteral("photos"), photos}};
    return QJsonDocument(item).toJson(QJsonDocument::Compact);
}

// The time the calling thread has run, which a loaded machine's waits for a processor leave out.
double guiThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The phone, with blocking calls on its own thread, so that the GUI thread serves the server
// alone.
void phoneSends(quint16 port, const QList<QByteArray>& items, std::atomic_bool& done)
{
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, port);
    const auto take = [&phone](qint64 count) {
        while (phone.bytesAvailable() < count)
            if (!phone.waitForReadyRead(30'000))
                return false;
        phone.read(count);
        return true;
    };
    if (phone.waitForConnected(5000) && phone.waitForReadyRead(5000)) {
        while (phone.bytesAvailable() < 8 && phone.waitForReadyRead(5000)) {
        }
        const qint64 packet = qFromLittleEndian<qint64>(phone.peek(8).constData());
        bool going = take(8 + packet);
        phone.write(eight(SBBonjourServer::bjCmdModelACK));
        going = going && take(8);
        for (const QByteArray& item : items) {
            if (!going)
                break;
            phone.write(eight(quint64(item.size())) + item);
            while (phone.bytesToWrite() > 0 && phone.waitForBytesWritten(30'000)) {
            }
            going = take(8);
        }
    }
    done = true;
}

void BM_ReceivePhotosLongestStall(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(100));
    UserDefaults::setValue(SBBonjourServer::approvedPeersKey,
                           QStringList{QStringLiteral("127.0.0.1")});
    SBBonjourServer server;
    server.startBroadCasting();
    const QString imageData = QString::fromLatin1(twelveMegapixelJpeg().toBase64());
    int round = 0;
    double longest = 0, busiest = 0, total = 0;
    for (auto _ : state) {
        QList<QByteArray> items;
        for (int i = 0; i < kPhotoItems; ++i)
            items << photoItem(round * kPhotoItems + i, imageData);
        ++round;
        std::atomic_bool done = false;
        QElapsedTimer sinceLast;
        double lastCpu = guiThreadCpuMs();
        double roundLongest = 0, roundBusiest = 0;
        QTimer beat;
        beat.setInterval(0);
        QObject::connect(&beat, &QTimer::timeout, &beat, [&] {
            const double cpu = guiThreadCpuMs();
            roundLongest = std::max(roundLongest, double(sinceLast.nsecsElapsed()) / 1e6);
            roundBusiest = std::max(roundBusiest, cpu - lastCpu);
            lastCpu = cpu;
            sinceLast.start();
        });
        sinceLast.start();
        beat.start();
        const double seconds = secondsOf([&] {
            std::thread phone(phoneSends, server.port(), items, std::ref(done));
            spinUntil([&done] { return done.load(); });
            phone.join();
        });
        beat.stop();
        // The background saves of the round are done before the next one is timed.
        QNData::shared()->saveData(false);
        longest = std::max(longest, roundLongest);
        busiest = std::max(busiest, roundBusiest);
        total += seconds;
        server.commLogArray()->clear();
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["longest_gui_busy_ms"] = busiest;
    state.counters["per_item_ms"] = total / double(state.iterations() * kPhotoItems) * 1000;
    state.counters["item_MiB"] = double(photoItem(0, imageData).size()) / (1024 * 1024);
}

} // namespace

BENCHMARK(BM_ReceivePhotosLongestStall)->Unit(benchmark::kMillisecond)->Iterations(2);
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
