/*
 * Pins how inventory records are read from JSON, held in memory and written back. Most tests feed
 * bytes to QNP_Model::fromData, look at the records and the log, then write them with toData and
 * compare the result with the input. Two readers are held to the same results: the one that reads
 * in place, and the Qt JSON reader, which the tests select by putting a byte order mark in front
 * of the bytes. Two writers are compared as well, toData for text and toJson for objects. Further
 * tests cover copies, equality, report rows and records received from the phone. The tests share
 * no state, only the helpers below and the fixture files.
 */
#include "support/Fixture.h"
#include "support/GeneratedInventory.h"

#include "store/data/CategoryRowCache.h"
#include "store/mapping/DataDocument.h"
#include "store/mapping/DetachedCopy.h"
#include "store/mapping/FieldCodec.h"
#include "store/mapping/JsonText.h"
#include "store/mapping/KeyTable.h"
#include "store/records/BACKSYNC_InventoryItem.h"
#include "store/records/BACKSYNC_InventoryPhoto.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_CategoryLog.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Currency.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_ExchangeRate.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_InventoryDocumentEx.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_BonjourSyncItem.h"
#include "store/records/SB_InventoryItem.h"
#include "store/records/SB_InventoryItemEx.h"
#include "store/records/SYNC_Collections.h"
#include "store/records/SYNC_InventoryDocument.h"
#include "store/records/SYNC_InventoryItem.h"
#include "store/records/SYNC_Location.h"
#include "store/records/SYNC_Model.h"
#include "store/records/SYNC_Rooms.h"
#include "store/records/SYNC_Tags.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Bytes that do not parse, or whose top level is an array, give an empty object rather than a
// failure. A test that must tell these apart uses QJsonParseError, as textAndObjectWritersAgree
// does.
QJsonObject parse(const QByteArray& bytes)
{
    return QJsonDocument::fromJson(bytes).object();
}

// Both out parameters may be left null when a test does not look at the error or the log.
std::shared_ptr<QNP_Model> read(const QByteArray& bytes, QString* error = nullptr,
                                QStringList* log = nullptr)
{
    return QNP_Model::fromData(bytes, error, log);
}

// Reports a failed read as a warning and still returns null, so callers check the pointer before
// using it. The text ends at its first NUL byte, as it comes in as a C string.
std::shared_ptr<QNP_Model> readJson(const char* json, QStringList* log = nullptr)
{
    QString error;
    auto model = read(QByteArray(json), &error, log);
    if (!model)
        qWarning("read failed: %s", qPrintable(error));
    return model;
}

// Goes through the text writer and parses its bytes again, so what the callers compare is what a
// saved file would say. Only the value and its keys survive this, not spacing or key order; tests
// that care about those compare the bytes of toData directly.
QJsonObject written(const QNP_Model& model)
{
    QString error;
    const QByteArray bytes = model.toData(&error);
    if (!error.isEmpty())
        qWarning("write failed: %s", qPrintable(error));
    return parse(bytes);
}

// A fresh record written out: its keys and whether every object field is null.
template <class R> QJsonObject fresh()
{
    WriteContext ctx;
    return R().toJson(ctx);
}

// A text with the characters past printable ASCII, and the backslash, as \uXXXX.
QString visible(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral("(null)");
    QString out;
    for (const QChar c : *text)
        out += c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\'
                   ? QString(c)
                   : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return out;
}

// What a read gave: the error, or the rooms' IDs and names, the items' prices (17 digits, the
// sign of a zero shown), the packing lists' carried counts as written, and the unit-price flag.
QString readSummary(const QByteArray& json)
{
    QString error;
    const auto model = QNP_Model::fromData(json, &error);
    if (!model)
        return QStringLiteral("error: ") + error;
    // Lists absent from the JSON are null pointers. Filling them with empty lists lets the loops
    // below dereference them without a check.
    model->allocateEmptyArrays();
    QStringList parts;
    for (const auto& room : std::as_const(*model->rooms))
        parts << QStringLiteral("room %1 %2").arg(visible(room->ID), visible(room->name));
    // 17 significant digits are enough to tell any two doubles apart, so a price that is off by
    // the last bit gives a different summary.
    for (const auto& item : std::as_const(*model->assetscat))
        parts << (item->purchasePrice ? QString::asprintf("price %.17g", *item->purchasePrice)
                                      : QStringLiteral("no price"));
    for (const auto& list : std::as_const(*model->packing)) {
        QByteArray out;
        JsonText::appendValue(out, list->itemCountList);
        parts << QStringLiteral("counts ") + QString::fromUtf8(out);
    }
    if (model->unitPrice)
        parts << QStringLiteral("unit price");
    // A document that sets none of these gives an empty text, which is what the row "deep nesting"
    // expects.
    return parts.join(QStringLiteral("; "));
}

// A byte order mark leaves a document to the Qt reader, which reads it the same way otherwise.
std::shared_ptr<QNP_Model> readByQt(const QByteArray& bytes, QString* error, QStringList* log)
{
    return QNP_Model::fromData("\xef\xbb\xbf" + bytes, error, log);
}

// The name is put in unescaped, so rows can pass JSON escapes or broken bytes. It starts at offset
// 28 of the document, which explains the offsets in the expected errors: for "a\xff" the bad byte
// is at 29.
QByteArray roomNamed(const QByteArray& name)
{
    return R"({"rooms":[{"ID":"R","name":")" + name + R"("}]})";
}

// The price is pasted in as raw text and starts at offset 37. Because nothing is quoted or
// checked, a row can also add further members after the number, as in 0.0,"x":[...].
QByteArray itemPriced(const QByteArray& price)
{
    return R"({"a_cat":[{"ID":"I","purchase_price":)" + price + "}]}";
}

// Gives depth arrays inside one object, so the nesting is one level deeper than the argument.
QByteArray nested(int depth)
{
    return R"({"x":)" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot whose name ends in _data
// supplies the rows for the slot named without it. The class has no data members, so a test cannot
// depend on what another one left behind.
class TestRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fullFixtureRoundTrips();
    void fixtureSetsEveryField();
    void textAndObjectWritersAgree();
    void missingRecordsOfAListAreLeftOut();
    void aLongListIsWrittenAsItsRecordsOneAfterAnother();
    void keyCounts_data();
    void keyCounts();
    void freshRecordsWriteNullsAndInitialValues();
    void eventNeverWritesNextDate();
    void aLargeInventoryReadsSavesAndReadsAgainTheSame();
    void bothReadersReadMutatedFilesAlike();
    void textsNumbersAndKeysReadAsPinned_data();
    void textsNumbersAndKeysReadAsPinned();
    void zerosAndUnderflowsReadAsByTheQtReader_data();
    void zerosAndUnderflowsReadAsByTheQtReader();
    void carriedWholeNumbersKeepTheirDigits_data();
    void carriedWholeNumbersKeepTheirDigits();
    void aRefusedRootValueIsNamed_data();
    void aRefusedRootValueIsNamed();
    void rootEdgeCases_data();
    void rootEdgeCases();
    void nullFlagKeepsRecordAndLogs_data();
    void nullFlagKeepsRecordAndLogs();
    void wrongTypesReadAsAbsentAndLog_data();
    void wrongTypesReadAsAbsentAndLog();
    void elementsThatAreNotRecordsAreDropped();
    void unreadableValuesAndUnknownKeysComeBackAsTheFileHadThem_data();
    void unreadableValuesAndUnknownKeysComeBackAsTheFileHadThem();
    void aFileAsThisProgramWritesItComesBackByteForByte();
    void aFieldSetSinceTheReadIsWrittenAsItIsNow();
    void keptValuesGoWithCopiesComparisonsAndPutBack();
    void nonFiniteNumberFailsTheWrite_data();
    void nonFiniteNumberFailsTheWrite();
    void carriedFieldsSurvive();
    void crossedDocumentKeys();
    void allocateEmptyArraysFillsOnlyAbsentLists();
    void equalityHashAndCopy();
    void aDetachedCopyKeepsItsListsWhenTheRecordsChangeInPlace();
    void removeEqualRecordsRemovesEveryCopy();
    void reportRows();
    void listRowsAreKeptForListedItemsOnly();
    void currencyRecordsRoundTrip();
    void updateFromIOS();
    void receivedItemKeyTable();
    void garbageNeverCrashes();
};

void TestRecords::fullFixtureRoundTrips()
{
    const QByteArray bytes = Fixture::read(QStringLiteral("records/full.json"));
    QStringList log;
    QString error;
    auto model = read(bytes, &error, &log);
    QVERIFY2(model, qPrintable(error));
    // The fixture holds only values the fields can read, so any log line means that a field's form
    // has changed.
    QVERIFY2(log.isEmpty(), qPrintable(log.join(u'\n')));
    // Compares parsed objects, so the fixture may be laid out by hand with its own spacing and key
    // order.
    QCOMPARE(written(*model), parse(bytes));

    // A second pass gives the same bytes: writing is deterministic.
    QString e1, e2;
    // The first write settles spacing and key order. From then on a read and a write must change
    // nothing, which is why the second pass compares bytes.
    const QByteArray once = model->toData(&e1);
    const QByteArray twice = read(once)->toData(&e2);
    QCOMPARE(twice, once);
}

// The data file is written as text directly; it must say exactly what the JSON object says,
// awkward texts and numbers included.
void TestRecords::textAndObjectWritersAgree()
{
    auto model = read(Fixture::read(QStringLiteral("records/full.json")));
    QVERIFY(model);
    auto item = model->assetscat->at(0);
    // Covers the characters that must be escaped in JSON (quote, backslash, line break, tab, the
    // control character 7) next to ones that need not be: a slash, a letter past ASCII, a
    // surrogate pair and the separator U+2028.
    item->Name = QString::fromUtf8("Quote \" slash \\ line\n tab\t bell\u0007 é 😀 \u2028");
    item->tags = makeIdList({QStringLiteral("a\"b"), QString()});
    // These include an exponent form, a negative zero, a fraction just past 32 bits, and a literal
    // that a double cannot hold exactly: 9007199254740993.0 is already 9007199254740992 when it is
    // stored here.
    const QList<double> numbers = {0.1,  1e20,     -0.0,        3, 9007199254740993.0,
                                   1e-7, -123.456, 4294967296.5};
    for (double n : numbers) {
        item->purchasePrice = n;
        WriteContext ctx;
        const QJsonObject object = model->toJson(ctx);
        QString error;
        const QByteArray text = model->toData(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QJsonParseError parseError;
        // Parsed with an error object because a text that is not valid JSON would otherwise look
        // like an empty object.
        const QJsonDocument parsed = QJsonDocument::fromJson(text, &parseError);
        QCOMPARE(parseError.error, QJsonParseError::NoError);
        QCOMPARE(parsed.object(), object);
        QCOMPARE(read(text)->assetscat->at(0)->purchasePrice, n);
    }
    QCOMPARE(read(model->toData(nullptr))->assetscat->at(0)->Name, item->Name);
}

// A list's missing records are left out wherever they stand, the last ones included, while the
// writer looks at the records ahead of the one it writes.
void TestRecords::missingRecordsOfAListAreLeftOut()
{
    QNP_Model model;
    model.allocateEmptyArrays();
    // Records that differ in name only, so the names read back show both which records survived
    // and in what order.
    const auto named = [](const char* name) {
        auto item = std::make_shared<SB_InventoryItem>();
        item->Name = QString::fromLatin1(name);
        return item;
    };
    *model.assetscat = {nullptr, named("a"), nullptr, named("b"), named("c"), nullptr, nullptr};
    // The list is null, a, null, b, c, null, null. A comma written for a null, at the front, in
    // the middle or at the end, would make the text invalid JSON, and the comparison with the
    // object writer would fail.
    WriteContext ctx;
    const QJsonObject object = model.toJson(ctx);
    QString error;
    const QByteArray text = model.toData(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(QJsonDocument::fromJson(text).object(), object);
    // Reading the text again must give a, b, c: three records in list order and no empty ones in
    // place of the nulls.
    const auto again = read(text);
    QVERIFY(again);
    QStringList names;
    for (const auto& item : std::as_const(*again->assetscat))
        names << item->Name.value_or(QString());
    QCOMPARE(names, (QStringList{"a", "b", "c"}));
}

// A list long enough to be written in parts, on several threads, is written as its records one
// after another, the missing ones left out wherever they fall, part ends included; the first
// record in list order that cannot be written names the failure.
void TestRecords::aLongListIsWrittenAsItsRecordsOneAfterAnother()
{
    // Makes 20497 records: five full runs of 4096 and a short rest of 17, so the length is not a
    // multiple of 4096.
    const qsizetype count = 5 * 4096 + 17;
    auto list = makeRecordList<SB_InventoryItem>();
    for (qsizetype i = 0; i < count; ++i) {
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = QString::number(i);
        // The non-ASCII letters make the byte length of a record differ from its character count.
        item->Name = QStringLiteral("Lampe Nr. %1 \u00e4\u201c").arg(i);
        // Eighths are exact in binary, so the prices carry no rounding of their own.
        item->purchasePrice = double(i) / 8;
        list->append(item);
    }
    // The gaps are at 0, 4095, 4096, 10248 and 20496: the first and last records, one in the
    // middle, and the pair on either side of the first multiple of 4096.
    for (const qsizetype missing :
         {qsizetype(0), qsizetype(4095), qsizetype(4096), count / 2, count - 1})
        (*list)[missing] = nullptr;
    // Calls the list codec directly, without a model around it, so the text is the bare array and
    // can be compared with the one built below.
    const auto writeList = [&list](QString* error) {
        QByteArray text;
        JsonText out(text);
        FieldCodec<RecordList<SB_InventoryItem>>::writeText(list, out, *error);
        return text;
    };
    // The expected text is built by one plain loop over the records. Agreement with it shows that
    // splitting the work changes neither order nor separators.
    QByteArray oneAfterAnother = "[";
    for (const auto& item : std::as_const(*list)) {
        if (!item)
            continue;
        // A comma goes in only once a record has been written. Testing the index instead would put
        // a comma in front of record 1, since record 0 is null.
        if (oneAfterAnother.size() > 1)
            oneAfterAnother += ',';
        WriteContext ctx;
        item->toJsonText(oneAfterAnother, ctx);
    }
    oneAfterAnother += ']';
    QString error;
    QVERIFY(writeList(&error) == oneAfterAnother);
    QVERIFY(error.isEmpty());

    // Records 20457 and 9000 are made unwritable. They are far apart, so they fall in different
    // runs of 4096, and neither is one of the gaps above.
    for (const qsizetype bad : {count - 40, qsizetype(9000)})
        list->at(bad)->purchasePrice = std::numeric_limits<double>::quiet_NaN();
    // Writing record 9000 alone gives the expected message. The list must report this one, the
    // lower index, whichever of the two failures happens to be found first.
    WriteContext first;
    QByteArray ignored;
    list->at(9000)->toJsonText(ignored, first);
    QVERIFY(first.failed());
    writeList(&error);
    QCOMPARE(error, first.error);
}

// Guards the fixture itself: every key of every record holds a value, so the round trip above
// exercises every field of every class.
void TestRecords::fixtureSetsEveryField()
{
    const QJsonObject root = parse(Fixture::read(QStringLiteral("records/full.json")));
    // Holds the root to the full number of stored keys. For the records below it, an absent key
    // shows up in fullFixtureRoundTrips, because the writer would add that key with a null.
    QCOMPARE(QStringList(root.keys()).size(), QNP_Model::keyTable().storedKeys().size());
    // A std::function captured by reference, since the lambda calls itself. The path grows on the
    // way down, as in root.a_cat[].name, and serves as the failure message.
    std::function<void(const QJsonValue&, const QString&)> check = [&](const QJsonValue& v,
                                                                       const QString& where) {
        QVERIFY2(!v.isNull(), qPrintable(where));
        // An array under item_count_list is carried as it is and belongs to no record class, so
        // its elements are free to be null or absent. Any other array must have an element, or the
        // class of its records would go untested.
        if (v.isArray() && !where.endsWith(QLatin1String("item_count_list"))) {
            QVERIFY2(!v.toArray().isEmpty(), qPrintable(where));
            for (const QJsonValue& e : v.toArray())
                check(e, where + QStringLiteral("[]"));
        } else if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it)
                check(it.value(), where + u'.' + it.key());
        }
    };
    check(root, QStringLiteral("root"));
}

// The counts are written out as numbers so that adding or dropping a stored key has to be
// confirmed here. The counts 28 for QNP_Model and 50 for SB_InventoryItem are also used by other
// tests below and must change with these.
void TestRecords::keyCounts_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("count");
    // The keys are the names used in the file, not the C++ field names: the key purchase_price
    // belongs to the field purchasePrice.
    QTest::newRow("QNP_Model") << QNP_Model::keyTable().storedKeys() << 28;
    QTest::newRow("SB_InventoryItem") << SB_InventoryItem::keyTable().storedKeys() << 50;
    QTest::newRow("QNPAssetLocation") << QNPAssetLocation::keyTable().storedKeys() << 27;
    QTest::newRow("QNP_InventoryDocument") << QNP_InventoryDocument::keyTable().storedKeys() << 8;
    QTest::newRow("QNP_CategoryDocument") << QNP_CategoryDocument::keyTable().storedKeys() << 6;
    QTest::newRow("QNP_Contact") << QNP_Contact::keyTable().storedKeys() << 7;
    QTest::newRow("QNP_Loan") << QNP_Loan::keyTable().storedKeys() << 11;
    QTest::newRow("QNP_Trip") << QNP_Trip::keyTable().storedKeys() << 4;
    QTest::newRow("QNP_PackingList") << QNP_PackingList::keyTable().storedKeys() << 5;
    QTest::newRow("QNP_Tags") << QNP_Tags::keyTable().storedKeys() << 4;
    QTest::newRow("QNP_Journal") << QNP_Journal::keyTable().storedKeys() << 6;
    QTest::newRow("QNP_Rooms") << QNP_Rooms::keyTable().storedKeys() << 4;
    QTest::newRow("QNP_Collections") << QNP_Collections::keyTable().storedKeys() << 4;
    QTest::newRow("QNP_Insurance") << QNP_Insurance::keyTable().storedKeys() << 17;
    QTest::newRow("QNP_Claim") << QNP_Claim::keyTable().storedKeys() << 8;
    QTest::newRow("QNP_Event") << QNP_Event::keyTable().storedKeys() << 12;
    QTest::newRow("QNP_QNLog") << QNP_QNLog::keyTable().storedKeys() << 9;
    QTest::newRow("QNP_CategoryLog") << QNP_CategoryLog::keyTable().storedKeys() << 6;
    QTest::newRow("QNP_Currency") << QNP_Currency::keyTable().storedKeys() << 5;
    QTest::newRow("QNP_ExchangeRate") << QNP_ExchangeRate::keyTable().storedKeys() << 2;
    QTest::newRow("BACKSYNC_InventoryItem")
        << BACKSYNC_InventoryItem::keyTable().storedKeys() << 15;
    QTest::newRow("BACKSYNC_InventoryPhoto")
        << BACKSYNC_InventoryPhoto::keyTable().storedKeys() << 7;
    QTest::newRow("SYNC_Model") << SYNC_Model::keyTable().storedKeys() << 6;
    QTest::newRow("SYNC_InventoryItem") << SYNC_InventoryItem::keyTable().storedKeys() << 37;
    QTest::newRow("SYNC_InventoryDocument") << SYNC_InventoryDocument::keyTable().storedKeys() << 6;
    QTest::newRow("SYNC_Tags") << SYNC_Tags::keyTable().storedKeys() << 4;
    QTest::newRow("SYNC_Rooms") << SYNC_Rooms::keyTable().storedKeys() << 3;
    QTest::newRow("SYNC_Collections") << SYNC_Collections::keyTable().storedKeys() << 3;
    QTest::newRow("SYNC_Location") << SYNC_Location::keyTable().storedKeys() << 3;
    QTest::newRow("SB_BonjourSyncItem") << SB_BonjourSyncItem::keyTable().storedKeys() << 9;
    // Report rows write only the item's keys; their own fields are run-time only.
    QTest::newRow("SB_InventoryItemEx") << SB_InventoryItemEx::keyTable().storedKeys() << 50;
    QTest::newRow("QNP_InventoryDocumentEx")
        << QNP_InventoryDocumentEx::keyTable().storedKeys() << 8;
}

void TestRecords::keyCounts()
{
    QFETCH(QStringList, keys);
    QFETCH(int, count);
    // The size is checked on the list and again on a set made from it. Two fields sharing a key
    // would pass the first check and fail the second.
    QCOMPARE(keys.size(), count);
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), count); // no key twice
}

void TestRecords::freshRecordsWriteNullsAndInitialValues()
{
    const QJsonObject item = fresh<SB_InventoryItem>();
    QCOMPARE(item.size(), 50);
    // Of the 50 keys, five flags start as false and sort_order as 0; the other 44 must be null. A
    // newly added field that starts with a value needs an entry here.
    for (const QString& key : item.keys()) {
        const QJsonValue v = item.value(key);
        if (key == QLatin1String("sort_order"))
            QCOMPARE(v, QJsonValue(0));
        else if (QStringList{"is_depreciable", "track_values", "syncked", "archived", "flagged"}
                     .contains(key))
            QCOMPARE(v, QJsonValue(false));
        else
            QVERIFY2(v.isNull(), qPrintable(key));
    }
    const QJsonObject root = fresh<QNP_Model>();
    QCOMPARE(root.size(), 28);
    QCOMPARE(root.value(QLatin1String("unit_price")), QJsonValue(false));
    // An absent list is written as null, not as an empty array. allocateEmptyArrays is what turns
    // one into the other.
    QVERIFY(root.value(QLatin1String("a_cat")).isNull());
    // The _manager_id key belongs to the locations, not to the root, though the locations also
    // have a key manager_id without the underscore.
    QVERIFY(root.contains(QLatin1String("_manager_id")) == false);
    QVERIFY(fresh<QNPAssetLocation>().contains(QLatin1String("_manager_id")));
    QVERIFY(fresh<QNP_PackingList>().value(QLatin1String("item_count_list")).isNull());
}

// nextDate is set at run time only. It has to stay out in both directions: a set field is not
// written, and a nextDate found in the JSON does not fill the field.
void TestRecords::eventNeverWritesNextDate()
{
    QNP_Event event;
    event.nextDate = QDateTime::currentDateTime();
    WriteContext ctx;
    const QJsonObject object = event.toJson(ctx);
    QVERIFY(!object.contains(QLatin1String("nextDate")));
    // The same 12 keys as in keyCounts_data, so setting nextDate has not added one under another
    // name.
    QCOMPARE(object.size(), 12);

    auto read =
        QNP_Event::fromJson(parse(R"({"ID":"E","repeats":false,"create_notif":false,"acked":false,
                  "nextDate":"2021-03-03T14:05:09.250Z"})"),
                            ReadContext{});
    QVERIFY(read);
    QVERIFY(!read->nextDate);
}

void TestRecords::aLargeInventoryReadsSavesAndReadsAgainTheSame()
{
    QString error;
    // The data runs from the generated model to bytes, to a first model, to bytes again and to a
    // second model. Comparing the first model with the generated one catches a value lost in
    // reading, and comparing the two byte texts catches one changed in writing.
    const auto generated = GeneratedInventory::make(50000);
    const QByteArray bytes = generated->toData(&error);
    QStringList log;
    const auto first = read(bytes, &error, &log);
    QVERIFY2(first, qPrintable(error));
    QVERIFY(log.isEmpty());
    QVERIFY(first->equals(*generated));
    const QByteArray again = first->toData(&error);
    QVERIFY(again == bytes);
    const auto second = read(again, &error);
    QVERIFY(second && second->equals(*first));
    // The Qt reader gets the same bytes as a check on the in-place reader at this size, where the
    // fixture is far smaller.
    const auto byQt = readByQt(bytes, &error, nullptr);
    QVERIFY(byQt && byQt->equals(*first));
}

// Files damaged in a few places read to the same records and log lines through either reader,
// or fail in both.
void TestRecords::bothReadersReadMutatedFilesAlike()
{
    const QByteArray bytes = Fixture::read(QStringLiteral("records/full.json"));
    // The fixed seed makes the damage the same on each run, so a failing round can be repeated.
    QRandomGenerator random(20261216);
    // Made of characters that carry meaning in JSON. Random bytes would mostly fail in the same
    // few ways, while these also produce documents that still parse but say something else.
    const QByteArray alphabet = "{}[],:\"0123456789.-+eEtruefalsnl \\/";
    // This counter hides the helper read() inside the function, which is why the loop calls
    // QNP_Model::fromData by its full name.
    int read = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray mutated = bytes;
        for (int flips = 0; flips < 3; ++flips)
            mutated[random.bounded(int(mutated.size()))] =
                alphabet[random.bounded(int(alphabet.size()))];
        QString error, qtError;
        QStringList log, qtLog;
        const auto model = QNP_Model::fromData(mutated, &error, &log);
        const auto byQt = readByQt(mutated, &qtError, &qtLog);
        // The readers must agree on whether the document reads and on the log lines. The error
        // texts are collected but not compared.
        QCOMPARE(bool(model), bool(byQt));
        QCOMPARE(log, qtLog);
        if (model) {
            QVERIFY(model->equals(*byQt));
            ++read;
        }
    }
    // Without a minimum the test could pass with all 3000 files refused, and then no two models
    // would have been compared.
    QVERIFY(read > 100);
}

// How texts, numbers and keys of every form read, pinned on the reader of the Qt JSON module
// that came before the data file's own; documents that read differently there must read as they
// did.
void TestRecords::textsNumbersAndKeysReadAsPinned_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("read");
    const auto row = [](const char* name, const QByteArray& json, const char* read) {
        QTest::newRow(name) << json << QString::fromUtf8(read);
    };
    row("escapes", roomNamed(R"(q\"b\\c\/d\b\f\n\r\t\u00e9\u20AC)"),
        "room R q\"b\\u005cc/d\\u0008\\u000c\\u000a\\u000d\\u0009\\u00e9\\u20ac");
    row("surrogate pair", roomNamed(R"(\ud83d\ude00)"), "room R \\ud83d\\ude00");
    row("UTF-8 as it is", roomNamed("\xc3\xa9\xf0\x9f\x98\x80"), "room R \\u00e9\\ud83d\\ude00");
    row("NUL", roomNamed(R"(a\u0000b)"), "room R a\\u0000b");
    // A surrogate without its partner is kept as it is when it comes as an escape. The same code
    // written as UTF-8 bytes is refused, two rows further down.
    row("lone high surrogate", roomNamed(R"(\ud800)"), "room R \\ud800");
    row("lone low surrogate", roomNamed(R"(\udc00x)"), "room R \\udc00x");
    row("invalid UTF-8", roomNamed("a\xff"),
        "error: The data file is not valid JSON (invalid UTF8 string at offset 29).");
    row("UTF-8 of a surrogate", roomNamed("\xed\xa0\x80"),
        "error: The data file is not valid JSON (invalid UTF8 string at offset 28).");
    // Strict JSON wants a tab inside a text to be escaped, but a raw one is read here and must
    // stay readable.
    row("tab in a text", roomNamed("a\tb"), "room R a\\u0009b");
    row("byte order mark", "\xef\xbb\xbf" + roomNamed("x"), "room R x");
    row("17 digits", itemPriced("0.30000000000000004"), "price 0.30000000000000004");
    row("largest double", itemPriced("1.7976931348623157e308"), "price 1.7976931348623157e+308");
    row("smallest double", itemPriced("5e-324"), "price 4.9406564584124654e-324");
    // A price is a double, and above 2^53 doubles are two apart, so 9007199254740993 becomes
    // 9007199254740992. Carried values differ: in the row "carried values" the same digits
    // survive.
    row("integer past 2^53", itemPriced("9007199254740993"), "price 9007199254740992");
    row("largest 64-bit integer", itemPriced("18446744073709551615"),
        "price 1.8446744073709552e+19");
    row("past 64 bits", itemPriced("123456789012345678901234567890"),
        "price 1.2345678901234568e+29");
    row("below 64 bits", itemPriced("-12345678901234567890"), "price -1.2345678901234567e+19");
    // The format used by readSummary would print "-0" for a negative zero. The expected "0"
    // therefore pins that the sign is dropped, for the integer form and for the decimal one.
    row("minus zero", itemPriced("-0"), "price 0");
    row("minus zero decimal", itemPriced("-0.0"), "price 0");
    row("zero decimal", itemPriced("0.0"), "price 0");
    row("exponent", itemPriced("1E2"), "price 100");
    // Strict JSON wants a digit after the point; this form is read all the same.
    row("no digits after the point", itemPriced("1."), "price 1");
    // The price starts at offset 37, so the six characters of 1e-400 end at 43 and the five of
    // 1e400 end at 42. The error gives the offset just past the number.
    row("underflow", itemPriced("1e-400"),
        "error: The data file is not valid JSON (illegal number at offset 43).");
    row("overflow", itemPriced("1e400"),
        "error: The data file is not valid JSON (illegal number at offset 42).");
    // The last of two equal keys counts. For a list at the root this means the later list replaces
    // the earlier one and is not joined to it.
    row("a key twice", R"({"rooms":[{"ID":"R","name":"a","name":"b"}]})", "room R b");
    row("a root key twice", R"({"rooms":[{"ID":"A"}],"rooms":[{"ID":"B"}]})", "room B (null)");
    // A null unit_price fails the read on its own, as rootEdgeCases shows. Here the value given
    // later replaces it before it can do so.
    row("a bad value given again", R"({"unit_price":null,"unit_price":true})", "unit price");
    row("an escaped key", R"({"rooms":[{"I\u0044":"R","name":"x"}]})", "room R x");
    // Carried JSON keeps its structure and its whole numbers, but is not kept as raw text: 1E2
    // comes back as 100 and of the doubled key d only the last value remains.
    row("carried values",
        R"({"packing":[{"ID":"P","item_count_list":{"a":9007199254740993,"b":[1.5,1E2,-3,)"
        R"("x\u0000",null,true,{}],"c":{"d":1,"d":2}}}]})",
        "counts "
        "{\"a\":9007199254740993,\"b\":[1.5,100,-3,\"x\\u0000\",null,true,{}],\"c\":{\"d\":2}}");
    // The object takes up 12 bytes, offsets 0 to 11, so the stray x stands at offset 12.
    row("garbage after the object", R"({"rooms":[]}x)",
        "error: The data file is not valid JSON (garbage at the end of the document at offset "
        "12).");
    row("deep nesting", nested(600), "");
    // The opening {"x": takes 5 bytes, and 5 plus 1024 brackets is 1029. The object counts as the
    // first level, so the 1024th bracket is the one that goes past a limit of 1024.
    row("too deep nesting", nested(1100),
        "error: The data file is not valid JSON (too deeply nested document at offset 1029).");
}

void TestRecords::textsNumbersAndKeysReadAsPinned()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, read);
    QCOMPARE(readSummary(json), read);
}

// A zero written as one is read in place, an underflow to zero is left to the Qt reader, which
// refuses it; either way both readers read the document alike.
void TestRecords::zerosAndUnderflowsReadAsByTheQtReader_data()
{
    QTest::addColumn<QByteArray>("price");
    QTest::addColumn<bool>("readInPlace");
    const auto row = [](const char* price, bool readInPlace) {
        // The price text doubles as the row name, so two rows cannot use the same text without
        // sharing a name.
        QTest::newRow(price) << QByteArray(price) << readInPlace;
    };
    row("0.0", true);
    row("-0.0", true);
    row("0e5", true);
    row("-0e+0", true);
    // The digits are all zero, so the value is zero whatever the exponent says. This is not an
    // underflow.
    row("0.000e-999", true);
    row("-0", true);
    row("1e-320", true); // subnormal, not zero
    row("5e-324", true);
    row("1e-400", false);
    row("-1e-400", false);
    // The digits shift the exponent: 0.0001e-330 is 1e-334, far below the smallest subnormal of
    // about 4.9e-324.
    row("0.0001e-330", false);
    row("2.4e-324", false); // below half the smallest subnormal
    // The underflow's text is found past zeros, integers and texts that look like numbers.
    row(R"(0.0,"x":[7,"0.5",-1.5,0e3,18446744073709551615,true,null,1e-400])", false);
    // Here 1e-400 stands only inside a text and a key, never as a number. A search for the
    // characters alone would wrongly hand this document to the Qt reader.
    row(R"(0.0,"x":[7,"1e-400",-1.5,0e3,{"1e-400":0.0}])", true);
}

void TestRecords::zerosAndUnderflowsReadAsByTheQtReader()
{
    QFETCH(QByteArray, price);
    QFETCH(bool, readInPlace);
    const QByteArray json = itemPriced(price);
    DataDocument document;
    // A false result from parse does not mean the document is bad, only that this reader leaves
    // it. The outcome of the whole read is checked separately below.
    QCOMPARE(document.parse(json), readInPlace);
    QString error, qtError;
    const auto model = read(json, &error);
    const auto byQt = readByQt(json, &qtError, nullptr);
    QCOMPARE(bool(model), bool(byQt));
    // Of the rows here only the true underflows get this far, and the Qt reader's refusal has to
    // reach the caller in the error text.
    if (!model) {
        QVERIFY(error.contains(QLatin1String("illegal number")));
        return;
    }
    // The summary shows the price with all its digits, so a failure here names the value that
    // differs, which equals() alone would not.
    QCOMPARE(readSummary(json), readSummary("\xef\xbb\xbf" + json));
    QVERIFY(model->equals(*byQt));
}

// Bare whole numbers carried unchanged keep every digit through a load and a save, through
// either reader.
void TestRecords::carriedWholeNumbersKeepTheirDigits_data()
{
    QTest::addColumn<QByteArray>("counts");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("byQt");
    const auto row = [](const char* name, const char* counts, const char* written) {
        // Adds each case twice, once per reader, with the reader in the row name so that a failure
        // tells which one lost the digits.
        for (const bool byQt : {false, true})
            QTest::addRow("%s, %s", name, byQt ? "Qt reader" : "read in place")
                << QByteArray(counts) << QByteArray(written) << byQt;
    };
    // 2^53 + 1 is the smallest positive whole number a double cannot hold. It survives only if the
    // value is kept as an integer on the whole way from file to file.
    row("2^53 + 1", "9007199254740993", "9007199254740993");
    row("minus 2^53 + 1", "-9007199254740993", "-9007199254740993");
    row("largest 64-bit", "9223372036854775807", "9223372036854775807");
    row("smallest 64-bit", "-9223372036854775808", "-9223372036854775808");
    // A number written with an exponent may still be whole. It is written back in plain digits, so
    // the value is kept but not the spelling.
    row("whole decimal", "1E2", "100");
    row("fraction", "0.30000000000000004", "0.30000000000000004");
    // Past the signed 64-bit range the value is held as a double, here 2^64, and is written with
    // the shortest digits that read back to that double, filled up with zeros.
    row("past 64 bits", "18446744073709551615", "18446744073709552000");
}

void TestRecords::carriedWholeNumbersKeepTheirDigits()
{
    QFETCH(QByteArray, counts);
    QFETCH(QByteArray, written);
    QFETCH(bool, byQt);
    const QByteArray json = R"({"packing":[{"ID":"P","item_count_list":)" + counts + "}]}";
    QString error;
    const auto model = byQt ? readByQt(json, &error, nullptr) : read(json, &error);
    QVERIFY2(model, qPrintable(error));
    const QByteArray saved = model->toData(&error);
    // The closing brace is part of the search text because item_count_list is the last key of the
    // record. Without it, 100 would also be found at the start of 1000.
    QVERIFY2(saved.contains(R"("item_count_list":)" + written + "}"), saved.constData());
    // Once saved, the number must be stable: 18446744073709552000 reads back as the same double
    // and gives the same text again.
    const auto again = read(saved, &error);
    QVERIFY(again && again->equals(*model));
    QCOMPARE(again->toData(&error), saved);
}

// A root value that fails the read is named with its value as the file holds it, whichever
// reader reads the file.
void TestRecords::aRefusedRootValueIsNamed_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    const auto row = [](const char* name, const QByteArray& json, const char* key,
                        const QString& value, const char* error) {
        // The byte order mark goes in front of the same document, so key, value and message must
        // be the same for both readers.
        for (const bool byQt : {false, true})
            QTest::addRow("%s, %s", name, byQt ? "Qt reader" : "read in place")
                << (byQt ? "\xef\xbb\xbf" + json : json) << QString::fromUtf8(key) << value
                << QString::fromUtf8(error);
    };
    row("null flag", R"({"rooms":[],"unit_price":null})", "unit_price", "null",
        R"(QNP_Model: "unit_price" is null, read as NO)");
    row("text flag", R"({"unit_price":"yes"})", "unit_price", "\"yes\"",
        R"(QNP_Model: "unit_price" is not a flag, read as NO)");
    // The value is quoted as it stands in the file, so a number has no quotation marks while the
    // text in the row above keeps its own.
    row("number list", R"({"a_cat":5})", "a_cat", "5",
        R"(QNP_Model: "a_cat" is not a list of records, read as absent)");
    // A long value is cut for the message: the opening quote, 38 characters and the ellipsis make
    // 40 characters in all.
    row("long value", R"({"l_cat":")" + QByteArray(60, 'x') + R"("})", "l_cat",
        "\"" + QString(38, u'x') + QChar(0x2026),
        R"(QNP_Model: "l_cat" is not a list of records, read as absent)");
}

void TestRecords::aRefusedRootValueIsNamed()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QString reason;
    ReadContext::Refusal refusal;
    // The messages say "read as NO" or "read as absent", yet the read as a whole fails. At the
    // root these faults refuse the file; inside a record the same faults are only logged, as
    // nullFlagKeepsRecordAndLogs shows.
    QVERIFY(!QNP_Model::fromData(json, &reason, nullptr, &refusal));
    QCOMPARE(reason, error);
    QCOMPARE(refusal.key, key);
    QCOMPARE(refusal.value, value);
}

void TestRecords::rootEdgeCases_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<bool>("unitPrice");
    QTest::addColumn<bool>("hasItems");
    QTest::newRow("empty object") << QByteArray("{}") << true << false << false;
    // For a list null is the same as absent, while for the flag unit_price null is a fault.
    QTest::newRow("a_cat null") << QByteArray(R"({"a_cat":null})") << true << false << false;
    QTest::newRow("unit_price null")
        << QByteArray(R"({"unit_price":null})") << false << false << false;
    QTest::newRow("unit_price text")
        << QByteArray(R"({"unit_price":"yes"})") << false << false << false;
    // A flag may be given as a number: 1 reads as true and is written back as true.
    QTest::newRow("unit_price 1") << QByteArray(R"({"unit_price":1})") << true << true << false;
    QTest::newRow("unit_price true")
        << QByteArray(R"({"unit_price":true})") << true << true << false;
    QTest::newRow("a_cat number") << QByteArray(R"({"a_cat":5})") << false << false << false;
    QTest::newRow("a_cat text") << QByteArray(R"({"a_cat":"x"})") << false << false << false;
    // A single object where a list belongs is taken as an empty list. The object's own members do
    // not become a record.
    QTest::newRow("a_cat object") << QByteArray(R"({"a_cat":{"ID":"X"}})") << true << false << true;
    QTest::newRow("unknown key") << QByteArray(R"({"whatever":[1,2]})") << true << false << false;
    QTest::newRow("top level array") << QByteArray("[]") << false << false << false;
    QTest::newRow("not JSON") << QByteArray("{\"a_cat\":[") << false << false << false;
    QTest::newRow("empty file") << QByteArray() << false << false << false;
}

void TestRecords::rootEdgeCases()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    QFETCH(bool, unitPrice);
    QFETCH(bool, hasItems);
    QString error;
    auto model = read(json, &error);
    QCOMPARE(bool(model), reads);
    if (!model) {
        // A null model without an error text would leave the user with no reason, so the two must
        // come together.
        QVERIFY(!error.isEmpty());
        return;
    }
    QCOMPARE(model->unitPrice, unitPrice);
    QCOMPARE(bool(model->assetscat), hasItems);
    if (hasItems)
        QVERIFY(model->assetscat->isEmpty()); // an object in place of a list is an empty list
    // None of the rows has a version, and the read must not make one up.
    QVERIFY(!model->version);
    const QJsonObject out = written(*model);
    // A key no field names is written back as it came.
    const QJsonValue unknown = parse(json).value(QLatin1String("whatever"));
    // The 28 known keys are written whether or not the file had them, with nulls for absent
    // values. The unknown key makes it 29.
    QCOMPARE(out.size(), unknown.isUndefined() ? 28 : 29);
    QCOMPARE(out.value(QLatin1String("unit_price")), QJsonValue(unitPrice));
    // For rows without that key both sides are undefined, so this also shows that the writer adds
    // no such key by itself.
    QCOMPARE(out.value(QLatin1String("whatever")), unknown);
}

void TestRecords::nullFlagKeepsRecordAndLogs_data()
{
    QTest::addColumn<QByteArray>("json");
    // A log line gives the class, the record's ID, the key and what was read in its place, so the
    // record can be found in the file.
    QTest::addColumn<QString>("logged");
    QTest::newRow("item archived null")
        << QByteArray(R"({"a_cat":[{"ID":"I1","name":"A"},{"ID":"I2","name":"B","archived":null},
                        {"ID":"I3","name":"C"}]})")
        << QStringLiteral("SB_InventoryItem I2: \"archived\" is null, read as NO");
    QTest::newRow("item sort_order null")
        << QByteArray(R"({"a_cat":[{"ID":"I2","sort_order":null}]})")
        << QStringLiteral("SB_InventoryItem I2: \"sort_order\" is null, read as 0");
    QTest::newRow("room sort_order text")
        << QByteArray(R"({"rooms":[{"ID":"R9","sort_order":"2"}]})")
        << QStringLiteral("QNP_Rooms R9: \"sort_order\" is not a number, read as 0");
    QTest::newRow("loan returned null")
        << QByteArray(R"({"loans":[{"ID":"L5","returned":null}]})")
        << QStringLiteral("QNP_Loan L5: \"returned\" is null, read as NO");
    QTest::newRow("location use_geo_loc null")
        << QByteArray(R"({"locations":[{"ID":"P","use_geo_loc":null}]})")
        << QStringLiteral("QNPAssetLocation P: \"use_geo_loc\" is null, read as NO");
}

void TestRecords::nullFlagKeepsRecordAndLogs()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, logged);
    QStringList log;
    QString error;
    auto model = read(json, &error, &log);
    QVERIFY2(model, qPrintable(error));
    // Exactly one line: the flags the other records simply leave out are not faults and are not
    // logged.
    QCOMPARE(log, QStringList{logged});
    // Only the first row has three items. It shows that the items before and after the faulty one
    // are still there and in order.
    if (model->assetscat && model->assetscat->size() == 3) {
        QCOMPARE(model->assetscat->at(1)->ID, QStringLiteral("I2"));
        QCOMPARE(model->assetscat->at(1)->archived, false);
        QCOMPARE(model->assetscat->at(2)->Name, QStringLiteral("C"));
    }
    // The record is written back whole, the value it read as NO or 0 as the file had it.
    const QJsonObject in = parse(json);
    const QJsonObject out = written(*model);
    for (const QString& key : in.keys()) {
        const QJsonArray inList = in.value(key).toArray();
        const QJsonArray outList = out.value(key).toArray();
        QCOMPARE(outList.size(), inList.size());
        // Walks the lists side by side by index, which the equal sizes checked just above allow.
        for (qsizetype i = 0; i < inList.size(); ++i) {
            const QJsonObject o = inList.at(i).toObject();
            for (const char* k : {"archived", "returned", "use_geo_loc", "sort_order"})
                if (o.contains(QLatin1String(k)))
                    QCOMPARE(outList.at(i).toObject().value(QLatin1String(k)),
                             o.value(QLatin1String(k)));
        }
    }
}

void TestRecords::wrongTypesReadAsAbsentAndLog_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("reason");
    QTest::newRow("number in text") << QByteArray(R"({"ID":"I","name":42})") << "name"
                                    << "is not a text, read as absent";
    // A text that looks like a number is still not a number. It is not converted, since the fields
    // go by the JSON type.
    QTest::newRow("text in number")
        << QByteArray(R"({"ID":"I","purchase_price":"12"})") << "purchase_price"
        << "is not a number, read as absent";
    QTest::newRow("flag in number") << QByteArray(R"({"ID":"I","quantity":true})") << "quantity"
                                    << "is not a number, read as absent";
    QTest::newRow("object as ID list") << QByteArray(R"({"ID":"I","tags":{"a":1}})") << "tags"
                                       << "is not a list of IDs, read as absent";
    QTest::newRow("number as date")
        << QByteArray(R"({"ID":"I","purchase_ts":1614780309})") << "purchase_ts"
        << "is not a text, read as no date";
    // The date form includes the milliseconds, as in 14:05:09.250Z. A date without them is kept in
    // the file but not shown as a date.
    QTest::newRow("date without milliseconds")
        << QByteArray(R"({"ID":"I","purchase_ts":"2021-03-03T14:05:09Z"})") << "purchase_ts"
        << "is not in the date form, read as no date";
}

void TestRecords::wrongTypesReadAsAbsentAndLog()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, key);
    QFETCH(QString, reason);
    QStringList log;
    // No error text is asked for, since a wrong type inside a record must not fail the read.
    auto model = read("{\"a_cat\":[" + item + "]}", nullptr, &log);
    QVERIFY(model);
    QCOMPARE(model->assetscat->size(), 1);
    QCOMPARE(log, QStringList{QStringLiteral("SB_InventoryItem I: \"%1\" %2").arg(key, reason)});
    // The screens see no value; the value is kept as it came, and written back so while nothing
    // sets the field.
    for (const Field<SB_InventoryItem>& f : SB_InventoryItem::keyTable().fields())
        if (f.key == key)
            QCOMPARE(f.text(*model->assetscat->at(0)), QStringLiteral("(null)"));
    const QJsonObject out = written(*model);
    // The input and the saved file must agree on this value: the number 42 given as a name is
    // written as 42 again, neither as null nor as the text "42".
    QCOMPARE(out.value(QLatin1String("a_cat")).toArray().at(0).toObject().value(key),
             parse(item).value(key));
}

void TestRecords::elementsThatAreNotRecordsAreDropped()
{
    QStringList log;
    // Two lists of different kinds are damaged: a list of records with a null and a text in it,
    // and a list of IDs with a number in it.
    auto model = readJson(R"({"tags":[{"ID":"T1"},null,"RED",{"ID":"T2"}],
                              "a_cat":[{"ID":"I","tags":["T1",7,"T2"]}]})",
                          &log);
    QVERIFY(model);
    // Dropped elements leave no gap, so T2 moves up from position 3 to position 1.
    QCOMPARE(model->tags->size(), 2);
    QCOMPARE(model->tags->at(0)->ID, QStringLiteral("T1"));
    QCOMPARE(model->tags->at(1)->ID, QStringLiteral("T2"));
    // Only the element that is not a text leaves the ID list; the others keep their order.
    QCOMPARE(*model->assetscat->at(0)->tags, (QStringList{"T1", "T2"}));
    // One log line for each damaged list, not for each element. The line names the elements by
    // their positions in the file, here 1 and 2.
    QCOMPARE(log.size(), 2);
    QVERIFY(log.join(u'\n').contains(QLatin1String("\"tags\" dropped element(s) 1 (null), 2")));
}

// A file as another program or a hand edit leaves it: every value a field cannot read and every
// member of a key no class knows, at the top, in items and in a snapshot's entries, is written
// back as the very text the file had, spaces, escapes and digits alike, through either reader.
void TestRecords::unreadableValuesAndUnknownKeysComeBackAsTheFileHadThem_data()
{
    // The column holds a piece of the fixture's text that must occur unchanged in the saved file.
    // The rows say nothing of where it stands; the test just searches for it.
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("unknown top-level key")
        << QByteArray(R"("future_settings":{ "theme": "dusk", "columns": [ 3, 1.50, 2 ] })");
    QTest::newRow("year 99999") << QByteArray(R"("purchase_ts":"99999-01-01T00:00:00.000Z")");
    QTest::newRow("unknown key of an item")
        << QByteArray("\"warranty_card\":{ \"b\": 2, \"a\": \"caf\\u00e9\" }");
    QTest::newRow("number as name") << QByteArray(R"("name":12345)");
    QTest::newRow("text as quantity") << QByteArray(R"("quantity":"three")");
    QTest::newRow("number in an ID list") << QByteArray(R"("tags":[ "TAG-1", 7 ])");
    QTest::newRow("unknown key of a snapshot entry") << QByteArray(R"("source":"scan")");
    // This is 2^64 + 1, which neither a 64-bit integer nor a double can hold, so only the kept
    // text can bring it back.
    QTest::newRow("integer past 64 bits") << QByteArray(R"("huge_id":18446744073709551617)");
}

void TestRecords::unreadableValuesAndUnknownKeysComeBackAsTheFileHadThem()
{
    QFETCH(QByteArray, kept);
    const QByteArray bytes = Fixture::read(QStringLiteral("records/unreadable.json"));
    QString error;
    const auto model = read(bytes, &error);
    QVERIFY2(model, qPrintable(error));
    const QByteArray out = model->toData(&error);
    QVERIFY2(out.contains(kept), out.constData());
    // The Qt reader, which a byte order mark leaves the file to, keeps the same.
    const auto byQt = readByQt(bytes, &error, nullptr);
    QVERIFY2(byQt, qPrintable(error));
    // Compares the complete files, so the two readers have to agree on the kept values and on all
    // the rest too.
    QCOMPARE(byQt->toData(&error), out);
    // What is kept stays where it was written, save after save.
    QCOMPARE(read(out)->toData(&error), out);
    // The screens see the fields as empty.
    const auto& items = *model->assetscat;
    // Item 0 has the date that cannot be read and item 1 the faulty name, quantity and tags. Item
    // 2 must come through with its quantity, as faults in one record do not touch the next.
    QVERIFY(!items.at(0)->purchaseTS);
    QVERIFY(!items.at(1)->Name);
    QVERIFY(!items.at(1)->quantity);
    // The list can be read in part: the number 7 is left out for the screens, while the saved file
    // still has it.
    QCOMPARE(*items.at(1)->tags, QStringList{"TAG-1"});
    QCOMPARE(items.at(1)->serialNumber, QStringLiteral("SN-2"));
    QCOMPARE(items.at(2)->quantity, 2.0);
}

// A file as this program (or a newer one) writes it, with values of kinds no field reads and
// keys no class knows in it, is written again to the same bytes, and so is it after a change of
// another record.
void TestRecords::aFileAsThisProgramWritesItComesBackByteForByte()
{
    QNP_Model model;
    model.allocateEmptyArrays();
    for (const char* id : {"I1", "I2"}) {
        auto item = std::make_shared<SB_InventoryItem>();
        item->ID = QString::fromLatin1(id);
        item->Name = QStringLiteral("Camera ") + QLatin1String(id);
        item->quantity = 3;
        item->purchaseTS = DateForm::parse(QStringLiteral("2021-03-03T14:05:09.250Z"));
        model.assetscat->append(item);
    }
    QString error;
    // Starting from bytes the program wrote itself means spacing and key order are already its
    // own, so the comparisons below can be exact.
    QByteArray bytes = model.toData(&error);
    // Replaces the first occurrence only, and that is in item I1, which stands first. I2 keeps its
    // readable values. A text that is not found fails the test, so a change in the writer's layout
    // cannot turn a replacement into nothing.
    const auto splice = [&bytes](const QByteArray& from, const QByteArray& to) {
        const qsizetype at = bytes.indexOf(from);
        QVERIFY2(at >= 0, from.constData());
        bytes.replace(at, from.size(), to);
    };
    splice(R"("name":"Camera I1")", R"("name":12345)");
    splice(R"("quantity":3)", R"("quantity":"three")");
    splice(R"("purchase_ts":"2021-03-03T14:05:09.250Z")",
           R"("purchase_ts":"99999-01-01T00:00:00.000Z")");
    // The closing brace in the search text shows that propins is the last key of an item. The
    // unknown member goes behind it, after the known keys, and the number 2.50 and the escape must
    // keep their spelling.
    splice(R"("propins":null})", "\"propins\":null,\"lens\":{\"z\":[1,2.50],\"a\":\"\\u00e9\"}}");
    // The same at the root, where unit_price is the last known key.
    splice(R"("unit_price":false})", R"("unit_price":false,"vault":{"open":true}})");

    const auto kept = read(bytes, &error);
    QVERIFY2(kept, qPrintable(error));
    QCOMPARE(kept->toData(&error), bytes);
    const auto byQt = readByQt(bytes, &error, nullptr);
    QVERIFY2(byQt, qPrintable(error));
    QCOMPARE(byQt->toData(&error), bytes);

    // Changes the other item, not the one with the kept values. Only the name of I2 may differ in
    // the file afterwards.
    kept->assetscat->at(1)->Name = QStringLiteral("Tripod");
    QByteArray edited = bytes;
    edited.replace(R"("name":"Camera I2")", R"("name":"Tripod")");
    QCOMPARE(kept->toData(&error), edited);
}

// A kept value gives way to whatever sets its field, whoever sets it; the other kept values stay.
void TestRecords::aFieldSetSinceTheReadIsWrittenAsItIsNow()
{
    const auto model = readJson(R"({"a_cat":[{"ID":"I","name":12345,"quantity":"three",
                                  "purchase_ts":"99999-01-01T00:00:00.000Z","tags":["T",7],
                                  "future":1}]})");
    QVERIFY(model);
    // A reference to the record in the model, so that what is set here is what written() saves.
    SB_InventoryItem& item = *model->assetscat->at(0);
    item.Name = QStringLiteral("Rangefinder");
    item.purchaseTS = DateForm::parse(QStringLiteral("2021-03-03T14:05:09.250Z"));
    // Changes the list in place rather than setting a new one, and this too must count as a
    // change. The kept list had the number 7 in it, and that goes: the result is T, U.
    item.tags->append(QStringLiteral("U"));
    const QJsonObject out =
        written(*model).value(QLatin1String("a_cat")).toArray().at(0).toObject();
    QCOMPARE(out.value(QLatin1String("name")).toString(), QStringLiteral("Rangefinder"));
    QCOMPARE(out.value(QLatin1String("purchase_ts")).toString(),
             QStringLiteral("2021-03-03T14:05:09.250Z"));
    QCOMPARE(out.value(QLatin1String("tags")), QJsonValue(QJsonArray{"T", "U"}));
    // Nothing has set the quantity, so the text from the file still stands in it, and the unknown
    // key future stays as well.
    QCOMPARE(out.value(QLatin1String("quantity")).toString(), QStringLiteral("three"));
    QCOMPARE(out.value(QLatin1String("future")), QJsonValue(1));
    // The object writer writes the same.
    WriteContext ctx;
    QCOMPARE(item.toJson(ctx), out);
}

// The kept values are the record's: a copy has them, a record without them is another, and a
// command taken back puts them back.
void TestRecords::keptValuesGoWithCopiesComparisonsAndPutBack()
{
    // Three items with the same ID and no readable name. They differ only in what was kept: 12345,
    // nothing, and 12346.
    const auto model = readJson(R"({"a_cat":[{"ID":"I","name":12345},{"ID":"I"},
                                             {"ID":"I","name":12346}]})");
    QVERIFY(model);
    const auto& items = *model->assetscat;
    QVERIFY(items.at(0)->keptValues());
    const auto copy = items.at(0)->copy();
    QVERIFY(copy->equals(*items.at(0)));
    // Equal records must have equal hashes, and this has to hold with kept values present too.
    QCOMPARE(copy->hashValue(), items.at(0)->hashValue());
    QCOMPARE(copy->keptValues(), items.at(0)->keptValues());
    // To the fields these items look alike. Comparing kept values as well is what makes them count
    // as different, so that a change between them is not overlooked.
    QVERIFY(!items.at(1)->equals(*items.at(0)));
    QVERIFY(!items.at(2)->equals(*items.at(0)));
    // Takes the state before the change, as a command would, and then clears the kept values to
    // stand for the change. putBack has to bring them back along with the fields.
    const auto kept = detachedCopy(*items.at(0));
    items.at(0)->setKeptValues(nullptr);
    SB_InventoryItem::keyTable().putBack(*items.at(0), *kept);
    QVERIFY(items.at(0)->equals(*copy));
}

// JSON has no way to write these three values, so the writer must refuse them.
void TestRecords::nonFiniteNumberFailsTheWrite_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("NaN") << std::nan("");
    QTest::newRow("infinity") << HUGE_VAL;
    QTest::newRow("minus infinity") << -HUGE_VAL;
}

void TestRecords::nonFiniteNumberFailsTheWrite()
{
    QFETCH(double, value);
    QNP_Model model;
    model.allocateEmptyArrays();
    auto log = std::make_shared<QNP_QNLog>();
    log->assetLogs = makeRecordList<QNP_CategoryLog>();
    auto entry = std::make_shared<QNP_CategoryLog>();
    // Sets the item the entry belongs to but not the entry's own ID. The message must say "(no
    // ID)" and not borrow I7.
    entry->categoryID = QStringLiteral("I7");
    entry->value = value;
    log->assetLogs->append(entry);
    model.qnLogArray->append(log);
    QString error;
    // One bad number deep in a nested list leaves no bytes at all, so a partly written file cannot
    // be taken for a whole one.
    QVERIFY(model.toData(&error).isEmpty());
    QCOMPARE(error, QStringLiteral("QNP_CategoryLog.value of (no ID) is not a finite number"));

    auto item = std::make_shared<SB_InventoryItem>();
    item->ID = QStringLiteral("I8");
    item->purchasePrice = value;
    // The bad log has to go first, or it could be the one reported instead of the item.
    model.qnLogArray->clear();
    model.assetscat->append(item);
    QVERIFY(model.toData(&error).isEmpty());
    // The message uses the C++ field name purchasePrice, where the log lines of a read use the key
    // purchase_price.
    QCOMPARE(error, QStringLiteral("SB_InventoryItem.purchasePrice of I8 is not a finite number"));
}

void TestRecords::carriedFieldsSurvive()
{
    // The odd values are deliberate: a colour name where a colour text is expected, a count list
    // of mixed kinds, and a manager_id that refers to nothing in this document. All of them must
    // come back unchanged.
    const QByteArray json =
        R"({"contacts":[{"ID":"P","photo":"TU0AKgAAAAgAAA=="},{"ID":"Q","photo":null},
                        {"ID":"R","photo":""}],
            "tags":[{"ID":"T","hexColorString":"fuchsia"}],
            "packing":[{"ID":"K","item_count_list":[1,{"a":[true]},"x"]},{"ID":"L"}],
            "locations":[{"ID":"O","_manager_id":"M","hoa_fee":12.5,"manager_id":"gone",
                          "use_geo_loc":false}]})";
    auto model = readJson(json.constData());
    QVERIFY(model);
    const QJsonObject out = written(*model);
    // Gets record i of the list under the key. A wrong key or index gives an empty object, so the
    // checks for null below are made on keys that are known to be written.
    const auto first = [&](const char* key, int i = 0) {
        return out.value(QLatin1String(key)).toArray().at(i).toObject();
    };
    QCOMPARE(first("contacts").value(QLatin1String("photo")).toString(),
             QStringLiteral("TU0AKgAAAAgAAA=="));
    QVERIFY(first("contacts", 1).value(QLatin1String("photo")).isNull());
    // An empty photo text and a null one are different values and must stay so, which means that
    // empty is not folded into absent.
    QCOMPARE(first("contacts", 2).value(QLatin1String("photo")), QJsonValue(QString()));
    QCOMPARE(first("tags").value(QLatin1String("hexColorString")).toString(),
             QStringLiteral("fuchsia"));
    QCOMPARE(first("packing").value(QLatin1String("item_count_list")),
             parse(json)
                 .value(QLatin1String("packing"))
                 .toArray()
                 .at(0)
                 .toObject()
                 .value(QLatin1String("item_count_list")));
    QVERIFY(first("packing", 1).value(QLatin1String("item_count_list")).isNull());
    // The two keys differ only in the leading underscore and feed separate fields. Both are set
    // here, with different values, so a mix-up would show.
    QCOMPARE(first("locations").value(QLatin1String("_manager_id")).toString(),
             QStringLiteral("M"));
    QCOMPARE(first("locations").value(QLatin1String("hoa_fee")).toDouble(), 12.5);
    QCOMPARE(first("locations").value(QLatin1String("manager_id")).toString(),
             QStringLiteral("gone"));
}

void TestRecords::crossedDocumentKeys()
{
    // The keys are crossed against the field names: the key documents fills documentsArray, and
    // documentsarray fills documents. Matching them up by name would load old files into the wrong
    // lists.
    auto model = readJson(R"({"documents":[{"ID":"shared"}],"documentsarray":[{"ID":"item"}]})");
    QVERIFY(model);
    QCOMPARE(model->documentsArray->at(0)->ID, QStringLiteral("shared"));
    QCOMPARE(model->documents->at(0)->ID, QStringLiteral("item"));
    const QJsonObject out = written(*model);
    // The number of keys tells the classes apart. Records under documents have the 6 keys of
    // QNP_CategoryDocument, those under documentsarray the 8 of QNP_InventoryDocument.
    QCOMPARE(out.value(QLatin1String("documents")).toArray().at(0).toObject().size(), 6);
    QCOMPARE(out.value(QLatin1String("documentsarray")).toArray().at(0).toObject().size(), 8);
}

void TestRecords::allocateEmptyArraysFillsOnlyAbsentLists()
{
    auto model = readJson(R"({"tags":[{"ID":"T"}]})");
    // Keeps a pointer to the list from the file, so the comparison below checks that it is still
    // the same list and not an equal new one.
    const auto tags = model->tags;
    model->allocateEmptyArrays();
    QCOMPARE(model->tags, tags);
    QCOMPARE(model->tags->size(), 1);
    const QJsonObject out = written(*model);
    for (const QString& key : out.keys())
        if (out.value(key).isArray())
            QVERIFY(!out.value(key).isNull());
    int lists = 0;
    // Adds 1 for each key written as an array. Of the 28 root keys 18 are lists, and after the
    // call none of them may be left as null.
    for (const QString& key : out.keys())
        lists += out.value(key).isArray();
    QCOMPARE(lists, 18);
    // The log list now exists but is empty, and asking for the current log gives null rather than
    // a new log.
    QVERIFY(!model->currentLog());
}

void TestRecords::equalityHashAndCopy()
{
    auto model = read(Fixture::read(QStringLiteral("records/full.json")));
    const auto item = model->assetscat->at(0);
    const auto copy = item->copy();
    QVERIFY(*copy == *item);
    QCOMPARE(copy->hashValue(), item->hashValue());
    QCOMPARE(copy->tags, item->tags); // lists are shared by a copy
    // Setting a field on the copy leaves the item alone. The shared lists are another matter: a
    // change made in place shows in both, which is what detachedCopy is for.
    copy->Name = QStringLiteral("Other");
    QVERIFY(!(*copy == *item));

    // A subclass never equals its base, whatever its fields.
    const auto row = SB_InventoryItemEx::initWith(*item);
    // initWith leaves these two fields unset, as reportRows shows. Copying them over makes all
    // inherited fields equal, so the class is the only difference left.
    row->isDepreciable = item->isDepreciable;
    row->depreciationRate = item->depreciationRate;
    QVERIFY(!(*row == *item));
    // Tested both ways round, because a comparison that looks only at the fields of the left side
    // could give two different answers.
    QVERIFY(!(*item == *row));

    // Dates compare by instant, absent and present values differ.
    QNP_Journal a, b;
    // One instant given in local time and in UTC. The two dates show different clock times in most
    // zones but must be equal.
    a.date = QDateTime(QDate(2021, 3, 3), QTime(14, 5), Qt::LocalTime);
    b.date = a.date->toUTC();
    QVERIFY(a == b);
    b.date.reset();
    QVERIFY(!(a == b));

    const QString description = item->description();
    QVERIFY(description.startsWith(QLatin1String("<SB_InventoryItem: ")));
    QVERIFY(description.contains(QLatin1String("Name = Lamp;")));
    QVERIFY(description.contains(QLatin1String("serialNumber = SN-1;")));

    // A deep copy must equal its source and yet be independent of it, so a changed company name
    // does not reach the policy in the model.
    auto policy = model->insurance->at(0);
    auto policyCopy = policy->deepCopy();
    QVERIFY(*policyCopy == *policy);
    policyCopy->company = QStringLiteral("Changed");
    QCOMPARE(policy->company, QStringLiteral("Safe Ins"));
    auto claimCopy = model->claims->at(0)->deepCopy();
    QVERIFY(*claimCopy == *model->claims->at(0));
}

// An editor's changes to an item's lists in place, or a delete's to a snapshot's entries,
// leave the copy taken before them as it was; the records in the lists stay shared.
void TestRecords::aDetachedCopyKeepsItsListsWhenTheRecordsChangeInPlace()
{
    auto item = std::make_shared<SB_InventoryItem>();
    item->tags = makeIdList({"T1", "T2"});
    item->documentList = makeIdList({"D1"});
    // Unlike copy(), this gives the new record lists of its own. removeAll and clear below work on
    // the lists in place and would otherwise empty the copy too.
    const auto itemCopy = detachedCopy(*item);
    item->tags->removeAll("T1");
    item->documentList->clear();
    QCOMPARE(*itemCopy->tags, (QStringList{"T1", "T2"}));
    QCOMPARE(*itemCopy->documentList, QStringList{"D1"});
    // An absent value stays absent in the copy. The same goes for the absent list liabilityLogs
    // further down, which does not become an empty list.
    QVERIFY(!itemCopy->PrimaryDocumentID);

    QNP_QNLog log;
    log.assetLogs = makeRecordList<QNP_CategoryLog>();
    log.assetLogs->append(std::make_shared<QNP_CategoryLog>());
    const auto logCopy = detachedCopy(log);
    // Takes the entry out of the original list only. The copy's list still has it, and it is the
    // same object, so the lists are separate but the records are not.
    const auto entry = log.assetLogs->takeFirst();
    QCOMPARE(logCopy->assetLogs->size(), 1);
    QCOMPARE(logCopy->assetLogs->first(), entry);
    QVERIFY(!logCopy->liabilityLogs);

    // A subclass's copy detaches the lists of the fields it inherits.
    const auto row = SB_InventoryItemEx::initWith(*itemCopy);
    const auto rowCopy = detachedCopy(*row);
    // tags is a field of the base class, so this fails if the copy goes through the subclass's own
    // fields only.
    row->tags->clear();
    QCOMPARE(*rowCopy->tags, (QStringList{"T1", "T2"}));
}

void TestRecords::removeEqualRecordsRemovesEveryCopy()
{
    QList<std::shared_ptr<QNP_CategoryLog>> entries;
    for (double v : {5.0, 7.0, 5.0}) {
        auto e = std::make_shared<QNP_CategoryLog>();
        e->categoryID = QStringLiteral("I");
        e->value = v;
        entries.append(e);
    }
    // A copy made by value, since the record it comes from is itself among those removed.
    const QNP_CategoryLog probe = *entries.at(0);
    // The entries are 5, 7 and 5. The first and last equal the probe though they are separate
    // objects, so two are removed and the 7 remains.
    QCOMPARE(removeEqualRecords(entries, probe), 2);
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.at(0)->value, 7.0);
}

void TestRecords::reportRows()
{
    auto model = read(Fixture::read(QStringLiteral("records/full.json")));
    const auto item = model->assetscat->at(0);
    const auto row = SB_InventoryItemEx::initWith(*item);
    QCOMPARE(row->Name, item->Name);
    // The row starts without the item's depreciation values, even though the other fields such as
    // the name are taken over.
    QVERIFY(!row->isDepreciable);
    QVERIFY(!row->depreciationRate);
    QVERIFY(!row->isForLocation);
    // A row made by initWith shares the item's lists, so appending to the row changes the item as
    // well. Code that edits a row's lists must detach them first.
    row->tags->append(QStringLiteral("T9")); // one list shared with the item
    QVERIFY(item->tags->contains(QStringLiteral("T9")));

    // A location can appear as a row of its own. Its name is put in both name fields, its quantity
    // is 0 rather than absent, and isForLocation tells it from an item's row.
    const auto locationRow = SB_InventoryItemEx::initWithLocation(*model->locationsArray->at(0));
    QCOMPARE(locationRow->Name, QStringLiteral("Home"));
    QCOMPARE(locationRow->LocationName, QStringLiteral("Home"));
    QCOMPARE(locationRow->quantity, 0.0);
    QVERIFY(locationRow->isForLocation);
    QVERIFY(!locationRow->RoomName && !locationRow->purchasePrice);

    // This kind of row points to the item instead of copying it, so a later renaming shows
    // through. The row's own Name stays empty and must not be read for the item's name.
    const auto listRow = QNP_CategoryEx::initFrom(item, true);
    item->Name = QStringLiteral("Renamed");
    QCOMPARE(listRow->category->Name, QStringLiteral("Renamed"));
    QVERIFY(!listRow->Name);

    QNP_InventoryDocument bare;
    const auto docRow = QNP_InventoryDocumentEx::initWith(*model->documents->at(0));
    QCOMPARE(docRow->path, model->documents->at(0)->path);
    QCOMPARE(docRow->quantity, 0);
    // A document without a name gives a row without one, not a row with an empty text.
    QVERIFY(!QNP_InventoryDocumentEx::initWith(bare)->name);
}

// A refill hands the rows of items still listed out again, and lets go of the others, so a
// removed item is not kept alive by its old row.
void TestRecords::listRowsAreKeptForListedItemsOnly()
{
    auto a = std::make_shared<SB_InventoryItem>();
    auto b = std::make_shared<SB_InventoryItem>();
    CategoryRowCache cache;
    // The row is held across the refill so that the check below can compare pointers. The cache
    // now also holds a row for b.
    const auto rowOfA = cache.rowsFor({a, b}, true).at(0);
    QVERIFY(rowOfA->category == a && rowOfA->isAsset && !rowOfA->Name);

    // A weak pointer watches b without keeping it alive. After the reset only the cache's row can
    // still own the item.
    const std::weak_ptr<SB_InventoryItem> removed = b;
    b.reset();
    auto c = std::make_shared<SB_InventoryItem>();
    // The refill lists c and a, in a new order and without b. The rows must follow this order,
    // reuse the row of a and release the row of b, and with it the item.
    const auto rows = cache.rowsFor({c, a}, true);
    QVERIFY(removed.expired());
    QCOMPARE(rows.at(0)->category, c);
    QCOMPARE(rows.at(1), rowOfA);
    // A reused row takes on the flag of the current call, so a row from an asset list does not
    // stay marked as one.
    QVERIFY(!cache.rowsFor({a}, false).at(0)->isAsset);
}

// The currency choice's records are kept in memory only, but map through their key tables as
// every record does.
void TestRecords::currencyRecordsRoundTrip()
{
    // The constructor takes the symbol, the short name, the full name, the image name and then the
    // rate. The first four are all texts, so swapped arguments would compile; the comparison with
    // the named keys catches that.
    const QNP_Currency pound(QStringLiteral("£"), QStringLiteral("GBP"),
                             QStringLiteral("Pound sterling"), QStringLiteral("gb"), 0.8573);
    WriteContext ctx;
    const QJsonObject currency = pound.toJson(ctx);
    QCOMPARE(currency, parse(R"({"short_name":"GBP","full_name":"Pound sterling","symbol":"£",
                                 "image_name":"gb","exchange_rate":0.8573})"));
    const auto poundRead = QNP_Currency::fromJson(currency, ReadContext{});
    QVERIFY(poundRead && poundRead->equals(pound));

    const QNP_ExchangeRate dollar(QStringLiteral("USD"), 1.0842);
    const QJsonObject rate = dollar.toJson(ctx);
    QCOMPARE(rate, parse(R"({"short_name":"USD","exchange_rate":1.0842})"));
    const auto dollarRead = QNP_ExchangeRate::fromJson(rate, ReadContext{});
    QVERIFY(dollarRead && dollarRead->equals(dollar));
    // A small difference in the rate, 1.0842 against 1.0843, is enough to make two records differ.
    QVERIFY(!dollarRead->equals(QNP_ExchangeRate(QStringLiteral("USD"), 1.0843)));

    // The rate is never absent: 0 when fresh, and a null reads as 0 in a lenient read.
    QCOMPARE(fresh<QNP_ExchangeRate>(), parse(R"({"short_name":null,"exchange_rate":0})"));
    // The rate is a plain number that cannot be absent. A null in the JSON becomes 0 and leaves
    // one log line, and the record is still read.
    QStringList log;
    const auto nullRate = QNP_ExchangeRate::fromJson(
        parse(R"({"short_name":"CHF","exchange_rate":null})"), ReadContext{false, &log});
    QVERIFY(nullRate);
    QCOMPARE(nullRate->exchangeRate, 0.0);
    QCOMPARE(log.size(), 1);
}

void TestRecords::updateFromIOS()
{
    auto model = read(Fixture::read(QStringLiteral("records/full.json")));
    auto item = model->assetscat->at(0);
    // Set to false first, so that finding it true at the end shows that the update turned it on.
    item->trackValues = false;
    // Keeps the state before the update, for the fields the update must leave alone.
    const auto before = item->copy();
    // The phone sends an ID and a primary document that differ from the item's own. They are here
    // to show that neither is taken over.
    auto received = BACKSYNC_InventoryItem::fromJson(
        parse(R"({"ID":"ignored","name":"Phone lamp","quantity":4,"make":"Lux",
                  "purchase_ts":"2022-01-02T03:04:05.006Z","primary_doc_id":"X"})"),
        ReadContext{});
    QVERIFY(received);
    item->updateFromIOS(*received);
    QCOMPARE(item->Name, QStringLiteral("Phone lamp"));
    QCOMPARE(item->quantity, 4.0);
    QCOMPARE(item->make, QStringLiteral("Lux"));
    // The phone's record is taken as complete for the fields it covers, so one it leaves out is
    // cleared and does not keep its old value.
    QVERIFY(!item->serialNumber); // absent values clear the field
    QVERIFY(!item->desc && !item->model && !item->purchasePrice && !item->roomID);
    QCOMPARE(item->purchaseTS, DateForm::parse(u"2022-01-02T03:04:05.006Z"));
    QVERIFY(item->trackValues);
    // From here on the fields that stay with the desktop item are checked: its ID, primary
    // document, tags, creation date and flag.
    QCOMPARE(item->ID, before->ID);
    QCOMPARE(item->PrimaryDocumentID, before->PrimaryDocumentID);
    QCOMPARE(item->tags, before->tags);
    QCOMPARE(item->createTS, before->createTS);
    QCOMPARE(item->flagged, before->flagged);
}

void TestRecords::receivedItemKeyTable()
{
    QStringList log;
    // The same lenient context as for the rate above: a fault is logged and the record is still
    // read.
    const ReadContext ctx{false, &log};
    auto received = BACKSYNC_InventoryItem::fromJson(
        parse(R"({"ID":"N1","photos":[{"ID":"P1","image_data":"aGVsbG8="},
                                     {"ID":"P2","image_data":"aGVs\nbG8="},
                                     {"ID":"P3","image_data":null}]})"),
        ctx);
    QVERIFY(received);
    QCOMPARE(received->photos->size(), 3);
    QCOMPARE(received->photos->at(0)->imageData, QByteArray("hello"));
    QVERIFY(!received->photos->at(1)->imageData); // a line break is not strict Base64
    QVERIFY(!received->photos->at(2)->imageData);
    // Only the second photo is logged. A photo whose data is null just has none, which is not a
    // fault.
    QCOMPARE(log.size(), 1);

    WriteContext wctx;
    const QJsonObject out = received->photos->at(0)->toJson(wctx);
    QCOMPARE(out.value(QLatin1String("image_data")).toString(), QStringLiteral("aGVsbG8="));
    // A value that is not an object cannot become a record even in a lenient read, and the result
    // is null.
    QVERIFY(!BACKSYNC_InventoryItem::fromJson(QJsonValue(3), ctx));
}

// Truncations and byte flips of a real file give a record or an error, never a crash.
void TestRecords::garbageNeverCrashes()
{
    const QByteArray bytes = Fixture::read(QStringLiteral("records/full.json"));
    // Cuts the file at every seventh byte, starting with nothing at all. This leaves texts,
    // numbers and lists open at many different points.
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        QString error;
        auto model = read(bytes.left(cut), &error);
        // A cut file may still give a model or may not, but a refusal without an error text fails
        // the test.
        QVERIFY(model || !error.isEmpty());
    }
    QRandomGenerator random(20211203);
    const QByteArray alphabet = "{}[],:\"0123456789.-+eEtruefalsnl \\/";
    for (int round = 0; round < 2000; ++round) {
        QByteArray mutated = bytes;
        for (int flips = 0; flips < 4; ++flips)
            mutated[random.bounded(int(mutated.size()))] =
                alphabet[random.bounded(int(alphabet.size()))];
        QString error;
        QStringList log;
        auto model = read(mutated, &error, &log);
        QVERIFY(model || !error.isEmpty());
        if (model) {
            // A damaged file that does read is also written, since odd values kept from it must
            // get through the writer too. The outcome is not checked; it only has to return.
            QString writeError;
            model->toData(&writeError);
        }
    }
    // Every value of every record replaced by values of every other type.
    const QJsonObject root = parse(bytes);
    // One value of each JSON kind: null, flag, number, text, array and object. Whatever kind a
    // field expects, the other five are strange to it.
    const QList<QJsonValue> strangers = {QJsonValue(),       QJsonValue(true),
                                         QJsonValue(-1.5),   QJsonValue(QStringLiteral("x")),
                                         QJsonArray{1, "a"}, QJsonObject{{"k", 1}}};
    for (const QString& listKey : root.keys()) {
        // Root values that are not lists turn into an empty array here and are skipped. They
        // follow the stricter rule that rootEdgeCases covers.
        const QJsonArray list = root.value(listKey).toArray();
        if (list.isEmpty() || !list.at(0).isObject())
            continue;
        const QJsonObject record = list.at(0).toObject();
        for (const QString& key : record.keys()) {
            for (const QJsonValue& stranger : strangers) {
                // Starts again from the untouched record each time, so exactly one value is wrong
                // in each document and the failure message can name it.
                QJsonObject changed = record;
                changed.insert(key, stranger);
                QJsonObject changedRoot = root;
                changedRoot.insert(listKey, QJsonArray{changed});
                QString error;
                auto model = read(QJsonDocument(changedRoot).toJson(), &error);
                // Whatever a record's value is replaced with, the file must still read and be
                // written again. A wrong type costs that one value, not the inventory.
                QVERIFY2(model, qPrintable(listKey + u'.' + key + u' ' + error));
                QVERIFY(!model->toData(&error).isEmpty());
            }
        }
    }
}

// These tests need no display either, so the application object is the one without a GUI.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
