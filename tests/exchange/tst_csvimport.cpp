/*
 * Tests the import of CSV lines into the inventory store from end to end, from column mapping and
 * cell reading to pictures, counts of what was left out, and saving. Most tests fill a store
 * through StoreFixture, call the import() helper and compare the items, records and files that
 * result. A few go through beginCsvImport() and finishCsvImport() instead, to look at the state
 * between planning and storing. Qt Test runs init() and cleanup() around each test function and
 * each data row, so no row sees the folders of another. The helpers at the top read the store's
 * current inventory at each call, so what they return before an import can differ from what they
 * return after it.
 */
#include "EnglishHome.h"
#include "support/Fixture.h"
#include "support/FolderSnapshot.h"
#include "support/NoisyPhoto.h"
#include "support/StoreFixture.h"
#include "support/WriteSeam.h"

#include "exchange/core/CsvCells.h"
#include "media/core/DocumentImages.h"
#include "store/data/CsvImportJob.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <QThreadPool>

#include <thread>

#include <sys/stat.h>

using Lines = QList<QStringList>;
using Reason = QNData::CsvColumnLeftOut::Reason;
using Setter = std::function<void(SB_InventoryItem&)>;
using Getter = std::function<QVariant(const SB_InventoryItem&)>;

namespace {

QNData* store()
{
    return QNData::shared();
}

// The import gets its picture handling as two functions: one says whether a path holds an image,
// the other loads a preview at a given size. They are the same two for each import in these tests.
QNData::CsvImportPictures pictures()
{
    return {[](const QString& path) { return DocumentImages::isAnImageAtPath(path, {}); },
            [](const QString& path, const QSize& size) {
                return DocumentImages::imageWithPreviewOfFileAtPath(path, size, true);
            }};
}

// Imports the lines, their first line the titles, each column mapped to its own title unless a
// mapping is given.
QNData::CsvImportResult import(const Lines& lines, bool replace, QStringList mapping = {},
                               const QString& imageFolder = {}, const QString& dateFormat = {})
{
    // An empty mapping means that each column goes to the field of its own title. value(0) gives
    // an empty list when there are no lines at all, so a test can pass an empty file without
    // reading out of range.
    if (mapping.isEmpty())
        mapping = lines.value(0);
    // The title line is passed twice on purpose: as the first of the lines, and again as the
    // titles that the mapping runs parallel to.
    return store()->importFromCSV(lines, lines.value(0), mapping, imageFolder, dateFormat, replace,
                                  pictures());
}

QStringList names(const auto& list)
{
    QStringList all;
    for (const auto& record : *list)
        all << record->name.value_or(QStringLiteral("<none>"));
    return all;
}

// Names in inventory order. Unlike names(), an item without a name shows here as an empty text.
QStringList itemNames()
{
    QStringList all;
    for (const auto& item : *store()->appData()->assetscat)
        all << item->Name.value_or(QString());
    return all;
}

// The index counts from the start of the whole inventory, not of the import. After an adding
// import into a store that held one item, the first imported item is item(1); after a replacing
// one it is item(0).
std::shared_ptr<SB_InventoryItem> item(qsizetype index)
{
    return store()->appData()->assetscat->value(index);
}

QString nameOf(const auto& record)
{
    return record ? record->name.value_or(QString()) : QStringLiteral("<none>");
}

// Finds documents by the item they name as their owner, not by the IDs that the item itself holds,
// so it also sees photos that are neither the primary one nor the invoice. Only the file names are
// returned, as the folder differs from run to run.
QStringList documentsOf(const SB_InventoryItem& item)
{
    QStringList all;
    for (const auto& document : *store()->appData()->documents)
        if (document->itemID == item.ID)
            all << QFileInfo(document->path.value_or(QString())).fileName();
    return all;
}

// Turns a reason into text so that a counted column can be compared as one readable string. A
// reason without an entry here gives an empty text, so a data row that expects a further reason
// needs its entry added first.
QString reasonName(Reason reason)
{
    static const QHash<Reason, QString> names = {
        {Reason::NotImported, "NotImported"},       {Reason::FieldFilled, "FieldFilled"},
        {Reason::NoImageFolder, "NoImageFolder"},   {Reason::UnreadNumber, "UnreadNumber"},
        {Reason::UnreadAmount, "UnreadAmount"},     {Reason::UnreadDate, "UnreadDate"},
        {Reason::DateOutOfRange, "DateOutOfRange"}, {Reason::FractionCut, "FractionCut"},
        {Reason::DateRestCut, "DateRestCut"}};
    return names.value(reason);
}

// Makes the parent folder first, because saving doesn't create it, and the suffix of the path
// picks the image format. A failed check here ends only this helper: the calling test is marked as
// failed but runs on.
void writePicture(const QString& path, const QSize& size)
{
    QDir().mkpath(QFileInfo(path).path());
    QVERIFY(NoisyPhoto::make(size, Qt::blue, Qt::yellow, 7, 20).save(path));
}

} // namespace

class TestCsvImport : public QObject {
    Q_OBJECT

private:
    // Owns the temporary home of the running test. Its path() also accepts "..", which the tests
    // use to place files beside the documents folder instead of in it.
    std::unique_ptr<EnglishHome> m_home;
    // Folder of the source pictures, kept outside the documents folder so that snapshots and file
    // counts of that folder show only what the import put there.
    QString m_pictures;

private slots:
    void init()
    {
        m_home = std::make_unique<EnglishHome>();
        m_pictures = m_home->path(QStringLiteral("../pictures"));
        QDir().mkpath(m_pictures);
        // canonicalFilePath() gives an empty text for a path that doesn't exist, so the folder has
        // to be made first. The result has no ".." or links left in it, which lets tests build
        // absolute picture paths that lie plainly inside the image folder.
        m_pictures = QFileInfo(m_pictures).canonicalFilePath();
    }
    // Released here and not left to the next init(): assigning a new home there would construct it
    // while the old one still exists.
    void cleanup() { m_home.reset(); }

    void nothingToImportChangesNothing_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QStringList>("mapping");
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("message");
        const QString nothing = QStringLiteral(
            "Warning: Nothing to import - first line of the CSV file should describe data fields.");
        // The name column as the panel shows it, not by its title in the file.
        const QString noName = QStringLiteral(
            "No column is imported into the field \"Name\", so the import would make no item. "
            "Choose \"Name\" for the column that holds the names of the items.");
        const QString titlesOnly =
            QStringLiteral("The file holds only its title line and no rows to import.");
        const Lines titles{{"SB_Name", "Room"}};
        // The added row would make an item if its name column were mapped, so the rows that use it
        // are refused for their mapping alone.
        const Lines named = titles + Lines{{"Lamp", "Attic"}};
        QTest::newRow("no lines") << Lines() << QStringList() << false << nothing;
        QTest::newRow("title line only") << titles << QStringList() << false << titlesOnly;
        // Replacing is the risky case: were the old inventory dropped before the lines are looked
        // at, a file with only titles would leave the user with nothing.
        QTest::newRow("title line only, replacing")
            << titles << QStringList() << true << titlesOnly;
        // The file does have an "SB_Name" column, but the mapping sends it to "Notes". The mapping
        // decides, not the title, so no column supplies names.
        QTest::newRow("no name column mapped")
            << named << QStringList{"Notes", "Room"} << false << noName;
        QTest::newRow("replacing, no name column mapped")
            << named << QStringList{"Notes", "Room"} << true << noName;
        QTest::newRow("no column mapped") << named << QStringList{"", ""} << false << noName;
        // Here the name column is mapped but both rows lack a name, one of them having no cells at
        // all. The import ends with the general message, and the "Attic" beside the empty name
        // must not become a room either.
        QTest::newRow("replacing, only empty names")
            << (titles + Lines{{"", "Attic"}, {}}) << QStringList() << true << nothing;
    }
    void nothingToImportChangesNothing()
    {
        QFETCH(Lines, lines);
        QFETCH(QStringList, mapping);
        QFETCH(bool, replace);
        QFETCH(QString, message);
        StoreFixture fixture;
        fixture.item(QStringLiteral("OLD"), QStringLiteral("Old"));
        // Saved first, so that the snapshot below includes a data file and would show it being
        // rewritten.
        QVERIFY(store()->saveData(false).isNull());
        const QStringList before = FolderSnapshot::of(m_home->documentsFolder());
        // Holding the root keeps the old inventory alive, so the later pointer comparison can't be
        // fooled by a new one at the same address.
        const std::shared_ptr<QNP_Model> root = store()->appData();
        const auto result = import(lines, replace, mapping);
        QCOMPARE(result.message, message);
        // Compares pointers: the inventory must be the very same object, not an equal copy put in
        // its place.
        QCOMPARE(store()->appData(), root);
        QCOMPARE(itemNames(), QStringList{"Old"});
        QVERIFY(store()->appData()->rooms->isEmpty());
        QCOMPARE(FolderSnapshot::of(m_home->documentsFolder()), before);
    }

    void itemsAreMadeAndSaved()
    {
        StoreFixture fixture;
        fixture.item(QStringLiteral("OLD"), QStringLiteral("Old"));
        const auto result = import({{"SB_Name", "Description"},
                                    {"The \"big\" lamp", "tall"},
                                    {"", "no name: no item"},
                                    {"Chair"}},
                                   false);
        QCOMPARE(result.message, QString());
        // Of three data lines, the one without a name is skipped. The short line {"Chair"} still
        // makes an item.
        QCOMPARE(result.items, 2);
        // The quotes the reader left are the name's.
        QCOMPARE(itemNames(), (QStringList{"Old", "The \"big\" lamp", "Chair"}));
        QCOMPARE(item(1)->desc, QStringLiteral("tall"));
        // The "Chair" line ends before the description column. A missing text cell reads as an
        // empty text, not as an absent value.
        QCOMPARE(item(2)->desc, QStringLiteral(""));
        // Imported items have their values tracked; the item that was there before is not touched.
        QVERIFY(!item(0)->trackValues);
        QVERIFY(item(1)->trackValues && item(2)->trackValues);
        // Saved without a notification, and looked up by ID.
        QVERIFY(m_home->read(QStringLiteral("Stowbook.json")).contains(R"(The \"big\" lamp)"));
        // The new item must also be found by its ID, as the same object and not a copy.
        QCOMPARE(store()->getInventoryFromID(item(2)->ID), item(2));
    }

    // One tag exists and the lines name nine new ones: "one", "two" and "t3" to "t9". There are
    // eight colours from BLUE to WHITE, so the ninth new tag starts over with BLUE.
    void tagsGetTheColourCycle()
    {
        StoreFixture fixture;
        fixture.add(&QNP_Model::tags, QStringLiteral("T0"), QStringLiteral("old"));
        Lines lines{{"SB_Name", "Tag1", "Tag2"}};
        lines << QStringList{"A", "one", "old"} << QStringList{"B", "one", "two"};
        // These lines stop after the first tag column, so each adds one tag and leaves the second
        // out.
        for (int n = 3; n <= 9; ++n)
            lines << QStringList{QStringLiteral("I%1").arg(n), QStringLiteral("t%1").arg(n)};
        QCOMPARE(import(lines, false).message, QString());
        const auto& tags = *store()->appData()->tags;
        QCOMPARE(names(store()->appData()->tags),
                 (QStringList{"old", "one", "two", "t3", "t4", "t5", "t6", "t7", "t8", "t9"}));
        QStringList colours;
        // Starts at 1 to skip the tag that was there before, which got no colour from the import.
        for (qsizetype i = 1; i < tags.size(); ++i)
            colours << tags.at(i)->hexColorString.value_or(QString());
        QCOMPARE(colours, (QStringList{"BLUE", "RED", "YELLOW", "ORANGE", "GREEN", "PINK", "GRAY",
                                       "WHITE", "BLUE"}));
        // Tags are matched by name: "old" leads to the existing record T0, while "one" is made by
        // the first line and used again by the second. The IDs keep the order of the columns.
        QCOMPARE(*item(0)->tags, (QStringList{*tags.at(1)->ID, QStringLiteral("T0")}));
        QCOMPARE(*item(1)->tags, (QStringList{*tags.at(1)->ID, *tags.at(2)->ID}));
    }

    void roomsAreReusedUnlessReplacing_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("adding") << false;
        QTest::newRow("replacing") << true;
    }
    void roomsAreReusedUnlessReplacing()
    {
        QFETCH(bool, replace);
        StoreFixture fixture;
        const auto attic =
            fixture.add(&QNP_Model::rooms, QStringLiteral("R0"), QStringLiteral("Attic"));
        fixture.item(QStringLiteral("OLD"), QStringLiteral("Old"));
        // Two columns mapped to "Room": both make rooms, the item takes the first.
        import({{"SB_Name", "Room", "Second room"},
                {"Lamp", "Attic", "Hall"},
                {"Chair", "", "Cellar"},
                { "Desk" }},
               replace, {"SB_Name", "Room", "Room"});
        const auto rooms = store()->appData()->rooms;
        QCOMPARE(names(rooms), (QStringList{"Attic", "Hall", "Cellar"}));
        // The name "Attic" is in the list either way, so only the pointer tells the two cases
        // apart: adding keeps the existing record, replacing makes a new one of the same name.
        QCOMPARE(rooms->first() == attic, !replace);
        QCOMPARE(itemNames(), replace ? (QStringList{"Lamp", "Chair", "Desk"})
                                      : (QStringList{"Old", "Lamp", "Chair", "Desk"}));
        // When adding, the old item stays at index 0 and the imported ones follow it.
        const qsizetype first = replace ? 0 : 1;
        QCOMPARE(item(first)->roomID, rooms->first()->ID);
        // The first column's empty cell gives no room; a line too short for both columns reads
        // as one without them.
        QCOMPARE(item(first + 1)->roomID, std::nullopt);
        QCOMPARE(item(first + 2)->roomID, QStringLiteral(""));
    }

    // Every line names records, with an item or without, in every column of their kind; each
    // kind keeps the order in which the lines and their columns name them, and items refer to
    // records that earlier lines named.
    void recordsInTheOrderTheLinesNameThem()
    {
        StoreFixture fixture;
        import({{"SB_Name", "Tag1", "Tag2", "Room", "Extra tags", "Heir"},
                {"", "first", "", "Cellar", "extra", "Ann"},
                {"Lamp", "extra", "second", "Attic", "", ""},
                {"", "", "", "", "third", ""},
                { "Chair",
                  "third",
                  "first",
                  "Cellar",
                  "fourth",
                  "Ann" }},
               true, {"SB_Name", "Tag1", "Tag2", "Room", "TagExtra", "Heir"});
        const auto& model = *store()->appData();
        // The order comes from going line by line, with the columns inside each line: "first" and
        // "extra" from the nameless first line, "second" from Lamp, "third" from the next nameless
        // line, "fourth" from Chair. Going column by column would put "third" before "second".
        QCOMPARE(names(model.tags), (QStringList{"first", "extra", "second", "third", "fourth"}));
        QCOMPARE(names(model.rooms), (QStringList{"Cellar", "Attic"}));
        QCOMPARE(names(model.contacts), QStringList{"Ann"});
        QCOMPARE(itemNames(), (QStringList{"Lamp", "Chair"}));
        const auto tagID = [&model](qsizetype i) { return *model.tags->at(i)->ID; };
        QCOMPARE(*item(0)->tags, (QStringList{tagID(1), tagID(2)}));
        // Chair holds "third" and "first" from its two tag columns. Its "fourth", from the column
        // mapped to "TagExtra", becomes a tag record but isn't among the item's own tags.
        QCOMPARE(*item(1)->tags, (QStringList{tagID(3), tagID(0)}));
        QCOMPARE(item(0)->roomID, model.rooms->at(1)->ID);
        // Cellar was made by a line that has no item, yet Chair refers to that same room instead
        // of getting a second one.
        QCOMPARE(item(1)->roomID, model.rooms->at(0)->ID);
        // An empty cell in a mapped reference column leaves the reference absent. Chair's "Ann"
        // below finds the contact that the nameless line made.
        QCOMPARE(item(0)->heirID, std::nullopt);
        QCOMPARE(item(1)->heirID, model.contacts->at(0)->ID);
    }

    // The inventory a replacing import saved over goes, while a record that a screen still
    // holds stays whole.
    void theReplacedInventoryGoes()
    {
        StoreFixture fixture;
        QCOMPARE(import({{"SB_Name", "Room"}, {"Lamp", "Attic"}}, true).message, QString());
        // A weak pointer, since a shared one would itself keep the replaced inventory alive and
        // make the check below fail.
        const std::weak_ptr<QNP_Model> replaced = store()->appData();
        // Stands for a screen that still shows an item. It may keep this one record alive, but not
        // the whole inventory it came from.
        const std::shared_ptr<SB_InventoryItem> held = item(0);
        QCOMPARE(import({{"SB_Name"}, {"Chair"}}, true).message, QString());
        // Work on the global thread pool may still hold the old inventory for a moment, so the
        // pool has to be idle before expired() means anything.
        QThreadPool::globalInstance()->waitForDone();
        QVERIFY(replaced.expired());
        QCOMPARE(held->Name, QStringLiteral("Lamp"));
        QVERIFY(held->roomID && !held->roomID->isEmpty());
        QCOMPARE(itemNames(), QStringList{"Chair"});
    }

    void referencesByName()
    {
        StoreFixture fixture;
        import({{"SB_Name", "Location", "Collection", "Heir"},
                {"Lamp", "Home \"Elm\"", "Lights", "Ann"},
                { "Chair",
                  "",
                  "Lights",
                  "Ann" }},
               false);
        QCOMPARE(nameOf(store()->getLocationFromID(item(0)->locationID)),
                 QStringLiteral("Home \"Elm\""));
        QCOMPARE(nameOf(store()->getCollectionFromID(item(0)->collectionID)),
                 QStringLiteral("Lights"));
        QCOMPARE(nameOf(store()->getHeirFromID(item(0)->heirID)), QStringLiteral("Ann"));
        // An empty cell gives an absent reference, whereas a file without the column gives an
        // empty text, as the "Desk" import further down shows. Code that asks whether an item has
        // a location has to treat both as no.
        QCOMPARE(item(1)->locationID, std::nullopt);
        // Both lines name "Lights", so they share one collection, just as the two "Ann" cells make
        // a single contact.
        QCOMPARE(item(1)->collectionID, item(0)->collectionID);
        QCOMPARE(store()->appData()->contacts->size(), 1);
        // Without a column the references are empty texts.
        import({{"SB_Name"}, { "Desk" }}, false);
        QCOMPARE(item(2)->locationID, QStringLiteral(""));
        QCOMPARE(item(2)->heirID, QStringLiteral(""));
        QCOMPARE(item(2)->Name, QStringLiteral("Desk"));
    }

    void fieldsOfALine()
    {
        StoreFixture fixture;
        // The user's own label for the first custom field. The mapping below reaches that field as
        // "Weight", while the second custom field has no label here and is reached by its plain
        // name "CustomB".
        fixture.model().customA = QStringLiteral("Weight");
        import({{"SB_Name", "Kilos", "Volume", "Bought", "Price", "Qty"},
                {"Lamp", "2.5", "1.25", "3/15/24", "$1,234.00", "2.9"},
                { "Chair",
                  "abc",
                  "",
                  "abc",
                  "abc",
                  "" }},
               false, {"SB_Name", "Weight", "CustomB", "Purchase date", "Price", "Quantity"}, {},
               QStringLiteral("M/d/yy"));
        QCOMPARE(item(0)->customA, 2.5);
        QCOMPARE(item(0)->customB, 1.25);
        // With the pattern "M/d/yy", "3/15/24" is 15 March 2024: the two-digit year lands in this
        // century.
        QCOMPARE(item(0)->purchaseTS->date(), QDate(2024, 3, 15));
        QCOMPARE(item(0)->purchasePrice, 1234.0);
        // Quantity is a whole number, and the fraction is cut, not rounded: "2.9" gives 2.
        QCOMPARE(item(0)->quantity, 2.0);
        // The word "abc" can't be read as a number, date or amount. The field is then left absent,
        // not set to zero, the same as for an empty cell, and the item is still made.
        QCOMPARE(item(1)->customA, std::nullopt);
        QCOMPARE(item(1)->purchaseTS, std::nullopt);
        QCOMPARE(item(1)->purchasePrice, std::nullopt);
        QCOMPARE(item(1)->quantity, std::nullopt);
        // Unmapped text fields are empty texts, unmapped numbers none.
        QCOMPARE(item(1)->make, QStringLiteral(""));
        QCOMPARE(item(1)->customC, QStringLiteral(""));
        QCOMPARE(item(1)->replacementCost, std::nullopt);
    }

    // What the lines hold beyond the columns and lines without a name are counted beside the
    // columns.
    void fieldsBeyondTheTitlesAndLinesWithoutANameAreCounted()
    {
        StoreFixture fixture;
        // Two titles, so anything from the third cell on is extra. Lamp has one such cell with
        // text and one empty, Chair has two with text: three in all. The extra cell on the
        // nameless line isn't counted.
        const auto result = import({{"SB_Name", "Price"},
                                    {"Lamp", "$1", "extra", ""},
                                    {"Chair", "$2", "more", "and more"},
                                    {"", "lots", "has no name"},
                                    {"", " "},
                                    {"Desk"}},
                                   false);
        QCOMPARE(itemNames(), (QStringList{"Lamp", "Chair", "Desk"}));
        const QNData::CsvValuesLeftOut& leftOut = result.valuesLeftOut;
        QCOMPARE(leftOut.extraFields, 3);
        // Two lines have no name, but one of them holds only blanks and loses nothing, so just the
        // line with "lots" counts.
        QCOMPARE(leftOut.linesWithoutName, 1);
        // A line without a name makes no item, and its cells are not counted for a column.
        QCOMPARE(leftOut.columns.size(), 0);
        // any() has to look beyond the columns: here it is true although no column is listed.
        QVERIFY(leftOut.any());
    }

    // Every cell of a line that makes an item and is not taken as it stands is counted for its
    // column, with the reason and the first such cell; a field takes the first of its columns
    // that the line has. The rows: the titles, the mapping, the data lines, then what the
    // first item holds and what is counted ("title|reason|count|example").
    void eachValueNotTakenAsItStoodIsCounted_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QStringList>("mapping");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QStringList>("counted");
        // The held text is a word and a value, such as "quantity 2" or "bought none", which the
        // test splits to pick the field to check. An empty mapping sends each column to its own
        // title.
        const auto row = [](const char* name, const Lines& lines, const QStringList& mapping,
                            const char* held, const QStringList& counted) {
            QTest::newRow(name) << lines << mapping << QString::fromUtf8(held) << counted;
        };
        // "2.7" stands in two lines and counts twice, but is given once as the example. The "3",
        // the empty cell and the plain whole numbers lose nothing and aren't counted; "-6.5" is,
        // so the sign makes no difference.
        row("a fraction in a whole-number field",
            {{"SB_Name", "Qty", "Built", "Months"},
             {"Lamp", "2.7", "1998.5", "24"},
             {"Chair", "3", "", "-6.5"},
             {"Desk", "2.7", "1999", "12"}},
            {"SB_Name", "Quantity", "Year built", "Warranty term"}, "quantity 2",
            {"Qty|FractionCut|2|2.7", "Built|FractionCut|1|1998.5", "Months|FractionCut|1|-6.5"});
        // The blank Width cell and the empty Qty and Price cells aren't counted, as they held
        // nothing to read. Bought counts "15.03.2024" and "soon", with the first of them as the
        // example.
        row("numbers, amounts and dates that do not read",
            {{"SB_Name", "Qty", "Width", "Price", "Bought"},
             {"Lamp", "n/a", "wide", "lots", "15.03.2024"},
             {"Chair", "2", "1.5", "$12", "2024-03-15"},
             {"Desk", "", " ", "", "soon"}},
            {"SB_Name", "Quantity", "CustomA", "Price", "Purchase date"}, "quantity none",
            {"Qty|UnreadNumber|1|n/a", "Width|UnreadNumber|1|wide", "Price|UnreadAmount|1|lots",
             "Bought|UnreadDate|2|15.03.2024"});
        // Only the first ten characters are read as the date. Spaces after them lose nothing, so
        // "2024-03-16   " isn't counted, while the times in the other two cells are.
        row("a date with more after its first ten characters",
            {{"SB_Name", "Purchase date"},
             {"Lamp", "2024-03-15 10:30"},
             {"Chair", "2024-03-16   "},
             {"Desk", "2024-03-17T00:00:00"}},
            {}, "bought 2024-03-15", {"Purchase date|DateRestCut|2|2024-03-15 10:30"});
        row("a year the data file cannot keep",
            {{"SB_Name", "Purchase date"}, {"Lamp", "-0001-03-15"}, {"Chair", "2024-03-15"}}, {},
            "bought none", {"Purchase date|DateOutOfRange|1|-0001-03-15"});
        // The last column has no title, so its entry begins with the bar. There only "x" counts,
        // since the other cell is a blank. No quantity is mapped, so "quantity none" merely fills
        // the column of held values.
        row("columns that are not imported",
            {{"SB_Name", "Colour", "Shelf", ""},
             {"Lamp", "red", "", "x"},
             {"Chair", "blue", "top", " "}},
            {"SB_Name", "", "", ""}, "quantity none",
            {"Colour|NotImported|2|red", "Shelf|NotImported|1|top", "|NotImported|1|x"});
        // The first of two columns wins even when its cell is empty: Chair's Price is empty, yet
        // "$2" from Cost is left out instead of filling the gap. Desk's line is too short for the
        // other columns and adds nothing to the counts.
        row("two columns for one field",
            {{"SB_Name", "Room", "Second room", "Price", "Cost"},
             {"Lamp", "Attic", "Hall", "$1", ""},
             {"Chair", "", "Cellar", "", "$2"},
             {"Desk", "Attic"}},
            {"SB_Name", "Room", "Room", "Price", "Price"}, "price 1",
            {"Second room|FieldFilled|2|Hall", "Cost|FieldFilled|1|$2"});
        // Without a folder the names can't be looked up. The cell counts once although it names
        // two files, and is shown whole as the example.
        row("image names without an image folder",
            {{"SB_Name", "Image name"}, {"Lamp", "a.jpg, b.jpg"}, {"Chair", ""}}, {},
            "quantity none", {"Image name|NoImageFolder|1|a.jpg, b.jpg"});
        // The example is limited to 40 characters: of the 50 letters the first 39 stay, followed
        // by an ellipsis.
        row("a long cell is shown cut", {{"SB_Name", "Qty"}, {"Lamp", QString(50, u'x')}},
            {"SB_Name", "Quantity"}, "quantity none",
            {"Qty|UnreadNumber|1|" + QString(39, u'x') + QChar(0x2026)});
        // The opposite case, with nothing to count: grouping commas, a negative amount in
        // brackets, an empty date and a note of blanks are all taken without loss. "1,200" reads
        // as a whole number here, not as one with a fraction.
        row("every value taken as it stood",
            {{"SB_Name", "Quantity", "Price", "Purchase date", "Notes"},
             {"Lamp", "2", "$1,234.56", "2024-03-15", "  "},
             {"Chair", "1,200", "(12)", "", "2.7"}},
            {}, "quantity 2", {});
    }
    void eachValueNotTakenAsItStoodIsCounted()
    {
        QFETCH(Lines, lines);
        QFETCH(QStringList, mapping);
        QFETCH(QString, held);
        QFETCH(QStringList, counted);
        StoreFixture fixture;
        const auto result = import(lines, false, mapping);
        QCOMPARE(result.message, QString());
        QStringList found;
        for (const QNData::CsvColumnLeftOut& column : result.valuesLeftOut.columns) {
            // Each count names its column by index and also carries the field it was mapped to,
            // which must agree with the mapping the import was given.
            QCOMPARE(column.field, mapping.isEmpty() ? lines.first().value(column.column)
                                                     : mapping.value(column.column));
            // Joined into one string in the form that the data rows use, so that a failed
            // comparison shows title, reason, count and example together.
            found << QStringList{column.title, reasonName(column.reason),
                                 QString::number(column.count), column.example}
                         .join(u'|');
        }
        QCOMPARE(found, counted);
        QCOMPARE(result.valuesLeftOut.any(), !counted.isEmpty());
        const SB_InventoryItem& first = *item(0);
        const auto number = [](const std::optional<double>& value) {
            return value ? QString::number(*value) : QStringLiteral("none");
        };
        const QString what = held.section(u' ', 0, 0);
        const QString value = held.section(u' ', 1);
        if (what == u"quantity")
            QCOMPARE(number(first.quantity), value);
        else if (what == u"price")
            QCOMPARE(number(first.purchasePrice), value);
        else
            QCOMPARE(first.purchaseTS ? first.purchaseTS->date().toString(Qt::ISODate)
                                      : QStringLiteral("none"),
                     value);
    }

    // A file keeps the money form of the computer that wrote it, and one column is read in one
    // form: the user's, or another locale's that reads more of its cells. Each row: the user's
    // locale, the Price cells of the lines and what each item gets ("none": left empty, and
    // counted).
    void amountsReadInTheFormOfTheirFile_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("amounts");
        const auto row = [](const char* name, const char* locale, const QStringList& cells,
                            const QStringList& amounts) {
            QTest::newRow(name) << QString::fromLatin1(locale) << cells << amounts;
        };
        // Cells such as "$1,234.56" can only have a decimal point, so the whole column is read in
        // English form although the user's locale is German.
        row("the English export under German rules", "de_DE",
            {"$1,234.56", "($5.00)", "$0.00", "$1,234,567.89", "$12.30"},
            {"1234.56", "-5", "0", "1234567.89", "12.3"});
        row("the German export under English rules", "en_US",
            {"1.234,56 €", "(€5,00)", "0,00 €", "1.234.567,89 €"},
            {"1234.56", "-5", "0", "1234567.89"});
        row("the German export under the C locale", "C", {"1.234,56 €", "(€5,00)"},
            {"1234.56", "-5"});
        // The grouping sign is a narrow no-break space and the one before the euro sign is a
        // no-break space, neither of which equals an ordinary space in a comparison.
        row("French spaces under English rules", "en_US",
            {QString::fromUtf8("1\u202F234,56\u00A0€"), QString::fromUtf8("12,50\u00A0€")},
            {"1234.56", "12.5"});
        row("Swiss apostrophes under English rules", "en_US",
            {QString::fromUtf8("1’234.50 CHF"), "CHF 12.00"}, {"1234.5", "12"});
        row("an ISO code", "en_US", {"EUR 1.234,56", "12,00 EUR"}, {"1234.56", "12"});
        // "1,234" alone could be 1234 or 1.234. "12.50" settles that the column uses a decimal
        // point, so the comma must group thousands.
        row("English grouping beside English decimals under German rules", "de_DE",
            {"1,234", "12.50"}, {"1234", "12.5"});
        row("German amounts without a symbol under English rules", "en_US",
            {"1.234,56", "12,50", "3"}, {"1234.56", "12.5", "3"});
        // Even under the user's own German rules "1.234" is left empty, as the only other cell,
        // "500", reads the same in both forms and settles nothing.
        row("German grouping alone reads two ways", "de_DE", {"1.234", "500"}, {"none", "500"});
        row("the user's own form", "en_US", {"$1,234.56", "(12)", "12.5", "1234"},
            {"1234.56", "-12", "12.5", "1234"});
        row("a grouped whole amount that reads either way", "en_US", {"€1,234", "€500"},
            {"none", "500"});
        // One column gets one form. The English and the German form each read one of the two cells
        // here, and the user's locale wins, so "$5.00" is left empty instead of being read by a
        // second form.
        row("two currencies in one column", "de_DE", {"$5.00", "5,00 €"}, {"none", "5"});
        row("words and empty cells", "de_DE", {"$1,234.56", "n/a", ""},
            {"1234.56", "none", "none"});
    }
    void amountsReadInTheFormOfTheirFile()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, amounts);
        // Has to come before the import, since the default locale is what stands for the user's
        // form.
        QLocale::setDefault(QLocale(locale));
        StoreFixture fixture;
        // The same cells go into two amount columns, so both fields must come out alike and each
        // unread cell is counted twice.
        Lines lines{{"SB_Name", "Price", "Replacement cost"}};
        for (const QString& cell : std::as_const(cells))
            lines << QStringList{QStringLiteral("Item"), cell, cell};
        const auto result = import(lines, false);
        QCOMPARE(result.message, QString());
        QStringList prices;
        QStringList costs;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const auto number = [](const std::optional<double>& value) {
                // Fifteen digits, because the default of six would turn 1234567.89 into
                // 1.23457e+06.
                return value ? QString::number(*value, 'g', 15) : QStringLiteral("none");
            };
            prices << number(item(i)->purchasePrice);
            costs << number(item(i)->replacementCost);
        }
        QCOMPARE(prices, amounts);
        QCOMPARE(costs, amounts);
        // Counts the cells that hold something but are expected to give "none". Empty cells give
        // "none" too without being counted. indexOf() finds the first equal cell, so equal cells
        // in one row must expect the same amount.
        const qsizetype unread =
            std::count_if(cells.cbegin(), cells.cend(), [&](const QString& cell) {
                return !cell.isEmpty() && amounts.at(cells.indexOf(cell)) == u"none";
            });
        // An expected "none" can come from either reason: "n/a" doesn't read at all, while "1.234"
        // reads two ways. Only their sum is fixed here, once for each of the two columns.
        QCOMPARE(result.valuesLeftOut.count(Reason::UnreadAmount) +
                     result.valuesLeftOut.count(Reason::TwoWayAmount),
                 int(unread * 2));
    }

    // Amounts whose column does not tell its form, as whole thousands with a point or a comma
    // between, read as the decimal mark chosen for the file says; without a choice they are
    // left empty and counted apart from those that do not read at all. Each row: the user's
    // locale, the Price cells, the decimal mark chosen, what each item gets ("none": empty) and
    // how many cells read two ways.
    void amountsThatReadTwoWaysFollowTheDecimalMark_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<int>("twoWays");
        const auto row = [](const char* name, const char* locale, const QStringList& cells,
                            const char* mark, const QStringList& amounts, int twoWays) {
            QTest::newRow(name) << QString::fromLatin1(locale) << cells << QString::fromLatin1(mark)
                                << amounts << twoWays;
        };
        // The first two cells read two ways. The word doesn't read in either form, so it stays
        // "none" whatever mark is chosen and never adds to the count of two-way cells.
        const QStringList thousands{"1,234", "2,500", "n/a"};
        row("English thousands under German rules, none chosen", "de_DE", thousands, "",
            {"none", "none", "none"}, 2);
        row("English thousands under German rules, point", "de_DE", thousands, ".",
            {"1234", "2500", "none"}, 0);
        // With a decimal comma "1,234" is a little over one and "2,500" is two and a half, so the
        // chosen mark changes the amount a thousandfold.
        row("English thousands under German rules, comma", "de_DE", thousands, ",",
            {"1.234", "2.5", "none"}, 0);
        row("German thousands under English rules, none chosen", "en_US", {"1.234", "12.000"}, "",
            {"none", "none"}, 2);
        row("German thousands under English rules, comma", "en_US", {"1.234", "12.000"}, ",",
            {"1234", "12000"}, 0);
        // Neither the dollar sign nor an English locale settles "$1,234": it is left empty until a
        // mark is chosen, while "$80" reads the same in both forms.
        row("English thousands under English rules", "en_US", {"$1,234", "$80"}, "", {"none", "80"},
            1);
        row("a symbol does not tell", "en_US", {"€1,234"}, ".", {"1234"}, 0);
        // "5.50" has two digits after the point, so the point can't group thousands. That settles
        // the column, and "1,234" becomes 1234 without a chosen mark.
        row("a decimal part tells the column", "de_DE", {"1,234", "5.50"}, "", {"1234", "5.5"}, 0);
        // A chosen mark decides only what the column leaves open. "1.234,56" already shows a
        // decimal comma, so the point chosen here is ignored.
        row("a column that tells its form keeps it", "de_DE", {"1.234,56", "7,00"}, ".",
            {"1234.56", "7"}, 0);
    }
    void amountsThatReadTwoWaysFollowTheDecimalMark()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, cells);
        QFETCH(QString, mark);
        QFETCH(QStringList, amounts);
        QFETCH(int, twoWays);
        QLocale::setDefault(QLocale(locale));
        StoreFixture fixture;
        Lines lines{{"SB_Name", "Price"}};
        for (const QString& cell : std::as_const(cells))
            lines << QStringList{QStringLiteral("Item"), cell};
        QNData::CsvImportResult refused;
        // The arguments go by position: lines, titles, mapping, image folder, date pattern,
        // whether to replace, picture functions and decimal mark. A null QChar at the end means
        // that no mark was chosen.
        const auto job = store()->beginCsvImport({lines,
                                                  lines.first(),
                                                  lines.first(),
                                                  {},
                                                  {},
                                                  false,
                                                  pictures(),
                                                  mark.isEmpty() ? QChar() : mark.front()},
                                                 &refused);
        QVERIFY(job);
        // The count is known as soon as the import is planned, before the inventory changes, so a
        // caller can still ask for the decimal mark and plan again.
        QCOMPARE(job->valuesLeftOut().count(Reason::TwoWayAmount), twoWays);
        // job->run() is left out, as it copies pictures and these lines name none. The amounts
        // don't depend on it.
        const QNData::CsvImportResult result = store()->finishCsvImport(job);
        QCOMPARE(result.message, QString());
        QStringList prices;
        for (qsizetype i = 0; i < cells.size(); ++i)
            prices << (item(i)->purchasePrice ? QString::number(*item(i)->purchasePrice, 'g', 15)
                                              : QStringLiteral("none"));
        QCOMPARE(prices, amounts);
        QCOMPARE(result.valuesLeftOut.count(Reason::TwoWayAmount), twoWays);
    }

    // Cells that recur are read once per import: every occurrence gets what reading it alone
    // gives, and each one that does not read is counted. A seeded table of recurring cells,
    // in both date patterns, the cells in a column that holds a time too.
    void recurringCellsReadAsEachAlone_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("default pattern") << QString();
        QTest::newRow("two-digit year") << QStringLiteral("M/d/yy");
    }

    void recurringCellsReadAsEachAlone()
    {
        QFETCH(QString, pattern);
        // A mix of whole dates, a date with a time, dates in the two-digit form, a day that
        // doesn't exist, a word and an empty cell, so that either pattern meets cells it can't
        // read.
        const QStringList dates = {
            "2024-03-15", "2024-03-15 10:30", "3/15/24", "12/31/99", "2/30/24", "abc", "",
            "1/1/00"};
        const QStringList amounts = {"$1,234.25", "(12)", "12.5", "abc", "", "$0", "1.234,5"};
        const QStringList wholes = {"2.9", "1", "n/a", "", "-3.5", "1,200", "0"};
        Lines lines{{"SB_Name", "Purchase date", "Price", "Replacement cost", "Qty", "Year"}};
        // The fixed seed gives the same table on each run, so a failure can be repeated.
        QRandomGenerator random(20240315);
        const auto pick = [&random](const QStringList& cells) {
            return cells.at(random.bounded(int(cells.size())));
        };
        // With 300 lines and at most eight different cells per column, each cell is bound to recur
        // often. Two columns draw from the amounts and two from the whole numbers, so the same
        // text also turns up in different fields.
        for (int i = 0; i < 300; ++i)
            lines.append({QStringLiteral("Item %1").arg(i), pick(dates), pick(amounts),
                          pick(amounts), pick(wholes), pick(wholes)});
        StoreFixture fixture;

        const auto result = import(
            lines, true,
            {"SB_Name", "Purchase date", "Price", "Replacement cost", "Quantity", "Year built"}, {},
            pattern);
        QCOMPARE(result.message, QString());
        struct {
            int dates = 0, amounts = 0, numbers = 0;
        } alone;
        // Hands the value back unchanged and, on the way, counts a cell that holds text but gave
        // no value. That way the expected value and the expected count come from the same single
        // reading.
        const auto unread = [](const QString& cell, const auto& value, int& count) {
            if (!value && !cell.trimmed().isEmpty())
                ++count;
            return value;
        };
        for (int i = 0; i < 300; ++i) {
            const QStringList& line = lines.at(i + 1);
            const SB_InventoryItem& made = *item(i);
            QCOMPARE(made.purchaseTS,
                     unread(line.at(1), CsvCells::date(line.at(1), pattern), alone.dates));
            // money() sees a single cell here, whereas the import settles on a form for the whole
            // column. The two agree only while the table's amounts point to the form that money()
            // uses by itself, which matters when cells are added above.
            QCOMPARE(made.purchasePrice,
                     unread(line.at(2), CsvCells::money(line.at(2)), alone.amounts));
            QCOMPARE(made.replacementCost,
                     unread(line.at(3), CsvCells::money(line.at(3)), alone.amounts));
            QCOMPARE(made.quantity,
                     unread(line.at(4), CsvCells::wholeNumber(line.at(4)), alone.numbers));
            QCOMPARE(made.yearBuilt,
                     unread(line.at(5), CsvCells::wholeNumber(line.at(5)), alone.numbers));
        }
        QCOMPARE(result.valuesLeftOut.count(Reason::UnreadDate), alone.dates);
        QCOMPARE(result.valuesLeftOut.count(Reason::UnreadAmount), alone.amounts);
        QCOMPARE(result.valuesLeftOut.count(Reason::UnreadNumber), alone.numbers);
        // Makes sure that the seeded table held unreadable cells of each kind; otherwise the three
        // comparisons above could pass by matching zero with zero.
        QVERIFY(alone.dates > 0 && alone.amounts > 0 && alone.numbers > 0);
    }

    void imageNamesBecomePhotos()
    {
        StoreFixture fixture;
        writePicture(m_pictures + QStringLiteral("/a.jpg"), {800, 600});
        writePicture(m_pictures + QStringLiteral("/sub/b.png"), {100, 50});
        writePicture(m_pictures + QStringLiteral("/c.jpg"), {300, 900});
        // One cell names several files, separated by commas with spaces or a tab around them, and
        // a name may lead into a subfolder. The nameless line makes no document although its
        // picture exists.
        const auto result = import({{"SB_Name", "Image name"},
                                    {"Lamp", "a.jpg, sub/b.png,\tc.jpg"},
                                    {"", "a.jpg"},
                                    {"Chair", "missing.jpg"}},
                                   false, {}, m_pictures);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.filesLeftOut.size(), 1);
        // A picture that can't be found is reported by name, while the import goes through and
        // Chair is still made.
        QVERIFY(result.filesLeftOut.first().contains(QStringLiteral("missing.jpg")));
        const auto lamp = item(0);
        const auto& documents = *store()->appData()->documents;
        QCOMPARE(documents.size(), 3);
        // The first picture named becomes the item's primary one. The other two are tied to the
        // item only through their itemID.
        QCOMPARE(lamp->PrimaryDocumentID, documents.first()->ID);
        QCOMPARE(lamp->InvoiceDocumentID, std::nullopt);
        const QStringList suffixes{"jpg", "png", "jpg"};
        for (qsizetype i = 0; i < documents.size(); ++i) {
            const auto& document = *documents.at(i);
            QCOMPARE(document.itemID, lamp->ID);
            QCOMPARE(document.name, lamp->Name);
            QCOMPARE(document.type.value_or(0), 0.0);
            // Each copy is named after its document's ID and keeps the suffix of its source, so
            // two sources with the same file name can't collide. The thumbnail is a JPEG with "_t"
            // added, even for the PNG.
            QCOMPARE(*document.path, m_home->path(*document.ID + u'.' + suffixes.at(i)));
            QVERIFY(QFile::exists(*document.path));
            QCOMPARE(*document.thumbnail, m_home->path(*document.ID + QStringLiteral("_t.jpg")));
            const QImage thumbnail(*document.thumbnail);
            QVERIFY(!thumbnail.isNull());
            // The sources of 800 by 600 and 300 by 900 exceed this box in different directions, so
            // both the width and the height limit are put to the test.
            QVERIFY(thumbnail.width() <= 229 && thumbnail.height() <= 280);
        }
        // The source of 100 by 50 already fits the box, so its thumbnail must keep that size and
        // not be enlarged.
        QCOMPARE(QImage(*documents.at(1)->thumbnail).size(), QSize(100, 50));
        QVERIFY(documentsOf(*item(1)).isEmpty());
    }

    void photoAndReceiptColumns()
    {
        StoreFixture fixture;
        writePicture(m_pictures + QStringLiteral("/p.jpg"), {40, 40});
        const QString receipt = m_pictures + QStringLiteral("/bill.pdf");
        QFile bill(receipt);
        // A receipt needn't be an image, so five bytes under a PDF name are enough. write()
        // returns the number of bytes written, hence the 5.
        QVERIFY(bill.open(QIODevice::WriteOnly) && bill.write("%PDF-") == 5);
        bill.close();
        const QString photo = m_pictures + QStringLiteral("/p.jpg");
        // These cells hold a label, a comma and a path. Chair's photo cell starts with the comma,
        // so its label is empty, and whatever follows a second comma is dropped.
        const Lines lines{{"SB_Name", "Photo Labels and Filenames", "Receipt Labels and Filenames"},
                          {"Lamp", "Front," + photo, "Bill," + receipt},
                          {"Chair", ",p.jpg,ignored", "," + receipt}};
        const auto result = import(lines, false, {"SB_Name", "", ""}, m_pictures);
        QCOMPARE(result.filesLeftOut, QStringList());
        // Read by their titles, the two columns are not left out.
        QCOMPARE(result.valuesLeftOut.count(Reason::NotImported), 0);
        const auto& documents = *store()->appData()->documents;
        // Two items with a photo and a receipt each. They are stored line by line, the photo
        // before the receipt, so Lamp has indexes 0 and 1 and Chair has 2 and 3.
        QCOMPARE(documents.size(), 4);
        QCOMPARE(documents.at(0)->name, QStringLiteral("Front"));
        QCOMPARE(item(0)->PrimaryDocumentID, documents.at(0)->ID);
        QCOMPARE(documents.at(1)->name, QStringLiteral("Bill"));
        // Type 2 marks a receipt, while photos have type 0 or none. The receipt becomes the item's
        // invoice document, not its primary one.
        QCOMPARE(documents.at(1)->type, 2.0);
        QCOMPARE(item(0)->InvoiceDocumentID, documents.at(1)->ID);
        QVERIFY(documents.at(1)->path->endsWith(QStringLiteral(".pdf")));
        // A relative path counts from the image folder; an empty label takes the item's name.
        QCOMPARE(documents.at(2)->name, QStringLiteral("Chair"));
        QCOMPARE(item(1)->InvoiceDocumentID, documents.at(3)->ID);

        // Either column alone stores nothing.
        const auto alone =
            import({lines.at(0).mid(0, 2), lines.at(1).mid(0, 2)}, false, {"SB_Name", ""});
        // Now that the receipt column is missing, the photo column is no longer read by its title
        // and counts as a column that isn't imported. The item itself is still made, which brings
        // the inventory to three.
        QCOMPARE(alone.valuesLeftOut.count(Reason::NotImported), 1);
        QCOMPARE(documents.size(), 4);
        QCOMPARE(store()->appData()->assetscat->size(), 3);
    }

    void hostilePathsAreLeftOutAndNamed()
    {
        StoreFixture fixture;
        // A proper picture that merely lies outside the image folder, so it is left out for its
        // place and not because it couldn't be read.
        const QString outside = m_home->path(QStringLiteral("../secret.jpg"));
        writePicture(outside, {20, 20});
        writePicture(m_pictures + QStringLiteral("/good.jpg"), {20, 20});
        // The link itself lies inside the folder but leads outside it, so checking the written
        // path isn't enough: the target has to be resolved first.
        QVERIFY(QFile::link(outside, m_pictures + QStringLiteral("/link.jpg")));
        const QString fifo = m_pictures + QStringLiteral("/pipe.jpg");
        // Opening a pipe that nobody writes to would block, so the import has to recognise it
        // before it tries to read. A hang in this test points to that step.
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A folder whose name ends like a picture's, so the suffix alone can't decide what may be
        // copied.
        QDir().mkpath(m_pictures + QStringLiteral("/folder.jpg"));
        const Lines lines{
            {"SB_Name", "Image name", "Photo Labels and Filenames", "Receipt Labels and Filenames"},
            {"Lamp", "../../etc/passwd", ",pipe.jpg", ",folder.jpg"},
            {"Chair", "link.jpg", "," + fifo, ",notes.txt"},
            {"Desk", "good.jpg", ",../secret.jpg", "," + m_pictures + "/folder.jpg"}};
        const auto result = import(lines, false, {"SB_Name", "Image name", "", ""}, m_pictures);
        QCOMPARE(result.message, QString());
        // A path that is left out costs the item its document, not the item itself.
        QCOMPARE(itemNames(), (QStringList{"Lamp", "Chair", "Desk"}));
        QCOMPARE(store()->appData()->documents->size(), 1);
        QCOMPARE(documentsOf(*item(2)).size(), 1);
        const QString leftOut = result.filesLeftOut.join(u'\n');
        for (const char* named : {"../../etc/passwd", "pipe.jpg", "folder.jpg", "link.jpg",
                                  "notes.txt", "../secret.jpg"})
            QVERIFY2(leftOut.contains(QLatin1String(named)), named);
        // Counts each refusal, not each distinct name: three from Lamp, three from Chair and two
        // from Desk. The pipe and the folder each appear twice, which the name check above can't
        // see.
        QCOMPARE(result.filesLeftOut.size(), 8);
        QCOMPARE(FolderSnapshot::files(m_home->documentsFolder()).size(), 3); // 2 + data file
    }

    // Planned on this thread, copied on a worker, put in place back here: nothing reaches the
    // inventory before the last step.
    void theCopiesRunOnAWorker()
    {
        StoreFixture fixture;
        writePicture(m_pictures + QStringLiteral("/a.jpg"), {20, 20});
        QNData::CsvImportResult refused;
        const auto job = store()->beginCsvImport({{{"SB_Name", "Image name"}, {"Lamp", "a.jpg"}},
                                                  {"SB_Name", "Image name"},
                                                  {"SB_Name", "Image name"},
                                                  m_pictures,
                                                  {},
                                                  false,
                                                  pictures()},
                                                 &refused);
        QVERIFY(job);
        // Planning alone leaves the inventory as it was, so a job could still be dropped at this
        // point.
        QVERIFY(store()->appData()->assetscat->isEmpty());
        std::thread worker([&job] { job->run(); });
        // The join has to come before finishCsvImport(), which puts in place what the worker
        // copied. Joining also means that this thread sees all that the worker wrote.
        worker.join();
        QVERIFY(store()->appData()->documents->isEmpty());
        const auto result = store()->finishCsvImport(job);
        QCOMPARE(result.message, QString());
        QCOMPARE(itemNames(), QStringList{"Lamp"});
        QCOMPARE(documentsOf(*item(0)).size(), 1);
    }

    void aFailedSaveLeavesTheInventoryAsItWas_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("adding") << false;
        QTest::newRow("replacing") << true;
    }
    void aFailedSaveLeavesTheInventoryAsItWas()
    {
        QFETCH(bool, replace);
        StoreFixture fixture;
        fixture.item(QStringLiteral("OLD"), QStringLiteral("Old"));
        fixture.add(&QNP_Model::rooms, QStringLiteral("R0"), QStringLiteral("Attic"));
        // This save has to succeed, so it comes before the seam that makes writing fail. It gives
        // the snapshot a data file to compare with.
        QVERIFY(store()->saveData(false).isNull());
        writePicture(m_pictures + QStringLiteral("/a.jpg"), {20, 20});
        const QStringList before = FolderSnapshot::of(m_home->documentsFolder());
        const std::shared_ptr<QNP_Model> root = store()->appData();
        const QStringList rooms = names(root->rooms);
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full."));
        const auto result =
            import({{"SB_Name", "Room", "Tag1", "Image name"}, {"Lamp", "Hall", "red", "a.jpg"}},
                   replace, {}, m_pictures);
        QVERIFY2(result.message.contains(QStringLiteral("The disk is full.")),
                 qPrintable(result.message));
        // The picture itself was fine, so the failed save must not list it among the files left
        // out.
        QVERIFY(result.filesLeftOut.isEmpty());
        QCOMPARE(store()->appData(), root);
        QCOMPARE(itemNames(), QStringList{"Old"});
        QCOMPARE(names(root->rooms), rooms);
        QVERIFY(root->tags->isEmpty() && root->documents->isEmpty());
        // Lookups by name have to be undone along with the lists, or a later import would find a
        // room that no longer belongs to the inventory.
        QCOMPARE(store()->getRoomFromName(QStringLiteral("Hall")), nullptr);
        // The copied picture and its thumbnail must be gone again too, and the old data file
        // unchanged.
        QCOMPARE(FolderSnapshot::of(m_home->documentsFolder()), before);
    }

    // What the export writes of an item without double quotes and with whole prices comes back,
    // one field at a time, beside an item without that field.
    void exportedFilesComeBack_data()
    {
        using Text = std::optional<QString> SB_InventoryItem::*;
        using Number = std::optional<double> SB_InventoryItem::*;
        QTest::addColumn<Setter>("set");
        QTest::addColumn<Getter>("get");
        // The setter and getter are stored in the data row and run after this function has
        // returned, so they capture the member pointer and the value by copy.
        const auto text = [](const char* name, Text member, const char* value) {
            QTest::newRow(name) << Setter([=](SB_InventoryItem& item) {
                item.*member = QString::fromUtf8(value);
            }) << Getter([=](const SB_InventoryItem& item) {
                return QVariant((item.*member).value_or(QString()));
            });
        };
        // An absent number becomes an invalid QVariant, so the item without the field can't pass
        // with a zero.
        const auto number = [](const char* name, Number member, double value) {
            QTest::newRow(name) << Setter([=](SB_InventoryItem& item) { item.*member = value; })
                                << Getter([=](const SB_InventoryItem& item) {
                                       return (item.*member) ? QVariant(*(item.*member))
                                                             : QVariant();
                                   });
        };
        // The fixture's records: location L, room R, collection C, contact P.
        const auto reference = [](const char* name, Text member, const char* id, auto lookup) {
            // Compares the names behind the references and not the IDs, because a replacing import
            // makes new records that needn't keep the old IDs.
            QTest::newRow(name) << Setter([=](SB_InventoryItem& item) {
                item.*member = QString::fromLatin1(id);
            }) << Getter([=](const SB_InventoryItem& item) {
                return QVariant(nameOf(lookup(item.*member)));
            });
        };
        // The comma has to survive the quoting of the export; many of the values below hold one
        // for the same reason.
        text("name", &SB_InventoryItem::Name, "Lamp, tall");
        text("description", &SB_InventoryItem::desc, "Tall, bright");
        text("serial number", &SB_InventoryItem::serialNumber, "SN-1,2");
        number("quantity", &SB_InventoryItem::quantity, 3);
        number("year built", &SB_InventoryItem::yearBuilt, 1998);
        text("make", &SB_InventoryItem::make, "Make\nco");
        text("model", &SB_InventoryItem::model, "M1");
        text("condition", &SB_InventoryItem::condition, "Good");
        text("warranty issuer", &SB_InventoryItem::warrantyIssuer, "Issuer, Ltd");
        text("warranty contract", &SB_InventoryItem::warrantyContract, "W-7");
        number("warranty term", &SB_InventoryItem::warrantyTerm, 24);
        text("seller", &SB_InventoryItem::purchasedFrom, "Shop, Inc.");
        // The time of day is set but not compared: only the date has to come back from the file.
        QTest::newRow("purchase date") << Setter([](SB_InventoryItem& item) {
            item.purchaseTS = QDateTime(QDate(2024, 3, 15), QTime(18, 30), Qt::LocalTime);
        }) << Getter([](const SB_InventoryItem& item) {
            return item.purchaseTS ? QVariant(item.purchaseTS->date()) : QVariant();
        });
        number("price", &SB_InventoryItem::purchasePrice, -1234);
        number("replacement cost", &SB_InventoryItem::replacementCost, 2000);
        text("property address", &SB_InventoryItem::propertyAddress, "1 Main St, Town");
        text("property manager", &SB_InventoryItem::managerInfo, "Bob");
        text("floor area", &SB_InventoryItem::floorArea, "1,200");
        text("lot area", &SB_InventoryItem::lotArea, "400");
        text("notes", &SB_InventoryItem::notes, "Note");
        // Includes an empty line in the middle, which a reader that splits or drops lines inside a
        // quoted cell would lose.
        text("notes of several lines", &SB_InventoryItem::notes, "Line one\nline two\n\nfour");
        text("description of several lines", &SB_InventoryItem::desc, "Tall,\nbright");
        number("custom A", &SB_InventoryItem::customA, 1.5);
        number("custom B", &SB_InventoryItem::customB, -2);
        text("custom C", &SB_InventoryItem::customC, "c, text");
        text("custom G", &SB_InventoryItem::customG, "g");
        reference("location", &SB_InventoryItem::locationID, "L",
                  [](const QNData::Text& id) { return store()->getLocationFromID(id); });
        reference("room", &SB_InventoryItem::roomID, "R",
                  [](const QNData::Text& id) { return store()->getRoomFromID(id); });
        reference("collection", &SB_InventoryItem::collectionID, "C",
                  [](const QNData::Text& id) { return store()->getCollectionFromID(id); });
        reference("heir", &SB_InventoryItem::heirID, "P",
                  [](const QNData::Text& id) { return store()->getHeirFromID(id); });
        // One of the two tag names holds a comma itself, so the tags can't come back right if the
        // cells are simply split at commas. The order of the tags counts as well.
        QTest::newRow("tags") << Setter([](SB_InventoryItem& item) {
            item.tags = makeIdList({"T1", "T2"});
        }) << Getter([](const SB_InventoryItem& item) {
            QStringList all;
            for (const QString& id : *item.tags)
                all << nameOf(store()->getTagFromID(id));
            return QVariant(all);
        });
    }
    void exportedFilesComeBack()
    {
        QFETCH(Setter, set);
        QFETCH(Getter, get);
        StoreFixture fixture;
        fixture.add(&QNP_Model::locationsArray, QStringLiteral("L"), QStringLiteral("Home, main"));
        fixture.add(&QNP_Model::rooms, QStringLiteral("R"), QStringLiteral("Attic"));
        fixture.add(&QNP_Model::collections, QStringLiteral("C"), QStringLiteral("Lights"));
        fixture.add(&QNP_Model::contacts, QStringLiteral("P"), QStringLiteral("Ann"));
        fixture.add(&QNP_Model::tags, QStringLiteral("T1"), QStringLiteral("red"));
        fixture.add(&QNP_Model::tags, QStringLiteral("T2"), QStringLiteral("blue, dark"));
        set(*fixture.item(QStringLiteral("A"), QStringLiteral("Lamp")));
        // The second item never gets the field, which shows that an empty cell in the export
        // doesn't pick up a value from its neighbour.
        fixture.item(QStringLiteral("B"), QStringLiteral("Chair"));
        // Absent texts come back as empty ones.
        const QVariant wanted[] = {get(*item(0)), get(*item(1))};
        QString error;
        QVERIFY(store()->exportToCSV(m_home->path(QStringLiteral("out.csv")), &error));

        Lines lines;
        QCOMPARE(QNData::importCSVFromFilePath(m_home->path(QStringLiteral("out.csv")), &lines),
                 QString());
        // The export's "Custom_A" to "Custom_G" are the import's "CustomA" to "CustomG".
        QStringList mapping = lines.value(0);
        // remove() takes out the underscore, so "Custom_A" becomes "CustomA". Other titles must
        // stay as they are, hence the test of their beginning.
        for (QString& title : mapping)
            if (title.startsWith(QStringLiteral("Custom_")))
                title.remove(u'_');
        // Replacing, so the two items read back stand at the same indexes as the originals, whose
        // values were taken beforehand.
        QCOMPARE(import(lines, true, mapping).message, QString());
        QCOMPARE(store()->appData()->assetscat->size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(get(*item(i)), wanted[i]);
    }

    // A spreadsheet's notes, whatever their line breaks, come in as LF and come back the same
    // after the program's export is imported again.
    void notesComeBackAfterAnExport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("CR LF, LibreOffice on Windows in German") << "libreoffice_windows_de.csv"
                                                                 << "de_DE"
                                                                 << "dd.MM.yyyy";
        QTest::newRow("LF, Excel on Windows") << "crlf.csv"
                                              << "en_US"
                                              << "";
        QTest::newRow("CR, Excel for Mac") << "excel_mac_cr.csv"
                                           << "en_US"
                                           << "";
    }
    void notesComeBackAfterAnExport()
    {
        QFETCH(QString, file);
        QFETCH(QString, locale);
        QFETCH(QString, pattern);
        QLocale::setDefault(QLocale(locale));
        StoreFixture fixture;
        // Returns the reader's message if the file couldn't be read and the import's message
        // otherwise, so an empty text means that both steps went well.
        const auto importFile = [&pattern](const QString& path) {
            Lines lines;
            const QString read = QNData::importCSVFromFilePath(path, &lines);
            return read.isNull() ? import(lines, true, {}, {}, pattern).message : read;
        };
        const auto notes = [] {
            QStringList all;
            for (const auto& item : *store()->appData()->assetscat)
                all << item->notes.value_or(QString());
            return all;
        };
        QCOMPARE(importFile(Fixture::path(QStringLiteral("csv/") + file)), QString());
        const QStringList imported = notes();
        // Guards the comparisons below: without a note of several lines in the file, the test
        // would pass without having tried a line break.
        QVERIFY(imported.join(QString()).contains(u'\n'));
        QVERIFY(!imported.join(QString()).contains(u'\r'));
        QString error;
        QVERIFY(store()->exportToCSV(m_home->path(QStringLiteral("out.csv")), &error));
        // The program's own export is read under the same locale and date pattern as the
        // spreadsheet file before it. Only the notes are compared afterwards.
        QCOMPARE(importFile(m_home->path(QStringLiteral("out.csv"))), QString());
        QCOMPARE(notes(), imported);
    }
};

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it; without that the class's meta-object code would be missing at link time.
QTEST_MAIN(TestCsvImport)
#include "tst_csvimport.moc"
