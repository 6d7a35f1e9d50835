/*
 * Drives the item editor as a user would and compares what the token field shows, which tags or
 * documents the controller holds as chosen, and what the inventory contains after a save, a cancel
 * or a closed popover. The inventory is set up before the editor that is built on it. A name ended
 * by a comma becomes a tag in the store at once, so many tests check that the way the edit ends
 * keeps or withdraws it. Later tests move shared documents between the available and assigned
 * lists.
 */
#include "EditorFixture.h"

#include "store/records/QNP_CategoryDocument.h"
#include "ui/common/TagTokenField.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace {

TagTokenField* tokenField(const QWidget& editor)
{
    return control<TagTokenField>(editor, "tokenField");
}

// Types into the token field as the user does; a trailing comma ends the token.
void typeTokens(const QWidget& editor, const QString& text)
{
    QLineEdit* line = tokenField(editor)->lineEdit();
    line->setFocus();
    // Sent key by key, so the field handles each comma as it arrives: "Garden,Shed," ends two
    // tokens in one call, while "Attic" stays unfinished text.
    QTest::keyClicks(line, text);
}

QStringList namesOf(const EditAssetCategoryViewController::TagList& tags)
{
    QStringList names;
    // A tag without a name gives an empty string here, not "(unnamed)", so the result still has
    // one entry per tag.
    for (const auto& tag : tags)
        names.append(tag->name.value_or(QString()));
    return names;
}

QStringList idsOf(const IdList& ids)
{
    return ids ? *ids : QStringList{"<none>"};
}

// Returns the raw bytes of the inventory's data file as it is on disk, or an empty array if it
// can't be opened.
QByteArray dataFile(const EditorInventory& inventory)
{
    QFile file(inventory.home.dataFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addFromPopUp(EditAssetCategoryViewController& editor, const QString& name)
{
    QComboBox* tags = popUp(editor, "tokenNamesPopup");
    // The name must match an entry exactly, case included; otherwise findText gives -1 and the
    // pop-up is left with no current entry.
    tags->setCurrentIndex(tags->findText(name));
    editor.addTokenCLick();
}

// Kitchen and Garage exist; the item carries Garage.
struct TaggedItem : EditorInventory {
    // The base class is constructed first, so the store exists when these initializers run. Their
    // order sets the store's order, which is why tagNames() is expected to start with Kitchen,
    // Garage.
    std::shared_ptr<QNP_Tags> kitchen = tag("T1", "Kitchen", "GREEN");
    std::shared_ptr<QNP_Tags> garage = tag("T2", "Garage", "GRAY");
    std::shared_ptr<SB_InventoryItem> item = store.item("I1", "Drill");
    TaggedItem() { *item->tags = {"T2"}; }
};

} // namespace

// A slot with a matching _data function runs once per row of it. Each run builds its own
// inventory, so tags created in one row aren't there in the next.
class TestItemEditorTags : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale so that results don't depend on the settings of the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void theItemsTagsFillTheField()
    {
        EditorInventory inventory;
        inventory.tag("T1", "Tools", "RED");
        inventory.tag("T2", "Garage", "GRAY");
        auto item = inventory.store.item("I1", "Drill");
        *item->tags = {"T2", "GONE", "T1"};
        // The field follows the item's list, T2 before T1, and skips GONE, which names no tag.
        FilledEditor editor(item);
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Tools"}));
        QCOMPARE(editor.tokenFieldArray(), QStringList({"Garage", "Tools"}));
        QCOMPARE(namesOf(editor.tokenObjectArray()), QStringList({"Garage", "Tools"}));
        QCOMPARE(namesOf(tokenField(editor)->categoryTags()), QStringList({"Garage", "Tools"}));
        // The pop-up follows the store's order instead, T1 before T2, and each entry carries its
        // tag's ID as item data.
        QCOMPARE(entries(popUp(editor, "tokenNamesPopup")), QStringList({"Tools", "Garage"}));
        QCOMPARE(popUp(editor, "tokenNamesPopup")->itemData(1).toString(), QString("T2"));

        // A save drops the ID that names no tag.
        save(editor);
        QCOMPARE(idsOf(item->tags), QStringList({"T2", "T1"}));
    }

    void completionsOfferTagsNotYetShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        // Both tags starting with "kit" are offered in the store's order: Kitchen is T1, Kit bag
        // is T3.
        QTest::newRow("prefix in another case") << "kit" << QStringList{"Kitchen", "Kit bag"};
        // Garage matches the prefix but is already a token of this item, so it isn't offered
        // again.
        QTest::newRow("shown already") << "gar" << QStringList{};
        QTest::newRow("no match") << "x" << QStringList{};
    }
    void completionsOfferTagsNotYetShown()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        TaggedItem inventory;
        inventory.tag("T3", "Kit bag");
        FilledEditor editor(inventory.item);
        QCOMPARE(editor.completionsForSubstring(tokenField(editor), typed, 1, nullptr), offered);
    }

    void aNewNameCreatesAWhiteTagThatOnlyASaveKeeps_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("save") << "save";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("popover closed") << "close";
    }
    void aNewNameCreatesAWhiteTagThatOnlyASaveKeeps()
    {
        QFETCH(QString, ending);
        TaggedItem inventory;
        EditorPopover shown(inventory.item);
        EditAssetCategoryViewController& editor = *shown.editor;
        typeTokens(editor, "Garden,");

        // The tag is in the store before any save, appended last, which is why last() finds it
        // below.
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Garden"}));
        const auto garden = inventory.store.model().tags->last();
        QCOMPARE(garden->hexColorString, QString("WHITE"));
        QCOMPARE(garden->desc, QString(""));
        // The edit records the ID of the tag it created, apart from the tags that existed before.
        QCOMPARE(editor.addedTagsArray(), QStringList({*garden->ID}));
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Garden"}));
        // The typed name shows in the field, but tokenFieldArray() doesn't take it up at this
        // point.
        QCOMPARE(editor.tokenFieldArray(), QStringList({"Garage"}));

        if (ending == "save") {
            save(editor);
            QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2", *garden->ID}));
            // After a save, closing must not withdraw the new tag again.
            shown.popover->close();
        } else if (ending == "cancel") {
            editor.cancelButtonClick();
        } else {
            shown.popover->close();
        }
        // Waits with the event loop running, since the popover may not be hidden as soon as the
        // call returns.
        QTRY_VERIFY(!shown.popover->isVisible());
        const bool kept = ending == "save";
        QCOMPARE(inventory.tagNames().contains("Garden"), kept);
        if (!kept)
            QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2"}));
    }

    // The tag typed in a new item is given to another item through Assign Tags meanwhile; the
    // new item is cancelled.
    void aTypedTagAnotherItemWasGivenStaysOnCancel_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("popover closed") << false;
    }
    void aTypedTagAnotherItemWasGivenStaysOnCancel()
    {
        QFETCH(bool, byCancel);
        TaggedItem inventory;
        // Opened without an item, so this edit is for a new one.
        EditorPopover shown;
        typeTokens(*shown.editor, "Loft,");
        // Copies the ID while Loft is the last tag in the store.
        const QString loft = *inventory.store.model().tags->last()->ID;
        inventory.item->tags->append(loft);
        QVERIFY(QNData::shared()->saveData(false).isNull());

        if (byCancel)
            shown.editor->cancelButtonClick();
        else
            shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        // Cancelling normally withdraws a typed tag, but Loft is now used by Drill; removing it
        // would leave Drill with an ID that names no tag.
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Loft"}));
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2", loft}));
        // Only Drill is left: the cancelled new item didn't enter the inventory.
        QCOMPARE(inventory.items().size(), 1);
    }

    void aTagTypedAndRemovedAgainLeavesWithTheEdit_data()
    {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("save") << false;
        QTest::newRow("cancel") << true;
    }
    void aTagTypedAndRemovedAgainLeavesWithTheEdit()
    {
        QFETCH(bool, byCancel);
        TaggedItem inventory;
        EditorPopover shown(inventory.item);
        EditAssetCategoryViewController& editor = *shown.editor;
        typeTokens(editor, "Garden,Shed,");
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Garden", "Shed"}));
        // The first Backspace selects the last token, the second removes it.
        QLineEdit* line = tokenField(editor)->lineEdit();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClick(line, Qt::Key_Backspace);
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Garden"}));

        if (byCancel) {
            editor.cancelButtonClick();
            QTRY_VERIFY(!shown.popover->isVisible());
            // Cancel withdraws both typed tags, Garden whose token was still shown and Shed whose
            // token was already gone.
            QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage"}));
            return;
        }
        save(editor);
        // Saving drops Shed, as no token shows it any more, and keeps Garden, which is now the
        // last tag.
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Garden"}));
        const QString garden = *inventory.store.model().tags->last()->ID;
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2", garden}));
        // Shed has to leave the store before the file is written, or its name would still be on
        // disk.
        QVERIFY(!dataFile(inventory).contains("Shed"));
        // Saved: the close keeps the tag that stayed.
        shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Garden"}));
    }

    void textStillTypedWhenThePopoverClosesCreatesNoTag()
    {
        TaggedItem inventory;
        EditorPopover shown(inventory.item);
        typeTokens(*shown.editor, "Attic");
        shown.popover->close();
        QTRY_VERIFY(!shown.popover->isVisible());
        // Lets events still queued after the hide run first, so that a tag created late would be
        // noticed by the check below.
        QCoreApplication::processEvents();
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage"}));
    }

    void aNameInAnotherCaseChoosesTheTagByItsExactName()
    {
        TaggedItem inventory;
        EditorPopover shown(inventory.item);
        EditAssetCategoryViewController& editor = *shown.editor;
        typeTokens(editor, "kitchen,");
        // "kitchen" finds T1 regardless of case, and the token takes the stored spelling.
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Kitchen"}));
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage"}));
        // With no tag created, there is no list of added tags at all.
        QVERIFY(!editor.addedTagsArray());
        save(editor);
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2", "T1"}));
    }

    void everyTokenOfAPasteIsHandled()
    {
        TaggedItem inventory;
        EditorPopover shown(inventory.item);
        EditAssetCategoryViewController& editor = *shown.editor;
        // KITCHEN finds the existing tag, Shed is new, garage is already shown, shed matches the
        // Shed just made, and Loft has no comma after it. That leaves two new tags, at positions 2
        // and 3 of the store.
        QApplication::clipboard()->setText("KITCHEN, Shed, garage, shed, Loft");
        QLineEdit* line = tokenField(editor)->lineEdit();
        line->setFocus();
        QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
        // The last name waits for its end, as typed text does; the save takes it too.
        save(editor);
        QCOMPARE(tokenField(editor)->objectValue(),
                 QStringList({"Garage", "Kitchen", "Shed", "Loft"}));
        QCOMPARE(inventory.tagNames(), QStringList({"Kitchen", "Garage", "Shed", "Loft"}));
        const auto& tags = *inventory.store.model().tags;
        QCOMPARE(idsOf(inventory.item->tags),
                 QStringList({"T2", "T1", *tags.at(2)->ID, *tags.at(3)->ID}));
    }

    void addAppendsTheChosenTagToTheTokensShown()
    {
        TaggedItem inventory;
        inventory.tag("T3", "Tools", "RED");
        EditorPopover shown(inventory.item);
        EditAssetCategoryViewController& editor = *shown.editor;
        typeTokens(editor, "Shed,");

        addFromPopUp(editor, "Kitchen");
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Shed", "Kitchen"}));
        // Kitchen, chosen from the pop-up, is taken up here at once; the typed Shed is not.
        QCOMPARE(editor.tokenFieldArray(), QStringList({"Garage", "Kitchen"}));
        QCOMPARE(namesOf(tokenField(editor)->categoryTags()),
                 QStringList({"Garage", "Shed", "Kitchen"}));
        // Twice, or a tag the field shows already: nothing more.
        addFromPopUp(editor, "Kitchen");
        addFromPopUp(editor, "Garage");
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"Garage", "Shed", "Kitchen"}));

        save(editor);
        // Shed was created after Tools, so it is the last tag. The saved IDs follow the order of
        // the tokens: Garage, Shed, Kitchen.
        const QString shed = *inventory.store.model().tags->last()->ID;
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"T2", shed, "T1"}));
    }

    void addDoesNothingWithoutTags()
    {
        EditorInventory inventory;
        FilledEditor editor;
        // The pop-up has no tag to choose here, and the call must leave the field and the chosen
        // tags empty.
        editor.addTokenCLick();
        QVERIFY(tokenField(editor)->objectValue().isEmpty());
        QVERIFY(editor.tokenObjectArray().isEmpty());
    }

    void aTagStaysChosenOnlyWhileItsTokenIsShown()
    {
        TaggedItem inventory;
        *inventory.item->tags = {"T1", "T2"};
        FilledEditor editor(inventory.item);
        tokenField(editor)->setObjectValue({"Kitchen"});
        // Setting the tokens from code is followed by this call, which brings the chosen tags in
        // line with the field: Garage is dropped.
        editor.updateTagFieldValues();
        QCOMPARE(namesOf(editor.tokenObjectArray()), QStringList({"Kitchen"}));
        QCOMPARE(editor.tokenFieldArray(), QStringList({"Kitchen"}));
        save(editor);
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"T1"}));

        // No token at all: the item keeps no tag list.
        tokenField(editor)->setObjectValue({});
        save(editor);
        QCOMPARE(idsOf(inventory.item->tags), QStringList({"<none>"}));
    }

    // A tag without a name, as a data file can hold one, is the token "(unnamed)"; saving keeps
    // it chosen by its ID, and no tag is given the stand-in as its name, not even the one made
    // anew for a tag deleted meanwhile.
    void aNamelessTagIsShownUnnamedAndKeptAsItIs_data()
    {
        QTest::addColumn<bool>("deletedMeanwhile");
        QTest::newRow("kept") << false;
        QTest::newRow("deleted meanwhile") << true;
    }
    void aNamelessTagIsShownUnnamedAndKeptAsItIs()
    {
        QFETCH(bool, deletedMeanwhile);
        TaggedItem inventory;
        // The fixture and the store share this tag object, so the store's tag loses its name too.
        inventory.garage->name.reset();
        FilledEditor editor(inventory.item);
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"(unnamed)"}));
        QCOMPARE(entries(popUp(editor, "tokenNamesPopup")), QStringList({"Kitchen", "(unnamed)"}));
        addFromPopUp(editor, "Kitchen");
        QCOMPARE(tokenField(editor)->objectValue(), QStringList({"(unnamed)", "Kitchen"}));
        if (deletedMeanwhile)
            inventory.store.model().tags->removeAll(inventory.garage);
        save(editor);
        const auto& tags = *inventory.store.model().tags;
        // Two tags in both rows: Kitchen with the nameless T2, or Kitchen with the tag made in
        // place of the deleted one.
        QCOMPARE(tags.size(), 2);
        for (const auto& tag : tags)
            QVERIFY(tag->name != QStringLiteral("(unnamed)"));
        QCOMPARE(idsOf(inventory.item->tags).size(), 2);
        QVERIFY(idsOf(inventory.item->tags).contains(QStringLiteral("T1")));
        // The replacement gets a new ID, so T2 stays in the item only if its tag wasn't deleted.
        QCOMPARE(idsOf(inventory.item->tags).contains(QStringLiteral("T2")), !deletedMeanwhile);
        QCOMPARE(inventory.garage->name, std::nullopt);
    }

    void anItemWithoutTagsKeepsItsEmptyList()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Drill");
        FilledEditor editor(item);
        save(editor);
        QCOMPARE(idsOf(item->tags), QStringList());
    }

    void sharedDocumentsAreAssignedInTheItemsOrder()
    {
        EditorInventory inventory;
        for (const char* id : {"D1", "D2", "D3"})
            inventory.store.add(&QNP_Model::documentsArray, id, QStringLiteral("Doc ") + id);
        auto item = inventory.store.item("I1", "Drill");
        *item->documentList = {"D3", "GONE", "D1"};
        FilledEditor editor(item);
        const auto names = [](const EditAssetCategoryViewController::DocumentList& documents) {
            QStringList result;
            for (const auto& document : documents)
                result.append(*document->ID);
            return result;
        };
        // Assigned documents follow the item's list without GONE; the rest of the store, here D2,
        // is available.
        QCOMPARE(names(editor.assignedDocuments()), QStringList({"D3", "D1"}));
        QCOMPARE(names(editor.availableDocuments()), QStringList({"D2"}));
        auto* available = control<QListWidget>(editor, "availableDocsTable");
        auto* assigned = control<QListWidget>(editor, "assetDocsTable");
        QCOMPARE(available->count(), 1);
        QCOMPARE(assigned->item(0)->text(), QString("Doc D3"));

        available->item(0)->setSelected(true);
        QVERIFY(control<QPushButton>(editor, "assignDocumentButton")->isEnabled());
        editor.assignDocClick();
        QCOMPARE(names(editor.assignedDocuments()), QStringList({"D3", "D1", "D2"}));
        // The selected row has moved to the other list, so nothing is selected and the button is
        // disabled again.
        QVERIFY(!control<QPushButton>(editor, "assignDocumentButton")->isEnabled());
        // Rows 0 and 2 are D3 and D2, so both leave in one call and D1 stays.
        assigned->item(0)->setSelected(true);
        assigned->item(2)->setSelected(true);
        editor.removeDocClick();
        QCOMPARE(names(editor.assignedDocuments()), QStringList({"D1"}));
        // Removed documents are appended in the order they were assigned, not sorted back into the
        // store's order.
        QCOMPARE(names(editor.availableDocuments()), QStringList({"D3", "D2"}));

        // Copies the pointer, not the IDs, so the last check can tell refilling the list from
        // replacing it.
        const auto list = item->documentList;
        save(editor);
        QCOMPARE(idsOf(item->documentList), QStringList({"D1"}));
        QCOMPARE(item->documentList, list); // the same list, refilled
    }

    void documentIDsThatNameNothingLeaveTheItem()
    {
        EditorInventory inventory;
        auto item = inventory.store.item("I1", "Drill");
        *item->documentList = {"GONE"};
        FilledEditor editor(item);
        save(editor);
        // When no ID names a document, the item ends with no list at all, not an empty one.
        QCOMPARE(idsOf(item->documentList), QStringList({"<none>"}));
    }
};

// Supplies main() with the QApplication that widgets and the clipboard need. The .moc include is
// required because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestItemEditorTags)
#include "tst_itemeditortags.moc"
