/*
 * Feeds item records, as a phone would send them, to SBBonjourServer and checks what reaches the
 * in-memory model, the inventory folder, the saved file and the communication log. JSON built by
 * photo() and item() is parsed by BACKSYNC_InventoryItem::fromJson, or from raw bytes by
 * ImportModel, and then handed to storeReceivedItem. Saving ends later, so the tests wait until
 * the RefetchCounter rises before they look at results. The model is reached through the shared
 * QNData, which is why each test gets its own inventory, server and counter from init() and gives
 * them up in cleanup().
 */
#include "../media/core/SampleFiles.h"
#include "support/FolderSnapshot.h"
#include "support/NoisyPhoto.h"
#include "support/RandomBytes.h"
#include "support/RefetchCounter.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "companion/SBBonjourServer.h"
#include "media/core/DocumentFileHandler.h"
#include "store/data/ImportModel.h"
#include "store/data/QNData.h"
#include "store/mapping/ReadContext.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "util/DateForm.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// What a received item does to the open inventory: the item, its photos' documents and files,
// the save, and what the communication log says.
class TestReceivedItems : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() and cleanup() around each test function and again around each data row,
    // so no row sees items or files left by another.
    void init();
    void cleanup();

    void knownItemIsUpdated();
    void newItemIsAppendedWithItsPhotos();
    void namelessItemIsStoredWithItsPhotos_data();
    void namelessItemIsStoredWithItsPhotos();
    void sameRecordTwiceStoresEachPhotoOnce();
    void photoWithoutImageData();
    void itemWithoutPhotosStillSaves_data();
    void itemWithoutPhotosStillSaves();
    void hostileRecords_data();
    void hostileRecords();
    void failingImageWriteLeavesPhotoForResend();
    void failingSaveIsReportedOncePerTransfer();
    void garbageNeverCrashes();

private:
    // Stores the record and waits for its save to finish.
    bool store(const QJsonObject& json);
    // True means that the save has ended, not that it worked:
    // failingSaveIsReportedOncePerTransfer() gets true for saves that fail. False means that no
    // refetch notification came before the wait ran out.
    bool store(const BACKSYNC_InventoryItem& record);
    QStringList log() const { return *m_server->commLogArray(); }
    static QString folder() { return QNData::shared()->inventoryFolder(); }
    // Everything outside the inventory's folder, which storing must never touch.
    static QStringList outsideFolder();

    // Declared in the order init() builds them; cleanup() releases them in reverse.
    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<SBBonjourServer> m_server;
    std::unique_ptr<RefetchCounter> m_refetches;
};

namespace {

QByteArray jpeg(const QSize& size, quint32 seed = 7)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    NoisyPhoto::make(size, Qt::darkCyan, Qt::yellow, seed, 20).save(&buffer, "JPG");
    return bytes;
}

// Builds one entry of a record's "photos" array. The ID and the owner go in unchecked, so tests
// can pass a path as ID or name another item as owner.
QJsonObject photo(const QString& id, const QString& itemID, const QByteArray& bytes)
{
    QJsonObject json{{u"ID"_s, id},
                     {u"item_id"_s, itemID},
                     {u"name"_s, u"Photo "_s + id},
                     {u"desc"_s, u"From the phone"_s},
                     {u"date_added"_s, u"2023-05-06T07:08:09.010Z"_s},
                     {u"type"_s, 0}};
    // Null bytes leave the "image_data" key out altogether, which is how photoWithoutImageData()
    // gets its record. Empty but non-null bytes would still add the key, with an empty text.
    if (!bytes.isNull())
        json.insert(u"image_data"_s, QString::fromLatin1(bytes.toBase64()));
    return json;
}

// The name is a QJsonValue rather than a QString so that a row can send a JSON null.
QJsonObject item(const QString& id, const QJsonValue& name, const QJsonArray& photos = {})
{
    return QJsonObject{{u"ID"_s, id}, {u"name"_s, name}, {u"photos"_s, photos}};
}

// Looked up on each call and not kept, because every test works on a new inventory.
QNP_Model& model()
{
    return *QNData::shared()->appData();
}

// IDs in store order. A document without an ID shows up as an empty string instead of being left
// out, so a comparison with the expected list still fails on it.
QStringList documentIDs()
{
    QStringList ids;
    for (const auto& document : *model().documents)
        ids << document->ID.value_or(QString());
    return ids;
}

QByteArray sha(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// A missing or unreadable file gives the same empty result as an empty one. Callers therefore
// compare with content that isn't empty, or parse the result and check for an error.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether a line begins and ends so.
bool hasLine(const QStringList& lines, const QString& start, const QString& end)
{
    // Both ends must match on the same line. The part between them may vary, such as the path of
    // the temporary folder.
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) {
        return line.startsWith(start) && line.endsWith(end);
    });
}

// The scratch folder is deleted when the function returns, so the picture is read into memory
// first.
QByteArray hugePngBytes()
{
    QTemporaryDir scratch;
    return fileBytes(SampleFiles::hugePng(scratch.path(), u"huge.png"_s, 30000));
}

} // namespace

// A new counter for each test lets tests compare with plain numbers: 1 after a single stored
// record, 0 after skipped ones.
void TestReceivedItems::init()
{
    m_home = std::make_unique<TempInventory>();
    m_store = std::make_unique<StoreFixture>();
    m_server = std::make_unique<SBBonjourServer>();
    m_server->startBroadCasting();
    m_refetches = std::make_unique<RefetchCounter>();
}

// Resets explicitly, last built first. Without this the next init() would construct each new
// object while the old one was still alive, since assigning to a unique_ptr destroys the old
// object only after the new one exists.
void TestReceivedItems::cleanup()
{
    m_refetches.reset();
    m_server.reset();
    m_store.reset();
    m_home.reset();
}

// Also false when the JSON can't be read as a record; nothing is sent to the server then.
bool TestReceivedItems::store(const QJsonObject& json)
{
    const auto record = BACKSYNC_InventoryItem::fromJson(json, ReadContext{});
    return record && store(*record);
}

bool TestReceivedItems::store(const BACKSYNC_InventoryItem& record)
{
    // Read before the call, so that a notification arriving during storeReceivedItem() counts too.
    // The wait runs the event loop for up to five seconds, Qt's default. A record that the server
    // skips never raises the count, so such records must not go through here.
    const int before = m_refetches->count;
    m_server->storeReceivedItem(record);
    if (!QTest::qWaitFor([this, before] { return m_refetches->count > before; }))
        return false;
    // The save's end is already queued to the server once its notification is out.
    QCoreApplication::processEvents();
    return true;
}

// Tests take this list before and after storing and compare the two; any difference means that
// something was written, removed or renamed outside the folder.
QStringList TestReceivedItems::outsideFolder()
{
    // The whole temporary home: a photo ID of "../../x" would reach two levels up.
    const QDir home = QDir::home();
    // The trailing slash limits the match to the folder's content. Without it, a folder named
    // "Inv" would also hide a neighbour "Inv2" from the comparison.
    const QString inside = home.relativeFilePath(folder()) + u'/';
    QStringList lines = FolderSnapshot::of(home.path());
    lines.removeIf([&inside](const QString& line) { return line.startsWith(inside); });
    return lines;
}

void TestReceivedItems::knownItemIsUpdated()
{
    // Tags, notes, condition and the primary document are set here but aren't sent under those
    // names below, so they show what an update must leave alone.
    auto known = m_store->item(u"I1"_s, u"Old lamp"_s);
    known->tags = makeIdList({u"T1"_s});
    known->notes = u"Keep the box"_s;
    known->PrimaryDocumentID = u"D0"_s;
    known->condition = u"good"_s;
    QJsonObject json{{u"ID"_s, u"I1"_s},
                     {u"name"_s, u"Lamp"_s},
                     {u"desc"_s, u"Brass"_s},
                     {u"purchase_ts"_s, u"2021-03-03T14:05:00.000Z"_s},
                     {u"purchase_price"_s, 40},
                     {u"location_id"_s, u"L1"_s},
                     {u"room_id"_s, u"R1"_s},
                     {u"collection_id"_s, u"C1"_s},
                     {u"quantity"_s, 2},
                     {u"year_built"_s, 1990},
                     {u"make"_s, u"Lux"_s},
                     {u"model"_s, u"L2"_s},
                     {u"serial_number"_s, u"S9"_s},
                     {u"primary_doc_id"_s, u"P1"_s},
                     {u"photos"_s, QJsonArray{photo(u"P1"_s, u"I1"_s, jpeg({40, 30}))}}};
    QVERIFY(store(json));

    // Still one item, so the record was matched by its ID and not appended. The checks below read
    // through the pointer taken before storing, which also proves that the existing object was
    // changed and not replaced.
    QCOMPARE(model().assetscat->size(), 1);
    QCOMPARE(QStringList({*known->Name, *known->desc, *known->locationID, *known->roomID,
                          *known->collectionID, *known->make, *known->model, *known->serialNumber}),
             QStringList(
                 {u"Lamp"_s, u"Brass"_s, u"L1"_s, u"R1"_s, u"C1"_s, u"Lux"_s, u"L2"_s, u"S9"_s}));
    QCOMPARE(known->purchasePrice, 40.0);
    QCOMPARE(known->quantity, 2.0);
    QCOMPARE(known->yearBuilt, 1990.0);
    QCOMPARE(known->purchaseTS, DateForm::parse(u"2021-03-03T14:05:00.000Z"));
    // The record says nothing about trackValues, yet it must be set afterwards, as it is for a new
    // item.
    QVERIFY(known->trackValues);
    QCOMPARE(*known->tags, QStringList({u"T1"_s}));
    QCOMPARE(known->notes, u"Keep the box"_s);
    QCOMPARE(known->condition, u"good"_s);
    QCOMPARE(known->PrimaryDocumentID, u"D0"_s); // kept, and "primary_doc_id" changes nothing
    QCOMPARE(documentIDs(), QStringList({u"P1"_s}));
    QVERIFY(log().contains(u"    Saved item Lamp-I1\n"_s));
}

// A1 is there first, so that a size of 2 and last() show the new item was added at the end.
void TestReceivedItems::newItemIsAppendedWithItsPhotos()
{
    m_store->item(u"A1"_s);
    // One wide and one tall picture, to try both limits of the thumbnail. Fitting 800 x 600 into
    // 229 x 280 is bound by the width (229/800 is less than 280/600), fitting 300 x 900 by the
    // height (280/900 is less than 229/300).
    const QByteArray first = jpeg({800, 600}, 1);
    const QByteArray second = jpeg({300, 900}, 2);
    QVERIFY(store(item(u"N1"_s, u"Lamp"_s,
                       {photo(u"P1"_s, u"N1"_s, first), photo(u"P2"_s, u"N1"_s, second)})));

    QCOMPARE(model().assetscat->size(), 2);
    const auto added = model().assetscat->last();
    QCOMPARE(added->ID, u"N1"_s);
    QVERIFY(added->trackValues);
    QVERIFY(!added->tags);
    // With no primary document yet, the item takes the first photo of the record.
    QCOMPARE(added->PrimaryDocumentID, u"P1"_s);
    QCOMPARE(documentIDs(), QStringList({u"P1"_s, u"P2"_s}));

    const QDir dir(folder());
    const QList<QByteArray> sent = {first, second};
    // Documents must keep the order of the record, so index i pairs each one with the bytes sent
    // for it.
    for (int i = 0; i < 2; ++i) {
        const auto document = model().documents->at(i);
        const QString id = *document->ID;
        QCOMPARE(document->itemID, u"N1"_s);
        QCOMPARE(document->name, u"Photo "_s + id);
        QCOMPARE(document->desc, u"From the phone"_s);
        QCOMPARE(document->type, 0.0);
        QCOMPARE(document->dateAdded, DateForm::parse(u"2023-05-06T07:08:09.010Z"));
        QCOMPARE(document->path, dir.filePath(id + u".JPG"_s));
        // The received bytes are stored as they came; encoding the picture again would change the
        // digest.
        QCOMPARE(sha(fileBytes(*document->path)), sha(sent.at(i)));
        QCOMPARE(document->thumbnail, dir.filePath(id + u"_t.jpg"_s));
        const QSize thumbnail = QImageReader(*document->thumbnail).size();
        // Checked before the limits, because an unreadable thumbnail gives a size of -1 x -1,
        // which would pass both of them.
        QVERIFY(thumbnail.isValid());
        QVERIFY(thumbnail.width() <= 229 && thumbnail.height() <= 280);
        // Both %1 are replaced by the ID. For P1 the line ends in "Photo P1-P1": the photo's name,
        // a hyphen and its ID.
        QVERIFY(log().contains(u"       Saved item photo Photo %1-%1\n"_s.arg(id)));
        QVERIFY(log().contains(
            u"       Image URL=%1\n"_s.arg(QUrl::fromLocalFile(*document->path).toString())));
    }

    // The save wrote what the store holds.
    QString error;
    // Parsed from the file on disk, so this fails if the items are only in memory.
    const auto saved = QNP_Model::fromData(fileBytes(QNData::shared()->dataFilePath()), &error);
    QVERIFY2(saved, qPrintable(error));
    QCOMPARE(saved->assetscat->size(), 2);
    QCOMPARE(saved->documents->size(), 2);
}

void TestReceivedItems::namelessItemIsStoredWithItsPhotos_data()
{
    QTest::addColumn<QJsonValue>("name");
    QTest::newRow("null name") << QJsonValue();
    QTest::newRow("empty name") << QJsonValue(u""_s);
    // Undefined marks a key to be left out; the test then doesn't insert "name" at all.
    QTest::newRow("missing name") << QJsonValue(QJsonValue::Undefined);
}

// Photograph now, name later: the item is kept with every photo, under a name that says where
// and when it came from.
void TestReceivedItems::namelessItemIsStoredWithItsPhotos()
{
    QFETCH(QJsonValue, name);
    QJsonObject json{{u"ID"_s, u"N1"_s},
                     {u"photos"_s, QJsonArray{photo(u"P1"_s, u"N1"_s, jpeg({120, 90}, 1)),
                                              photo(u"P2"_s, u"N1"_s, jpeg({90, 120}, 2))}}};
    if (!name.isUndefined())
        json.insert(u"name"_s, name);
    const auto record = BACKSYNC_InventoryItem::fromJson(json, ReadContext{});
    QVERIFY(record);
    // Named after the phone, never after its network address.
    const auto named = [](const QDateTime& when) {
        return u"Item from the phone, %1"_s.arg(QLocale().toString(when, QLocale::ShortFormat));
    };
    // The server takes the time somewhere between these two readings, and the short format may
    // move on in between, say from 10:59 to 11:00. Either name is therefore accepted.
    const QString before = named(QDateTime::currentDateTime());
    const int refetches = m_refetches->count;
    m_server->storeReceivedItem(*record);
    QVERIFY(QTest::qWaitFor([&] { return m_refetches->count > refetches; }));
    const QString after = named(QDateTime::currentDateTime());

    QCOMPARE(model().assetscat->size(), 1);
    const auto added = model().assetscat->first();
    QVERIFY2(added->Name == before || added->Name == after, qPrintable(*added->Name));
    QCOMPARE(added->ID, u"N1"_s);
    QCOMPARE(added->PrimaryDocumentID, u"P1"_s);
    QCOMPARE(documentIDs(), QStringList({u"P1"_s, u"P2"_s}));
    for (const auto& document : *model().documents) {
        QVERIFY(QFileInfo::exists(*document->path));
        // A missing thumbnail becomes an empty path, which doesn't exist, so the check fails
        // instead of reading an empty optional.
        QVERIFY(QFileInfo::exists(document->thumbnail.value_or(QString())));
    }
    QVERIFY(log().contains(u"    Saved item %1-N1\n"_s.arg(*added->Name)));
    QString error;
    const auto saved = QNP_Model::fromData(fileBytes(QNData::shared()->dataFilePath()), &error);
    QVERIFY2(saved, qPrintable(error));
    // The generated name must be saved too, not just shown for the running session.
    QCOMPARE(saved->assetscat->first()->Name, added->Name);
    QCOMPARE(saved->documents->size(), 2);
}

// A phone may send a record again. The item is then saved and logged a second time, while photos
// whose IDs are already stored are passed over: no new document, no new file, no second log line.
void TestReceivedItems::sameRecordTwiceStoresEachPhotoOnce()
{
    const QJsonObject json =
        item(u"N1"_s, u"Lamp"_s,
             {photo(u"P1"_s, u"N1"_s, jpeg({60, 40})), photo(u"P2"_s, u"N1"_s, jpeg({40, 60}))});
    QVERIFY(store(json));
    const QStringList filesOnce = FolderSnapshot::files(folder());
    QVERIFY(store(json));
    QCOMPARE(model().assetscat->size(), 1);
    QCOMPARE(documentIDs(), QStringList({u"P1"_s, u"P2"_s}));
    QCOMPARE(FolderSnapshot::files(folder()), filesOnce);
    QCOMPARE(log().count(u"    Saved item Lamp-N1\n"_s), 2);
    QCOMPARE(log().count(u"       Saved item photo Photo P1-P1\n"_s), 1);
}

// A photo without data costs only itself: the item is stored, but gets no document and no primary
// document.
void TestReceivedItems::photoWithoutImageData()
{
    QVERIFY(store(item(u"N1"_s, u"Lamp"_s, {photo(u"P1"_s, u"N1"_s, {})})));
    QVERIFY(log().contains(u"    [310] Error - no image data\n"_s));
    QVERIFY(documentIDs().isEmpty());
    QVERIFY(!model().assetscat->last()->PrimaryDocumentID);
    // Only the inventory's own file is there, so neither a picture nor a thumbnail was begun.
    QCOMPARE(FolderSnapshot::files(folder()), QStringList({u"Stowbook.json"_s}));
}

void TestReceivedItems::itemWithoutPhotosStillSaves_data()
{
    QTest::addColumn<QJsonValue>("photos");
    QTest::newRow("empty") << QJsonValue(QJsonArray());
    QTest::newRow("null") << QJsonValue();
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
}

// The save must not depend on there being a photo to handle.
void TestReceivedItems::itemWithoutPhotosStillSaves()
{
    QFETCH(QJsonValue, photos);
    QJsonObject json{{u"ID"_s, u"N1"_s}, {u"name"_s, u"Lamp"_s}};
    if (!photos.isUndefined())
        json.insert(u"photos"_s, photos);
    QVERIFY(store(json));
    // Exactly one notification, hence one save, for one record.
    QCOMPARE(m_refetches->count, 1);
    QVERIFY(fileBytes(QNData::shared()->dataFilePath()).contains("\"Lamp\""));
}

// "Known" leads each list of items because the test adds K1 before storing. The log line also
// chooses the path through the test: rows whose line contains "skipped" are sent without waiting
// for a save.
void TestReceivedItems::hostileRecords_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QStringList>("items");     // names in store order
    QTest::addColumn<QStringList>("documents"); // IDs with their owner, and "+t" with thumbnail
    QTest::addColumn<QString>("logLine");

    const QByteArray picture = jpeg({50, 50});
    // In this row and the next two, a name that is null, empty or missing must not wipe the one
    // the item already has.
    QTest::newRow("null name, known item")
        << item(u"K1"_s, QJsonValue()) << QStringList({u"Known"_s}) << QStringList()
        << u"    Saved item Known-K1\n"_s;
    QTest::newRow("empty name, known item") << item(u"K1"_s, u""_s) << QStringList({u"Known"_s})
                                            << QStringList() << u"    Saved item Known-K1\n"_s;
    QTest::newRow("missing name, known item")
        << QJsonObject{{u"ID"_s, u"K1"_s}} << QStringList({u"Known"_s}) << QStringList()
        << u"    Saved item Known-K1\n"_s;
    // Without an ID an item could never be found again: each would be one more stray item.
    const QJsonArray photos{photo(u"P1"_s, u"N1"_s, picture)};
    QTest::newRow("missing ID") << QJsonObject{{u"name"_s, u"Lamp"_s}, {u"photos"_s, photos}}
                                << QStringList({u"Known"_s}) << QStringList()
                                << u"    Item without ID skipped: Lamp\n"_s;
    QTest::newRow("null ID") << QJsonObject{{u"ID"_s, QJsonValue()}, {u"name"_s, u"Lamp"_s}}
                             << QStringList({u"Known"_s}) << QStringList()
                             << u"    Item without ID skipped: Lamp\n"_s;
    // A null QString becomes an empty JSON text, not a JSON null, so this differs from the row
    // above.
    QTest::newRow("empty ID") << item(QString(), u"Lamp"_s, photos) << QStringList({u"Known"_s})
                              << QStringList() << u"    Item without ID skipped: Lamp\n"_s;
    // The number 7 must not be turned into the ID "7".
    QTest::newRow("ID not a text")
        << QJsonObject{{u"ID"_s, 7}, {u"name"_s, u"Lamp"_s}, {u"photos"_s, photos}}
        << QStringList({u"Known"_s}) << QStringList() << u"    Item without ID skipped: Lamp\n"_s;
    // The photo claims to belong to K1 but arrives inside N1. The item it came with wins.
    QTest::newRow("foreign item_id")
        << item(u"N1"_s, u"Lamp"_s, {photo(u"P1"_s, u"K1"_s, picture)})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList({u"P1 N1 +t"_s})
        << u"       Saved item photo Photo P1-P1\n"_s;
    QTest::newRow("same photo twice in the record")
        << item(u"N1"_s, u"Lamp"_s,
                {photo(u"P1"_s, u"N1"_s, picture), photo(u"P1"_s, u"N1"_s, picture)})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList({u"P1 N1 +t"_s})
        << u"       Saved item photo Photo P1-P1\n"_s;
    // Only the offending photo is refused; P2 after it is still stored. The photo to be kept comes
    // last because the test compares stored files with the data of the record's last photo.
    QTest::newRow("photo ID leaving the folder")
        << item(u"N1"_s, u"Lamp"_s,
                {photo(u"../../evil"_s, u"N1"_s, picture), photo(u"P2"_s, u"N1"_s, picture)})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList({u"P2 N1 +t"_s})
        << u"    Error - invalid photo ID ../../evil\n"_s;
    QTest::newRow("absolute photo ID")
        << item(u"N1"_s, u"Lamp"_s, {photo(u"/tmp/evil"_s, u"N1"_s, picture)})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList()
        << u"    Error - invalid photo ID /tmp/evil\n"_s;
    // The file is kept as sent, only without a thumbnail, hence no "+t".
    QTest::newRow("bytes that are no picture")
        << item(u"N1"_s, u"Lamp"_s, {photo(u"P1"_s, u"N1"_s, "plain text, no picture")})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList({u"P1 N1"_s})
        << u"Thumbnail is NIL"_s;
    // 900 million pixels would take 3.6 GB at four bytes each. The file is stored, but no
    // thumbnail is made from it.
    QTest::newRow("30000 x 30000 PNG")
        << item(u"N1"_s, u"Lamp"_s, {photo(u"P1"_s, u"N1"_s, hugePngBytes())})
        << QStringList({u"Known"_s, u"Lamp"_s}) << QStringList({u"P1 N1"_s})
        << u"Thumbnail is NIL"_s;
}

void TestReceivedItems::hostileRecords()
{
    QFETCH(QJsonObject, record);
    QFETCH(QStringList, items);
    QFETCH(QStringList, documents);
    QFETCH(QString, logLine);
    m_store->item(u"K1"_s, u"Known"_s);
    // Taken after K1 is set up and before anything is stored, so that only the record's effect can
    // show.
    const QStringList outside = outsideFolder();

    const auto received = BACKSYNC_InventoryItem::fromJson(record, ReadContext{});
    // Even records without a usable ID can be read; it is the storing step that turns them away.
    QVERIFY(received);
    if (logLine.contains(u"skipped")) {
        // Skipped at once, however often it comes: no file, no save.
        const QStringList files = FolderSnapshot::files(folder());
        m_server->storeReceivedItem(*received);
        m_server->storeReceivedItem(*received);
        // Gives a save that was wrongly queued the time to run and be counted.
        QTest::qWait(50);
        QCOMPARE(m_refetches->count, 0);
        QCOMPARE(FolderSnapshot::files(folder()), files);
    } else
        QVERIFY(store(*received));
    QStringList names;
    for (const auto& stored : *model().assetscat)
        names << stored->Name.value_or(u"<none>"_s);
    QCOMPARE(names, items);
    QStringList stored;
    for (const auto& document : *model().documents) {
        // Builds the form used in the data rows: "P1 N1" for a document and its owner, "P1 N1 +t"
        // if it has a thumbnail.
        QString line = *document->ID + u' ' + document->itemID.value_or(QString());
        if (document->thumbnail) {
            line += u" +t"_s;
            QVERIFY(QFileInfo::exists(*document->thumbnail));
        }
        QCOMPARE(
            sha(fileBytes(*document->path)),
            sha(QByteArray::fromBase64(
                record.value(u"photos").toArray().last()[u"image_data"].toString().toLatin1())));
        stored << line;
    }
    QCOMPARE(stored, documents);
    // Searches the joined log because some rows give only part of a line, such as "Thumbnail is
    // NIL".
    QVERIFY2(log().join(QString()).contains(logLine), qPrintable(log().join(QString())));
    QCOMPARE(outsideFolder(), outside);
}

// A photo that couldn't be written must leave no document behind. If it did, its ID would count as
// already stored and the next transfer would pass it over.
void TestReceivedItems::failingImageWriteLeavesPhotoForResend()
{
    const QJsonObject json = item(u"N1"_s, u"Lamp"_s, {photo(u"P1"_s, u"N1"_s, jpeg({50, 50}))});
    {
        // Writes fail only while the seam lives; the end of this block lets the second attempt
        // succeed.
        WriteSeam seam;
        seam.failWith(u"No space left on device"_s);
        QVERIFY(store(json));
        QVERIFY(hasLine(log(), u"       Error: "_s, u"P1.JPG\": No space left on device \n"_s));
        QVERIFY(documentIDs().isEmpty());
        QVERIFY(!model().assetscat->last()->PrimaryDocumentID);
        QVERIFY(!QFileInfo::exists(QDir(folder()).filePath(u"P1.JPG"_s)));
    }
    QVERIFY(store(json)); // the phone sends it again
    QCOMPARE(documentIDs(), QStringList({u"P1"_s}));
    // The failed attempt left the primary document unset, so the photo can still take that place
    // now.
    QCOMPARE(model().assetscat->last()->PrimaryDocumentID, u"P1"_s);
    QVERIFY(QFileInfo::exists(QDir(folder()).filePath(u"P1.JPG"_s)));
}

// Each failed save is logged, but the saveFailed signal comes once until beginTransfer() starts a
// new transfer.
void TestReceivedItems::failingSaveIsReportedOncePerTransfer()
{
    QSignalSpy failures(m_server.get(), &SBBonjourServer::saveFailed);
    {
        WriteSeam seam;
        seam.failWith(u"Disk quota exceeded"_s);
        const QRegularExpression warning(u"Stowbook.json.*Disk quota exceeded"_s);
        // Each call covers one warning, and Qt Test fails if an expected warning doesn't come. Two
        // saves fail below, so two calls are needed.
        QTest::ignoreMessage(QtWarningMsg, warning);
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(store(item(u"N1"_s, u"Lamp"_s)));
        QVERIFY(store(item(u"N2"_s, u"Chair"_s)));
        QStringList saveErrors = log().filter(u"    Error saving: "_s);
        QCOMPARE(saveErrors.size(), 2);
        QVERIFY(saveErrors.first().endsWith(u"Disk quota exceeded\n"_s));
        // Two log lines but one signal, as both items belong to the same transfer.
        QCOMPARE(failures.size(), 1);
        QVERIFY(failures.at(0).at(0).toString().endsWith(u"Disk quota exceeded"_s));

        // A new transfer may report again, so the next failure brings the signals to 2.
        m_server->beginTransfer();
        QTest::ignoreMessage(QtWarningMsg, warning);
        QVERIFY(store(item(u"N3"_s, u"Desk"_s)));
        QCOMPARE(failures.size(), 2);
    }
    QCOMPARE(model().assetscat->size(), 3); // still in memory
    // The seam is gone by now. A null result means no error, and this one save must write all
    // three items whose own saves failed.
    QVERIFY(QNData::shared()->saveData(false).isNull());
    QString error;
    const auto saved = QNP_Model::fromData(fileBytes(QNData::shared()->dataFilePath()), &error);
    QVERIFY(saved);
    QCOMPARE(saved->assetscat->size(), 3);
}

// Truncated and flipped records, through the reader and the storing step: never a crash, no item
// without an ID, and nothing written outside the inventory's folder.
void TestReceivedItems::garbageNeverCrashes()
{
    m_store->item(u"K1"_s, u"Known"_s);
    // A sound photo, one whose ID leads out of the folder, and one with a good ID but random
    // bytes, so that changes can hit each of these paths.
    const QJsonObject json = item(u"N1"_s, u"Lamp"_s,
                                  {photo(u"P1"_s, u"N1"_s, jpeg({24, 24})),
                                   photo(u"../x"_s, u"K1"_s, randomBytes(64, 3)),
                                   photo(u"P2"_s, u"N1"_s, randomBytes(80, 4))});
    const QByteArray bytes = QJsonDocument(json).toJson(QJsonDocument::Compact);
    const QStringList outside = outsideFolder();
    QList<QByteArray> inputs;
    // Cuts after 0, 97, 194 bytes and so on. The first input is empty, and the full record is
    // never among them.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 97)
        inputs << bytes.left(cut);
    // A fixed seed, so a failing run can be repeated with the same positions.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 300; ++round) {
        QByteArray mutated = bytes;
        // Up to four bytes are overwritten per round; two of them may fall on the same position.
        const QByteArray noise = randomBytes(4, quint32(round));
        for (char flip : noise)
            mutated[random.bounded(int(mutated.size()))] = flip;
        inputs << mutated;
    }
    for (const QByteArray& input : std::as_const(inputs)) {
        QString error;
        const auto record = ImportModel::openBackSyncFromData(input, &error);
        // The reader must give a record or say why not; failing without an error text is not
        // accepted.
        QVERIFY(record || !error.isEmpty());
        if (record)
            m_server->storeReceivedItem(*record);
    }
    QVERIFY(QNData::shared()->saveData(false).isNull()); // after the saves under way
    for (const auto& stored : *model().assetscat)
        QVERIFY(stored->ID && !stored->ID->isEmpty());
    QCOMPARE(outsideFolder(), outside);
    // Names are relative to the folder, so a slash would mean that a photo ID had created a
    // subfolder.
    for (const QString& name : FolderSnapshot::files(folder()))
        QVERIFY2(!name.contains(u'/'), qPrintable(name));
}

// The class with Q_OBJECT is defined in a .cpp, so moc's output has to be included here, after the
// definition, for the program to link.
QTEST_MAIN(TestReceivedItems)
#include "tst_receiveditems.moc"
