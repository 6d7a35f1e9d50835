/*
 * Drives a tags screen the way a user would, on an inventory kept in a temporary home, and checks
 * what becomes of the store, the rows, the messages and the data file. A test builds the fixture,
 * fills the store, shows the screen, then acts through its handlers, buttons, table selection or
 * posted notifications. The order matters: records added before the screen is shown are in its
 * first fill, while later store changes are usually followed by a notification that makes the
 * lists refill. Defaults, notification center and data object are reached through static calls, so
 * fixture and screen work on the same ones.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "lists/editors/QN_TagBgView.h"
#include "lists/editors/TagEditControl.h"
#include "lists/screens/TagItems.h"
#include "lists/screens/TagsViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/CommandBarView.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Keeps what is posted from its construction on, so tests create it after the set-up and just
// before the action they judge. An exact comparison of the lists then also proves that nothing was
// posted twice.
struct Heard : QObject {
    QStringList names;
    QVariantList jumps;
    Heard()
    {
        auto* center = NotificationCenter::defaultCenter();
        center->observe(NotificationNames::dataReFetched, this,
                        [this](const auto& n) { names.append(n.name); });
        center->observe(NotificationNames::JumpToItem, this,
                        [this](const auto& n) { jumps.append(n.object); });
    }
};

// An open inventory in a temporary home with tags and items, and the tags screen as the shell
// makes it, shown.
struct Tags {
    // Members are destroyed in reverse order: the screen goes first, while the store and the home
    // it works on still exist. Keep the screen last.
    TempInventory home;
    StoreFixture store;
    std::unique_ptr<TagsViewController> screen;

    Tags()
    {
        // Expected texts such as "$1,234" depend on the US currency sign and digit grouping, so
        // the machine's own locale must not decide them.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Tests ask isShown() straight after opening or closing a popover, without waiting, which
        // leaves no time for an animation.
        Popover::setAnimationDuration(0);
    }
    std::shared_ptr<QNP_Tags> tag(const QString& id, const QString& name, const QString& desc = {},
                                  const QString& colour = "BLUE")
    {
        auto tag = store.add(&QNP_Model::tags, id, name);
        // An empty description is not assigned at all, so such a tag keeps the field as the store
        // fixture made it. The search for "null" relies on tags of this kind.
        if (!desc.isEmpty())
            tag->desc = desc;
        tag->hexColorString = colour;
        return tag;
    }
    // The tag ids are stored as given, duplicates and unknown ids included, which lets tests build
    // items that list a tag twice or name a tag that does not exist.
    std::shared_ptr<SB_InventoryItem> item(const QString& id, const QStringList& tags,
                                           double price = 0)
    {
        auto item = store.item(id, id);
        item->tags = makeIdList(tags);
        item->purchasePrice = price;
        return item;
    }
    TagsViewController& show()
    {
        // A second call stands for a restart: the new screen is built first, then the assignment
        // destroys the old one. References returned by an earlier call dangle from then on, so go
        // through the screen member afterwards.
        screen = std::make_unique<TagsViewController>();
        screen->resize(1100, 700);
        screen->show();
        return *screen;
    }
    // Reads the order in the store itself, not that of the view. It dereferences the tag list, so
    // it must not be called once that list has been reset.
    QStringList storeNames() const
    {
        QStringList names;
        for (const auto& tag : std::as_const(*store.model().tags))
            names << tag->name.value_or(QString());
        return names;
    }
    // Reads the names through the screen's model, so it shows the effect of search and sorting;
    // comparing it with storeNames() tells a change of view from a change of data.
    QStringList rowNames() const
    {
        QStringList names;
        for (int row = 0; row < screen->masterModel()->rowCount(); ++row)
            names << screen->recordAt(row)->name.value_or(QString());
        return names;
    }
    QStringList itemIDs() const
    {
        QStringList ids;
        for (const auto& row : screen->detailModel()->rows())
            ids << row->category->ID.value_or(QString());
        return ids;
    }
    // Works through the view's selection model, so the screen is told of the change as it would be
    // after a click. The old selection is cleared first and rows are then added one by one; an
    // empty list therefore just deselects.
    void select(const QList<int>& rows) const
    {
        QAbstractItemView* table = screen->masterTable();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select |
                                                QItemSelectionModel::Rows);
    }
    // Presses OK in the confirmation, so deleteCategoryHandler() must have opened it before.
    void confirm() const
    {
        screen->askDelete()->confirmation()->okButtonClick();
        // The deletion is finished when the progress display is gone, and this waits for that
        // while events are processed. On a timeout the macro leaves only this helper: the test is
        // marked as failed, but the caller runs on.
        QTRY_VERIFY(!screen->findChild<ProgressHud*>());
    }
};

} // namespace

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. There is no common init or cleanup; each test creates its own fixture, so nothing is
// carried over in members.
class TestTagsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Sorting ----

    void reversingTheDirectionReordersTheStoreAndTheFile()
    {
        Tags tags;
        // The "-id" suffix keeps ids apart from names: a later search of the file for "a" in
        // quotes cannot hit the id "a-id".
        for (const QString name : {"b", "garage", "a", "Garage", "GARAGE"})
            tags.tag(name + "-id", name);
        TagsViewController& screen = tags.show();
        // The three spellings of garage count as equal and stay in the order they were added,
        // garage, Garage, GARAGE, while a and b are sorted around them.
        const QStringList up{"a", "b", "garage", "Garage", "GARAGE"};
        QCOMPARE(tags.storeNames(), up);
        QCOMPARE(tags.rowNames(), up);
        screen.sortOrderChangeHandler();
        // Names equal but for case keep their store order in either direction.
        const QStringList down{"garage", "Garage", "GARAGE", "b", "a"};
        QCOMPARE(tags.storeNames(), down);
        QCOMPARE(tags.rowNames(), down);
        QCOMPARE(UserDefaults::boolForKey("TagsViewController_vcSortOrderKey"), false);

        // An empty string means that the write succeeded; the file is read next, so a failure has
        // to show up here.
        QCOMPARE(QNData::shared()->saveData(false), QString());
        QFile file(tags.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Positions in the raw bytes prove that the new order was written and not just displayed.
        // The quotes make each search match a whole name instead of a letter inside another word.
        QVERIFY(bytes.indexOf("\"GARAGE\"") < bytes.indexOf("\"b\""));
        QVERIFY(bytes.indexOf("\"b\"") < bytes.indexOf("\"a\""));
    }

    void theStoredDirectionIsTakenAtTheSetUp()
    {
        Tags tags;
        tags.tag("1", "x");
        tags.tag("2", "y");
        // Has to be set before show(), because the direction is taken while the screen is set up.
        // With false the rows come as y, x although x was added first.
        UserDefaults::setValue("TagsViewController_vcSortOrderKey", false);
        tags.show();
        QCOMPARE(tags.rowNames(), QStringList({"y", "x"}));
        // The test stores only the sort direction, yet the search-all key must exist too once the
        // screen has been set up.
        QVERIFY(UserDefaults::contains("TagsViewController_vcSearchAllKey"));
    }

    // ---- Search ----

    void theSearchMatchesLiterally_data()
    {
        // All rows run against the same five tags, created in the test below. With search-all off
        // only names are compared; with it on, descriptions and colour names count as well.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("searchAll");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("apostrophe") << "o'c" << false << QStringList({"O'Connor's"});
        QTest::newRow("quote") << "\"big" << false << QStringList({"The \"big\" box"});
        QTest::newRow("percent") << "50%" << false << QStringList({"50% off"});
        // Were the percent sign a wildcard, "%o" would find O'Connor's and the "big" box, both of
        // which contain an o.
        QTest::newRow("percent alone is no wildcard") << "%o" << false << QStringList();
        QTest::newRow("backslash") << "a\\b" << false << QStringList({"a\\b"});
        QTest::newRow("accents and case") << "CAFE" << false << QStringList({"Café"});
        QTest::newRow("description, search-all off") << "attic" << false << QStringList();
        QTest::newRow("description, search-all on") << "attic" << true << QStringList({"Café"});
        QTest::newRow("colour name") << "red" << true << QStringList({"50% off"});
        // Guards against searching a record's serialised form: there the field name "desc" could
        // match although no tag has that word in a value. The next row does the same for an unset
        // description.
        QTest::newRow("field names are not values") << "desc" << true << QStringList();
        QTest::newRow("nor is null") << "null" << true << QStringList();
    }
    void theSearchMatchesLiterally()
    {
        QFETCH(QString, text);
        QFETCH(bool, searchAll);
        QFETCH(QStringList, found);
        Tags tags;
        tags.tag("T1", "O'Connor's");
        tags.tag("T2", "The \"big\" box");
        tags.tag("T3", "50% off", {}, "RED");
        tags.tag("T4", "a\\b");
        tags.tag("T5", "Café", "In the attic");
        TagsViewController& screen = tags.show();
        screen.searchAllCheckboxHandler(searchAll);
        screen.findChild<QLineEdit*>("searchField")->setText(text);
        QCOMPARE(tags.rowNames(), found);
        // The count follows the filtered rows, so it reads (0) when nothing is found; clearing the
        // field below must bring it back to all five.
        QCOMPARE(screen.itemListCount()->text(), QString("(%1)").arg(found.size()));
        screen.findChild<QLineEdit*>("searchField")->clear();
        QCOMPARE(screen.itemListCount()->text(), QString("(5)"));
    }

    void theSearchAllSwitchSurvivesARestart()
    {
        Tags tags;
        tags.tag("T1", "Garden", "shed");
        TagsViewController& screen = tags.show();
        screen.findChild<QCheckBox*>("searchAllCheckbox")->click();
        QVERIFY(screen.settings().searchAllIsON);
        // The first screen is destroyed here, so the checks below use tags.screen and no longer
        // the reference taken above.
        tags.show();
        QVERIFY(tags.screen->findChild<QCheckBox*>("searchAllCheckbox")->isChecked());
        // "shed" stands only in the description, so finding Garden proves that the restored switch
        // really governs the search and is not merely drawn as checked.
        tags.screen->seachAction("shed");
        QCOMPARE(tags.rowNames(), QStringList({"Garden"}));
    }

    void anInventoryWithoutTagsCountsNone()
    {
        Tags tags;
        // Takes the list itself away, which is not the same as an empty list: the screen has to
        // cope with a null pointer and still count (0).
        tags.store.model().tags.reset();
        TagsViewController& screen = tags.show();
        QCOMPARE(screen.itemListCount()->text(), QString("(0)"));
        QCOMPARE(screen.masterModel()->rowCount(), 0);
    }

    // ---- Selection ----

    void twoSelectedTagsCanBeDeletedNotEdited()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        tags.item("I1", {"T1"});
        TagsViewController& screen = tags.show();
        tags.select({0});
        QVERIFY(screen.hasSelectedRecordA());
        QCOMPARE(screen.numberOfAssets(), 1);
        // With two rows selected there is no single current record: editing is off and the item
        // list is empty, although tag a on its own has one item. Deleting stays possible.
        tags.select({0, 1});
        QVERIFY(!screen.hasSelectedRecordA());
        QVERIFY(!screen.editButtonA()->isEnabled());
        QVERIFY(screen.deleteButtonA()->isEnabled());
        QCOMPARE(screen.numberOfAssets(), 0);
        QCOMPARE(screen.detailModel()->rowCount(), 0);
        // The entries are brought up to date when the menu is about to open, so this call has to
        // come before their enabled state is read.
        screen.menuWillOpen();
        const QList<QAction*> entries = screen.mainTableContextMenu()->actions();
        QVERIFY(!entries[0]->isEnabled());
        QVERIFY(entries[1]->isEnabled());
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QCOMPARE(screen.askDelete()->confirmation()->nameField()->text(),
                 QString("Multiple (2) tags"));
        QVERIFY(screen.askDelete()->popover()->isShown());
        // The same command again closes the confirmation.
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QVERIFY(!screen.askDelete()->popover()->isShown());
    }

    void severalTagsAreNamedAsTagsInGerman()
    {
        // Installed before the screen is created, so that its texts are looked up in German, and
        // declared before the fixture, so that it outlives the screen.
        GermanTranslation german;
        QVERIFY(german.installed());
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        TagsViewController& screen = tags.show();
        tags.select({0, 1});
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QCOMPARE(screen.askDelete()->confirmation()->nameField()->text(),
                 QString("Mehrere (2) Schlagwörter"));
    }

    void aCancelledDeletionIsForgottenForTheNextOne()
    {
        Tags tags;
        for (const QString name : {"a", "b", "c", "d"})
            tags.tag(name, name);
        TagsViewController& screen = tags.show();
        tags.select({0});
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QCOMPARE(screen.askDelete()->confirmation()->nameField()->text(), QString("a"));
        // Closing the popover without pressing OK is the cancellation. If the pending choice of
        // tag a survived it, a would be missing from the final list, which must hold a and b after
        // c and d are deleted.
        screen.askDelete()->popover()->close();
        tags.select({2, 3});
        screen.deleteCategoryHandler(screen.masterTable());
        tags.confirm();
        QCOMPARE(tags.storeNames(), QStringList({"a", "b"}));
        QCOMPARE(screen.numberOfAssets(), 0);
    }

    // ---- Deletion ----

    void deletingATagTakesItOffEveryItemAndSaves()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        // The item lists the two tags in the opposite order to the liability, so the removal has
        // to go by id and not by position.
        auto asset = tags.item("I1", {"T2", "T1"});
        auto liability = tags.store.liability("L1", "Loan");
        liability->tags = makeIdList({"T1", "T2"});
        TagsViewController& screen = tags.show();
        Heard heard;
        tags.select({1});
        screen.deleteCategoryHandler(screen.deleteButtonA());
        tags.confirm();
        QCOMPARE(tags.storeNames(), QStringList({"a"}));
        QCOMPARE(*asset->tags, QStringList({"T1"}));
        QCOMPARE(*liability->tags, QStringList({"T1"}));
        // One notification for the whole deletion, even though two records lost the tag.
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
        QFile file(tags.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The test never saves by itself, so the deletion must have written the file. The quoted
        // id would turn up in the tag's own record as well as in any reference left on an item.
        QVERIFY(!file.readAll().contains("\"T2\""));
    }

    void aFailedWriteIsShownAndTheTagTakenBack()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "Attic");
        TagsViewController& screen = tags.show();
        // This good save must come before the write seam is set to fail: it puts Attic into the
        // file, which lets the test show later that the failed write left the old contents in
        // place.
        QCOMPARE(QNData::shared()->saveData(false), QString());
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        ScriptedDialogs dialogs;
        Heard heard;
        tags.select({1});
        screen.deleteCategoryHandler(screen.deleteButtonA());
        tags.confirm();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        // The tag is back at its old place in memory, so store and file agree again. Listeners are
        // still told once, as after a successful deletion.
        QCOMPARE(tags.storeNames(), QStringList({"a", "Attic"}));
        QFile file(tags.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Attic"));
        QCOMPARE(heard.names, QStringList({"dataReFetched"}));
    }

    // ---- Tag rows ----

    void theRowsCountTheirItemsOnce()
    {
        Tags tags;
        tags.tag("T1", "a", "First tag");
        tags.tag("T2", "b", {}, "PURPLE");
        // T1 is listed twice here but the item counts once, with its 1,200 once. Together with the
        // 34 of the next item that gives 2 items and $1,234; the liability adds to neither figure.
        tags.item("I1", {"T1", "T1"}, 1200);
        tags.item("I2", {"T1", "nowhere"}, 34);
        tags.store.liability("L1", "Loan")->tags = makeIdList({"T1"});
        TagsViewController& screen = tags.show();
        const auto a = screen.cellAt(0);
        QVERIFY(a);
        QCOMPARE(a->nameField.text, QString("a"));
        QCOMPARE(a->descField.toolTip, QString("First tag"));
        QCOMPARE(a->tagView.name, QString("blueTag"));
        QCOMPARE(a->countField.text, QString("2"));
        QCOMPARE(a->countField.toolTip, QString("2 item(s). Total current value: $1,234"));
        const auto b = screen.cellAt(1);
        // PURPLE yields no image name, whereas the default BLUE gives "blueTag"; the row is still
        // built and counted.
        QCOMPARE(b->tagView.name, QString());
        QCOMPARE(b->countField.text, QString("0"));
        QCOMPARE(b->countField.toolTip, QString("0 item(s). Total current value: $0"));
        // A row past the last one gives a null cell.
        QVERIFY(!screen.cellAt(2));
        // Counted again at every paint.
        tags.item("I3", {"T2"});
        QCOMPARE(screen.cellAt(1)->countField.text, QString("1"));
    }

    // ---- Items of the tag ----

    void theItemsOfTheTagInStoreOrder()
    {
        Tags tags;
        tags.tag("T1", "a");
        // Z is added before A and must stay first, so the list follows the store and is not sorted
        // by name. M has no tag and is left out; A names the tag twice but appears once, making 10
        // + 5 = $15.
        tags.item("Z", {"T1"}, 10);
        tags.item("M", {});
        tags.item("A", {"T1", "T1"}, 5);
        TagsViewController& screen = tags.show();
        Heard heard;
        tags.select({0});
        QCOMPARE(tags.itemIDs(), QStringList({"Z", "A"}));
        QCOMPARE(screen.itemINfoField()->text(), QString("2 item(s). Current value: $15"));
        const auto row = screen.detailModel()->recordAt(0);
        QVERIFY(row->isAsset);
        screen.detailTable()->selectRow(1);
        // The jump carries the id of the selected row, here the second one, A.
        screen.inventoryItemDoubleClickHandler();
        QCOMPARE(heard.jumps, QVariantList({QString("A")}));
        tags.select({});
        QCOMPARE(screen.itemINfoField()->text(), QString());
        QCOMPARE(screen.numberOfAssets(), 0);
    }

    void anItemWhoseTagIsRemovedLeavesAfterItsSave()
    {
        Tags tags;
        tags.tag("T1", "a");
        auto item = tags.item("I1", {"T1"});
        tags.item("I2", {"T1"});
        TagsViewController& screen = tags.show();
        tags.select({0});
        QCOMPARE(screen.numberOfAssets(), 2);
        item->tags = makeIdList({});
        // The screen is told of the change by this notification, which is what makes it refill the
        // item list; the selection stays, so I2 remains.
        NotificationCenter::defaultCenter()->post(NotificationNames::AssetCategorySave);
        QCOMPARE(tags.itemIDs(), QStringList({"I2"}));
    }

    // The rows are kept from one refill to the next; after any change they must still be the
    // rows a first fill gives, in the same order, over the same items.
    void aRefillEqualsAFreshFill_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("edit") << "edit" << QStringList({"A", "B", "C"});
        QTest::newRow("add") << "add" << QStringList({"A", "B", "C", "D"});
        QTest::newRow("remove") << "remove" << QStringList({"A", "C"});
        // The copy is appended to the end of the store, so B moves behind C. In the row below, N
        // lies between A and B in the store and must be inserted there, not appended.
        QTest::newRow("replace") << "replace" << QStringList({"A", "C", "B"});
        QTest::newRow("tag") << "tag" << QStringList({"A", "N", "B", "C"});
        QTest::newRow("untag") << "untag" << QStringList({"B", "C"});
    }
    void aRefillEqualsAFreshFill()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, ids);
        Tags tags;
        tags.tag("T1", "a");
        auto a = tags.item("A", {"T1"}, 10);
        auto untagged = tags.item("N", {});
        auto b = tags.item("B", {"T1"}, 20);
        tags.item("C", {"T1"}, 30);
        TagsViewController& screen = tags.show();
        tags.select({0});
        QCOMPARE(tags.itemIDs(), QStringList({"A", "B", "C"}));

        // A reference to the live list, so the changes below reach the very store the screen
        // refills from.
        QList<std::shared_ptr<SB_InventoryItem>>& items = *tags.store.model().assetscat;
        if (change == "edit") {
            b->Name = QStringLiteral("Renamed");
            b->purchasePrice = 25;
        } else if (change == "add") {
            tags.item("D", {"T1"}, 40);
        } else if (change == "remove") {
            items.removeOne(b);
        } else if (change == "replace") {
            // The copy carries the same id but is another object. A refill that matched kept rows
            // by id alone would go on showing the removed item.
            auto copy = b->copy();
            copy->Name = QStringLiteral("Replaced");
            items.removeOne(b);
            items.append(copy);
        } else if (change == "tag") {
            untagged->tags->append(QStringLiteral("T1"));
        } else {
            a->tags = makeIdList({});
        }
        NotificationCenter::defaultCenter()->post(NotificationNames::AssetCategorySave);

        QCOMPARE(tags.itemIDs(), ids);
        ItemValues values;
        // Computed directly from the store after the change, this is the yardstick for the rows
        // that the screen refilled.
        const TagItems fresh = TagItems::of(tags.store.model(), QStringLiteral("T1"), values);
        const auto& rows = screen.detailModel()->rows();
        QCOMPARE(rows.size(), fresh.items.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Checks that the row refers to the very item in the store; the next line then
            // compares the row's contents, which catches a kept row that still shows the old name
            // or price.
            QCOMPARE(rows.at(i)->category, fresh.items.at(i));
            QVERIFY(rows.at(i)->equals(*QNP_CategoryEx::initFrom(fresh.items.at(i), true)));
        }
        // For "edit" the values are 10 + 25 + 30, so the text ends in $65. No case goes above 100,
        // so the expected text needs no thousands separator.
        QCOMPARE(screen.itemINfoField()->text(),
                 QString("%1 item(s). Current value: $%2").arg(ids.size()).arg(fresh.total));
    }

    // ---- Editors, swipes, look ----

    void theEditButtonOpensThenClosesTheEditor()
    {
        Tags tags;
        tags.tag("T1", "a");
        TagsViewController& screen = tags.show();
        tags.select({0});
        QVERIFY(screen.editButtonA()->isEnabled());
        screen.editButtonA()->click();
        QVERIFY(screen.recordEditor()->isShown());
        screen.editButtonA()->click();
        QVERIFY(!screen.recordEditor()->isShown());
    }

    void aSavedTagReloadsTheListAndClosesTheEditor()
    {
        Tags tags;
        tags.tag("T1", "b");
        TagsViewController& screen = tags.show();
        screen.addNewCategoryHandler();
        QVERIFY(screen.recordEditor()->isShown());
        // Stands in for the editor's save: the record goes straight into the store and the
        // notification reports it. The new tag a must then be listed before b, so the reload sorts
        // as well.
        tags.tag("T2", "a");
        NotificationCenter::defaultCenter()->post(NotificationNames::TagRecordSave);
        QCOMPARE(tags.rowNames(), QStringList({"a", "b"}));
        QVERIFY(!screen.recordEditor()->isShown());
    }

    // A delete asks about the editor open on the tag it deletes, and no other: Keep Editing
    // keeps the tag and the typing; Discard deletes it and closes the editor.
    void aDeleteAsksAboutTheEditorOpenOnTheTag_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("its tag, Keep Editing")
            << 0 << int(QMessageBox::Cancel) << QStringList{"a", "b"};
        QTest::newRow("its tag, Discard") << 0 << int(QMessageBox::Discard) << QStringList{"b"};
        // The editor is open on a while b is deleted, so no question may be asked and the scripted
        // answer stays unused.
        QTest::newRow("another tag") << 1 << int(QMessageBox::NoButton) << QStringList{"a"};
    }
    void aDeleteAsksAboutTheEditorOpenOnTheTag()
    {
        QFETCH(int, deleted);
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        TagsViewController& screen = tags.show();
        tags.select({0});
        screen.editButtonA()->click();
        QVERIFY(screen.recordEditor()->isShown());
        auto* editor = qobject_cast<TagEditControl*>(screen.recordEditor()->editor());
        // Typing gives the editor unsaved input, which is what the question is about.
        QTest::keyClicks(editor->tagDescCtl(), "Typed");
        ScriptedDialogs dialogs;
        dialogs.answerButton(QMessageBox::StandardButton(answer));
        // The editor was opened on row 0; moving the selection to another row leaves it open on
        // its own tag, so selection and edited tag can differ.
        tags.select({deleted});
        screen.deleteCategoryHandler(screen.deleteButtonA());
        tags.confirm();
        QCOMPARE(tags.storeNames(), left);
        QCOMPARE(dialogs.requests().size(), deleted == 0 ? 1 : 0);
        const bool kept = answer != QMessageBox::Discard;
        QCOMPARE(screen.recordEditor()->isShown(), kept);
        // The field is read only if the editor stayed open; after Discard it has been closed and
        // the pointer should not be relied on.
        if (kept)
            QCOMPARE(editor->tagDescCtl()->text(), QString("Typed"));
    }

    void swipedActionsHideAfterTwoSeconds()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.item("I1", {"T1"});
        TagsViewController& screen = tags.show();
        screen.masterActions()->showForRow(0, Qt::RightEdge);
        QVERIFY(screen.masterActions()->rowActionsVisible());
        QVERIFY(screen.masterActions()->deleteAction());
        // Checks the interval and then fires the timeout by hand, so the hiding is tested without
        // waiting two seconds.
        auto* timer = screen.masterActions()->findChild<QTimer*>("rowActionsTimer");
        QCOMPARE(timer->interval(), 2000);
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        QVERIFY(!screen.masterActions()->rowActionsVisible());
        // The items offer "Edit ..." alone.
        QVERIFY(!screen.detailActions()->deleteAction());
        QCOMPARE(screen.detailActions()->editAction()->text(), QString("Edit ..."));
    }

    void theCommandBarStandsAtTheRight()
    {
        Tags tags;
        TagsViewController& screen = tags.show();
        const int w = screen.buttonViewA()->width();
        // Places are measured from the right edge in steps of 45: in a bar 400 wide, delete stands
        // at 360, add at 315 and edit at 270. Taking the width from the bar keeps the test
        // independent of the window's layout.
        QCOMPARE(screen.deleteButtonA()->geometry().topLeft(), QPoint(w - 40, 9));
        QCOMPARE(screen.addButtonA()->geometry().topLeft(), QPoint(w - 85, 9));
        QCOMPARE(screen.editButtonA()->geometry().topLeft(), QPoint(w - 130, 9));
        QCOMPARE(screen.deleteButtonA()->toolTip(), QString("Delete selected tag"));
        QVERIFY(screen.addButtonA()->isEnabled());
        QVERIFY(!screen.editButtonA()->isEnabled());
    }

    void theConnectorFollowsTheSelection()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        TagsViewController& screen = tags.show();
        auto* background = screen.findChild<QN_TagBgView*>();
        QVERIFY(!background->RecordSelected());
        tags.select({1});
        QVERIFY(background->RecordSelected());
        // The connector's position is the top of the selected row plus 35, so it must be worked
        // out from the row's place in the view; the second row is used because an offset stuck at
        // the first would fail here.
        QCOMPARE(background->RecordPosition(),
                 screen.masterTable()->visualRect(screen.masterModel()->index(1, 0)).top() + 35.0);
        tags.select({});
        QVERIFY(!background->RecordSelected());
    }

    void theModelsPassTheTester()
    {
        Tags tags;
        tags.tag("T1", "a");
        tags.tag("T2", "b");
        tags.item("I1", {"T1"});
        TagsViewController& screen = tags.show();
        // The testers watch the models' signals from here on, so they must exist before the
        // selection and searches below. In this mode a broken model rule is reported as a test
        // failure.
        QAbstractItemModelTester master(screen.masterModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester detail(screen.detailModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        tags.select({0});
        // Filters away the selected tag a while its item is listed, so both models have to change
        // at once; the empty search then brings the row back.
        screen.seachAction("b");
        screen.seachAction({});
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestTagsScreen)
#include "tst_tagsscreen.moc"
