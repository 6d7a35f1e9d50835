/*
 * Runs the assign popover against a small inventory and checks what a save leaves behind in the
 * records. The type number given to setParams decides both what the combo box offers and what a
 * save changes: a field of the selected items, the owner of documents, or the contents of a
 * packing list. A test builds its inventory first, then the counters or failures it needs, then
 * the popover, and picks an entry by index before saving. Entry 0 is the undefined line, so
 * records start at index 1. Success closes the popover, while a refusal or a failure keeps it open
 * with a message.
 */
#include "EditorFixture.h"

#include "support/RefetchCounter.h"
#include "support/WriteSeam.h"

#include "items/editor/SBAssignVC.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"

namespace {

using Items = QList<std::shared_ptr<SB_InventoryItem>>;

// Items A, B and C; two of each kind of record, "x1" and "x2", named after their kind.
struct AssignInventory : EditorInventory {
    // The tests read results through these pointers, which works because a save changes the record
    // objects in place. The base class is constructed first, so store is ready when these
    // initialisers run.
    std::shared_ptr<SB_InventoryItem> a = store.item("A", "Apple");
    std::shared_ptr<SB_InventoryItem> b = store.item("B", "Bee");
    std::shared_ptr<SB_InventoryItem> c = store.item("C", "Cat");
    AssignInventory()
    {
        // Gives the ids L1, R1, K1, H1 and P1, then the same letters with 2. The tests build the
        // ids they expect from these letters.
        for (const QString n : {"1", "2"}) {
            store.add(&QNP_Model::locationsArray, "L" + n, "Loc " + n);
            store.add(&QNP_Model::rooms, "R" + n, "Room " + n);
            store.add(&QNP_Model::collections, "K" + n, "Coll " + n);
            store.add(&QNP_Model::contacts, "H" + n, "Heir " + n);
            store.add(&QNP_Model::packing, "P" + n, "Pack " + n);
        }
    }
};

// The assign popover in a window, as the item screen shows it.
struct ShownAssign {
    // Declared first because members are constructed in this order and the popover takes the
    // window as its parent.
    QWidget window;
    Popover* popover = new Popover(&window);
    SBAssignVC* assign = new SBAssignVC;
    ShownAssign(unsigned type, const Items& items, const std::optional<QString>& object = {})
    {
        window.resize(600, 500);
        window.show();
        popover->setContentWidget(assign);
        // The type and the items are set before the popover opens. The last argument names one
        // document for type 4, and without it the whole set of the first item's documents is
        // meant.
        assign->setParams(type, items, object);
        popover->showRelativeTo({}, &window, Qt::BottomEdge);
    }
    void save()
    {
        assign->saveButtonClick();
        // The progress display is a child of the view while a save runs, so its absence marks the
        // end of the save. Results may be compared only after this wait.
        QTRY_VERIFY(!assign->findChild<ProgressHud*>());
    }
};

// Gives a null string both for a document without an owner and for an id that no document has.
QString docOwner(const AssignInventory& inventory, const QString& id)
{
    for (const auto& document : *inventory.store.model().documents)
        if (document->ID == id)
            return document->itemID.value_or(QString());
    return {};
}

} // namespace

class TestAssignVC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachTypeOffersItsRecordsAndSavesItsField_data()
    {
        QTest::addColumn<unsigned>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("location") << 0u << "Assign a location to selected item(s)"
                                  << QStringList{" - location undefined -", "Loc 1", "Loc 2"};
        QTest::newRow("room") << 1u << "Assign a room to selected item(s)"
                              << QStringList{" - room undefined -", "Room 1", "Room 2"};
        QTest::newRow("collection") << 2u << "Assign a collection to selected item(s)"
                                    << QStringList{" - collection undefined -", "Coll 1", "Coll 2"};
        QTest::newRow("heir") << 3u << "Assign a heir to selected item(s)"
                              << QStringList{" - heir undefined -", "Heir 1", "Heir 2"};
        // Apple is missing because the first selected item cannot be its own destination. Bee is
        // offered although it is selected too.
        QTest::newRow("destination item") << 4u << "Select destination inventory item"
                                          << QStringList{" - item undefined -", "Bee", "Cat"};
        QTest::newRow("packing list")
            << 5u << "Select a packing list"
            << QStringList{" - packing list undefined -", "Pack 1", "Pack 2"};
    }
    void eachTypeOffersItsRecordsAndSavesItsField()
    {
        QFETCH(unsigned, type);
        QFETCH(QString, title);
        QFETCH(QStringList, entries);
        AssignInventory inventory;
        // Gives type 4 something to move, since A must own a document for its owner to change.
        inventory.store.document("D1", "A");
        // For type 0 this shows that an earlier value is replaced, not just an empty one filled.
        inventory.a->locationID = "old";
        RefetchCounter refetches;
        ShownAssign shown(type, {inventory.a, inventory.b});
        QCOMPARE(shown.assign->titleLabel()->text(), title);
        QCOMPARE(::entries(shown.assign->comboPopup()), entries);

        choose(shown.assign->comboPopup(), 2);
        shown.save();
        // Two items change, yet the screens are told once for the whole save.
        QCOMPARE(refetches.count, 1);
        QTRY_VERIFY(!shown.popover->isVisible());
        // The braces copy the values, so this table has to be built after the save. Its rows are
        // in the order of types 0 to 3.
        const QList<std::optional<QString>> fields[] = {
            {inventory.a->locationID, inventory.b->locationID},
            {inventory.a->roomID, inventory.b->roomID},
            {inventory.a->collectionID, inventory.b->collectionID},
            {inventory.a->heirID, inventory.b->heirID},
        };
        const QString prefixes = "LRKH";
        if (type < 4) {
            // Type 2, for example, takes the third letter and expects "K2" on both selected items,
            // because entry 2 is the second record.
            const QString wanted = QString(prefixes[type]) + "2";
            QCOMPARE(fields[type], (QList<std::optional<QString>>{wanted, wanted}));
            // C was not selected and must stay untouched.
            QVERIFY(!inventory.c->locationID && !inventory.c->roomID);
        } else if (type == 4) {
            // Entry 2 is Cat here, as the list starts with Bee, so D1 passes from A to C.
            QCOMPARE(docOwner(inventory, "D1"), QString("C"));
        } else {
            // Entry 2 is the second packing list, which sits at index 1 because the undefined line
            // is not a record.
            const auto list = inventory.store.model().packing->at(1);
            QCOMPARE(*list->itemList, (QStringList{"A", "B"}));
        }
    }

    // Return on the box saves the entry it shows, as Save does.
    void returnSaves()
    {
        AssignInventory inventory;
        RefetchCounter refetches;
        ShownAssign shown(1, {inventory.a, inventory.b});
        choose(shown.assign->comboPopup(), 2);
        shown.assign->comboPopup()->setFocus();
        // The key goes straight to the box and the test does not call saveButtonClick, so the
        // change can come only from the key.
        QTest::keyClick(shown.assign->comboPopup(), Qt::Key_Return);
        QTRY_VERIFY(!shown.assign->findChild<ProgressHud*>());
        QCOMPARE(inventory.a->roomID, std::optional<QString>("R2"));
        QCOMPARE(inventory.b->roomID, std::optional<QString>("R2"));
        QCOMPARE(refetches.count, 1);
        QTRY_VERIFY(!shown.popover->isVisible());
    }

    void saveWithoutAChoiceShowsTheMessage()
    {
        AssignInventory inventory;
        RefetchCounter refetches;
        ShownAssign shown(0, {inventory.a});
        choose(shown.assign->comboPopup(), 1);
        // Another opening of another type forgets the choice and shows only its own entries.
        shown.assign->setParams(1, {inventory.a}, std::nullopt);
        QCOMPARE(::entries(shown.assign->comboPopup()),
                 (QStringList{" - room undefined -", "Room 1", "Room 2"}));
        // No wait is needed: the missing choice is refused within the call, before a save starts.
        shown.assign->saveButtonClick();
        QCOMPARE(shown.assign->errorStrLabel()->text(),
                 QString("Please select an item from the drop down list first!"));
        QVERIFY(!shown.assign->errorStrLabel()->isHidden());
        // Picking the undefined line by hand counts as no choice, just like picking nothing.
        choose(shown.assign->comboPopup(), 0);
        shown.assign->saveButtonClick();
        QVERIFY(!shown.assign->errorStrLabel()->isHidden());
        QVERIFY(!inventory.a->locationID && !inventory.a->roomID);
        QCOMPARE(refetches.count, 0);
        QVERIFY(shown.popover->isShown());
    }

    void aPackingListGainsOnlyNewItemsInSelectionOrder()
    {
        AssignInventory inventory;
        auto list = inventory.store.model().packing->at(0);
        // B is already in the list and X is no item of this inventory. X must survive, B must not
        // appear twice, and C and A follow in the order they were selected.
        list->itemList = std::make_shared<QStringList>(QStringList{"X", "B"});
        ShownAssign shown(5, {inventory.c, inventory.b, inventory.a});
        choose(shown.assign->comboPopup(), 1);
        shown.save();
        QCOMPARE(*list->itemList, (QStringList{"X", "B", "C", "A"}));
    }

    void movingDocuments_data()
    {
        QTest::addColumn<QString>("object");     // null: all of the first item's documents
        QTest::addColumn<QStringList>("owners"); // of D1, D2, D3 afterwards
        QTest::addColumn<QString>("primary");    // of A afterwards
        QTest::addColumn<QString>("invoice");    // of A afterwards
        // D1 and D2 leave A, so both of its marks are cleared. D3 stays with B, because documents
        // are moved from the first selected item alone.
        QTest::newRow("all of the first item")
            << QString() << QStringList{"C", "C", "B"} << QString() << QString();
        // A's main mark passes to D2, the document it still has, and D2 remains the invoice as
        // well.
        QTest::newRow("the main photo alone") << "D1" << QStringList{"C", "A", "B"} << "D2"
                                              << "D2";
        // Unlike the main mark, the invoice mark is cleared and not handed to the remaining
        // document.
        QTest::newRow("the invoice alone")
            << "D2" << QStringList{"A", "C", "B"} << "D1" << QString();
        // Nothing moves, but the save still counts as done: the screens refresh once and the
        // popover closes.
        QTest::newRow("a document that no longer exists")
            << "gone" << QStringList{"A", "A", "B"} << "D1"
            << "D2";
    }
    void movingDocuments()
    {
        QFETCH(QString, object);
        QFETCH(QStringList, owners);
        QFETCH(QString, primary);
        QFETCH(QString, invoice);
        AssignInventory inventory;
        inventory.store.document("D1", "A");
        inventory.store.document("D2", "A");
        inventory.store.document("D3", "B");
        inventory.a->PrimaryDocumentID = "D1";
        inventory.a->InvoiceDocumentID = "D2";
        inventory.c->PrimaryDocumentID = "D9";
        RefetchCounter refetches;
        // A null string in the table becomes nullopt, which asks for the whole set, while "gone"
        // is passed on as an id.
        ShownAssign shown(4, {inventory.a, inventory.b},
                          object.isNull() ? std::nullopt : std::optional(object));
        choose(shown.assign->comboPopup(), 2); // Cat
        shown.save();
        QCOMPARE(refetches.count, 1);
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE((QStringList{docOwner(inventory, "D1"), docOwner(inventory, "D2"),
                              docOwner(inventory, "D3")}),
                 owners);
        QCOMPARE(inventory.a->PrimaryDocumentID.value_or(QString()), primary);
        QCOMPARE(inventory.a->InvoiceDocumentID.value_or(QString()), invoice);
        // The destination's own marks are left alone.
        QCOMPARE(inventory.c->PrimaryDocumentID, std::optional<QString>("D9"));
    }

    void movingDocumentsWithoutAnItemIsNoChoice()
    {
        AssignInventory inventory;
        inventory.store.document("D1", "A");
        ShownAssign shown(4, {});
        // With no first item to leave out, the list holds the undefined line and the three items.
        QCOMPARE(shown.assign->comboPopup()->count(), 4); // every item is offered
        // A destination is chosen, but there is no item to take documents from, so the save is
        // refused with the same message.
        choose(shown.assign->comboPopup(), 1);
        shown.assign->saveButtonClick();
        QCOMPARE(shown.assign->errorStrLabel()->text(),
                 QString("Please select an item from the drop down list first!"));
        QCOMPARE(docOwner(inventory, "D1"), QString("A"));
    }

    void aFailedSaveStaysOpenWithItsReason()
    {
        AssignInventory inventory;
        WriteSeam seam;
        // Armed once the inventory is built, so that the failure meets the save.
        seam.failWith("disk full");
        RefetchCounter refetches;
        const std::optional<QString> before = inventory.a->roomID;
        ShownAssign shown(1, {inventory.a});
        choose(shown.assign->comboPopup(), 1);
        shown.save();
        QVERIFY(shown.assign->errorStrLabel()->text().contains("disk full"));
        QVERIFY(!shown.assign->errorStrLabel()->isHidden());
        QVERIFY(shown.popover->isShown());
        // Taken back, and the screens shown it: Save can try again.
        QCOMPARE(refetches.count, 1);
        QCOMPARE(inventory.a->roomID, before);
        // Without this the comparison above would prove nothing: had the room been R1 from the
        // start, a change that was not taken back would look the same.
        QVERIFY(before != std::optional<QString>("R1"));
    }

    void anEmptyListOffersOnlyTheFirstEntry()
    {
        EditorInventory inventory;
        // Needs no window or popover, since setParams alone fills the box.
        SBAssignVC assign;
        assign.setParams(2, {}, std::nullopt);
        QCOMPARE(::entries(assign.comboPopup()), QStringList{" - collection undefined -"});
    }
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestAssignVC)
#include "tst_assignvc.moc"
