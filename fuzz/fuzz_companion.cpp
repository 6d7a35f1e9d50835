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

namespace {

SBBonjourServer* server()
{
    static SBBonjourServer* service = [] {
        static TempInventory home;
        UserDefaults::setValue(SBBonjourServer::approvedPeersKey, QStringList{"127.0.0.1"});
        auto* made = new SBBonjourServer;
        made->setApprover([](const QString&, std::function<void(bool)> answer) {
            answer(true);
            return std::function<void()>([] {});
        });
        made->startBroadCasting();
        if (!made->isBroadcasting())
            FuzzApp::fail(QStringLiteral("the service does not listen"));
        return made;
    }();
    return service;
}

bool packetIn(const QByteArray& in)
{
    return in.size() >= 8 && quint64(in.size() - 8) >= qFromLittleEndian<quint64>(in.constData());
}

// Waits until neither side has moved for a few turns of the event loop, at most two seconds.
void settle(QTcpSocket& phone, QByteArray& in)
{
    const auto logSize = [] { return server()->commLogArray()->size(); };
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

void exchange(const QByteArray& stream)
{
    QTcpSocket phone;
    phone.connectToHost(QHostAddress::LocalHost, server()->port());
    QByteArray in;
    if (!QTest::qWaitFor(
            [&] {
                in += phone.readAll();
                return packetIn(in);
            },
            5000))
        FuzzApp::fail(QStringLiteral("no packet came"));
    phone.write(stream);
    settle(phone, in);
    server()->closeConnection();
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
    (void)server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StoreFixture store;
    store.item(QStringLiteral("ITEM-1"), QStringLiteral("Lamp"));
    exchange(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QString error;
    if (store.model().toData(&error).isEmpty())
        FuzzApp::fail(QStringLiteral("the stored items no longer save: %1").arg(error));
    server()->commLogArray()->clear();
    return 0;
}
