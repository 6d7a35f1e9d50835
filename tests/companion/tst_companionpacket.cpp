/*
 * Checks both directions of the companion's data: the packet that QNData writes for the phone, and
 * the item records read from the phone's JSON. Outgoing tests fill the shared inventory through
 * m_store and then call packet(), which has the packet generated and parsed afresh, so changes
 * must be made before that call. Incoming tests pass JSON to ImportModel::openBackSyncFromData
 * and, in one case, on to QNData::newItemFromIOS. QNData::shared() outlives a single test, which
 * is why the home and the store are built anew around each one.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "store/data/ImportModel.h"
#include "store/data/QNData.h"
#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/BACKSYNC_InventoryPhoto.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_BonjourSyncItem.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/SYNC_InventoryDocument.h"
#include "store/records/SYNC_InventoryItem.h"
#include "util/DateForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// The packet sent to the companion device and the item records read from it. Runs once per
// time zone (see CMakeLists.txt): dates are local wall-clock time with a literal Z.
class TestCompanionPacket : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around each data row as well, so rows do not see each other's
    // items.
    void init();
    void cleanup();

    void emptyInventoryGivesEmptyLists_data();
    void emptyInventoryGivesEmptyLists();
    void itemCarriesItsThirtySevenKeys();
    void purchaseDateIsLocalTimeWithLetterZ();
    void everyItemInStoreOrder();
    void namedRecordsCarryOnlyTheirKeys();
    void unwritablePacketIsNull();
    void documentAndSummaryRecords();

    void receivedRecordReading_data();
    void receivedRecordReading();
    void newItemTakesTheReceivedFields();

private:
    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<StoreFixture> m_store;
};

namespace {

// Bytes that do not parse give a warning and an empty object, so the caller's comparison fails
// with the reason in the output. This includes the null array of a packet that could not be
// written.
QJsonObject packet()
{
    const QByteArray bytes = QNData::shared()->generateBonjourSyncPacketForIOS();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("packet does not parse: %s", qPrintable(error.errorString()));
    return document.object();
}

// A missing list or an index past its end gives an empty object, because QJsonArray::at returns an
// undefined value there.
QJsonObject packetItem(int index)
{
    return packet().value(u"a_cat").toArray().at(index).toObject();
}

// Sorting makes the expected lists independent of the order in the object. Capitals come before
// small letters, hence ID at the front.
QStringList sortedKeys(const QJsonObject& object)
{
    QStringList keys = object.keys();
    keys.sort();
    return keys;
}

// Returns null when the JSON is refused, with the reason as a warning; callers verify the pointer
// before they use it.
std::shared_ptr<BACKSYNC_InventoryItem> received(const QByteArray& json)
{
    QString error;
    auto record = ImportModel::openBackSyncFromData(json, &error);
    if (!record)
        qWarning("record not read: %s", qPrintable(error));
    return record;
}

} // namespace

void TestCompanionPacket::init()
{
    m_home = std::make_unique<TempInventory>();
    m_store = std::make_unique<StoreFixture>();
}

void TestCompanionPacket::cleanup()
{
    // Taken down in the reverse order of init, so the folder is still there while the store goes.
    m_store.reset();
    m_home.reset();
}

void TestCompanionPacket::emptyInventoryGivesEmptyLists_data()
{
    QTest::addColumn<bool>("withLists");
    QTest::addColumn<QJsonValue>("version");
    // The version column is a QJsonValue so that a missing version can be expected as JSON null,
    // which a QString could not express.
    QTest::newRow("lists present, version") << true << QJsonValue(u"4.21"_s);
    QTest::newRow("no lists, no version") << false << QJsonValue();
}

void TestCompanionPacket::emptyInventoryGivesEmptyLists()
{
    QFETCH(bool, withLists);
    QFETCH(QJsonValue, version);
    // The first row changes a copy of the fixture's model, the second a bare model without lists.
    // setAppData then makes it the model that the packet is generated from.
    auto model = withLists ? m_store->model().copy() : std::make_shared<QNP_Model>();
    if (version.isString())
        model->version = version.toString();
    QNData::shared()->setAppData(model);
    const QJsonObject expected{{u"version"_s, version},        {u"a_cat"_s, QJsonArray()},
                               {u"tags"_s, QJsonArray()},      {u"rooms"_s, QJsonArray()},
                               {u"locations"_s, QJsonArray()}, {u"collections"_s, QJsonArray()}};
    // Comparing the whole object also catches a key too many. The version must be present as null,
    // not left out.
    QCOMPARE(packet(), expected);
}

// Uses one item with little set and one with much set, since unset fields still have to be
// written. Fields that do not belong in the packet are filled on purpose, so that a leak would
// change the key list or a value.
void TestCompanionPacket::itemCarriesItsThirtySevenKeys()
{
    auto bare = m_store->item(u"A1"_s, u"Lamp"_s);
    bare->tags.reset();
    // This ID must not turn up under "documents", which stays an empty list in the packet.
    bare->documentList = makeIdList({u"D1"_s});
    bare->archived = true;
    bare->replacementCost = 80;
    bare->customE = u"not sent"_s;
    auto full = m_store->item(u"A2"_s, u"Desk"_s);
    full->tags = makeIdList({u"T1"_s, u"T2"_s});
    full->isDepreciable = true;
    full->trackValues = true;
    full->purchasePrice = 12.5;
    full->warrantyTerm = 24;

    const QJsonObject first = packetItem(0);
    QCOMPARE(first.size(), 37);
    QCOMPARE(sortedKeys(first).join(u','),
             u"ID,collection_id,condition,custom_a,custom_b,custom_c,custom_d,depr_rate,desc,"
             "documents,floor_area,heir_id,is_depreciable,location_id,lot_area,make,"
             "manager_info,model,name,notes,primary_doc_id,property_addr,purchase_price,"
             "purchase_ts,purchased_from,quantity,room_id,serial_number,tags,track_values,"
             "war_contract,war_issuer,war_term,year_built,zillow_id,zillow_url,zoom_level"_s);
    // The tag list was reset to null above, yet the phone gets an empty list, not null.
    QCOMPARE(first.value(u"tags"), QJsonArray());
    QCOMPARE(first.value(u"documents"), QJsonArray());
    QCOMPARE(first.value(u"is_depreciable"), QJsonValue(false));
    QCOMPARE(first.value(u"track_values"), QJsonValue(false));
    // isNull is false for an undefined value, so this shows that the key is written and holds
    // null.
    QVERIFY(first.value(u"purchase_ts").isNull());
    QVERIFY(first.value(u"purchase_price").isNull());
    QCOMPARE(first.value(u"name"), u"Lamp"_s);

    const QJsonObject second = packetItem(1);
    QCOMPARE(second.value(u"tags"), QJsonArray({u"T1"_s, u"T2"_s}));
    QCOMPARE(second.value(u"documents"), QJsonArray());
    QCOMPARE(second.value(u"is_depreciable"), QJsonValue(true));
    QCOMPARE(second.value(u"track_values"), QJsonValue(true));
    QCOMPARE(second.value(u"purchase_price"), 12.5);
    QCOMPARE(second.value(u"war_term"), 24);

    QVERIFY(!QNData::shared()->generateBonjourSyncPacketForIOS().contains('\n')); // compact
    // The packet's tag list is a copy: changing it cannot reach the item.
    SYNC_InventoryItem::initWith(*full)->tags->append(u"T3"_s);
    // Still the two tags T1 and T2; a shared list would now hold three.
    QCOMPARE(full->tags->size(), 2);
}

// 14:05 has to come out as 14:05, although Z normally means UTC. In a zone two hours ahead of UTC,
// a conversion would write 12:05, which is why one run in UTC would not be enough.
void TestCompanionPacket::purchaseDateIsLocalTimeWithLetterZ()
{
    auto item = m_store->item(u"A1"_s);
    item->purchaseTS = QDateTime(QDate(2021, 3, 3), QTime(14, 5), Qt::LocalTime);
    QCOMPARE(packetItem(0).value(u"purchase_ts"), u"2021-03-03T14:05:00.000Z"_s);
}

// The IDs are added as B, A, C so that sorting would show. An archived and a flagged item are
// among them, since neither mark keeps an item out.
void TestCompanionPacket::everyItemInStoreOrder()
{
    m_store->item(u"B"_s)->archived = true;
    m_store->item(u"A"_s);
    m_store->item(u"C"_s)->flagged = true;
    QStringList ids;
    for (const QJsonValue& item : packet().value(u"a_cat").toArray())
        ids << item.toObject().value(u"ID").toString();
    QCOMPARE(ids, QStringList({u"B"_s, u"A"_s, u"C"_s}));
}

// Each record gets a field that must stay behind: the room's sort order, the location's address
// and price. The colour goes out with tags, and a description that was not set goes out as null.
void TestCompanionPacket::namedRecordsCarryOnlyTheirKeys()
{
    // The member pointer names the model's list that the new record goes into, so one helper
    // serves the tags, rooms, collections and locations.
    auto tag = m_store->add(&QNP_Model::tags, u"T1"_s, u"Garage"_s);
    tag->hexColorString = u"GREEN"_s;
    m_store->add(&QNP_Model::rooms, u"R1"_s, u"Attic"_s)->sortOrder = 3;
    m_store->add(&QNP_Model::collections, u"C1"_s, u"Stamps"_s)->desc = u"Old ones"_s;
    auto location = m_store->add(&QNP_Model::locationsArray, u"L1"_s, u"Home"_s);
    location->address = u"1 Main Street"_s;
    location->purchasePrice = 300000;

    const QJsonObject all = packet();
    QCOMPARE(all.value(u"tags").toArray(),
             QJsonArray({QJsonObject{{u"ID"_s, u"T1"_s},
                                     {u"name"_s, u"Garage"_s},
                                     {u"desc"_s, QJsonValue()},
                                     {u"hexColorString"_s, u"GREEN"_s}}}));
    QCOMPARE(all.value(u"rooms").toArray(),
             QJsonArray({QJsonObject{
                 {u"ID"_s, u"R1"_s}, {u"name"_s, u"Attic"_s}, {u"desc"_s, QJsonValue()}}}));
    QCOMPARE(all.value(u"collections").toArray(),
             QJsonArray({QJsonObject{
                 {u"ID"_s, u"C1"_s}, {u"name"_s, u"Stamps"_s}, {u"desc"_s, u"Old ones"_s}}}));
    QCOMPARE(all.value(u"locations").toArray(),
             QJsonArray({QJsonObject{
                 {u"ID"_s, u"L1"_s}, {u"name"_s, u"Home"_s}, {u"desc"_s, QJsonValue()}}}));
}

void TestCompanionPacket::unwritablePacketIsNull()
{
    m_store->item(u"A1"_s)->purchasePrice = std::nan("");
    // Has to stand before the call that warns. Qt Test fails the test if the message does not
    // come, so the warning itself is checked as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"model packet cannot be written"_s));
    // JSON has no form for NaN, so one such price costs the whole packet. The result is a null
    // array, which callers can tell from an empty one.
    QVERIFY(QNData::shared()->generateBonjourSyncPacketForIOS().isNull());
    // Without a model there is nothing to write, and the result is the same null array.
    QNData::shared()->setAppData(nullptr);
    QVERIFY(QNData::shared()->generateBonjourSyncPacketForIOS().isNull());
}

void TestCompanionPacket::documentAndSummaryRecords()
{
    auto stored = m_store->document(u"D1"_s, u"A1"_s, u"D1.JPG"_s, u"D1_t.jpg"_s);
    stored->name = u"Front"_s;
    stored->type = 2;
    stored->dateAdded = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5), Qt::LocalTime);
    auto document = SYNC_InventoryDocument::initWith(*stored);
    // initWith copies the record's fields but loads no picture; whoever sends the document fills
    // in imageData.
    QVERIFY(!document->imageData);
    // 200 bytes make 268 Base64 characters, well over the 76 of a MIME line. Three bytes of 0xfb
    // encode as +/v7, so the URL-safe alphabet, with - and _, would fail the comparison too.
    document->imageData = QByteArray(200, '\xfb'); // long enough to break a wrapped encoding
    WriteContext ctx;
    const QJsonObject json = document->toJson(ctx);
    QCOMPARE(sortedKeys(json).join(u','), u"ID,date_added,desc,image_data,name,type"_s);
    QCOMPARE(json.value(u"date_added"), u"2020-01-02T03:04:05.000Z"_s);
    QCOMPARE(json.value(u"type"), 2);
    QCOMPARE(json.value(u"image_data").toString().toLatin1(), QByteArray(200, '\xfb').toBase64());

    // Eight of the nine arguments are strings, so two of them swapped would still compile. Each
    // has a value of its own, which lets the comparison below find a swap.
    const auto summary = SB_BonjourSyncItem::initWithName(
        u"Lamp"_s, 9.5, u"Lux"_s, u"L2"_s, u"S9"_s, u"A1"_s, u"R1"_s, u"L1"_s, u"C1"_s);
    QCOMPARE(summary->price, 9.5);
    QCOMPARE(
        QStringList({*summary->name, *summary->make, *summary->model, *summary->serial,
                     *summary->itemID, *summary->roomID, *summary->locationID,
                     *summary->collectionID}),
        QStringList({u"Lamp"_s, u"Lux"_s, u"L2"_s, u"S9"_s, u"A1"_s, u"R1"_s, u"L1"_s, u"C1"_s}));
}

void TestCompanionPacket::receivedRecordReading_data()
{
    QTest::addColumn<QByteArray>("json");
    // Names the branch of the test function that judges the row.
    QTest::addColumn<QString>("check");
    QTest::newRow("unknown keys ignored")
        << QByteArray(R"({"ID":"N1","name":"Lamp","colour":"red","photos":[{"ID":"P1","x":1}]})")
        << "name";
    // A date without a time does not match the expected form. The field stays unset, while the
    // rest of the record is read.
    QTest::newRow("malformed date")
        << QByteArray(R"({"ID":"N1","purchase_ts":"2021-03-03"})") << "no date";
    QTest::newRow("date") << QByteArray(R"({"ID":"N1","purchase_ts":"2021-03-03T14:05:00.000Z"})")
                          << "date";
    // In the raw string, \n is JSON's escape, so the decoded text has a real line break in the
    // middle of the Base64. Decoding is strict: the photo is kept, but without its data.
    QTest::newRow("Base64 with a line break")
        << QByteArray(R"({"ID":"N1","photos":[{"ID":"P1","image_data":"aGVs\nbG8="}]})")
        << "no data";
    // aGVsbG8= is the Base64 form of "hello".
    QTest::newRow("Base64") << QByteArray(
                                   R"({"ID":"N1","photos":[{"ID":"P1","image_data":"aGVsbG8="}]})")
                            << "data";
}

void TestCompanionPacket::receivedRecordReading()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, check);
    const auto record = received(json);
    QVERIFY(record);
    QCOMPARE(record->ID, u"N1"_s);
    if (check == u"name") {
        QCOMPARE(record->Name, u"Lamp"_s);
        QCOMPARE(record->photos->size(), 1);
        QCOMPARE(record->photos->at(0)->ID, u"P1"_s);
    } else if (check == u"no date") {
        QVERIFY(!record->purchaseTS);
    } else if (check == u"date") {
        // The Z is ignored on the way in as well: 14:05 is read as local time, the counterpart of
        // what the packet writes.
        QCOMPARE(record->purchaseTS, QDateTime(QDate(2021, 3, 3), QTime(14, 5), Qt::LocalTime));
    } else if (check == u"no data") {
        QVERIFY(!record->photos->at(0)->imageData);
    } else {
        // Reached by "data" and by every label not named above, so a new kind of row needs its own
        // branch before this one.
        QCOMPARE(record->photos->at(0)->imageData, QByteArray("hello"));
    }
}

// Follows one record from JSON to a desktop item. The text fields are compared as lists in one
// fixed order, so a field copied into its neighbour shows up.
void TestCompanionPacket::newItemTakesTheReceivedFields()
{
    const auto record = received(R"({"ID":"N1","name":"Lamp","desc":"Brass","quantity":2,
        "year_built":1990,"make":"Lux","model":"L2","serial_number":"S9","purchase_price":40,
        "location_id":"L1","room_id":"R1","collection_id":"C1","primary_doc_id":"P7",
        "purchase_ts":"2021-03-03T14:05:00.000Z"})");
    QVERIFY(record);
    const auto item = QNData::newItemFromIOS(*record);
    QCOMPARE(
        QStringList({*item->ID, *item->Name, *item->desc, *item->make, *item->model,
                     *item->serialNumber, *item->locationID, *item->roomID, *item->collectionID}),
        QStringList({u"N1"_s, u"Lamp"_s, u"Brass"_s, u"Lux"_s, u"L2"_s, u"S9"_s, u"L1"_s, u"R1"_s,
                     u"C1"_s}));
    QCOMPARE(item->quantity, 2.0);
    QCOMPARE(item->yearBuilt, 1990.0);
    QCOMPARE(item->purchasePrice, 40.0);
    QCOMPARE(item->purchaseTS, DateForm::parse(u"2021-03-03T14:05:00.000Z"));
    // The JSON has no track_values key, so this value does not come from the phone.
    QVERIFY(item->trackValues);
    QVERIFY(!item->PrimaryDocumentID); // not applied on the desktop
    // Neither was in the JSON. The conversion leaves them unset instead of making up an empty list
    // or a creation time.
    QVERIFY(!item->tags && !item->createTS);
    // newItemFromIOS builds the item without touching the inventory.
    QVERIFY(QNData::shared()->appData()->assetscat->isEmpty()); // the caller adds it
}

QTEST_GUILESS_MAIN(TestCompanionPacket)
#include "tst_companionpacket.moc"
