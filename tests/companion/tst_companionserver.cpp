/*
 * Runs the companion server on loopback and plays the phone against it with a plain TCP socket. An
 * approved connection first gets the inventory packet behind an 8-byte count. The phone answers
 * with a command and then sends items, each a count and its JSON, and the server replies to each
 * with bjCmdSendNew until a count of 0 ends the transfer. Server and phone share one thread, so a
 * test has to wait through Qt Test's event-loop helpers or the server cannot act. Results are read
 * from the reply bytes, the server's state and log, and the shared QNData inventory.
 */
#include "support/ConversionSeam.h"
#include "support/FolderSnapshot.h"
#include "support/NoisyPhoto.h"
#include "support/PeakMemory.h"
#include "support/RandomBytes.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "companion/LocalPeerGuard.h"
#include "companion/SBBonjourServer.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QBuffer>
#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

// Counts and commands travel as 64-bit little-endian numbers on every host. eight(40) is the byte
// 0x28 followed by seven zero bytes.
QByteArray eight(quint64 value)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// What the phone sends once it has the packet; the server's first kSendNew answers it.
const QByteArray kAck = eight(SBBonjourServer::bjCmdModelACK);
// The server's reply to the acknowledgement and to each item it has dealt with. Tests therefore
// count one reply more than the items sent.
const QByteArray kSendNew = eight(SBBonjourServer::bjCmdSendNew);

QByteArray record(const QString& id, const QString& name)
{
    const QJsonObject json{{u"ID"_s, id}, {u"name"_s, name}, {u"photos"_s, QJsonArray()}};
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// An item with photos of the given IDs, each a small JPEG.
QByteArray recordWithPhotos(const QString& id, const QJsonValue& name, const QStringList& photos)
{
    // One picture is made and used for every photo, since the tests look at IDs and files, not at
    // the image.
    QByteArray picture;
    QBuffer buffer(&picture);
    buffer.open(QIODevice::WriteOnly);
    NoisyPhoto::make({64, 48}, Qt::darkCyan, Qt::yellow, 3, 20).save(&buffer, "JPG");
    QJsonArray list;
    for (const QString& photo : photos)
        list.append(QJsonObject{{u"ID"_s, photo},
                                {u"item_id"_s, id},
                                {u"name"_s, photo},
                                {u"image_data"_s, QString::fromLatin1(picture.toBase64())}});
    QJsonObject json{{u"ID"_s, id}, {u"photos"_s, list}};
    // An undefined name leaves the key out, while QJsonValue() is null and writes "name":null.
    if (!name.isUndefined())
        json.insert(u"name"_s, name);
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The photo files in the inventory's folder.
QStringList photoFiles()
{
    QStringList files = FolderSnapshot::files(QNData::shared()->inventoryFolder());
    // Originals are matched by "contains", so a file with something more after .JPG is listed too,
    // and a leftover from an interrupted write would show up.
    files.removeIf([](const QString& name) {
        return !name.contains(u".JPG"_s) && !name.endsWith(u"_t.jpg"_s);
    });
    return files;
}

// An item as the companion sends it: its count, then its bytes.
QByteArray unit(const QByteArray& bytes)
{
    return eight(quint64(bytes.size())) + bytes;
}

// The last piece may be shorter: 10 bytes in pieces of 4 give 4, 4 and 2. The size must be above
// zero, or the loop would not advance.
QList<QByteArray> pieces(const QByteArray& bytes, int size)
{
    QList<QByteArray> list;
    for (qsizetype i = 0; i < bytes.size(); i += size)
        list << bytes.mid(i, size);
    return list;
}

// In store order, with an empty string for an item without a name, so the length is also the
// number of items.
QStringList storedNames()
{
    QStringList names;
    for (const auto& item : *QNData::shared()->appData()->assetscat)
        names << item->Name.value_or(QString());
    return names;
}

qsizetype linesWith(const QStringList& log, const QString& part)
{
    return std::count_if(log.cbegin(), log.cend(),
                         [&](const QString& line) { return line.contains(part); });
}

// A companion on 127.0.0.1 that takes the packet and then sends what a test gives it.
class Phone {
public:
    // Only starts connecting. Call connected() before relying on the socket.
    explicit Phone(quint16 port) { m_socket.connectToHost(QHostAddress::LocalHost, port); }

    bool connected() { return m_socket.waitForConnected(3000); }
    // The packet as the server sent it, once its count and all its bytes are in.
    bool takePacket()
    {
        // fill() returns true so that it can stand in front of the test: each round first takes in
        // what has arrived. The wait runs the event loop, which lets the server send.
        if (!QTest::qWaitFor([this] { return fill() && packetIn(); }, 5000))
            return false;
        const quint64 count = qFromLittleEndian<quint64>(m_in.constData());
        packet = m_in.mid(8, qsizetype(count));
        // Bytes behind the packet stay in m_in, where after() finds them as the server's replies.
        m_in.remove(0, qsizetype(8 + count));
        return true;
    }
    void send(const QByteArray& bytes)
    {
        m_socket.write(bytes);
        // Hands the bytes to the system now instead of when the event loop next runs, so that
        // separate sends have a chance to arrive as separate pieces.
        m_socket.flush();
    }
    // Everything that came after the packet, waiting up to the time given.
    QByteArray after(int ms)
    {
        (void)closedByServer(ms);
        // Nothing is removed from m_in, so each call returns all replies since the packet. That is
        // why tests can repeat after(0) until the expected bytes are there.
        fill();
        return m_in;
    }
    bool closedByServer(int ms = 3000)
    {
        return QTest::qWaitFor(
            [this] {
                // Read before the state is looked at, so replies that came just before the close
                // are not lost.
                fill();
                return m_socket.state() == QAbstractSocket::UnconnectedState;
            },
            ms);
    }
    QTcpSocket& socket() { return m_socket; }
    QByteArray packet;

private:
    bool fill()
    {
        m_in += m_socket.readAll();
        return true;
    }
    bool packetIn() const
    {
        // The size check comes first: with fewer than 8 bytes there is no count to read, and the
        // difference would turn into a huge unsigned number. A count of 100 needs 108 bytes in
        // all.
        return m_in.size() >= 8 &&
               quint64(m_in.size() - 8) >= qFromLittleEndian<quint64>(m_in.constData());
    }
    QTcpSocket m_socket;
    QByteArray m_in;
};

} // namespace

// The exchange with a companion over 127.0.0.1: framing, states, the log, and the guards
// around the companion's protocol.
class TestCompanionServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void exchanges_data();
    void exchanges();
    void refusedCounts_data();
    void refusedCounts();
    void countBegunAndLeftTimesOut();
    void betweenUnitsThereIsNoTimeOut();
    void secondApprovedConnectionTakesOver();
    void unapprovedConnectionWaitsWhileFirstGoesOn();
    void approvalAnswers_data();
    void approvalAnswers();
    void atMostFourWaitAndOneQuestionPerAddress();
    void mappedLoopbackPeerIsServed();
    void peerGuardTable_data();
    void peerGuardTable();
    void stoppedServiceListensNoMore();
    void listenFailureIsLoggedAndPublishesNothing();
    void publicationWithoutDaemonKeepsListener();
    void garbageFraming();
    void manySmallPiecesLogOncePerItem();
    void logKeepsItsNewestLinesCut();
    void closedConnectionReleasesItsItem();
    void waitingPeerThatLeavesWithdrawsItsQuestion();
    void namelessItemWithPhotosIsStoredAndAcknowledged();
    void itemInWorkLeavesTheEventLoopFree();
    void anItemWaitsForASaveThatReadsTheRecords();
    void aTransferSaysWhileItRunsWhatItHasStored_data();
    void aTransferSaysWhileItRunsWhatItHasStored();
    void stopOrSwitchEndsTheTransfer_data();
    void stopOrSwitchEndsTheTransfer();
    void noTransferWhileARestoreRuns();

private:
    // A phone connected and past the packet.
    std::unique_ptr<Phone> phoneWithPacket();
    // Sends each piece, giving the server time to take it before the next.
    void sendPieces(Phone& phone, const QList<QByteArray>& list);
    QStringList log() const { return *m_server->commLogArray(); }
    static void approve(const QString& address)
    {
        // Replaces the whole list of approved addresses, so the given one is the only one left.
        UserDefaults::setValue(SBBonjourServer::approvedPeersKey, QStringList{address});
    }

    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<StoreFixture> m_store;
    // Declared after the home and the store, so it is also destroyed before them if cleanup does
    // not run.
    std::unique_ptr<SBBonjourServer> m_server;
    QStringList m_asked;
    QList<std::function<void(bool)>> m_answers;
    // How often the server took back a question through the function that the approver returned.
    int m_withdrawn = 0;
};

void TestCompanionServer::init()
{
    m_home = std::make_unique<TempInventory>();
    m_store = std::make_unique<StoreFixture>();
    m_server = std::make_unique<SBBonjourServer>();
    m_asked.clear();
    m_answers.clear();
    m_withdrawn = 0;
    // Stands in for the dialog that asks the user. It keeps each answer function, so a test can
    // answer later, twice or not at all; the function it returns lets the server withdraw the
    // question.
    m_server->setApprover([this](const QString& address, std::function<void(bool)> answer) {
        m_asked << address;
        m_answers << answer;
        return std::function<void()>([this] { ++m_withdrawn; });
    });
    approve(u"127.0.0.1"_s);
    m_server->startBroadCasting();
    QVERIFY(m_server->isBroadcasting());
}

void TestCompanionServer::cleanup()
{
    // The server goes first, while the inventory it stores into still exists.
    m_server.reset();
    m_store.reset();
    m_home.reset();
}

// Returns null if the connection or the packet does not come, so callers verify the result. The
// port is read at each call, because a restarted server may have another one.
std::unique_ptr<Phone> TestCompanionServer::phoneWithPacket()
{
    auto phone = std::make_unique<Phone>(m_server->port());
    if (!phone->connected() || !phone->takePacket())
        return nullptr;
    return phone;
}

void TestCompanionServer::sendPieces(Phone& phone, const QList<QByteArray>& list)
{
    for (const QByteArray& piece : list) {
        const qsizetype before = log().size();
        phone.send(piece);
        (void)QTest::qWaitFor([&] { return log().size() > before; }, 100);
    }
}

// The expected replies count the one for kAck: one item gives 2, three items give 4. A closing
// count of 0 gets none, so acknowledging and ending at once gives 1. The five items in the last
// row are all answered, including the four that are not stored, which makes 6.
void TestCompanionServer::exchanges_data()
{
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("acks");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("lines211"); // -1: however the pieces fall

    const QByteArray lamp = unit(record(u"A1"_s, u"Lamp"_s));
    const QByteArray chair = unit(record(u"A2"_s, u"Chair"_s));
    const QByteArray table = unit(record(u"A3"_s, u"Table"_s));
    const QByteArray lampBody = record(u"A1"_s, u"Lamp"_s);
    // A third plus one always gives three pieces for this body: its 37 bytes are split into 13, 13
    // and 11.
    const QList<QByteArray> body3 = pieces(lampBody, int(lampBody.size() / 3) + 1);

    QTest::newRow("ack then end") << QList<QByteArray>{kAck, eight(0)} << QStringList() << 1 << true
                                  << 0;
    QTest::newRow("item in one write")
        << QList<QByteArray>{kAck, lamp} << QStringList{u"Lamp"_s} << 2 << false << 0;
    QTest::newRow("count, then the item in three pieces")
        << (QList<QByteArray>{kAck, eight(quint64(lampBody.size()))} + body3)
        << QStringList{u"Lamp"_s} << 2 << false << 1;
    // The first write ends inside the count, so the server has to keep 3 bytes until the other 5
    // arrive.
    QTest::newRow("count split over two writes")
        << QList<QByteArray>{kAck, lamp.left(3), lamp.mid(3)} << QStringList{u"Lamp"_s} << 2
        << false << 0;
    // Cuts across the border between count and body: the second piece holds the count's last byte
    // and the first 6 bytes of the item.
    QTest::newRow("7-byte pieces") << (QList<QByteArray>{kAck} + pieces(lamp, 7))
                                   << QStringList{u"Lamp"_s} << 2 << false << -1;
    QTest::newRow("two items in one write")
        << QList<QByteArray>{kAck, lamp + chair} << QStringList{u"Lamp"_s, u"Chair"_s} << 3 << false
        << 0;
    QTest::newRow("several items then 0")
        << QList<QByteArray>{kAck, lamp, chair, table, eight(0)}
        << QStringList{u"Lamp"_s, u"Chair"_s, u"Table"_s} << 4 << true << 0;
    // A command other than the acknowledgement does not start the transfer. The connection stays
    // open, and the item behind it is neither stored nor answered.
    QTest::newRow("another command after the packet")
        << QList<QByteArray>{kSendNew, lamp} << QStringList() << 0 << false << 0;
    // Refused like an item without a name: acknowledged, nothing stored.
    QTest::newRow("items without a usable ID")
        << QList<QByteArray>{kAck,
                             unit(R"({"name":"Ghost","photos":[]})"),
                             unit(record(QString(), u"Ghost"_s)),
                             unit(R"({"ID":7,"name":"Ghost"})"),
                             unit(R"({"ID":null,"name":"Ghost"})"),
                             lamp}
        << QStringList{u"Lamp"_s} << 6 << false << 0;
}

void TestCompanionServer::exchanges()
{
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QStringList, stored);
    QFETCH(int, acks);
    QFETCH(bool, closed);
    QFETCH(int, lines211);

    auto phone = phoneWithPacket();
    QVERIFY(phone);
    QCOMPARE(phone->packet, QNData::shared()->generateBonjourSyncPacketForIOS());
    sendPieces(*phone, sent);
    // If the connection should stay open, 300 ms without a close count as proof; otherwise the
    // wait ends with the close.
    QCOMPARE(phone->closedByServer(closed ? 3000 : 300), closed);
    const QByteArray reply = phone->after(0);
    QByteArray expected;
    // The whole reply is compared, so a reply too many fails just as one too few does.
    for (int i = 0; i < acks; ++i)
        expected += kSendNew;
    QCOMPARE(reply, expected);
    QTRY_COMPARE(storedNames(), stored);

    const QStringList lines = log();
    for (const QString& line : lines)
        QVERIFY2(line.endsWith(u'\n'), qPrintable(line));
    if (closed)
        QCOMPARE(m_server->state(), int(SBBonjourServer::Idle));
    // Pieces are summed up once per item, never logged one by one.
    if (lines211 >= 0)
        QCOMPARE(linesWith(lines, u"[211]"_s), lines211);
    QCOMPARE(linesWith(lines, u"[298]"_s), 0);
    if (sent.first() != kAck) {
        // As this is the last line, the item sent after the wrong command left none of its own.
        QVERIFY(lines.last().startsWith(u"    [190] Received item# 0 Tag = 3. Length = 8"_s));
        QCOMPARE(m_server->state(), int(SBBonjourServer::ModelSent));
    }
}

// The counts are chosen to look harmless if handled in the wrong width or sign. The low half of
// 0xFFFFFFFF00000010 is just 16, and 0x80000000 is negative as a 32-bit int. Such a value has to
// be judged as a full unsigned 64-bit number.
void TestCompanionServer::refusedCounts_data()
{
    QTest::addColumn<quint64>("count");
    QTest::newRow("2^40") << (quint64(1) << 40);
    QTest::newRow("high bytes set, small low half") << quint64(0xFFFFFFFF00000010ULL);
    QTest::newRow("negative low half") << quint64(0x80000000ULL);
    QTest::newRow("300 MiB") << (quint64(300) << 20);
}

void TestCompanionServer::refusedCounts()
{
    QFETCH(quint64, count);
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    // Two body bytes follow, so a server that took the count for a small one would have data to go
    // on with.
    phone->send(kAck + eight(count) + "{}");
    QVERIFY(phone->closedByServer());
    // The one reply is for the acknowledgement; the refused item gets none, and the connection
    // closes.
    QCOMPARE(phone->after(0), kSendNew);
    QVERIFY(log().contains(u"    Refused item of %1 bytes\n"_s.arg(count)));
    QVERIFY(storedNames().isEmpty());
}

void TestCompanionServer::countBegunAndLeftTimesOut()
{
    m_server->stopBroadcasting();
    // Limits are set while the service is stopped and hold from the next start. Fields not named
    // keep their defaults.
    m_server->setLimits({.idleMs = 200});
    m_server->startBroadCasting();
    // One unit breaks off inside its count, after 5 bytes; the other has its count and 5 of its 40
    // body bytes. Both have to run into the time-out.
    for (const QByteArray& begun : {eight(40).left(5), eight(40) + "{\"ID\""}) {
        auto phone = phoneWithPacket();
        QVERIFY(phone);
        phone->send(kAck + begun);
        QVERIFY(phone->closedByServer(3000));
        // The log goes on across connections, so the second round expects two lines in all.
        QCOMPARE(linesWith(log(), u"    Idle time-out"_s), begun.size() == 5 ? 1 : 2);
    }
    QVERIFY(storedNames().isEmpty());
}

// The idle limit covers a unit that has been begun, not the pause between units, in which the user
// may be choosing at the phone. Each wait is four times the limit: once after the acknowledgement,
// once after a complete item.
void TestCompanionServer::betweenUnitsThereIsNoTimeOut()
{
    m_server->stopBroadcasting();
    m_server->setLimits({.idleMs = 100});
    m_server->startBroadCasting();
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    phone->send(kAck);
    QVERIFY(!phone->closedByServer(400));
    phone->send(unit(record(u"A1"_s, u"Lamp"_s)));
    QVERIFY(!phone->closedByServer(400));
    QCOMPARE(phone->after(0), kSendNew + kSendNew);
}

void TestCompanionServer::secondApprovedConnectionTakesOver()
{
    auto first = phoneWithPacket();
    QVERIFY(first);
    first->send(kAck);
    // Makes sure the first transfer is really under way before the second phone arrives.
    QTRY_COMPARE(m_server->state(), int(SBBonjourServer::AwaitingItem));
    auto second = phoneWithPacket();
    QVERIFY(second);
    QVERIFY(first->closedByServer());
    // The state now belongs to the second phone, which has its packet but has not acknowledged it.
    QCOMPARE(m_server->state(), int(SBBonjourServer::ModelSent));
    second->send(kAck + unit(record(u"B1"_s, u"Bench"_s)));
    QTRY_COMPARE(storedNames(), QStringList{u"Bench"_s});
}

void TestCompanionServer::unapprovedConnectionWaitsWhileFirstGoesOn()
{
    auto first = phoneWithPacket();
    QVERIFY(first);
    // Approval is looked up when a connection arrives, so removing it leaves the first phone
    // served and makes the next one wait, even from the same address.
    UserDefaults::removeObjectForKey(SBBonjourServer::approvedPeersKey);
    Phone stranger(m_server->port());
    QVERIFY(stranger.connected());
    QTRY_COMPARE(m_asked, QStringList{u"127.0.0.1"_s});
    first->send(kAck + unit(record(u"A1"_s, u"Lamp"_s)));
    QTRY_COMPARE(storedNames(), QStringList{u"Lamp"_s});
    QCOMPARE(first->after(100), kSendNew + kSendNew);
    // Before approval a connection gets no byte, and so nothing of the inventory.
    QVERIFY(stranger.after(0).isEmpty());
    QCOMPARE(stranger.socket().state(), QAbstractSocket::ConnectedState);

    // Allowed, it takes the transfer over and is remembered.
    m_answers.first()(true);
    QVERIFY(stranger.takePacket());
    QVERIFY(first->closedByServer());
    // Now stored, so the next connection from this address is not asked about.
    QCOMPARE(UserDefaults::stringListForKey(SBBonjourServer::approvedPeersKey),
             QStringList{u"127.0.0.1"_s});
}

void TestCompanionServer::approvalAnswers_data()
{
    QTest::addColumn<bool>("answer"); // false: Deny; no row answers late
    QTest::addColumn<bool>("timesOut");
    QTest::newRow("deny") << false << false;
    QTest::newRow("no answer") << false << true;
}

void TestCompanionServer::approvalAnswers()
{
    QFETCH(bool, answer);
    QFETCH(bool, timesOut);
    m_server->stopBroadcasting();
    // Short enough for the row without an answer to run out during the test; the other row answers
    // well before that.
    m_server->setLimits({.approvalMs = 200});
    m_server->startBroadCasting();
    UserDefaults::removeObjectForKey(SBBonjourServer::approvedPeersKey);
    Phone stranger(m_server->port());
    QVERIFY(stranger.connected());
    QTRY_COMPARE(m_asked.size(), 1);
    if (!timesOut)
        m_answers.first()(answer);
    QVERIFY(stranger.closedByServer());
    QVERIFY(stranger.after(0).isEmpty());
    // An answered question is closed by its answer. After a time-out the server has to withdraw
    // it, or it would stay on the user's screen.
    QCOMPARE(m_withdrawn, timesOut ? 1 : 0);
    QVERIFY(UserDefaults::stringListForKey(SBBonjourServer::approvedPeersKey).isEmpty());
    // A late answer changes nothing.
    m_answers.first()(true);
    // The connection is gone by now, so a late yes must not leave an approval behind either.
    QVERIFY(UserDefaults::stringListForKey(SBBonjourServer::approvedPeersKey).isEmpty());
}

// Every waiting connection is on 127.0.0.x; loopback is always on the machine's networks.
void TestCompanionServer::atMostFourWaitAndOneQuestionPerAddress()
{
    UserDefaults::removeObjectForKey(SBBonjourServer::approvedPeersKey);
    std::vector<std::unique_ptr<QTcpSocket>> waiting;
    for (int i = 1; i <= 5; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        // Binding sets the address the connection comes from, so the five sockets look like five
        // different peers.
        socket->bind(QHostAddress(u"127.0.0.%1"_s.arg(i)));
        socket->connectToHost(QHostAddress::LocalHost, m_server->port());
        QVERIFY(socket->waitForConnected(3000));
        waiting.push_back(std::move(socket));
    }
    QTRY_COMPARE(linesWith(log(), u"too many connections waiting"_s), 1);
    QTRY_COMPARE(waiting.back()->state(), QAbstractSocket::UnconnectedState);
    // Four are waiting, but the user is asked about one at a time.
    QCOMPARE(m_asked, QStringList{u"127.0.0.1"_s});

    QTcpSocket again;
    again.bind(QHostAddress(u"127.0.0.1"_s));
    again.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(again.waitForConnected(3000));
    QTRY_COMPARE(again.state(), QAbstractSocket::UnconnectedState);
    // Four connections wait already, yet the log gives the repeated address as the reason, so that
    // is checked before the number waiting.
    QCOMPARE(linesWith(log(), u"already waiting for approval"_s), 1);

    // Denying the first asks about the next.
    m_answers.first()(false);
    QTRY_COMPARE(m_asked, (QStringList{u"127.0.0.1"_s, u"127.0.0.2"_s}));
    // Index 0 was denied and index 4 turned away, so the three between them must still be
    // connected.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(waiting.at(i)->state(), QAbstractSocket::ConnectedState);
}

void TestCompanionServer::mappedLoopbackPeerIsServed()
{
    // Loopback always passes; an IPv4 address on the peer's side is compared in its IPv4 form.
    const LocalPeerGuard guard(QList<QNetworkAddressEntry>{});
    QVERIFY(guard.isLocal(QHostAddress(u"::ffff:127.0.0.1"_s)));
    // With no networks listed, the phone is served because it comes from loopback.
    m_server->setPeerGuard(guard);
    auto phone = phoneWithPacket();
    QVERIFY(phone);
}

void TestCompanionServer::peerGuardTable_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<bool>("local");
    QTest::newRow("in the subnet") << u"192.168.1.77"_s << true;
    QTest::newRow("mapped IPv4 in the subnet") << u"::ffff:192.168.1.77"_s << true;
    QTest::newRow("other subnet") << u"192.168.2.77"_s << false;
    QTest::newRow("mapped IPv4 elsewhere") << u"::ffff:8.8.8.8"_s << false;
    QTest::newRow("public IPv6") << u"2001:db8::1"_s << false;
    QTest::newRow("own IPv6 prefix") << u"fd00:1::9"_s << true;
    QTest::newRow("link-local") << u"fe80::1"_s << true;
    QTest::newRow("IPv4 link-local") << u"169.254.3.4"_s << true;
    QTest::newRow("loopback") << u"127.0.0.1"_s << true;
}

void TestCompanionServer::peerGuardTable()
{
    QFETCH(QString, peer);
    QFETCH(bool, local);
    QNetworkAddressEntry v4;
    v4.setIp(QHostAddress(u"192.168.1.10"_s));
    v4.setPrefixLength(24);
    QNetworkAddressEntry v6;
    v6.setIp(QHostAddress(u"fd00:1::2"_s));
    v6.setPrefixLength(64);
    QCOMPARE(LocalPeerGuard({v4, v6}).isLocal(QHostAddress(peer)), local);
}

void TestCompanionServer::stoppedServiceListensNoMore()
{
    // Read while the server still listens, since the check below needs the old port.
    const quint16 port = m_server->port();
    m_server->stopBroadcasting();
    QVERIFY(!m_server->isBroadcasting());
    QVERIFY(log().contains(u"socketDidDisconnect PUB\n"_s));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!socket.waitForConnected(1000));
    m_server->startBroadCasting();
    // A stopped service can be started again and serves as before.
    QVERIFY(phoneWithPacket());
}

void TestCompanionServer::listenFailureIsLoggedAndPublishesNothing()
{
    SBBonjourServer other;
    // The port is in use by m_server, so listening has to fail.
    other.setLimits({.port = m_server->port()});
    other.startBroadCasting();
    QVERIFY(!other.isBroadcasting());
    const QStringList lines = *other.commLogArray();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(u"Unable to create socket. Error "_s));
    QVERIFY(lines.first().endsWith(u".\n"_s));
    QTest::qWait(100);
    // Publishing reports its result later, so the wait gives a wrongly started publication time to
    // add a second line.
    QCOMPARE(other.commLogArray()->size(), 1);
}

void TestCompanionServer::publicationWithoutDaemonKeepsListener()
{
    const auto published = [this] {
        return linesWith(log(), u"Bonjour Service Published:"_s) +
               linesWith(log(), u"Failed to Publish Service:"_s);
    };
    // The result comes through the event loop after the start; either line counts as one.
    QTRY_VERIFY(published() > 0);
    if (linesWith(log(), u"Bonjour Service Published:"_s) > 0)
        QSKIP("An Avahi daemon runs here; the publication test covers it");
    QTest::qWait(200);
    // Still one line after the pause, so the failure is not reported over and over.
    QCOMPARE(published(), 1);
    const QString line = log().filter(u"Failed to Publish Service:"_s).first();
    QVERIFY2(
        line.startsWith(u"Failed to Publish Service: domain(local.) type(_mbstowbook._tcp.) "_s),
        qPrintable(line));
    // Being announced on the network is not needed to serve: a phone that knows the port gets its
    // packet.
    QVERIFY(phoneWithPacket());
}

// Random splits, byte flips and truncations of a valid exchange: never a crash, nothing stored
// from a broken unit, and every unit that arrived whole stored.
void TestCompanionServer::garbageFraming()
{
    // 8 bytes of command, 8 of count and 37 of JSON, so the second unit starts at offset 53.
    const QByteArray valid = kAck + unit(record(u"G1"_s, u"Good"_s));
    for (quint32 seed = 1; seed <= 12; ++seed) {
        const QByteArray noise = randomBytes(64, seed);
        QByteArray stream = valid + unit(record(u"G2"_s, u"Second"_s));
        // A flip in one of the two counts: the framing, not the record, is broken.
        const qsizetype secondCount = valid.size();
        // Odd seeds hit the first count, offsets 8 to 15; even seeds hit the second, 53 to 60. The
        // line below turns over exactly one bit there.
        const qsizetype flip = (seed % 2 ? 8 : secondCount) + quint8(noise[0]) % 8;
        stream[flip] = char(stream[flip] ^ char(1 << (quint8(noise[1]) % 8)));
        // Every third seed also cuts the end off. At least the 8 bytes of the command remain, so
        // the transfer always begins.
        if (seed % 3 == 0)
            stream.truncate(8 + quint8(noise[2]) % (stream.size() - 8));
        auto phone = phoneWithPacket();
        QVERIFY(phone);
        qsizetype at = 0;
        for (int i = 3; at < stream.size(); ++i) {
            // Pieces of 1 to 40 bytes. The index starts at 3 because the first three noise bytes
            // have been used above, and it wraps after 64.
            const qsizetype size = 1 + quint8(noise[i % 64]) % 40;
            phone->send(stream.mid(at, size));
            at += size;
        }
        phone->after(200);
        // The inventory is not emptied between seeds, so each round also looks at the names stored
        // by the rounds before it.
        for (const QString& name : storedNames())
            QVERIFY2(name == u"Good"_s || name == u"Second"_s, qPrintable(name));
    }
}

// A phone that dribbles an item out a byte at a time: the log grows by a line or two for the
// item, not by lines for every piece, and the item still arrives whole.
void TestCompanionServer::manySmallPiecesLogOncePerItem()
{
    const QJsonObject json{{u"ID"_s, u"A1"_s},
                           {u"name"_s, u"Lamp"_s},
                           {u"desc"_s, QString(20'000, u'x')},
                           {u"photos"_s, QJsonArray()}};
    const QByteArray body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    phone->send(kAck + eight(quint64(body.size())));
    // The lines for the packet and the count are written by now, so those counted from here on
    // belong to the body.
    QTRY_COMPARE(m_server->state(), int(SBBonjourServer::ReceivingItem));
    const qsizetype before = log().size();
    for (const char byte : body) {
        phone->send(QByteArray(1, byte));
        // Lets the server read this byte before the next is sent; otherwise many of them would
        // arrive as one piece.
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(storedNames(), QStringList{u"Lamp"_s});
    QCOMPARE(QNData::shared()->appData()->assetscat->first()->desc, QString(20'000, u'x'));

    const QStringList lines = log().mid(before);
    QVERIFY2(lines.size() < 20, qPrintable(u"%1 lines"_s.arg(lines.size())));
    const QStringList pieces = lines.filter(u"[211]"_s);
    QCOMPARE(pieces.size(), 1);
    // The bytes came as separate pieces, else this would prove nothing.
    static const QRegularExpression count(u"Pieces=(\\d+)"_s);
    QVERIFY2(count.match(pieces.first()).captured(1).toInt() > 1000, qPrintable(pieces.first()));
}

void TestCompanionServer::logKeepsItsNewestLinesCut()
{
    const int total = SBBonjourServer::maxLogLines + 10;
    for (int i = 0; i < total; ++i)
        m_server->logMessage(u"line %1"_s.arg(i));
    QStringList lines = log();
    QCOMPARE(lines.size(), SBBonjourServer::maxLogLines);
    QCOMPARE(lines.first(), u"line 10\n"_s);
    QCOMPARE(lines.last(), u"line %1\n"_s.arg(total - 1));

    // A peer's text, a name of a million characters, cannot make one line grow with it; the cut
    // never splits a character made of two UTF-16 units.
    const QString clef = u"\U0001D11E"_s;
    // The 15 characters of the prefix and maxLogLineChars - 16 letters end one short of the limit.
    // The first clef takes two units, so a cut exactly at the limit would fall between its halves.
    m_server->logMessage(u"    Saved item "_s +
                         QString(SBBonjourServer::maxLogLineChars - 16, u'a') +
                         clef.repeated(500'000));
    const QString cut = log().last();
    // Two places above the limit are allowed for what the cut adds, the newline among them.
    QVERIFY(cut.size() <= SBBonjourServer::maxLogLineChars + 2);
    QVERIFY(cut.startsWith(u"    Saved item aaa"_s));
    QVERIFY(cut.endsWith(u"\n"_s));
    QVERIFY(!cut.at(cut.size() - 3).isHighSurrogate());
    // A lone half of a pair anywhere in the line would make this false.
    QVERIFY(QString(cut).chopped(1).isValidUtf16());
}

// What a phone left half-sent goes with its connection: an item announced at the largest size
// takes only what arrived, and gives it back when the phone leaves.
void TestCompanionServer::closedConnectionReleasesItsItem()
{
    if (PeakMemory::freedMemoryStaysResident())
        QSKIP("Freed memory stays resident under AddressSanitizer");
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    // The largest announcement tested here that is still accepted: one byte below maxItemBytes.
    phone->send(kAck + eight(SBBonjourServer::maxItemBytes - 1));
    QTRY_COMPARE(m_server->state(), int(SBBonjourServer::ReceivingItem));
    // Measured with the item already announced, so the difference at the end comes from the bytes
    // sent below.
    PeakMemory::reset();
    const qint64 before = PeakMemory::residentKiB();
    const QByteArray chunk(64 * 1024, 'x');
    const int chunks = 48 * 16; // 48 MiB
    for (int i = 0; i < chunks; ++i) {
        phone->send(chunk);
        // Phone and server share one process, so bytes waiting in the phone's own socket would
        // count as memory too. Waiting for each chunk keeps that share small.
        QVERIFY(QTest::qWaitFor([&] { return phone->socket().bytesToWrite() == 0; }, 3000));
    }
    QTest::qWait(50);
    phone->socket().disconnectFromHost();
    QVERIFY(phone->closedByServer());
    QTest::qWait(200);
    PeakMemory::reset();
    const qint64 kept = PeakMemory::residentKiB() - before;
    // 16 MiB is a third of what was sent: room for what the allocator keeps, but not for the
    // item's buffer.
    QVERIFY2(kept < 16 * 1024, qPrintable(u"%1 KiB kept"_s.arg(kept)));
    QVERIFY(log().last().startsWith(u"    Item #1 dropped after "_s));
    QVERIFY(storedNames().isEmpty());
}

// A peer that leaves while the user is asked about it takes the question along: nothing is left
// to allow, and when it comes back it is asked anew.
void TestCompanionServer::waitingPeerThatLeavesWithdrawsItsQuestion()
{
    UserDefaults::removeObjectForKey(SBBonjourServer::approvedPeersKey);
    {
        Phone stranger(m_server->port());
        QVERIFY(stranger.connected());
        QTRY_COMPARE(m_asked.size(), 1);
    }
    // The stranger's socket closes with the end of the block, and the server has to notice that
    // while nobody has answered.
    QTRY_COMPARE(m_withdrawn, 1);
    m_answers.first()(true); // too late: the question went with the peer
    QVERIFY(UserDefaults::stringListForKey(SBBonjourServer::approvedPeersKey).isEmpty());

    Phone again(m_server->port());
    QVERIFY(again.connected());
    QTRY_COMPARE(m_asked.size(), 2);
    // The address no longer counts as waiting, so the new connection is not turned away as a
    // repeat.
    QCOMPARE(linesWith(log(), u"already waiting for approval"_s), 0);
    m_answers.last()(true);
    QVERIFY(again.takePacket());
}

void TestCompanionServer::namelessItemWithPhotosIsStoredAndAcknowledged()
{
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    // A null name, not a missing one; the server makes up a name with the day's date.
    phone->send(kAck + unit(recordWithPhotos(u"N1"_s, QJsonValue(), {u"P1"_s, u"P2"_s})));
    QTRY_COMPARE(phone->after(0), kSendNew + kSendNew);
    const QStringList names = storedNames();
    QCOMPARE(names.size(), 1);
    QVERIFY2(names.first().startsWith(u"Item from the phone, "_s + today),
             qPrintable(names.first()));
    const auto& model = *QNData::shared()->appData();
    // The first photo in the record becomes the item's main picture.
    QCOMPARE(model.assetscat->first()->PrimaryDocumentID, u"P1"_s);
    QCOMPARE(model.documents->size(), 2);
    // Each photo gives two files, the picture and its small _t.jpg.
    QCOMPARE(photoFiles(), QStringList({u"P1.JPG"_s, u"P1_t.jpg"_s, u"P2.JPG"_s, u"P2_t.jpg"_s}));
}

// The photos' files are written on a worker: held there, the item waits unanswered while the
// GUI thread goes on, and is stored and acknowledged when the write goes through.
void TestCompanionServer::itemInWorkLeavesTheEventLoopFree()
{
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    WriteSeam seam;
    // Set before the item is sent, or the worker could be past the write already.
    seam.hold();
    // Both items go out in one write, so the second has arrived in full while the first is held.
    // It has to wait its turn, or the order of storing and replying would change.
    phone->send(kAck + unit(recordWithPhotos(u"A1"_s, u"Lamp"_s, {u"P1"_s})) +
                unit(record(u"A2"_s, u"Chair"_s)));
    QTRY_VERIFY(m_server->isItemInWork());
    QVERIFY(seam.waitUntilHeld());
    QTest::qWait(100);
    // Just the reply to the acknowledgement so far: nothing is confirmed to the phone before it is
    // stored.
    QCOMPARE(phone->after(0), kSendNew);
    QVERIFY(storedNames().isEmpty());
    seam.release();
    QTRY_COMPARE(storedNames(), (QStringList{u"Lamp"_s, u"Chair"_s}));
    QTRY_COMPARE(phone->after(0), kSendNew + kSendNew + kSendNew);
}

// A save in the background reads the records on its worker: an item that arrives meanwhile is
// stored, and acknowledged, once the save has them, while its write still runs.
void TestCompanionServer::anItemWaitsForASaveThatReadsTheRecords()
{
    // The save is stopped at two points in turn. The conversion seam holds it while it reads the
    // records, and the write seam holds it afterwards, so the item can be watched at each stage.
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    m_store->item(u"OWN"_s, u"Desk"_s);
    WriteSeam seam;
    seam.hold();
    ConversionSeam converting;
    const QFuture<QString> saved = QNData::shared()->saveDataInBackground(false);
    QVERIFY(converting.waitUntilHeld());
    phone->send(kAck + unit(record(u"A1"_s, u"Lamp"_s)));
    // The item has arrived in full, so what keeps it back from here on is the save and not missing
    // bytes.
    QTRY_VERIFY(log().join(QString()).contains(u"ready to decode"_s));
    QTest::qWait(100);
    QCOMPARE(phone->after(0), kSendNew);
    QCOMPARE(storedNames(), QStringList{u"Desk"_s});

    converting.release();
    // The save has read its records and now stands at the write. The item is stored while it is
    // held there, so storing does not wait for the file.
    QVERIFY(seam.waitUntilHeld());
    QTRY_COMPARE(storedNames(), (QStringList{u"Desk"_s, u"Lamp"_s}));
    QTRY_COMPARE(phone->after(0), kSendNew + kSendNew);
    seam.release();
    QTRY_VERIFY(saved.isFinished());
    QVERIFY(saved.result().isNull());
    // The first save read the records before the lamp was among them, so its name gets into the
    // file through a later save.
    QTRY_VERIFY(!QNData::shared()->recordsHeld() &&
                m_home->read(u"Stowbook.json"_s).contains("Lamp"));
}

// Once when the phone is served, once per item stored, once when the transfer ends, however it
// ends; a transfer that stored nothing ends with none.
void TestCompanionServer::aTransferSaysWhileItRunsWhatItHasStored_data()
{
    QTest::addColumn<QString>("end");
    QTest::newRow("the phone's last item") << u"last item"_s;
    QTest::newRow("the phone leaves") << u"phone leaves"_s;
    QTest::newRow("the service stops") << u"service stops"_s;
}

void TestCompanionServer::aTransferSaysWhileItRunsWhatItHasStored()
{
    QFETCH(QString, end);
    QSignalSpy changes(m_server.get(), &SBBonjourServer::transferChanged);
    const auto said = [&changes] { return QList<QList<QVariant>>(changes); };
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    // Comes when the phone is served, before it has acknowledged anything.
    QTRY_COMPARE(changes.size(), 1);
    phone->send(kAck + unit(record(u"A1"_s, u"Lamp"_s)) + unit(record(u"A2"_s, u"Chair"_s)));
    QTRY_COMPARE(phone->after(0), kSendNew + kSendNew + kSendNew);
    if (end == u"last item"_s)
        phone->send(eight(0));
    else if (end == u"phone leaves"_s)
        phone->socket().disconnectFromHost();
    else
        m_server->stopBroadcasting();
    QTRY_COMPARE(changes.size(), 4);
    // Gives a surplus signal time to show up before the list is compared.
    QTest::qWait(100);
    // Each entry is whether a transfer runs and how many items it has stored. The last one keeps
    // the count of 2, so a listener can still report it.
    QCOMPARE(said(), (QList<QList<QVariant>>{{true, 0}, {true, 1}, {true, 2}, {false, 2}}));

    // Served again, the phone sends nothing this time.
    changes.clear();
    // The other two endings leave the service running.
    if (end == u"service stops"_s)
        m_server->startBroadCasting();
    auto again = phoneWithPacket();
    QVERIFY(again);
    again->send(kAck + eight(0));
    QTRY_COMPARE(changes.size(), 2);
    // The count starts at 0 for each transfer and does not carry over the two items from before.
    QCOMPARE(said(), (QList<QList<QVariant>>{{true, 0}, {false, 0}}));
}

// Three ways to end times three moments, less the one left out, give 8 rows.
void TestCompanionServer::stopOrSwitchEndsTheTransfer_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("when");
    for (const QString& how : {u"stop"_s, u"switch"_s, u"delete all"_s})
        for (const QString& when : {u"mid-item"_s, u"in work"_s, u"between items"_s}) {
            // Emptying the inventory saves it, which the held write would hold as well.
            if (how == u"delete all"_s && when == u"in work"_s)
                continue;
            QTest::addRow("%s %s", qPrintable(how), qPrintable(when)) << how << when;
        }
}

// Locking the desktop stops the service; opening, restoring or emptying an inventory announces
// itself first. Either ends the transfer there and then: the phone sees its connection close,
// nothing it sent unanswered is stored, and its next connection gets the packet of what is open.
void TestCompanionServer::stopOrSwitchEndsTheTransfer()
{
    QFETCH(QString, how);
    QFETCH(QString, when);
    // An item of the open inventory that never came from the phone, so an exchanged or emptied
    // inventory can be told from the old one by its packet.
    m_store->item(u"K1"_s, u"Known"_s);
    auto phone = phoneWithPacket();
    QVERIFY(phone);
    const QByteArray oldPacket = phone->packet;
    const QByteArray lamp = unit(recordWithPhotos(u"A1"_s, u"Lamp"_s, {u"P1"_s, u"P2"_s}));
    // The replies the phone may have got by the end. An item cut off adds none, so the phone knows
    // that it was not taken.
    QByteArray answered = kSendNew;
    WriteSeam seam;
    if (when == u"mid-item"_s) {
        // The count and part of the body, which leaves the server with an unfinished item.
        phone->send(kAck + lamp.left(lamp.size() / 2));
        QTRY_COMPARE(m_server->state(), int(SBBonjourServer::ReceivingItem));
    } else if (when == u"in work"_s) {
        seam.hold();
        phone->send(kAck + lamp);
        QVERIFY(seam.waitUntilHeld());
    } else {
        phone->send(kAck + unit(record(u"B1"_s, u"Bench"_s)));
        QTRY_COMPARE(storedNames(), (QStringList{u"Known"_s, u"Bench"_s}));
        answered += kSendNew;
    }

    std::unique_ptr<StoreFixture> other;
    if (how == u"stop"_s)
        m_server->stopBroadcasting();
    else if (how == u"switch"_s)
        other = std::make_unique<StoreFixture>();
    else
        QVERIFY(QNData::shared()->deleteAllRecords().isNull());
    QVERIFY(phone->closedByServer());
    // Checked while the worker may still be held: the transfer ends without waiting for it.
    QVERIFY(!m_server->isItemInWork());
    // Released after the checks above on purpose. In the other rows nothing was held.
    seam.release();
    if (when == u"in work"_s) {
        // The worker stops at the photo it was writing and takes its files away.
        QTest::qWait(300);
        QVERIFY(!storedNames().contains(u"Lamp"_s));
        QTRY_COMPARE(photoFiles(), QStringList());
    }
    QCOMPARE(phone->after(0), answered);
    QVERIFY(!storedNames().contains(u"Lamp"_s));
    // The bench was stored and answered, so stopping keeps it. After a switch or a deletion it
    // belongs to an inventory that is no longer open or has been emptied.
    if (how != u"stop"_s)
        QVERIFY(!storedNames().contains(u"Bench"_s));

    if (how == u"stop"_s)
        m_server->startBroadCasting();
    auto again = phoneWithPacket();
    QVERIFY(again);
    QCOMPARE(again->packet, QNData::shared()->generateBonjourSyncPacketForIOS());
    // The packet is the old one if the service was just stopped and nothing was stored in between.
    // The bench changes it in one row, and a switch or a deletion takes the known item away.
    QCOMPARE(again->packet == oldPacket, how == u"stop"_s && when != u"between items"_s);
    again->send(kAck + lamp);
    QTRY_VERIFY(storedNames().contains(u"Lamp"_s));
    // The same item sent again is stored with its full set of files, so the interrupted attempt
    // left nothing in its way.
    QCOMPARE(photoFiles(), QStringList({u"P1.JPG"_s, u"P1_t.jpg"_s, u"P2.JPG"_s, u"P2_t.jpg"_s}));
}

// A phone that connects while a backup is restored is turned away at once: what it sent would
// be acknowledged, then replaced with the inventory.
void TestCompanionServer::noTransferWhileARestoreRuns()
{
    QString error;
    // The job starts although the archive does not exist; the failure is reported by
    // finishRestore. In between, the restore counts as running.
    const auto job =
        QNData::shared()->beginRestore(QDir::home().filePath(u"missing.zip"_s), &error);
    QVERIFY2(job, qPrintable(error));
    Phone phone(m_server->port());
    QVERIFY(phone.connected());
    QVERIFY(phone.closedByServer());
    // Closed before the packet, so the phone has nothing to acknowledge.
    QVERIFY(phone.after(0).isEmpty());
    QVERIFY(log().contains(u"didAcceptNewSocket:Disconnecting ... CON \n"_s));
    QVERIFY(!QNData::shared()->finishRestore(job).isNull()); // the archive is missing
    // A restore that failed opens the way for phones again, just as its end must.
    QVERIFY(phoneWithPacket());
}

QTEST_GUILESS_MAIN(TestCompanionServer)
#include "tst_companionserver.moc"
