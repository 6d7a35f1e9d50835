/*
 * Exercises the CSV and JSON exports on small inventories and compares what they write with
 * expected bytes or parsed values. A test declares a StoreFixture first, because the exports act
 * on the inventory open in QNData::shared(), then fills it and calls one of the exported helpers,
 * which write into the current home folder and read the file back. Expected CSV lines are built
 * from a map of column numbers to finished field text, so a row names just the fields it is about.
 * Some data rows carry plain values, others a function that changes the item before the export.
 * One test goes on to feed the written CSV to the import.
 */
#include "CsvFields.h"

#include "EnglishHome.h"
#include "support/StoreFixture.h"
#include "support/WriteSeam.h"

#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <functional>

namespace {

// The titles stand in the same order as Column, so a column added or moved in one must be changed
// in the other and in the count of 41 as well. Custom_A to Custom_G are fallbacks that give way to
// the labels of the model.
const QByteArray kHeader =
    "SB_Name,Description,Serial number,Quantity,Year built,Make,Model,Condition,Warranty issuer,"
    "Warranty contract,Warranty term,Purchased from,Purchase date,Price,Replacement cost,"
    "Property address,Property manager,Floor area,Lot area,Notes,Custom_A,Custom_B,Custom_C,"
    "Custom_D,Custom_E,Custom_F,Custom_G,Location,Room,Collection,Heir,Tag1,Tag2,Tag3,Tag4,Tag5,"
    "Tag6,Tag7,Tag8,Tag9,Tag10\n";

// Field positions of the item lines, counted from 1 as the titles are.
enum Column {
    Name = 1,
    Description,
    Serial,
    Quantity,
    YearBuilt,
    Make,
    Model,
    Condition,
    WarrantyIssuer,
    WarrantyContract,
    WarrantyTerm,
    PurchasedFrom,
    PurchaseDate,
    Price,
    ReplacementCost,
    PropertyAddress,
    PropertyManager,
    FloorArea,
    LotArea,
    Notes,
    CustomA,
    CustomB,
    CustomC,
    // CustomD to CustomF have no enumerators, so CustomG is placed by hand: CustomC is 23, CustomG
    // becomes 27 and Location follows as 28.
    CustomG = CustomC + 4,
    Location,
    Room,
    Collection,
    Heir,
    Tag1,
    Tag2,
    Tag3,
    // Tag1 is 32, which puts Tag10 at 41, the last column and the bound of the loop in line().
    Tag10 = Tag1 + 9,
};

// An item line with the given fields and every other one empty; the name is "Lamp" unless
// given.
QByteArray line(QMap<int, QByteArray> fields)
{
    // The map is taken by value, so the default goes into a copy. It matches the name that
    // itemLines() gives its item.
    if (!fields.contains(Name))
        fields.insert(Name, "\"Lamp\"");
    // All 41 entries are joined, giving 40 commas however few fields were passed. A column not in
    // the map becomes an empty field without quotes, which the tests keep apart from a quoted
    // empty one.
    QByteArrayList all;
    for (int column = 1; column <= 41; ++column)
        all << fields.value(column);
    return all.join(',') + '\n';
}

using Setup = std::function<void(StoreFixture&, SB_InventoryItem&)>;

} // namespace

// Lets QTest hold a Setup in a data column. The macro has to stand at global scope, which is why
// the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Setup)

namespace {

QDateTime localTime(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime);
}

std::shared_ptr<QNP_Tags> tag(StoreFixture& fixture, const QString& id, const QString& name)
{
    return fixture.add(&QNP_Model::tags, id, name);
}

} // namespace

// QTest calls init() and cleanup() around each data row, not just around each function, so a row
// starts with a new home. A function ending in _data fills the table for the test that has the
// same name without the ending.
class TestExports : public QObject {
    Q_OBJECT

private:
    // A failed export gives a warning here, not a test failure, because QVERIFY returns without a
    // value and so cannot be used in a function that returns bytes. The comparison in the calling
    // test has to catch it; the warning tells why.
    QByteArray exported()
    {
        QString error;
        if (!QNData::shared()->exportToCSV(m_home->path(QStringLiteral("export.csv")), &error))
            qWarning("export failed: %s", qPrintable(error));
        return m_home->read(QStringLiteral("export.csv"));
    }

    QByteArray exportedJson()
    {
        QString error;
        if (!QNData::shared()->exportToJSON(m_home->path(QStringLiteral("export.json")), &error))
            qWarning("export failed: %s", qPrintable(error));
        return m_home->read(QStringLiteral("export.json"));
    }

    // Malformed JSON leads to an empty array instead of a crash, and at(0) on that gives an
    // undefined value, so callers fail in their own comparison.
    QJsonArray exportedItems()
    {
        const QJsonDocument document = QJsonDocument::fromJson(exportedJson());
        return document.object().value(QLatin1String("items")).toArray();
    }

    // Held by pointer so that it can be built and destroyed once per data row, while the test
    // object itself lives for the whole run.
    std::unique_ptr<EnglishHome> m_home;

private slots:
    void init() { m_home = std::make_unique<EnglishHome>(); }
    void cleanup() { m_home.reset(); }

    void emptyInventoryGivesTheHeaderAlone()
    {
        StoreFixture fixture;
        const QByteArray file = exported();
        QCOMPARE(file, kHeader);
        // The export ends lines with a bare line feed on every platform, so a file opened in a
        // translating text mode would fail here on Windows.
        QVERIFY(!file.contains('\r'));
    }

    // An empty label is set, not absent, and still falls back to the standard title. Each list
    // needs seven entries, as the test reads them by index.
    void headerTakesTheCustomLabels_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QByteArray>("titles");
        QTest::newRow("plain and empty")
            << QStringList{"Width", "", "Colour", "", "", "", "Owner"}
            << QByteArray("Width,Custom_B,Colour,Custom_D,Custom_E,Custom_F,Owner");
        QTest::newRow("comma and quote quoted")
            << QStringList{"Size, cm", "The \"best\"", "", "", "", "", ""}
            << QByteArray("\"Size, cm\",\"The \"\"best\"\"\",Custom_C,Custom_D,Custom_E,"
                          "Custom_F,Custom_G");
    }
    void headerTakesTheCustomLabels()
    {
        QFETCH(QStringList, labels);
        QFETCH(QByteArray, titles);
        StoreFixture fixture;
        // Pointers to the seven labels in title order, so that index i of the data lands in the
        // matching column.
        std::optional<QString>* fields[] = {&fixture.model().customA, &fixture.model().customB,
                                            &fixture.model().customC, &fixture.model().customD,
                                            &fixture.model().customE, &fixture.model().customF,
                                            &fixture.model().customG};
        for (int i = 0; i < 7; ++i)
            *fields[i] = labels.at(i);
        const QByteArray header = exported();
        QByteArray expected = kHeader;
        expected.replace("Custom_A,Custom_B,Custom_C,Custom_D,Custom_E,Custom_F,Custom_G", titles);
        QCOMPARE(header, expected);
        // The label "Size, cm" holds a comma, so counting the fields after parsing shows that its
        // quotes keep it in one column. value(0) gives an empty list if nothing was parsed, which
        // fails the count without a crash.
        QCOMPARE(CsvFields::parse(header).value(0).size(), 41);
    }

    // The rows pin down which fields are quoted and what an empty text turns into, as this differs
    // from field to field. The setup functions run after this function has returned, so they
    // capture the shared text by value.
    void itemLines_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QByteArray>("expected");

        const QString quoted = QStringLiteral("Say \"hi\"\nnow");
        // The same text gives two results: in the name the line break becomes a space, while
        // description and notes keep it inside the quotes.
        QTest::newRow("a name on one line, quotes doubled; description and notes keep lines")
            << Setup([quoted](StoreFixture&, SB_InventoryItem& item) {
                   item.Name = quoted;
                   item.desc = quoted;
                   item.notes = quoted;
               })
            << line({{Name, "\"Say \"\"hi\"\" now\""},
                     {Description, "\"Say \"\"hi\"\"\nnow\""},
                     {Notes, "\"Say \"\"hi\"\"\nnow\""}});
        QTest::newRow("escaped: the line break kept inside the quotes")
            << Setup([quoted](StoreFixture&, SB_InventoryItem& item) {
                   item.make = quoted;
                   item.condition = QStringLiteral("Good");
               })
            << line({{Make, "\"Say \"\"hi\"\"\nnow\""}, {Condition, "\"Good\""}});
        // For description and make, a text that is set but empty is written like an absent one,
        // without quotes.
        QTest::newRow("empty texts give empty fields")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.desc = QStringLiteral("");
                   item.make = QStringLiteral("");
               })
            << line({});
        // Unlike description and make, an empty seller still gets its pair of quotes. The address
        // is set along with it to show that a later field stays in place.
        QTest::newRow("empty seller") << Setup([](StoreFixture&, SB_InventoryItem& item) {
            item.purchasedFrom = QStringLiteral("");
            item.propertyAddress = QStringLiteral("1 Main St");
        }) << line({{PurchasedFrom, "\"\""}, {PropertyAddress, "\"1 Main St\""}});
        QTest::newRow("seller and manager with quotes")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.purchasedFrom = QStringLiteral("Bob's \"Shop\"");
                   item.managerInfo = QStringLiteral("\"A\", B");
               })
            << line({{PurchasedFrom, "\"Bob's \"\"Shop\"\"\""},
                     {PropertyManager, "\"\"\"A\"\", B\""}});
        // Serial number, floor area and lot area go out bare unless their content calls for
        // quotes: "120 m2" stays plain, while the comma in "SN,42" and the quotes in the lot area
        // force enclosing.
        QTest::newRow("raw fields: plain, or quoted when they must be")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.serialNumber = QStringLiteral("SN,42");
                   item.floorArea = QStringLiteral("120 m2");
                   item.lotArea = QStringLiteral("say \"big\"");
               })
            << line({{Serial, "\"SN,42\""},
                     {FloorArea, "120 m2"},
                     {LotArea, "\"say \"\"big\"\"\""}});
        // The warranty term is large enough to turn into 1.2e+06 under a default number format
        // with six significant digits, which the expected 1200000 rules out.
        QTest::newRow("numbers in plain decimals")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.quantity = 2.5;
                   item.yearBuilt = 1998;
                   item.warrantyTerm = 1200000;
               })
            << line({{Quantity, "2.5"}, {YearBuilt, "1998"}, {WarrantyTerm, "1200000"}});
        // Custom fields are quoted whatever they hold, even the numbers in A and B, and an empty
        // text in G gives a pair of quotes.
        QTest::newRow("custom fields wrapped") << Setup([](StoreFixture&, SB_InventoryItem& item) {
            item.customA = 12;
            item.customB = 0.25;
            item.customC = QStringLiteral("red, blue");
            item.customG = QStringLiteral("");
        })
                                               << line({{CustomA, "\"12\""},
                                                        {CustomB, "\"0.25\""},
                                                        {CustomC, "\"red, blue\""},
                                                        {CustomG, "\"\""}});
        QTest::newRow("a formula is written as it is")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.Name = QStringLiteral("=SUM(A1:A3)");
                   item.serialNumber = QStringLiteral("+1-2");
                   item.floorArea = QStringLiteral("@home");
               })
            << line({{Name, "\"=SUM(A1:A3)\""}, {Serial, "+1-2"}, {FloorArea, "@home"}});
        // Amounts are enclosed in quotes even where they hold no comma, and 0.5 is filled up to
        // two decimals.
        QTest::newRow("money: the cents kept") << Setup([](StoreFixture&, SB_InventoryItem& item) {
            item.purchasePrice = 39.99;
            item.replacementCost = 0.5;
        }) << line({{Price, "\"$39.99\""}, {ReplacementCost, "\"$0.50\""}});
        QTest::newRow("money: grouped, negative in parentheses")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.purchasePrice = -12;
                   item.replacementCost = 1234.56;
               })
            << line({{Price, "\"($12.00)\""}, {ReplacementCost, "\"$1,234.56\""}});
        // The sign is judged after rounding: -0.004 becomes zero and must not appear as "($0.00)".
        // The other amount carries over, from 1.999 to 2.00.
        QTest::newRow("money: rounded to the cent")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.purchasePrice = -0.004; // a loss that rounds to zero
                   item.replacementCost = 1.999;
               })
            << line({{Price, "\"$0.00\""}, {ReplacementCost, "\"$2.00\""}});
        // At 23:00 the UTC date is already the next day in zones behind UTC: five hours behind, it
        // is 04:00 on 16 March. A date taken in UTC would fail there.
        QTest::newRow("purchase date in local time")
            << Setup([](StoreFixture&, SB_InventoryItem& item) {
                   item.purchaseTS = localTime(2024, 3, 15, 23);
               })
            << line({{PurchaseDate, "\"2024-03-15\""}});
        // No location has the id "GONE", so that field is left fully empty, without quotes, while
        // the references that resolve are written as quoted names.
        QTest::newRow("references by name, a deleted location empty")
            << Setup([](StoreFixture& fixture, SB_InventoryItem& item) {
                   fixture.add(&QNP_Model::rooms, "R1", "Garage, left");
                   fixture.add(&QNP_Model::collections, "C1", "Tools");
                   fixture.add(&QNP_Model::contacts, "P1", "Ann \"Nan\"");
                   item.locationID = QStringLiteral("GONE");
                   item.roomID = QStringLiteral("R1");
                   item.collectionID = QStringLiteral("C1");
                   item.heirID = QStringLiteral("P1");
               })
            << line({{Room, "\"Garage, left\""},
                     {Collection, "\"Tools\""},
                     {Heir, "\"Ann \"\"Nan\"\"\""}});
        // A tag's column follows from its place in the id list, so "T3" stays in Tag3 and does not
        // move up into the gap.
        QTest::newRow("a deleted second tag leaves its slot empty")
            << Setup([](StoreFixture& fixture, SB_InventoryItem& item) {
                   tag(fixture, "T1", "Red");
                   tag(fixture, "T3", "Say \"x\"");
                   item.tags = makeIdList({"T1", "GONE", "T3"});
               })
            << line({{Tag1, "\"Red\""}, {Tag3, "\"Say \"\"x\"\"\""}});
        // The tag exists but has no name, which gives a quoted empty field. An id without a tag,
        // as in the row above, gives a bare one.
        QTest::newRow("a tag without a name")
            << Setup([](StoreFixture& fixture, SB_InventoryItem& item) {
                   fixture.add(&QNP_Model::tags, "T1");
                   item.tags = makeIdList({"T1"});
               })
            << line({{Tag1, "\"\""}});
        // Tags past the tenth are dropped without failing the export, since the header has no
        // column for them.
        QTest::newRow("twelve tags write ten")
            << Setup([](StoreFixture& fixture, SB_InventoryItem& item) {
                   // The list has to be created before the loop appends to it through the pointer.
                   item.tags = makeIdList();
                   for (int i = 1; i <= 12; ++i) {
                       tag(fixture, QStringLiteral("T%1").arg(i), QStringLiteral("t%1").arg(i));
                       item.tags->append(QStringLiteral("T%1").arg(i));
                   }
               })
            << [] {
                   // The field map is built by a lambda that is called on the spot: i = 0 fills
                   // column 32 with "t1" and i = 9 fills column 41 with "t10".
                   QMap<int, QByteArray> fields;
                   for (int i = 0; i < 10; ++i)
                       fields.insert(Tag1 + i, "\"t" + QByteArray::number(i + 1) + '"');
                   return line(fields);
               }();
    }
    void itemLines()
    {
        QFETCH(Setup, setup);
        QFETCH(QByteArray, expected);
        StoreFixture fixture;
        // The item is made before the setup runs, so a row can change it and also add the rooms,
        // contacts or tags that it refers to.
        auto item = fixture.item(QStringLiteral("I1"), QStringLiteral("Lamp"));
        setup(fixture, *item);
        QCOMPARE(exported(), kHeader + expected);
    }

    // Archived and flagged items are exported like the others, but liabilities are not. That makes
    // four lines: the header and three items.
    void everyItemOfTheItemListInOrder()
    {
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"), QStringLiteral("One"));
        fixture.item(QStringLiteral("I2"), QStringLiteral("Two"))->archived = true;
        fixture.item(QStringLiteral("I3"), QStringLiteral("Three"))->flagged = true;
        fixture.liability(QStringLiteral("L1"), QStringLiteral("Debt"));
        const QList<QStringList> lines = CsvFields::parse(exported());
        QCOMPARE(lines.size(), 4);
        QStringList names;
        for (const QStringList& fields : lines.mid(1))
            names << fields.at(0);
        QCOMPARE(names, (QStringList{"One", "Two", "Three"}));
    }

    // Every text field holds commas, quotes and line breaks, and so do the labels and names:
    // the columns must still line up for any RFC 4180 reader.
    void hostileTextsKeepTheColumns()
    {
        StoreFixture fixture;
        // Joins a comma, single and doubled quotes and a CRLF in one text, so that both a wrong
        // split and a wrong unescape show up.
        const QString bad = QStringLiteral("a,\"b\"\r\n,c\"\"");
        QNP_Model& model = fixture.model();
        for (auto* label : {&model.customA, &model.customB, &model.customC, &model.customD,
                            &model.customE, &model.customF, &model.customG})
            *label = bad;
        fixture.add(&QNP_Model::locationsArray, "L", bad);
        fixture.add(&QNP_Model::rooms, "R", bad);
        fixture.add(&QNP_Model::collections, "C", bad);
        fixture.add(&QNP_Model::contacts, "P", bad);
        fixture.add(&QNP_Model::tags, "T", bad);
        for (int i = 0; i < 3; ++i) {
            auto item = fixture.item(QStringLiteral("I%1").arg(i), bad);
            // Custom fields A and B are left out because they hold numbers, not text.
            for (auto* text : {&item->desc, &item->serialNumber, &item->make, &item->model,
                               &item->condition, &item->warrantyIssuer, &item->warrantyContract,
                               &item->purchasedFrom, &item->propertyAddress, &item->managerInfo,
                               &item->floorArea, &item->lotArea, &item->notes, &item->customC,
                               &item->customD, &item->customE, &item->customF, &item->customG})
                *text = bad;
            item->purchasePrice = -1234567.5;
            item->locationID = QStringLiteral("L");
            item->roomID = QStringLiteral("R");
            item->collectionID = QStringLiteral("C");
            item->heirID = QStringLiteral("P");
            // The same tag id twice fills two columns, as duplicates are not merged.
            item->tags = makeIdList({"T", "T"});
        }
        const QList<QStringList> lines = CsvFields::parse(exported());
        // These are parsed records, not physical lines: the file holds many more line breaks, all
        // of them inside quotes.
        QCOMPARE(lines.size(), 4);
        for (const QStringList& fields : lines)
            QCOMPARE(fields.size(), 41);
        // Index 20 counts from zero and is column 21, the title of the first custom field.
        QCOMPARE(lines.at(0).at(20), bad);
        const QStringList& item = lines.at(1);
        // In the name just the line feed turns into a space; the carriage return before it stays.
        QCOMPARE(item.at(Name - 1), QString(bad).replace(u'\n', u' '));
        QCOMPARE(item.at(Serial - 1), bad);
        QCOMPARE(item.at(PurchasedFrom - 1), bad);
        QCOMPARE(item.at(Price - 1), QStringLiteral("($1,234,567.50)"));
        QCOMPARE(item.at(CustomG - 1), bad);
        QCOMPARE(item.at(Heir - 1), bad);
        // Used as an index from zero, Tag1 is 32 and points at column 33, the second tag.
        QCOMPARE(item.at(Tag1), bad);
    }

    // A spreadsheet splits fields at commas outside quotes, so an amount written with a decimal
    // comma or grouping must come enclosed, in the user's currency form.
    void amountsInTheUsersForm_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QByteArray>("field");
        // The bytes C2 A0 are a no-break space in UTF-8, which separates the number from the euro
        // sign.
        QTest::newRow("de_DE") << "de_DE" << 1234.56 << QByteArray("\"1.234,56\xC2\xA0€\"");
        QTest::newRow("de_DE, cents of a whole amount")
            << "de_DE" << 40.0 << QByteArray("\"40,00\xC2\xA0€\"");
        // The negative form differs in more than its parentheses: the euro sign moves to the front
        // and the space goes.
        QTest::newRow("de_DE, negative") << "de_DE" << -0.5 << QByteArray("\"(€0,50)\"");
        QTest::newRow("ja_JP: the yen has no fraction digits")
            << "ja_JP" << 1234.56 << QByteArray("\"￥1,235\"");
    }
    void amountsInTheUsersForm()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QByteArray, field);
        // The default locale belongs to the whole process and outlives this function, so the
        // English results expected by other tests depend on its being set back in between.
        QLocale::setDefault(QLocale(locale));
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"), QStringLiteral("Lamp"))->purchasePrice = amount;
        const QByteArray file = exported();
        QCOMPARE(file, kHeader + line({{Price, field}}));
        QCOMPARE(CsvFields::parse(file).value(1).size(), 41);
    }

    // What the export writes of an amount, the CSV import reads back to the cent.
    void amountsComeBackThroughTheImport_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QList<double>>("readBack");
        // Covers zero, single cents, both signs, large amounts and values such as 4.35 that have
        // no exact binary form. The amounts have at most two decimals, so they can serve as their
        // own expected result.
        const QList<double> cents{39.99,  1234.56, 0.5,     0.01,        -0.01,
                                  -12.34, 0,       1999.95, 1234567.89,  -98765.43,
                                  0.1,    0.2,     100.07,  99999999.99, 4.35};
        QTest::newRow("en_US") << "en_US" << cents << cents;
        QTest::newRow("de_DE") << "de_DE" << cents << cents;
        QTest::newRow("fr_FR, grouped by narrow spaces") << "fr_FR" << cents << cents;
        QTest::newRow("de_CH, grouped by apostrophes") << "de_CH" << cents << cents;
        QTest::newRow("hi_IN, grouped in lakhs") << "hi_IN" << cents << cents;
        // The yen is written without fraction digits, so the expected values are the rounded ones.
        // As 39.99 has to come back as 40, this row also shows that the values were read from the
        // file and not left over from the fixture.
        QTest::newRow("ja_JP, whole yen")
            << "ja_JP" << QList<double>{39.99, 1234.4, -12.6} << QList<double>{40, 1234, -13};
    }
    void amountsComeBackThroughTheImport()
    {
        QFETCH(QString, locale);
        QFETCH(QList<double>, amounts);
        QFETCH(QList<double>, readBack);
        QLocale::setDefault(QLocale(locale));
        StoreFixture fixture;
        for (qsizetype i = 0; i < amounts.size(); ++i) {
            auto item =
                fixture.item(QStringLiteral("I%1").arg(i), QStringLiteral("Item %1").arg(i));
            item->purchasePrice = amounts.at(i);
            // The negated amount goes into the second money column, so each value is tested with
            // both signs.
            item->replacementCost = -amounts.at(i);
        }
        QString error;
        QVERIFY2(QNData::shared()->exportToCSV(m_home->path(QStringLiteral("out.csv")), &error),
                 qPrintable(error));

        QList<QStringList> lines;
        QCOMPARE(QNData::importCSVFromFilePath(m_home->path(QStringLiteral("out.csv")), &lines),
                 QString());
        const QStringList titles = lines.value(0);
        // The header line of the file is passed for both title lists, so the columns are matched
        // under the names the export gave them.
        const QNData::CsvImportResult result =
            QNData::shared()->importFromCSV(lines, titles, titles, {}, {}, true, {});
        QCOMPARE(result.message, QString());
        const auto& items = *QNData::shared()->appData()->assetscat;
        // The inventory still held the exported items when the import ran, so an import that added
        // new items beside them would double this count.
        QCOMPARE(items.size(), readBack.size());
        for (qsizetype i = 0; i < readBack.size(); ++i) {
            const SB_InventoryItem& item = *items.at(i);
            // Both amounts must be set before they are dereferenced below. This also requires zero
            // to come back as an amount and not as an absent one.
            QVERIFY(item.purchasePrice && item.replacementCost);
            QCOMPARE(*item.purchasePrice, readBack.at(i));
            QCOMPARE(*item.replacementCost, -readBack.at(i));
        }
    }

    void textBuilders()
    {
        StoreFixture fixture;
        QCOMPARE(QNData::exportTagsAsCSV({"a", "b"}), QStringLiteral("a,b"));
        QCOMPARE(QNData::exportTagsAsCSV({}), QString());
        fixture.item(QStringLiteral("A1"));
        fixture.item(QStringLiteral("A2"));
        fixture.liability(QStringLiteral("L1"));
        // The list starts with a comma, that is with an empty first field, and then gives the
        // asset ids before the liability ids.
        QCOMPARE(QNData::shared()->exportCategoryIDs(), QStringLiteral(",A1,A2,L1"));
        // The snapshot lists its values out of order and has A2 twice. The result follows the
        // order of the ids, and the first value for A2, 250.5, wins over the later 9.
        const auto log =
            fixture.snapshot(2024, 3, {{"A2", 250.5}, {"A1", 100}, {"A2", 9}}, {{"L1", 40}});
        QCOMPARE(QNData::shared()->exportCategoryValues(*log), QStringLiteral("100,250.5,40"));
        // An id without a value in the snapshot gives 0, so the number of columns stays the same
        // from one snapshot to the next.
        const auto partial = fixture.snapshot(2024, 4, {{"A2", 7}});
        QCOMPARE(QNData::shared()->exportCategoryValues(*partial), QStringLiteral("0,7,0"));
    }

    void jsonOfAnEmptyInventory()
    {
        StoreFixture fixture;
        QCOMPARE(exportedJson(), QByteArray("{\"items\":[]}"));
    }

    void jsonItemMembers()
    {
        StoreFixture fixture;
        fixture.add(&QNP_Model::rooms, "R1", "Attic");
        fixture.add(&QNP_Model::collections, "C1");
        auto item = fixture.item(QStringLiteral("I1"), QStringLiteral("Clock \"Big\"\nBen"));
        // Clears the description so that its member must be null, unlike the serial number below,
        // which is set to an empty text and must stay one.
        item->desc.reset();
        item->locationID = QStringLiteral("GONE");
        item->roomID = QStringLiteral("R1");
        item->collectionID = QStringLiteral("C1");
        item->quantity = 2.7;
        item->yearBuilt = 1998;
        item->serialNumber = QStringLiteral("");
        item->purchaseTS = QDateTime(QDate(2020, 3, 5), QTime(8, 0), Qt::LocalTime);
        item->purchasePrice = 1234.5;
        item->depreciationRate = -0.125;
        item->make = QStringLiteral("Ünïcødé");
        // No tag records with these ids were added, and the expected array of tags is empty.
        item->tags = makeIdList({"T1", "T2"});
        fixture.item(QStringLiteral("I2"), QStringLiteral("Bare"))->archived = true;
        fixture.liability(QStringLiteral("L1"));

        const QByteArray bytes = exportedJson();
        // Checks for the compact form. The line break in the name does not disturb it, because
        // JSON escapes it, and the comma in the date is followed by a digit, not by a quote.
        QVERIFY(!bytes.contains('\n'));
        QVERIFY(!bytes.contains("\": ") && !bytes.contains(", \""));
        const QJsonArray items =
            QJsonDocument::fromJson(bytes).object().value(QLatin1String("items")).toArray();
        QCOMPARE(items.size(), 2);
        const QJsonObject first = items.at(0).toObject();
        QCOMPARE(first.size(), 15);
        // Numbers are written as text, amounts and rates with six decimals. A collection that
        // exists without a name gives null, while a location that cannot be found gives an empty
        // text.
        const QJsonObject expected{
            {"name", "Clock \"Big\"\nBen"},
            {"desc", QJsonValue::Null},
            {"location", ""},
            {"room", "Attic"},
            {"collection", QJsonValue::Null},
            {"quantity", "2"},
            {"yearmade", "1998"},
            {"condition", QJsonValue::Null},
            {"serial", ""},
            {"purchasedate", "March 05, 2020"},
            {"purchaseprice", "1234.500000"},
            {"make", QString::fromUtf8("Ünïcødé")},
            {"model", QJsonValue::Null},
            {"deprate", "-0.125000"},
            {"tags", QJsonArray()},
        };
        QCOMPARE(first, expected);
        const QJsonObject bare = items.at(1).toObject();
        QCOMPARE(bare.size(), 15);
        // On an item without data these members are empty texts, not null, and none of the 15
        // members is left out.
        for (const char* derived : {"location", "room", "collection", "quantity", "yearmade",
                                    "purchasedate", "purchaseprice", "deprate"})
            QCOMPARE(bare.value(QLatin1String(derived)), QJsonValue(""));
        QCOMPARE(bare.value(QLatin1String("tags")), QJsonValue(QJsonArray()));
    }

    // Cutting differs from rounding down for negative numbers: -2.7 gives -2, not -3. A quantity
    // of zero is written as "0", which keeps it apart from an absent one, written as an empty
    // text.
    void jsonWholeNumbersCutTowardZero_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("text");
        QTest::newRow("2.7") << 2.7 << "2";
        QTest::newRow("-2.7") << -2.7 << "-2";
        QTest::newRow("0") << 0.0 << "0";
    }
    void jsonWholeNumbersCutTowardZero()
    {
        QFETCH(double, quantity);
        QFETCH(QString, text);
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"))->quantity = quantity;
        QCOMPARE(exportedItems().at(0).toObject().value(QLatin1String("quantity")).toString(),
                 text);
    }

    // The month name follows the locale but the pattern does not: month, two-digit day, comma and
    // year stay in the English order. The late hour would show a date taken in UTC in zones behind
    // it.
    void jsonMonthNameInTheUsersLanguage()
    {
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        StoreFixture fixture;
        fixture.item(QStringLiteral("I1"))->purchaseTS =
            QDateTime(QDate(2020, 3, 5), QTime(23, 30), Qt::LocalTime);
        QCOMPARE(exportedItems().at(0).toObject().value(QLatin1String("purchasedate")),
                 QJsonValue(QString::fromUtf8("März 05, 2020")));
    }
};

// The tests need no windows, so a QCoreApplication is enough. The moc output is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestExports)
#include "tst_exports.moc"
