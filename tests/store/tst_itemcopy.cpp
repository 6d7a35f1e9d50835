/*
 * Checks how the store copies an inventory item, on its own and together with its documents and
 * their files. A test makes a temporary inventory and a StoreFixture that puts records into the
 * shared store's model, calls copyInventoryItem and compares the returned item and the model's
 * lists with what was put in. The boolean argument decides whether documents go along. Where dates
 * count, a FakeClock is in place before the copy is made, so that they can be compared exactly.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

QNData* store()
{
    return QNData::shared();
}

// The two moments lie five years apart, so a date taken over from the source cannot pass for one
// read from the clock.
const QDateTime kNow(QDate(2024, 7, 1), QTime(8, 15), Qt::LocalTime);
const QDateTime kBought(QDate(2019, 4, 2), QTime(14, 0), Qt::LocalTime);

// An item with every field the copy carries over, and those it must not.
std::shared_ptr<SB_InventoryItem> fullItem(StoreFixture& f)
{
    auto item = f.item("SRC", "Lamp");
    item->desc = QStringLiteral("Brass desk lamp");
    item->tags = makeIdList({"T1", "T2"});
    item->sortOrder = 7;
    item->purchaseTS = kBought;
    item->purchasedFrom = QStringLiteral("Shop");
    item->purchasePrice = 120;
    item->isDepreciable = true;
    item->depreciationRate = 0.1;
    item->locationID = QStringLiteral("LOC");
    item->roomID = QStringLiteral("ROOM");
    item->collectionID = QStringLiteral("COL");
    item->zillowID = QStringLiteral("Z");
    item->propertyAddress = QStringLiteral("1 Main St");
    item->zillowURL = QStringLiteral("https://example.org");
    item->notes = QStringLiteral("Notes");
    item->warrantyIssuer = QStringLiteral("Acme");
    item->warrantyContract = QStringLiteral("W-1");
    item->warrantyTerm = 24;
    item->quantity = 2;
    item->yearBuilt = 1960;
    item->make = QStringLiteral("Acme");
    item->model = QStringLiteral("L-2");
    item->condition = QStringLiteral("Good");
    item->serialNumber = QStringLiteral("SN1");
    item->documentList = makeIdList({"SHARED"});
    item->zoomLevel = 3;
    item->managerInfo = QStringLiteral("Manager");
    item->floorArea = QStringLiteral("10");
    item->lotArea = QStringLiteral("20");
    // This and InvoiceDocumentID name documents that a test adds to the source when it needs them.
    // A copy without documents loses the two IDs; a copy with documents gets the IDs of the new
    // records.
    item->PrimaryDocumentID = QStringLiteral("D2");
    item->trackValues = true;
    item->heirID = QStringLiteral("HEIR");
    item->customA = 1;
    item->customB = 2;
    item->customC = QStringLiteral("c");
    item->customD = QStringLiteral("d");
    item->customE = QStringLiteral("e");
    item->customF = QStringLiteral("f");
    item->customG = QStringLiteral("g");
    item->createTS = kBought;
    item->syncked = true;
    item->archived = true;
    item->InvoiceDocumentID = QStringLiteral("D3");
    item->weight = 1.5;
    item->replacementCost = 150;
    item->updateTS = kBought;
    item->flagged = true;
    item->propertyInsurance = QStringLiteral("POLICY");
    return item;
}

// Returns a null string when the file cannot be opened, so a missing copy fails the comparison
// with its expected text.
QString contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestItemCopy : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Takes a full copy of the source as the expected record, overrides the fields that a new item
    // must have for itself, and compares the two in one go. Fields that are not overridden below
    // must therefore arrive unchanged.
    void copyCarriesTheDataUnderANewIdAndName()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture f;
        const auto source = fullItem(f);
        // The source gets one document and one snapshot value, so that the last two checks can
        // fail: copying documents would raise the count to 2, and copying history would leave logs
        // under the new ID.
        f.document("D2", "SRC");
        f.snapshot(2024, 6, {{"SRC", 100}});
        const auto copy = store()->copyInventoryItem(source, false);

        QCOMPARE(f.model().assetscat->last(), copy);
        QVERIFY(copy->ID && copy->ID != source->ID && copy->ID->size() == 36);
        auto expected = source->copy();
        expected->ID = copy->ID;
        expected->Name = QStringLiteral("Lamp (copy)");
        expected->createTS = kNow;
        expected->updateTS = kNow;
        expected->sortOrder = 0;
        expected->documentList.reset();
        expected->syncked = false;
        expected->PrimaryDocumentID.reset();
        expected->InvoiceDocumentID.reset();
        QVERIFY2(copy->equals(*expected), qPrintable(copy->description()));
        QCOMPARE(copy->purchaseTS, kBought);

        // Removing a tag from the copy shows whether the lists are separate: with a shared list
        // the source would be left with T2 alone.
        copy->tags->removeAll("T1");
        QCOMPARE(*source->tags, (QStringList{"T1", "T2"}));
        QCOMPARE(f.model().documents->size(), 1);
        QVERIFY(store()->recordsForAssetCategoryLogs(copy->ID).isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<int>("times");
        QTest::addColumn<QString>("expected");
        QTest::newRow("once") << std::optional<QString>("Lamp") << 1 << "Lamp (copy)";
        QTest::newRow("copy of the copy")
            << std::optional<QString>("Lamp") << 2 << "Lamp (copy) (copy)";
        // An absent name counts as an empty one, so the suffix stands alone with its leading
        // space.
        QTest::newRow("no name") << std::optional<QString>() << 1 << " (copy)";
    }
    void names()
    {
        QFETCH(std::optional<QString>, name);
        QFETCH(int, times);
        QFETCH(QString, expected);
        TempInventory home;
        StoreFixture f;
        auto item = f.item("SRC");
        item->Name = name;
        // Each round copies the result of the round before, so two rounds turn "Lamp" into "Lamp
        // (copy)" and then "Lamp (copy) (copy)".
        for (int i = 0; i < times; ++i)
            item = store()->copyInventoryItem(item, false);
        QCOMPARE(item->Name, expected);
        // A null source gives a null result, even when documents are asked for.
        QVERIFY(!store()->copyInventoryItem(nullptr, true));
    }

    void copyOfTheStoresOwnElement()
    {
        TempInventory home;
        StoreFixture f;
        f.item("SRC", "Lamp");
        // Each insert may move the list's elements; the source passed from it must stay valid.
        for (int i = 0; i < 64; ++i)
            QCOMPARE(store()->copyInventoryItem(f.model().assetscat->first(), false)->Name,
                     "Lamp (copy)");
        QCOMPARE(f.model().assetscat->size(), 65);
    }

    void documentsAreCopiedWithTheirFiles()
    {
        TempInventory home;
        FakeClock clock(kNow);
        StoreFixture f;
        const auto source = fullItem(f);
        StoreFixture::writeFile("D1.jpg", "one");
        StoreFixture::writeFile("D1_t.jpg", "thumb one");
        StoreFixture::writeFile("sub/D2.png", "two");
        StoreFixture::writeFile("sub/D2_t.jpg", "thumb two");
        StoreFixture::writeFile("D3", "three");
        StoreFixture::writeFile("D3_t.jpg", "thumb three");
        StoreFixture::writeFile("D4.pdf", "four");
        // D1 and OTHER name the same files but belong to different items. The record's item
        // decides, so OTHER must not be copied.
        f.document("D1", "SRC", "D1.jpg", "D1_t.jpg");
        f.document("OTHER", "ELSE", "D1.jpg", "D1_t.jpg");
        auto second = f.document("D2", "SRC", "sub/D2.png", "sub/D2_t.jpg");
        second->type = 1;
        second->desc = QStringLiteral("Receipt");
        f.document("D3", "SRC", "D3", "D3_t.jpg");
        f.document("D4", "SRC", "D4.pdf", "");

        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        const auto copy = store()->copyInventoryItem(source, true);

        const auto copies = store()->getInventoryItemDocuments(copy->ID);
        QVERIFY(copies);
        QCOMPARE(copies->size(), 4);
        // Five records were there and four belong to the source, which makes nine. The new ones
        // stand at the end, from index 5, in the order of their originals.
        QCOMPARE(f.model().documents->size(), 9);
        QCOMPARE(f.model().documents->mid(5), *copies);
        const QStringList names{"Document D1", "Document D2", "Document D3", "Document D4"};
        for (qsizetype i = 0; i < copies->size(); ++i) {
            const auto& c = copies->at(i);
            QCOMPARE(c->name, names.at(i));
            QCOMPARE(c->dateAdded, kNow);
            QVERIFY(c->ID && c->ID->size() == 36);
        }
        const auto& two = copies->at(1);
        // The copy's main photo and invoice follow their documents: D2 became the second copy and
        // D3 the third, so the IDs must be those of the new records.
        QCOMPARE(copy->PrimaryDocumentID, two->ID);
        QCOMPARE(copy->InvoiceDocumentID, copies->at(2)->ID);
        QCOMPARE(two->type, 1.0);
        QCOMPARE(two->desc, "Receipt");
        // The file stays in its subfolder and keeps its extension but is named after the new ID:
        // sub/D2.png becomes sub/, the new ID and .png, and the thumbnail adds _t.jpg to the same
        // ID.
        QCOMPARE(two->path, StoreFixture::filePath("sub/" + *two->ID + ".png"));
        QCOMPARE(two->thumbnail, StoreFixture::filePath("sub/" + *two->ID + "_t.jpg"));
        QCOMPARE(contentsOf(*two->path), "two");
        QCOMPARE(contentsOf(*two->thumbnail), "thumb two");
        // A file without an extension gets a name that ends in a dot.
        QCOMPARE(copies->at(2)->path, StoreFixture::filePath(*copies->at(2)->ID + "."));
        QCOMPARE(contentsOf(*copies->at(2)->path), "three");
        // A document without a thumbnail is copied without one.
        QCOMPARE(copies->at(3)->thumbnail, "");
        QCOMPARE(contentsOf(*copies->at(3)->path), "four");
        QCOMPARE(source->PrimaryDocumentID, "D2");
    }

    void aDocumentWhoseFileCannotBeCopiedIsLeftOut_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("warned");
        QTest::newRow("file missing") << "file" << false;
        QTest::newRow("thumbnail missing") << "thumbnail" << false;
        QTest::newRow("file outside the folder") << "outside" << true;
    }
    // The source owns BAD, whose file or thumbnail is unusable, and GOOD, which is whole. BAD
    // comes first, so the test also shows that one failure does not end the copying of the rest.
    void aDocumentWhoseFileCannotBeCopiedIsLeftOut()
    {
        QFETCH(QString, failure);
        QFETCH(bool, warned);
        TempInventory home;
        QTemporaryDir elsewhere;
        StoreFixture f;
        auto source = f.item("SRC", "Lamp");
        source->PrimaryDocumentID = QStringLiteral("BAD");
        StoreFixture::writeFile("GOOD.jpg");
        StoreFixture::writeFile("GOOD_t.jpg");
        // BAD.jpg is left unwritten in the case "file". In the case "outside" it does exist, in
        // the other folder, so its place alone speaks against it.
        if (failure != "file")
            StoreFixture::writeFile(failure == "outside" ? elsewhere.filePath("BAD.jpg")
                                                         : QStringLiteral("BAD.jpg"));
        if (failure != "thumbnail")
            StoreFixture::writeFile("BAD_t.jpg");
        f.document("BAD", "SRC",
                   failure == "outside" ? elsewhere.filePath("BAD.jpg") : QStringLiteral("BAD.jpg"),
                   "BAD_t.jpg");
        f.document("GOOD", "SRC", "GOOD.jpg", "GOOD_t.jpg");
        // Has to come before the copy. It also makes the warning a demand: the test fails when the
        // message does not arrive.
        if (warned)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("not a regular file inside the inventory"));

        const auto copy = store()->copyInventoryItem(source, true);

        const auto copies = store()->getInventoryItemDocuments(copy->ID);
        QVERIFY(copies);
        QCOMPARE(copies->size(), 1);
        QCOMPARE(copies->first()->name, "Document GOOD");
        // The main photo was the document left out: the copy names one that does not exist.
        QVERIFY(copy->PrimaryDocumentID && copy->PrimaryDocumentID != copies->first()->ID);
        QVERIFY(!store()->getDocumentfromID(copy->PrimaryDocumentID));
    }
};

QTEST_GUILESS_MAIN(TestItemCopy)
#include "tst_itemcopy.moc"
