// The companion exchange fed what a phone might send: a connection from 127.0.0.1 takes the
// inventory packet, then sends the input as its whole stream of commands, counts and item
// records. The service must neither crash nor hang, and what it stores must still save.
#include "FuzzApp.h"

#include "companion/SBBonjourServer.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>
#include <QThreadPool>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// A service per input: its destructor waits for the item it may still be storing off the GUI
// thread, so that no photo is being written while the next input runs or the process exits.
std::unique_ptr<SBBonjourServer> listeningServer()
{
    UserDefaults::setValue(SBBonjourServer::approvedPeersKey, QStringList{"127.0.0.1"});
    auto made = std::make_unique<SBBonjourServer>();
    made->setApprover([](const QString&, std::function<void(bool)> answer) {
        answer(true);
        return std::function<void()>([] {});
    });
    made->startBroadCasting();
    if (!made->isBroadcasting())
        FuzzApp::fail(QStringLiteral("the service does not listen"));
    return made;
}

bool packetIn(const QByteArray& in)
{
    return in.size() >= 8 && quint64(in.size() - 8) >= qFromLittleEndian<quint64>(in.constData());
}

// Waits until neither side has moved for a few turns of the event loop, at most two seconds.
void settle(SBBonjourServer& server, QTcpSocket& phone, QByteArray& in)
{
    const auto logSize = [&server] { return server.commLogArray()->size(); };
    QElapsedTimer clock;
    clock.start();
    int calm = 0;
    while (calm < 3 && clock.elapsed() < 2000) {
        const qsizetype lines = logSize();
        const qsizetype received = in.size();
        QTest::qWait(1);
        in += phone.readAll();
        calm = (lines == logSize() && received == in.size() && phone.bytesToWrite() == 0) ? calm + 1
                                                                                          : 0;
    }
}

void exchange(SBBonjourServer& server, const QByteArray& stream)
{
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, server.port());
    QByteArray in;
    if (!QTest::qWaitFor(
            [&] {
                in += phone.readAll();
                return packetIn(in);
            },
            5000))
        FuzzApp::fail(QStringLiteral("no packet came"));
    phone.write(stream);
    settle(server, phone, in);
    server.closeConnection();
    if (!QTest::qWaitFor([&] { return phone.state() == QAbstractSocket::UnconnectedState; }, 5000))
        FuzzApp::fail(QStringLiteral("the connection was not closed"));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzApp::start(argc, argv, true);
    static TempInventory home;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StoreFixture store;
    store.item(QStringLiteral("ITEM-1"), QStringLiteral("Lamp"));
    std::unique_ptr<SBBonjourServer> server = listeningServer();
    exchange(*server, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    server.reset();
    QString error;
    if (store.model().toData(&error).isEmpty())
        FuzzApp::fail(QStringLiteral("the stored items no longer save: %1").arg(error));
    return 0;
}
