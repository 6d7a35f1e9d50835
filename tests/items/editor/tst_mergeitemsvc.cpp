/*
 * Runs the merge popover on up to three items and checks what becomes of them, their documents and
 * their other records. ShownMerge puts the panel in a popover, hands it the items and saves: the
 * item chosen in the combo box survives, the documents of the others move to it, and their events
 * and loans are removed. Tests pick the survivor before save() and then read the model, the
 * refetch count and the popover. A write made to fail through WriteSeam must leave the model as it
 * was before the merge.
 */
#include "EditorFixture.h"

#include "support/RefetchCounter.h"
#include "support/WriteSeam.h"

#include "items/editor/MergeItemsVC.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_QNLog.h"

namespace {

using Items = QList<std::shared_ptr<SB_InventoryItem>>;

// Items A, B and C with documents DA (A's), DC1 and DC2 (C's), an event and a loan of A.
struct MergeInventory : EditorInventory {
    // The fields are initialised in this order, which makes A, B, C the store order that itemIDs()
    // and items().at(2) rely on.
    std::shared_ptr<SB_InventoryItem> a = store.item("A", "Apple");
    std::shared_ptr<SB_InventoryItem> b = store.item("B", "Bee");
    std::shared_ptr<SB_InventoryItem> c = store.item("C", "Cat");
    MergeInventory()
    {
        store.document("DA", "A");
        store.document("DC1", "C");
        store.document("DC2", "C");
        store.add(&QNP_Model::events, "E1")->itemID = "A";
        store.add(&QNP_Model::loans, "L1")->itemID = "A";
        b->make = "Acme";
    }
    QStringList itemIDs() const
    {
        QStringList ids;
        for (const auto& item : items())
            ids << item->ID.value_or(QString());
        return ids;
    }
    // Gives one "document:owner" text per document in store order, such as "DA:A", so that a
    // single comparison shows both a lost document and a wrong owner.
    QStringList owners() const
    {
        QStringList ids;
        for (const auto& document : *store.model().documents)
            ids << document->ID.value_or(QString()) + ":" + document->itemID.value_or(QString());
        return ids;
    }
};

struct ShownMerge {
    // Has to stay the first field: the popover takes it as its parent, and fields are initialised
    // in the order they are declared.
    QWidget window;
    Popover* popover = new Popover(&window);
    MergeItemsVC* merge = new MergeItemsVC;
    explicit ShownMerge(const Items& items)
    {
        window.resize(600, 500);
        window.show();
        popover->setContentWidget(merge);
        // The items are handed over before the popover is shown, so it opens with its entries in
        // place.
        merge->setParams(items);
        popover->showRelativeTo({}, &window, Qt::BottomEdge);
    }
    void save()
    {
        merge->saveButtonClick();
        // The save is over once the progress child is gone. Reading the model straight after the
        // click could catch a merge under way; with no such child the wait ends at once.
        QTRY_VERIFY(!merge->findChild<ProgressHud*>());
    }
};

} // namespace

// Each test builds its own inventory and popover, so no merge carries over into the next test.
class TestMergeItemsVC : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void threeItemsIntoTheSecond()
    {
        MergeInventory inventory;
        RefetchCounter refetches;
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        QCOMPARE(entries(shown.merge->itemsCombo()), (QStringList{"Apple", "Bee", "Cat"}));
        // Without a pick the first item handed over is the survivor, which several tests below use
        // by not calling choose().
        QCOMPARE(shown.merge->itemRow(), inventory.a);
        choose(shown.merge->itemsCombo(), 1);
        shown.save();
        QCOMPARE(inventory.itemIDs(), QStringList{"B"});
        // A's and C's documents change owner but keep their places in the list.
        QCOMPARE(inventory.owners(), (QStringList{"DA:B", "DC1:B", "DC2:B"}));
        // E1 and L1 belonged to A. Unlike documents they do not move to the survivor but go with
        // their item.
        QVERIFY(inventory.store.model().events->isEmpty());
        QVERIFY(inventory.store.model().loans->isEmpty());
        QCOMPARE(inventory.b->Name, std::optional<QString>("Bee"));
        QCOMPARE(inventory.b->make, std::optional<QString>("Acme"));
        // Without a main photo of its own it takes its first document.
        QCOMPARE(inventory.b->PrimaryDocumentID, std::optional<QString>("DA"));
        // Two items are merged away, yet the lists are told once for the whole merge.
        QCOMPARE(refetches.count, 1);
        // Polled, because the popover need not be hidden yet when the progress child has gone.
        QTRY_VERIFY(!shown.popover->isVisible());
    }

    void aSurvivorKeepsItsOwnMainPhoto()
    {
        MergeInventory inventory;
        inventory.c->PrimaryDocumentID = "DC2";
        ShownMerge shown({inventory.a, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        shown.save();
        QCOMPARE(inventory.c->PrimaryDocumentID, std::optional<QString>("DC2"));
        // DA does come over from A; it just does not displace DC2 as the main photo.
        QCOMPARE(inventory.owners(), (QStringList{"DA:C", "DC1:C", "DC2:C"}));
    }

    void aSurvivorWithDocumentsButNoMainPhotoGetsItsFirst()
    {
        MergeInventory inventory;
        ShownMerge shown({inventory.b, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        shown.save();
        // B brings no documents, so the choice falls on C's own DC1. A was not handed to the
        // popover and stays.
        QCOMPARE(inventory.c->PrimaryDocumentID, std::optional<QString>("DC1"));
        QCOMPARE(inventory.itemIDs(), (QStringList{"A", "C"}));
    }

    void theMergedAwayItemsRemindersAreWithdrawn()
    {
        MergeInventory inventory;
        FakeUserNotificationCenter& reminders = inventory.home.reminders();
        const auto event = inventory.store.model().events->first();
        event->createNotification = true;
        event->date = QDateTime::currentDateTime().addDays(3);
        event->scheduleSystemNotificationForItem("Apple");
        // Proves that a reminder is there to lose; without this the empty list at the end would
        // say nothing about the merge.
        QCOMPARE(reminders.scheduledNotifications().size(), 1);
        // B comes first and so survives without a pick, which makes A, the owner of the event, the
        // one merged away.
        ShownMerge shown({inventory.b, inventory.a});
        shown.save();
        QVERIFY(reminders.scheduledNotifications().isEmpty());
    }

    void equalNamesAreToldApartByPosition()
    {
        MergeInventory inventory;
        // Both entries now read "Apple". A search by text would find index 0 for either, so
        // itemRow() has to go by the index.
        inventory.c->Name = "Apple";
        ShownMerge shown({inventory.a, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        QCOMPARE(shown.merge->itemRow(), inventory.c);
        choose(shown.merge->itemsCombo(), 0);
        QCOMPARE(shown.merge->itemRow(), inventory.a);
    }

    void typedTextIsNeverLookedUp_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("matching nothing") << "Zebra";
        // On Return a plain editable QComboBox adds unknown text as a new entry and jumps to an
        // entry that matches. "Zebra" would make a fourth entry and "Cat" would move the survivor
        // from B to C; neither may happen here.
        QTest::newRow("another entry's name") << "Cat";
    }
    void typedTextIsNeverLookedUp()
    {
        QFETCH(QString, typed);
        MergeInventory inventory;
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        QLineEdit* edit = shown.merge->itemsCombo()->lineEdit();
        // Selected first, so that the typing replaces "Bee" instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(shown.merge->itemRow(), inventory.b);
        QCOMPARE(shown.merge->itemsCombo()->count(), 3);
        // Return over the typed text merges nothing: it shows the survivor again.
        QCOMPARE(edit->text(), QString("Bee"));
        QCOMPARE(inventory.itemIDs().size(), 3);
        QVERIFY(shown.popover->isShown());
    }

    // Cancel is the default: Return in the box the popover opens on merges nothing and closes.
    void returnCancels()
    {
        MergeInventory inventory;
        RefetchCounter refetches;
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        QLineEdit* edit = shown.merge->itemsCombo()->lineEdit();
        edit->setFocus();
        // The text has not been edited here, so Return goes on to Cancel; after typing, the same
        // key just restores the survivor's name.
        QTest::keyClick(edit, Qt::Key_Return);
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(inventory.itemIDs().size(), 3);
        QCOMPARE(refetches.count, 0);
    }

    // An item deleted, or the inventory replaced, while the popover was open: nothing is merged.
    void aGoneItemMergesNothing()
    {
        MergeInventory inventory;
        RefetchCounter refetches;
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        // The popover still holds C when it saves. A and B are both present, but the merge is all
        // or nothing, so B must stay as well.
        QNData::shared()->deleteInventoryItem(inventory.c);
        shown.save();
        QVERIFY(shown.merge->errorStrLabel()->isVisible());
        QVERIFY(shown.merge->errorStrLabel()->text().contains("no longer in the inventory"));
        QCOMPARE(inventory.itemIDs(), (QStringList{"A", "B"}));
        QCOMPARE(refetches.count, 0);
        QVERIFY(shown.popover->isShown());
    }

    void noItemsIsAnError()
    {
        MergeInventory inventory;
        RefetchCounter refetches;
        ShownMerge shown({});
        // Clicked directly instead of through save(): the error is expected as soon as the click
        // returns.
        shown.merge->saveButtonClick();
        QCOMPARE(shown.merge->errorStrLabel()->text(), QString("Merge error 0"));
        QVERIFY(!shown.merge->errorStrLabel()->isHidden());
        QCOMPARE(inventory.itemIDs().size(), 3);
        QCOMPARE(refetches.count, 0);
    }

    // A merge the data file does not hold is taken back whole: every record, list, snapshot
    // entry and total, document owner and reminder is as before, the lists are told, and the
    // next save of anything writes the inventory as it was.
    void aFailedSaveTakesTheMergeBack()
    {
        MergeInventory inventory;
        // C gets an insurance, a claim and a journal entry, while A already has an event and a
        // loan, so both items merged away have records to bring back.
        inventory.store.add(&QNP_Model::insurance, "P1")->itemID = "C";
        inventory.store.add(&QNP_Model::claims, "CL1")->itemID = "C";
        inventory.store.add(&QNP_Model::journal, "J1")->itemID = "C";
        const auto snapshot = inventory.store.snapshot(2024, 1, {{"A", 100}, {"B", 20}, {"C", 3}});
        const auto event = inventory.store.model().events->first();
        event->createNotification = true;
        event->date = QDateTime::currentDateTime().addDays(3);
        event->scheduleSystemNotificationForItem("Apple");
        // Writes the file once while writing still works, giving the bytes to compare with at the
        // end. A null result means success.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray stored = inventory.home.read("Stowbook.json");
        const QStringList owners = inventory.owners();
        // Kept as text, since the merge changes the shared record in place and a kept pointer
        // would be compared with itself.
        const QString survivor = inventory.b->description();
        const QString totals = snapshot->description();

        WriteSeam seam;
        seam.failWith("disk full");
        RefetchCounter refetches;
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        choose(shown.merge->itemsCombo(), 1);
        shown.save();
        QVERIFY(shown.merge->errorStrLabel()->text().contains("disk full"));
        QVERIFY(!shown.merge->errorStrLabel()->isHidden());
        QVERIFY(shown.popover->isShown());

        QCOMPARE(inventory.itemIDs(), (QStringList{"A", "B", "C"}));
        // Compares pointers: the very same object must be back in its old place, where the ids
        // above would also accept a copy.
        QCOMPARE(inventory.items().at(2), inventory.c);
        QCOMPARE(QNData::shared()->getInventoryFromID("C"), inventory.c);
        QCOMPARE(inventory.owners(), owners);
        QCOMPARE(inventory.b->description(), survivor);
        QCOMPARE(snapshot->description(), totals);
        QCOMPARE(inventory.store.model().insurance->size(), 1);
        QCOMPARE(inventory.store.model().claims->size(), 1);
        QCOMPARE(inventory.store.model().journal->size(), 1);
        QCOMPARE(inventory.store.model().loans->size(), 1);
        QCOMPARE(inventory.home.reminders().scheduledNotifications().size(), 1);
        // The lists are told once although the save failed, unlike a merge refused beforehand,
        // which leaves this count at 0.
        QCOMPARE(refetches.count, 1);
        seam.failWith({});
        QVERIFY(QNData::shared()->saveData(false).isNull());
        // Byte for byte the file from before the merge, so nothing of the merge may linger in the
        // model to be written by a later save.
        QCOMPARE(inventory.home.read("Stowbook.json"), stored);
    }

    void mergingAgainAfterAFailedSaveMerges()
    {
        MergeInventory inventory;
        // Held by pointer so that reset() can end the failing writes while the popover stays open.
        auto seam = std::make_unique<WriteSeam>();
        seam->failWith("disk full");
        ShownMerge shown({inventory.a, inventory.b, inventory.c});
        shown.save();
        QCOMPARE(inventory.itemIDs().size(), 3);
        seam.reset();

        // The same popover tries again with the items it was given. They must be back in the
        // inventory, or it would refuse as it does for an item that is gone.
        shown.save();
        QCOMPARE(inventory.itemIDs(), QStringList{"A"});
        QCOMPARE(inventory.owners(), (QStringList{"DA:A", "DC1:A", "DC2:A"}));
        QTRY_VERIFY(!shown.popover->isVisible());
    }
};

QTEST_MAIN(TestMergeItemsVC)
#include "tst_mergeitemsvc.moc"
