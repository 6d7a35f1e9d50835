/*
 * Checks the filter box, tabs and sort menus of the item screen against an inventory of three
 * items. Stored settings are the input and the output: a test writes keys before it builds a
 * screen, or works a control and reads the key back, and a second screen built later plays the
 * next run of the program. A filter change is followed through the key, the screen's filter state,
 * the controls and the IDs listed. Screens that are never shown do for most state checks, while
 * focus and the popover need a shown one.
 */
#include "ItemScreenTesting.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/NamedImages.h"
#include "ui/common/SegmentedControl.h"
#include "ui/common/TagTokenField.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using namespace ItemScreenTesting;

namespace {

// The keys that hold IDs. The option keys are left out because clearing writes false to them
// instead of removing them.
const QStringList filterIDKeys = {"filterLocationID", "filterRoomID", "filterCollectionID",
                                  "filterHeirID", "filterTagID"};
// The single token the field holds while no chosen tag can be named, so an empty tag filter is
// never an empty token list.
const QString placeholder = QStringLiteral("Click To Select Tags");

QStringList shownIDs(const Screen& screen)
{
    // Kept in row order, so the same helper serves the sort tests as well as the filter tests.
    QStringList ids;
    for (const auto& item : screen.itemList().rows())
        ids << idOf(item);
    return ids;
}

QComboBox* popup(const Screen& screen, const char* name)
{
    return control<QComboBox>(screen, name);
}

// As the user picks an entry.
void choose(QComboBox* dropDown, int index)
{
    // Setting the index in code does not send activated, which Qt keeps for choices by the user,
    // so the signal is sent by hand once the index is in place.
    dropDown->setCurrentIndex(index);
    emit dropDown->activated(index);
}

void click(QCheckBox* box)
{
    // Unlike setChecked, this sends the clicked signal as a press by the user does. Each call
    // toggles the box, so a second one takes the first back.
    box->click();
}

bool clearButtonShown(const Screen& screen)
{
    // Asks for isHidden and not isVisible: in a screen that was never shown no child is visible,
    // but isHidden still tells whether the button itself was hidden.
    return !control(screen, "filterClearBtn")->isHidden();
}

void storeAll(const QVariantMap& values)
{
    // Meant to run before a screen is built, as the screen takes up its stored filters on
    // construction.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        UserDefaults::setValue(it.key(), it.value());
}

GenericSelectionVC* tagPicker(const Screen& screen)
{
    Popover* popover = screen.RBLSelectionTagsPopover();
    // Null when there is no popover or when its content is not a tag picker.
    return popover ? qobject_cast<GenericSelectionVC*>(popover->contentWidget()) : nullptr;
}

// Apple in the kitchen with the red tag, Bee with the red and the blue tag and Ann as heir,
// Cat with no assignment.
struct FilterInventory : Inventory {
    // Builds on the plain inventory, so its records exist before the assignments below. Attic and
    // Stamps are given to no item: they are there to fill the menus and to be cleared.
    FilterInventory()
    {
        auto& model = store.model();
        store.add(&QNP_Model::rooms, "R1", "Kitchen");
        store.add(&QNP_Model::rooms, "R2", "Attic");
        store.add(&QNP_Model::collections, "C1", "Stamps");
        store.add(&QNP_Model::contacts, "P1", "Ann");
        store.add(&QNP_Model::tags, "T1", "Red")->hexColorString = "RED";
        store.add(&QNP_Model::tags, "T2", "Blue")->hexColorString = "BLUE";
        // Looks the item up by ID, because the store order is Cat, Apple, Bee.
        auto item = [&](const char* id) {
            for (const auto& i : *model.assetscat)
                if (i->ID == QString(id))
                    return i;
            // An unknown ID ends here with a null pointer, and the lines below dereference the
            // result at once, so they may only name items of the base inventory.
            return std::shared_ptr<SB_InventoryItem>();
        };
        item("A")->roomID = "R1";
        item("A")->tags = makeIdList({"T1"});
        item("B")->tags = makeIdList({"T1", "T2"});
        item("B")->heirID = "P1";
    }
};

} // namespace

// A slot whose name ends in _data fills the rows for the slot of the same name without that
// ending, which then runs once per row. Column names and types must match between the two.
class TestItemFilterBox : public QObject {
    Q_OBJECT

private slots:
    // ---- The menu build ----------------------------------------------------------------

    void menuBuildFollowsTheStoredFilters_data()
    {
        // One flag, boxOpen, stands for the whole appearance: clear button, box state, table
        // position and box height all follow from whether a filter is in force.
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("dropDown");
        QTest::addColumn<QString>("shownEntry");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<bool>("boxOpen");
        QTest::addColumn<QStringList>("listed");

        QTest::newRow("no keys") << QVariantMap() << "roomNamesPopup"
                                 << " - All Rooms -" << QStringList{placeholder} << false
                                 << QStringList{"A", "B", "C"};
        QTest::newRow("stored room")
            << QVariantMap{{"filterRoomID", "R1"}} << "roomNamesPopup"
            << "Kitchen" << QStringList{placeholder} << true << QStringList{"A"};
        // A location ID that matches no record falls back to the first entry and does not count as
        // a filter, so the box stays shut and all three items are listed.
        QTest::newRow("location naming nothing")
            << QVariantMap{{"filterLocationID", "GONE"}} << "locNamesPopup"
            << " - All Locations -" << QStringList{placeholder} << false
            << QStringList{"A", "B", "C"};
        QTest::newRow("heir") << QVariantMap{{"filterHeirID", "P1"}} << "heirNamesPopup"
                              << "Ann" << QStringList{placeholder} << true << QStringList{"B"};
        // T9 names no tag and gets no token. With the relation off, one matching tag is enough, so
        // T2 still finds Bee; both tags required would leave nothing.
        QTest::newRow("a tag and a deleted tag")
            << QVariantMap{{"filterTagID", "T9,T2"}, {"isTagRelationship_AND", false}}
            << "collectionNamesPopup"
            << " - All Collections -" << QStringList{"Blue"} << true << QStringList{"B"};
        QTest::newRow("empty tag text is no filter")
            << QVariantMap{{"filterTagID", ""}} << "roomNamesPopup"
            << " - All Rooms -" << QStringList{placeholder} << false << QStringList{"A", "B", "C"};
    }

    void menuBuildFollowsTheStoredFilters()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QString, dropDown);
        QFETCH(QString, shownEntry);
        QFETCH(QStringList, tokens);
        QFETCH(bool, boxOpen);
        QFETCH(QStringList, listed);
        FilterInventory inventory;
        // Has to come before the screen, which reads the keys while it is being built; the checks
        // below run without ever showing it.
        storeAll(stored);
        Screen screen;

        QVERIFY(screen.didFinishSettingFilterMenu());
        QCOMPARE(popup(screen, qPrintable(dropDown))->currentText(), shownEntry);
        QCOMPARE(screen.tokenFieldArray(), tokens);
        QCOMPARE(control<TagTokenField>(screen, "filterTokenField")->objectValue(), tokens);
        QCOMPARE(clearButtonShown(screen), boxOpen);
        QCOMPARE(screen.isFilterBoxOn(), boxOpen);
        // Read without waiting: when the build opens the box it takes its final place at once,
        // whereas a click on the button slides it there.
        QCOMPARE(screen.itemsTableTop(), boxOpen ? 176 : 30);
        QCOMPARE(screen.filterBoxHeight(), boxOpen ? 141 : 0);
        QCOMPARE(shownIDs(screen), listed);
        // Stale IDs leave the screen's state but keep their keys until the next write.
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            QCOMPARE(UserDefaults::value(it.key()), it.value());
    }

    void aDeletedTagLeavesItsTokenAtTheNextBuild()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterTagID", "T1,T2");
        Screen screen;
        QCOMPARE(screen.tokenFieldArray(), QStringList({"Red", "Blue"}));
        // Takes T1 straight out of the list without any notice, so nothing but the explicit build
        // on the next line can change the tokens.
        inventory.store.model().tags->removeFirst();
        screen.setFilteringMenus();
        QCOMPARE(screen.tokenFieldArray(), QStringList({"Blue"}));
        // A build only brings the tokens up to date. The filter keeps both IDs, as nothing has
        // been written.
        QCOMPARE(*screen.settings().filter.filterTagID, QString("T1,T2"));
    }

    // As the tags screen deletes a tag: out of the store and off every item, then a reload.
    void deletingATagTakesOnlyItOutOfTheTagFilter_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("clearShown");
        // Bee has both tags and is listed before and after: first for T1 and T2 together, then for
        // T2 alone.
        QTest::newRow("all of two tags")
            << "T1,T2" << true << "T2" << QStringList{"Blue"} << QStringList{"B"} << true;
        // Either tag lists Apple and Bee at first. Once T1 is gone only T2 is left to match, and
        // Apple drops out.
        QTest::newRow("any of two tags")
            << "T1,T2" << false << "T2" << QStringList{"Blue"} << QStringList{"B"} << true;
        // Only the deleted ID is removed. T9 remains as a filter that no item can meet, so the
        // list is empty, yet the clear button stays to get out of it.
        QTest::newRow("an ID naming no tag stays")
            << "T9,T1" << false << "T9" << QStringList{placeholder} << QStringList{} << true;
        // When the last ID goes the filter goes with it: the key is removed, the button hides and
        // every item is listed.
        QTest::newRow("the only tag") << "T1" << true << QString() << QStringList{placeholder}
                                      << QStringList{"A", "B", "C"} << false;
    }
    void deletingATagTakesOnlyItOutOfTheTagFilter()
    {
        QFETCH(QString, stored);
        QFETCH(bool, all);
        QFETCH(QString, kept);
        QFETCH(QStringList, tokens);
        QFETCH(QStringList, listed);
        QFETCH(bool, clearShown);
        FilterInventory inventory;
        storeAll({{"filterTagID", stored}, {"isTagRelationship_AND", all}});
        ShownScreen shown;
        // Every row stores T1, so Red must be there at first; otherwise its absence later would
        // prove nothing.
        QVERIFY(shown.screen.tokenFieldArray().contains("Red"));

        QNData::shared()->deleteTagRecord(inventory.store.model().tags->first());
        // The deletion alone is not what the screen is tested on; this notice makes it reload and
        // check its filter against the changed store.
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(shown.screen.settings().filter.filterTagID.value_or(QString()), kept);
        QCOMPARE(UserDefaults::value("filterTagID").toString(), kept);
        // A missing key and an empty text both read as empty above, so this separates them: with
        // nothing kept, the key must be gone.
        QCOMPARE(UserDefaults::contains("filterTagID"), !kept.isEmpty());
        QCOMPARE(shown.screen.tokenFieldArray(), tokens);
        QCOMPARE(control<TagTokenField>(shown.screen, "filterTokenField")->objectValue(), tokens);
        QCOMPARE(shownIDs(shown.screen), listed);
        QCOMPARE(clearButtonShown(shown.screen), clearShown);
    }

    void withoutARootRecordTheBuildWaitsForTheNextAppearance()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R1");
        // Holds on to the inventory while the shared data has none, so that the same records can
        // be put back below.
        const auto model = QNData::shared()->appData();
        QNData::shared()->setAppData(nullptr);
        Screen screen;
        QVERIFY(!screen.didFinishSettingFilterMenu());
        // Not even the entry for all rooms is there, which shows that the build stopped before
        // filling the menus and did not fill them from nothing.
        QCOMPARE(popup(screen, "roomNamesPopup")->count(), 0);

        QNData::shared()->setAppData(model);
        // Showing the screen is what starts the second attempt; the stored room then takes effect
        // as in a normal start.
        screen.show();
        QVERIFY(screen.didFinishSettingFilterMenu());
        QCOMPARE(popup(screen, "roomNamesPopup")->currentText(), QString("Kitchen"));
        QVERIFY(screen.isFilterBoxOn());
    }

    void anotherInventoryGetsItsOwnMenusAtTheNextReload()
    {
        FilterInventory inventory;
        Screen screen;
        QComboBox* rooms = popup(screen, "roomNamesPopup");
        // The entry for all rooms, then Kitchen and Attic.
        QCOMPARE(rooms->count(), 3);
        // A second fixture takes over as the current inventory, and the screen notices at its next
        // reload.
        StoreFixture other;
        other.add(&QNP_Model::rooms, "X", "Cellar");
        screen.reloadData();
        // The entry for all rooms and Cellar. Kitchen and Attic must be gone, so the menu is
        // refilled and not added to.
        QCOMPARE(rooms->count(), 2);
        QCOMPARE(rooms->itemText(1), QString("Cellar"));
        // Within one inventory a reload leaves the menus as they were built.
        other.add(&QNP_Model::rooms, "Y", "Loft");
        // The inventory is the same as at the last reload, so Loft is not picked up and the count
        // stays at 2.
        screen.reloadData();
        QCOMPARE(rooms->count(), 2);
    }

    // ---- The controls ------------------------------------------------------------------

    void aRoomAndThenAllRoomsWritesAndRemovesTheKey()
    {
        FilterInventory inventory;
        Screen screen;
        QComboBox* rooms = popup(screen, "roomNamesPopup");
        choose(rooms, rooms->findText("Kitchen"));
        QCOMPARE(UserDefaults::value("filterRoomID"), QVariant("R1"));
        QVERIFY(clearButtonShown(screen));
        QCOMPARE(shownIDs(screen), QStringList({"A"}));

        // Index 0 is the entry for all rooms. Choosing it removes the key, so that no empty ID is
        // left to be read at the next start.
        choose(rooms, 0);
        QVERIFY(!UserDefaults::contains("filterRoomID"));
        QVERIFY(!clearButtonShown(screen));
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "C"}));
    }

    void aRoomDeletedSinceItWasListedDropsOut()
    {
        FilterInventory inventory;
        Screen screen;
        QComboBox* rooms = popup(screen, "roomNamesPopup");
        // Only moves the index. The signal is held back until the room has been deleted, which
        // leaves the menu showing a room that no longer exists.
        rooms->setCurrentIndex(rooms->findText("Kitchen"));
        inventory.store.model().rooms->removeFirst();
        // The handler meets an entry without a record. It must end with no room filter, since
        // storing the dead ID would leave an empty list.
        emit rooms->activated(rooms->currentIndex());
        QVERIFY(!UserDefaults::contains("filterRoomID"));
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "C"}));
    }

    // The funnel is lit and the clear button shows while any filter of the box is in force,
    // the options too, and whether the box is open or shut.
    void aFilterInForceShows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("only flagged") << "filterShowFlagged";
        QTest::newRow("archived shown") << "filterShowArchived";
        QTest::newRow("only missing") << "onlyShowMissing";
    }
    void aFilterInForceShows()
    {
        QFETCH(QString, control);
        FilterInventory inventory;
        Screen screen;
        QVERIFY(!clearButtonShown(screen));
        // FilterS is shown while the box is shut and nothing is filtered, FilterN while it is open
        // and nothing is filtered, and FilterA whenever a filter is in force.
        QCOMPARE(screen.filterOnOffImage(), QString("FilterS"));
        // The namespace is spelled out because the local text named control hides the helper of
        // that name.
        click(ItemScreenTesting::control<QCheckBox>(screen, qPrintable(control)));
        QVERIFY(clearButtonShown(screen));
        QCOMPARE(screen.filterOnOffImage(), QString("FilterA"));
        // Opens the box. The picture stays FilterA, as a filter in force outranks the state of the
        // box.
        screen.showFilterBoxClick();
        QCOMPARE(screen.filterOnOffImage(), QString("FilterA"));
        click(ItemScreenTesting::control<QCheckBox>(screen, qPrintable(control)));
        QVERIFY(!clearButtonShown(screen));
        // The filter is off but the box is still open, hence FilterN and not the FilterS of the
        // start.
        QCOMPARE(screen.filterOnOffImage(), QString("FilterN"));
    }

    // A filter kept from the last run shows at the start: the box opens with it.
    void aStoredOptionShowsAtTheStart()
    {
        FilterInventory inventory;
        // The first record in the store is Cat, the only item the flagged filter can list.
        inventory.store.model().assetscat->at(0)->flagged = true;
        UserDefaults::setValue("showFlagged", true);
        Screen screen;
        QCOMPARE(shownIDs(screen), QStringList({"C"}));
        QVERIFY(screen.isFilterBoxOn());
        QVERIFY(clearButtonShown(screen));
        QCOMPARE(screen.filterOnOffImage(), QString("FilterA"));
        QVERIFY(control<QCheckBox>(screen, "filterShowFlagged")->isChecked());
    }

    // The clear button lists every item again; the shell's clearing as it shows the screen
    // keeps the options.
    void theClearButtonClearsEveryFilter()
    {
        FilterInventory inventory;
        inventory.store.model().assetscat->at(0)->archived = true; // Cat
        storeAll({{"filterRoomID", "R1"},
                  {"filterCollectionID", "C1"},
                  {"filterHeirID", "P1"},
                  {"filterLocationID", "L"},
                  {"filterTagID", "T1"},
                  {"showArchived", true}});
        Screen screen;
        // Clicked and not stored, because this option is not kept between screens.
        click(control<QCheckBox>(screen, "onlyShowMissing"));
        click(control<QCheckBox>(screen, "filterShowFlagged"));

        // Drops the ID filters but leaves the three options alone, so a filter is still in force
        // and the button must stay.
        screen.filterClearHandler();
        // Bound as a reference, so that the checks after the button see the filter as it is then.
        const ItemFilter& filter = screen.settings().filter;
        QVERIFY(filter.showArchived && filter.showFlagged && filter.onlyShowMissingOption);
        QVERIFY(clearButtonShown(screen));

        // Goes further than the handler above by switching the options off as well.
        control<QToolButton>(screen, "filterClearBtn")->click();
        for (const QString& key : filterIDKeys)
            QVERIFY2(!UserDefaults::contains(key), qPrintable(key));
        // Clearing does not remove this key but writes true, which the control shows as segment 0.
        QCOMPARE(UserDefaults::value("isTagRelationship_AND").toBool(), true);
        QCOMPARE(UserDefaults::value("showArchived").toBool(), false);
        QCOMPARE(UserDefaults::value("showFlagged").toBool(), false);
        QCOMPARE(control<SegmentedControl>(screen, "tagRelationshipCtl")->selectedSegment(), 0);
        QVERIFY(!filter.showArchived && !filter.showFlagged && !filter.onlyShowMissingOption);
        QVERIFY(!filter.anyInForce());
        for (const char* box : {"filterShowArchived", "filterShowFlagged", "onlyShowMissing"})
            QVERIFY2(!control<QCheckBox>(screen, box)->isChecked(), box);
        // The choice of what is missing can only be used while its option is on, so clearing has
        // to disable it too.
        QVERIFY(!control(screen, "listMissingSeg")->isEnabled());
        QCOMPARE(screen.tokenFieldArray(), QStringList({placeholder}));
        QCOMPARE(popup(screen, "roomNamesPopup")->currentIndex(), 0);
        QVERIFY(!clearButtonShown(screen));
        QCOMPARE(screen.filterOnOffImage(), QString("FilterN"));
        QCOMPARE(shownIDs(screen), QStringList({"A", "B"})); // archived Cat hidden again
    }

    void theTagRelationStartsOnOrUntilWritten()
    {
        FilterInventory inventory;
        {
            // The inner block ends this screen before the next is built, so the second can only
            // know what was stored.
            Screen screen;
            // With no key stored the relation is OR, segment 1. Clearing sets AND, segment 0, and
            // from then on the written value counts.
            QCOMPARE(control<SegmentedControl>(screen, "tagRelationshipCtl")->selectedSegment(), 1);
            screen.filterClearHandler();
            QCOMPARE(control<SegmentedControl>(screen, "tagRelationshipCtl")->selectedSegment(), 0);
        }
        Screen restarted;
        QCOMPARE(control<SegmentedControl>(restarted, "tagRelationshipCtl")->selectedSegment(), 0);
    }

    void onlyMissingListsTheItemsWithoutTheChosenKind()
    {
        FilterInventory inventory;
        Screen screen;
        auto* kinds = control<SegmentedControl>(screen, "listMissingSeg");
        QVERIFY(!kinds->isEnabled());
        // Chosen while the control is still disabled. The kind must be taken up when the box is
        // ticked, with no click on a segment.
        kinds->setSelectedSegment(4); // heir
        click(control<QCheckBox>(screen, "onlyShowMissing"));
        QVERIFY(kinds->isEnabled());
        // Only Bee has an heir, so Apple and Cat are the ones missing one.
        QCOMPARE(shownIDs(screen), QStringList({"A", "C"}));

        kinds->setSelectedSegment(0); // room
        // Sent by hand, as the filter answers to a click on a segment and setting the segment is
        // not one.
        emit kinds->segmentClicked(0);
        // Only Apple has a room, so Bee and Cat remain.
        QCOMPARE(shownIDs(screen), QStringList({"B", "C"}));

        click(control<QCheckBox>(screen, "onlyShowMissing"));
        QVERIFY(!kinds->isEnabled());
        QCOMPARE(shownIDs(screen), QStringList({"A", "B", "C"}));
        // Switched on again, so that the new screen below shows the option was not stored and not
        // merely that it was off.
        click(control<QCheckBox>(screen, "onlyShowMissing"));

        // The first screen still exists with the option on. The new one must start from the stored
        // settings and share nothing with it.
        Screen restarted;
        QVERIFY(!restarted.settings().filter.onlyShowMissingOption);
        QVERIFY(!control<QCheckBox>(restarted, "onlyShowMissing")->isChecked());
        QVERIFY(!control<SegmentedControl>(restarted, "listMissingSeg")->isEnabled());
    }

    void theTagRelationControlWritesItsKey()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterTagID", "T1,T2");
        Screen screen;
        // Under OR, Apple matches by T1 and Bee by both tags.
        QCOMPARE(shownIDs(screen), QStringList({"A", "B"})); // OR
        auto* relation = control<SegmentedControl>(screen, "tagRelationshipCtl");
        relation->setSelectedSegment(0);
        emit relation->segmentClicked(0);
        QCOMPARE(UserDefaults::value("isTagRelationship_AND").toBool(), true);
        // Apple lacks T2, so requiring both tags leaves Bee alone.
        QCOMPARE(shownIDs(screen), QStringList({"B"}));
    }

    // ---- The tag selection popover -----------------------------------------------------

    void twoClicksOpenAndCloseThePopover()
    {
        FilterInventory inventory;
        ShownScreen shown;
        auto* field = control<TagTokenField>(shown.screen, "filterTokenField");
        // Called directly with the field, as a click on one of its tokens would be. The first call
        // opens the popover.
        shown.screen.didClickOnToken(field);
        QVERIFY(shown.screen.RBLSelectionTagsPopover());
        QVERIFY(shown.screen.RBLSelectionTagsPopover()->isShown());
        QCOMPARE(tagPicker(shown.screen)->ViewTitle(), QString("Select tags"));
        QVERIFY(tagPicker(shown.screen)->multiSelect());
        // The same call with the popover open closes it at once, and the screen lets go of it.
        shown.screen.didClickOnToken(field);
        QCOMPARE(shown.screen.RBLSelectionTagsPopover(), nullptr);
    }

    void theCurrentTagsArePreTickedExactly()
    {
        FilterInventory inventory;
        // The IDs 1 and 11 overlap on purpose: looking for the text 1 inside 11,T2 would tick One
        // as well, so the stored text has to be split and compared as whole IDs.
        inventory.store.add(&QNP_Model::tags, "1", "One");
        inventory.store.add(&QNP_Model::tags, "11", "Eleven");
        UserDefaults::setValue("filterTagID", "11,T2");
        ShownScreen shown;
        // No token field is needed to open the popover, so null will do.
        shown.screen.didClickOnToken(nullptr);
        QStringList ticked;
        for (const auto& record : tagPicker(shown.screen)->selectionRecords())
            if (record->isSelected)
                ticked << record->ID;
        // The order is that of the rows in the picker and not that of the stored text, where 11
        // comes first.
        QCOMPARE(ticked, QStringList({"T2", "11"}));
    }

    void eachTagRowShowsItsColour_data()
    {
        QTest::addColumn<QVariant>("colour");
        QTest::addColumn<QString>("image");
        // The expected picture is the colour in lower case with Tag added, so BLUE gives blueTag.
        for (const char* colour :
             {"BLUE", "ORANGE", "RED", "GRAY", "GREEN", "PINK", "WHITE", "YELLOW"})
            QTest::newRow(colour) << QVariant(colour)
                                  << QString::fromLatin1(colour).toLower() + "Tag";
        // Colours are compared with their case, so blue is as unknown as PURPLE and gets the white
        // picture.
        QTest::newRow("lower case") << QVariant("blue") << "whiteTag";
        QTest::newRow("unknown") << QVariant("PURPLE") << "whiteTag";
        // An invalid value tells the test to leave the tag without a colour.
        QTest::newRow("none") << QVariant() << "whiteTag";
    }

    void eachTagRowShowsItsColour()
    {
        QFETCH(QVariant, colour);
        QFETCH(QString, image);
        // The plain inventory, so that the tag added next is the only row in the picker.
        Inventory inventory;
        auto tag = inventory.store.add(&QNP_Model::tags, "T", "Tag");
        if (colour.isValid())
            tag->hexColorString = colour.toString();
        ShownScreen shown;
        shown.screen.didClickOnToken(nullptr);
        const auto records = tagPicker(shown.screen)->selectionRecords();
        QCOMPARE(records.size(), 1);
        // Makes sure that the expected picture exists before the two are compared, so a misspelt
        // name fails here.
        QVERIFY(NamedImages::exists(image));
        QCOMPARE(records.first()->image, NamedImages::image(image));
    }

    void choosingTagsFiltersTheList()
    {
        FilterInventory inventory;
        ShownScreen shown;
        shown.screen.didClickOnToken(nullptr);
        GenericSelectionVC* picker = tagPicker(shown.screen);
        // Sets the ticks on the records themselves, which the picker reads when it gives its
        // answer.
        for (const auto& record : picker->selectionRecords())
            record->isSelected = true;
        picker->selectAndClose();
        // The chosen IDs are joined by commas, in the same form in the filter state and under the
        // key.
        QCOMPARE(*shown.screen.settings().filter.filterTagID, QString("T1,T2"));
        QCOMPARE(UserDefaults::value("filterTagID"), QVariant("T1,T2"));
        QCOMPARE(shown.screen.tokenFieldArray(), QStringList({"Red", "Blue"}));
        QCOMPARE(shown.screen.RBLSelectionTagsPopover(), nullptr);
        QVERIFY(clearButtonShown(shown.screen));
        // The relation has not been written, so it is OR and both tagged items are listed.
        QCOMPARE(shownIDs(shown.screen), QStringList({"A", "B"}));
    }

    void choosingNoTagLeavesNoTagFilter()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterTagID", "T1");
        ShownScreen shown;
        shown.screen.didClickOnToken(nullptr);
        GenericSelectionVC* picker = tagPicker(shown.screen);
        // T1 starts out ticked because it is stored; unticking everything makes the answer empty.
        for (const auto& record : picker->selectionRecords())
            record->isSelected = false;
        picker->selectAndClose();
        // An empty answer must leave no value at all. An empty text would be a second way of
        // saying that there is no filter.
        QVERIFY(!shown.screen.settings().filter.filterTagID);
        QVERIFY(!UserDefaults::contains("filterTagID"));
        QCOMPARE(shown.screen.tokenFieldArray(), QStringList({placeholder}));
        QCOMPARE(shownIDs(shown.screen), QStringList({"A", "B", "C"}));
    }

    // The tag filter by keyboard: Shift+Tab to the tags, Space opens the popover with the keys in
    // its search field, the arrows pass over tags without ticking them, Space ticks one.
    void tagsAreChosenByKeyboard()
    {
        FilterInventory inventory;
        ShownScreen shown;
        Screen& screen = shown.screen;
        // Focus can only be followed in an active window, so the test waits for it before any key
        // is sent.
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // The box must be open, as its controls take no focus while it is hidden.
        screen.showFilterBoxClick();
        auto* tokens = control(screen, "filterTokenField");
        // Up from the list, as the box lies above it.
        QWidget* focused = QApplication::focusWidget();
        QCOMPARE(focused, itemTable(screen));
        // Four steps back from the list reach the tags. The number depends on the tab order in the
        // box, so a control added between them changes it.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(focused, Qt::Key_Backtab, Qt::ShiftModifier);
            focused = QApplication::focusWidget();
        }
        QCOMPARE(focused, tokens);
        QTest::keyClick(tokens, Qt::Key_Space);
        GenericSelectionVC* picker = tagPicker(screen);
        QVERIFY(picker);
        // The popover is a window of its own, so the focus can only settle in its search field
        // once it is active.
        QVERIFY(QTest::qWaitForWindowActive(screen.RBLSelectionTagsPopover()));
        QTRY_COMPARE(QApplication::focusWidget(), picker->searchField());
        // Each key goes to whatever has the focus at that moment. Two steps down end on Blue, and
        // the space ticks it; Red, passed on the way, must stay unticked.
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), key);
        // Stops as soon as the button has the focus. The limit of four keeps a broken tab order
        // from looping forever, and the check after it reports that case.
        for (int i = 0; i < 4 && QApplication::focusWidget() != picker->selectBtn(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), picker->selectBtn());
        QTest::keyClick(picker->selectBtn(), Qt::Key_Space);
        // T2 alone proves both that the space ticked a row and that the arrows ticked none.
        QCOMPARE(screen.settings().filter.filterTagID, std::optional<QString>("T2"));
        QCOMPARE(shownIDs(screen), QStringList({"B"}));
    }

    void anotherPopoversAnswerChangesNothing()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterTagID", "T1");
        ShownScreen shown;
        shown.screen.didClickOnToken(nullptr);
        // A picker that does not belong to the screen. Its answers must be ignored, although it is
        // of the same class as the screen's own.
        GenericSelectionVC other;
        other.setMultiSelect(true);
        other.setSelectionRecords({GenericSelectionRecord::make("T2", "Blue")});
        other.reloadData();
        // Ticked so that its answer is T2, which would be seen at once if it replaced the stored
        // T1.
        other.selectionRecords().first()->isSelected = true;
        other.selectAndClose();
        other.closeClick();
        QVERIFY(shown.screen.RBLSelectionTagsPopover());
        QVERIFY(shown.screen.RBLSelectionTagsPopover()->isShown());
        QCOMPARE(*shown.screen.settings().filter.filterTagID, QString("T1"));

        // Closing the screen's own picker ends the popover but, unlike selecting, leaves the
        // filter as it was.
        tagPicker(shown.screen)->closeClick();
        QCOMPARE(shown.screen.RBLSelectionTagsPopover(), nullptr);
        QCOMPARE(*shown.screen.settings().filter.filterTagID, QString("T1"));
    }

    // ---- The box -----------------------------------------------------------------------

    void theBoxSlidesOpenAndShut()
    {
        Inventory inventory;
        ShownScreen shown;
        Screen& screen = shown.screen;
        QCOMPARE(screen.filterOnOffImage(), QString("FilterS"));
        control<QAbstractButton>(screen, "filterOnOffbtn")->click();
        // The state and the picture change at once, while position, height and opacity move over
        // time, which is why those are waited for.
        QVERIFY(screen.isFilterBoxOn());
        QCOMPARE(screen.filterOnOffImage(), QString("FilterN"));
        QTRY_COMPARE(screen.itemsTableTop(), 176);
        QTRY_COMPARE(screen.filterBoxHeight(), 141);
        QTRY_COMPARE(screen.filterBoxAlpha(), 1.0);

        control<QAbstractButton>(screen, "filterOnOffbtn")->click();
        QVERIFY(!screen.isFilterBoxOn());
        QCOMPARE(screen.filterOnOffImage(), QString("FilterS"));
        QTRY_COMPARE(screen.filterBoxHeight(), 0);
        QTRY_COMPARE(screen.itemsTableTop(), 30);
        QTRY_COMPARE(screen.filterBoxAlpha(), 0.0);
        // The box is hidden only at the end of the slide, so that it can be seen closing.
        QTRY_VERIFY(control(screen, "filterBox")->isHidden());
    }

    // Shut, the box takes no keys: they go to the list, even from one of its controls.
    void aShutBoxTakesNoKeys()
    {
        FilterInventory inventory;
        ShownScreen shown;
        Screen& screen = shown.screen;
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QVERIFY(control(screen, "filterBox")->isHidden());
        screen.showFilterBoxClick();
        // Opening clears the hidden flag straight away, before the slide ends, so the controls can
        // take the focus on the next lines.
        QVERIFY(!control(screen, "filterBox")->isHidden());
        auto* locations = popup(screen, "locNamesPopup");
        locations->setFocus();
        QCOMPARE(QApplication::focusWidget(), locations);
        screen.showFilterBoxClick();
        // The focus moves to the list at once, without waiting for the slide, so no key typed in
        // between reaches a closing box.
        QCOMPARE(QApplication::focusWidget(), itemTable(screen));
        QTRY_VERIFY(control(screen, "filterBox")->isHidden());
        // The focused widget is asked for again at each step, since every Tab may move it.
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(!control(screen, "filterBox")->isAncestorOf(QApplication::focusWidget()));
    }

    void aBuildReopensABoxShutByTheButton()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R1");
        ShownScreen shown;
        Screen& screen = shown.screen;
        // With a stored room the box is open from the start, without a slide.
        QCOMPARE(screen.filterBoxAlpha(), 1.0);
        screen.showFilterBoxClick();
        QTRY_COMPARE(screen.filterBoxAlpha(), 0.0);
        // The build opens the box because the room filter is still in force, even though the user
        // had shut it, and the checks below expect it to be fully open already.
        screen.setFilteringMenus();
        QCOMPARE(screen.filterBoxAlpha(), 1.0);
        QCOMPARE(screen.filterBoxHeight(), 141);
        QVERIFY(!control(screen, "filterBox")->isHidden());
        QCOMPARE(screen.filterOnOffImage(), QString("FilterA"));
        // No animation left running to pull it shut again.
        QTest::qWait(400);
        QCOMPARE(screen.filterBoxHeight(), 141);
    }

    void collapsingShutsTheBoxAndExpandingOpensIt()
    {
        FilterInventory inventory;
        UserDefaults::setValue("filterRoomID", "R1");
        ShownScreen shown;
        Screen& screen = shown.screen;
        QVERIFY(clearButtonShown(screen));
        // Shuts the box too. The filter for R1 stays in force, yet both the button that opens the
        // box and the clear button go.
        screen.collapseItemListClick();
        QVERIFY(!screen.isFilterBoxOn());
        QTRY_COMPARE(screen.filterBoxHeight(), 0);
        QVERIFY(control(screen, "filterOnOffbtn")->isHidden());
        QVERIFY(!clearButtonShown(screen));

        // The same call expands the list again and brings the box back as it was before, together
        // with its buttons.
        screen.collapseItemListClick();
        QVERIFY(screen.isFilterBoxOn());
        QTRY_COMPARE(screen.filterBoxHeight(), 141);
        QVERIFY(!control(screen, "filterOnOffbtn")->isHidden());
        QVERIFY(clearButtonShown(screen));
    }

    void aShutBoxStaysShutThroughACollapse()
    {
        Inventory inventory;
        ShownScreen shown;
        shown.screen.collapseItemListClick();
        shown.screen.collapseItemListClick();
        // Expanding restores the earlier state and does not simply open the box: it was shut
        // before, so it stays shut.
        QVERIFY(!shown.screen.isFilterBoxOn());
        QTRY_COMPARE(shown.screen.itemsTableTop(), 30);
        QVERIFY(!clearButtonShown(shown.screen));
    }

    // ---- Tabs and sort menus -----------------------------------------------------------

    void theLoansTabStartsWithItsLoanCommandsOff()
    {
        Inventory inventory;
        auto loan = inventory.store.add(&QNP_Model::loans, "L1", "Lent");
        loan->itemID = "A";
        Screen screen;
        auto* tabs = control<QTabWidget>(screen, "mainInventoryTabView");
        // The tab widget has one page ahead of those that Screen::Tab counts, hence the added 1.
        tabs->setCurrentIndex(int(Screen::Tab::Loans) + 1);
        QCOMPARE(screen.selectedTabView(), tabs->currentWidget());
        // With a loan selected the commands come on, so that finding them off later means
        // something.
        selectRows(table(screen, "loanTable"), {0});
        for (QAction* command : screen.loanMenuCommands())
            QVERIFY(command->isEnabled());
        // Leaving the tab and coming back is what has to reset the commands.
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(int(Screen::Tab::Loans) + 1);
        // The loan is still listed, so the commands are off because the tab starts afresh and not
        // because it is empty.
        QCOMPARE(screen.tabRowCount(Screen::Tab::Loans), 1);
        for (QAction* command : screen.loanMenuCommands())
            QVERIFY(!command->isEnabled());
    }

    void aSortEntryChecksItselfAndIsKept_data()
    {
        QTest::addColumn<int>("menu"); // -1 the item list, else the tab
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("entries");
        QTest::newRow("items") << -1 << "sortInventoryBy" << 5;
        QTest::newRow("documents") << int(Screen::Tab::Documents) << "sortDocumentBy" << 2;
        QTest::newRow("journal") << int(Screen::Tab::Journal) << "sortJournalBy" << 3;
        QTest::newRow("insurance") << int(Screen::Tab::Insurance) << "sortInsuranceBy" << 2;
        QTest::newRow("claims") << int(Screen::Tab::Claims) << "sortClaimBy" << 2;
        QTest::newRow("events") << int(Screen::Tab::Events) << "sortEventBy" << 2;
        QTest::newRow("loans") << int(Screen::Tab::Loans) << "sortLoanBy" << 2;
    }

    void aSortEntryChecksItselfAndIsKept()
    {
        QFETCH(int, menu);
        QFETCH(QString, key);
        QFETCH(int, entries);
        Inventory inventory;
        const auto menuOf = [menu](const Screen& screen) {
            return menu < 0 ? screen.inventorySortMenu() : screen.sortMenu(Screen::Tab(menu));
        };
        // Collects every checked entry instead of stopping at the first, so the comparisons also
        // prove that no second one is checked.
        const auto checked = [&](const Screen& screen) {
            QList<int> on;
            const auto actions = menuOf(screen)->actions();
            for (int i = 0; i < actions.size(); ++i)
                if (actions.at(i)->isChecked())
                    on << i;
            return on;
        };
        {
            Screen screen;
            QCOMPARE(menuOf(screen)->actions().size(), entries);
            // With nothing stored the first entry is the one in use.
            QCOMPARE(checked(screen), QList<int>({0}));
            const int last = entries - 1;
            menuOf(screen)->actions().at(last)->trigger();
            QCOMPARE(checked(screen), QList<int>({last}));
            // The place in the menu is what is stored, so reordering the entries would change what
            // a kept setting means.
            QCOMPARE(UserDefaults::integerForKey(key), qint64(last));
            // Choosing the checked entry again keeps it checked.
            menuOf(screen)->actions().at(last)->trigger();
            QCOMPARE(checked(screen), QList<int>({last}));
        }
        Screen restarted;
        QCOMPARE(checked(restarted), QList<int>({entries - 1}));
    }

    void theItemListSortsByTheChosenEntry()
    {
        Inventory inventory;
        // Chosen so that the order by make, Alpha, Mid, Zeta, gives C, B, A, which differs both
        // from the order by name and from the store order C, A, B.
        const QStringList makes = {"Alpha", "Zeta", "Mid"}; // Cat, Apple, Bee
        for (int i = 0; i < 3; ++i)
            inventory.store.model().assetscat->at(i)->make = makes.at(i);
        {
            Screen screen;
            QCOMPARE(shownIDs(screen), QStringList({"A", "B", "C"}));
            screen.inventorySortMenu()->actions().at(4)->trigger();
            QCOMPARE(shownIDs(screen), QStringList({"C", "B", "A"}));
        }
        Screen restarted;
        QVERIFY(restarted.inventorySortMenu()->actions().at(4)->isChecked());
        QCOMPARE(shownIDs(restarted), QStringList({"C", "B", "A"}));
    }

    void aStoredSortOutsideTheMenu_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QStringList>("listed");
        // A whole number with no entry in the menu is not corrected: nothing is checked and the
        // list stays in store order, Cat, Apple, Bee.
        QTest::newRow("nine") << QVariant(9) << QList<int>() << QStringList({"C", "A", "B"});
        QTest::newRow("minus one") << QVariant(-1) << QList<int>() << QStringList({"C", "A", "B"});
        // Text that is no number counts as 0, so the first entry is checked and the list is sorted
        // by name.
        QTest::newRow("no number")
            << QVariant("abc") << QList<int>({0}) << QStringList({"A", "B", "C"});
        // A fraction is not cut down to 2 but counts as 0, as other unreadable text does.
        QTest::newRow("fraction") << QVariant("2.5") << QList<int>({0})
                                  << QStringList({"A", "B", "C"});
    }

    void aStoredSortOutsideTheMenu()
    {
        QFETCH(QVariant, stored);
        QFETCH(QList<int>, checked);
        QFETCH(QStringList, listed);
        Inventory inventory;
        // Written past the menu, which could only store the place of one of its own entries.
        UserDefaults::setValue("sortInventoryBy", stored);
        Screen screen;
        QList<int> on;
        const auto actions = screen.inventorySortMenu()->actions();
        for (int i = 0; i < actions.size(); ++i)
            if (actions.at(i)->isChecked())
                on << i;
        QCOMPARE(on, checked);
        QCOMPARE(shownIDs(screen), listed);
    }
};

QTEST_MAIN(TestItemFilterBox)
#include "tst_itemfilterbox.moc"
