/*
 * Drives the locations screen through its widgets and handlers and checks both what it shows and
 * what the store holds. Each test builds its own Screen, adds any further records, then calls
 * show(), since the controller loads the store when it is built. From there a test types, selects
 * or calls a handler and reads back the rows, the detail fields and the record arrays. Effects
 * that need the event loop, such as the first selection or a popover closing, are awaited with the
 * QTRY macros; the others are compared at once.
 */
#include "support/DanglingReferences.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "places/LocationsViewController.h"
#include "places/QNLocCellView.h"
#include "places/editors/LocAskDeleteControl.h"
#include "places/editors/LocEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/AGClickableImageView.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

namespace {

// Locations b (ID "B"), A ("A") and c ("C"); A holds two items, b one; and the screen, shown.
struct Screen {
    // Members are destroyed in reverse order, so the controller goes first, while the store and
    // the temporary inventory it works on still exist. Keep it last.
    TempInventory home;
    StoreFixture store;
    std::unique_ptr<LocationsViewController> screen;

    Screen()
    {
        // The expected texts such as "$150" are in US format, so the default locale is set before
        // any screen formats a figure.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
        // The locations go in as b, A, c, which is neither ascending nor descending, so a sorted
        // result can only come from the screen.
        store.add(&QNP_Model::locationsArray, "B", "b");
        store.add(&QNP_Model::locationsArray, "A", "A")->estimatedValue = 0;
        store.add(&QNP_Model::locationsArray, "C", "c")->purchasePrice = 500;
        // Index 1 is A only while the insertion order stands. Once show() has run, the store
        // itself is sorted and index 1 is b.
        store.model().locationsArray->at(1)->purchasePrice = 900;
        item("I1", "A", 100);
        // An archived item still counts towards its location: A totals 100 + 50 = 150 over 2
        // items, a figure many tests rely on.
        item("I2", "A", 50)->archived = true;
        item("I3", "B", 7);
    }
    // The ID doubles as the item's name. The location is linked by ID alone, so it must match one
    // added above, upper case included. The caller may change the returned record before show().
    std::shared_ptr<SB_InventoryItem> item(const char* id, const char* location, double price)
    {
        auto item = store.item(QLatin1String(id), QLatin1String(id));
        item->locationID = QLatin1String(location);
        item->purchasePrice = price;
        return item;
    }
    // May be called again on the same Screen: the new controller is fully built before the
    // assignment destroys the old one, so the two briefly exist together. Store and settings carry
    // over. The fixed size matters to the test that measures how much of a name fits.
    LocationsViewController& show()
    {
        screen = std::make_unique<LocationsViewController>();
        screen->resize(1300, 800);
        screen->show();
        return *screen;
    }
    // Names in row order as the list has them, so a search shortens this result while stored()
    // keeps all the locations.
    QStringList shown() const
    {
        QStringList out;
        for (const auto& l : screen->engine().rows())
            out << *l->name;
        return out;
    }
    // Reads the record array itself, which shows whether sorting or deleting reached the store and
    // not just the rows.
    QStringList stored() const
    {
        QStringList out;
        for (const auto& l : std::as_const(*store.model().locationsArray))
            out << *l->name;
        return out;
    }
    // Gives a copy of the cell as it is at this moment; call it again after a change to see new
    // figures. The cast is unchecked and holds only while the location table keeps this delegate
    // type.
    QNLocCellView cell(int row) const
    {
        auto* table = screen->tableViewLOCATION();
        auto* cells = static_cast<RecordCellDelegate<QNLocCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    // Looks up by object name and type. It gives null when nothing matches, and the tests use the
    // result directly, so renaming a widget in the screen means renaming it here too.
    template <class T> T* child(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    // Replaces the selection with one whole row. The row counts in the order now shown: with the
    // start data and ascending order, 0 is A, 1 is b and 2 is c.
    void select(int row) const
    {
        auto* table = screen->tableViewLOCATION();
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::ClearAndSelect |
                                            QItemSelectionModel::Rows);
    }
    // An empty string stands for no selection, so a QTRY_COMPARE on a name keeps waiting until the
    // screen has selected something.
    QString selectedName() const
    {
        const auto location = screen->getSelectedLocationObject();
        return location ? *location->name : QString();
    }
    // The question must already be open, as the button does nothing otherwise. The delete is over
    // when the progress display is gone. On a timeout the macro returns from this helper only, and
    // the calling test goes on to its next line.
    void confirmDelete() const
    {
        screen->askDelete()->okButtonClick();
        QTRY_VERIFY(!screen->findChild<ProgressHud*>());
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot with its data
// through the _data suffix.
class TestLocationsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A second screen over the same settings stands for a restart.
    void theFirstStartWritesTheKeysAndTheyLast()
    {
        Screen screen;
        screen.show();
        QCOMPARE(UserDefaults::value("LocationsViewController_vcSortOrderKey"), QVariant(true));
        QCOMPARE(UserDefaults::value("LocationsViewController_vcSearchAllKey"), QVariant(false));
        // The order starts ascending, so one call turns it to descending; the second screen must
        // then come up with c first.
        screen.screen->sortOrderChangeHandler();
        screen.screen->searchAllCheckboxHandler(true);
        screen.show();
        QVERIFY(!screen.screen->settings().sortOrderAscending);
        QVERIFY(screen.screen->settings().searchAllIsON);
        QVERIFY(screen.child<QCheckBox>("searchAllCheckbox")->isChecked());
        QCOMPARE(screen.shown(), QStringList({"c", "b", "A"}));
    }

    // Sorting rewrites the order of the store's array too, so code that holds an index into that
    // array can't keep it across a change of order.
    void theListIsInNameOrderAndSoIsTheStore()
    {
        Screen screen;
        screen.show();
        QCOMPARE(screen.shown(), QStringList({"A", "b", "c"}));
        QCOMPARE(screen.stored(), QStringList({"A", "b", "c"}));
        QCOMPARE(screen.child<QLabel>("itemListCount")->text(), QString("(3)"));
        screen.screen->sortOrderChangeHandler();
        QCOMPARE(screen.shown(), QStringList({"c", "b", "A"}));
        QCOMPARE(screen.stored(), QStringList({"c", "b", "A"}));
        screen.screen->sortOrderChangeHandler();
    }

    void aSearchCountsWhatItFindsAndKeepsFullTotals()
    {
        Screen screen;
        screen.show();
        // The lower-case "a" finds "A", so the search ignores case. The row's total stays at 150,
        // because the search filters locations and not the items that are summed.
        screen.child<QLineEdit>("searchField")->setText("a");
        QCOMPARE(screen.shown(), QStringList({"A"}));
        QCOMPARE(screen.child<QLabel>("itemListCount")->text(), QString("(1)"));
        const QNLocCellView cell = screen.cell(0);
        QCOMPARE(cell.valueField.text, QString("$150"));
        QCOMPARE(cell.valueField.toolTip, QString("2 item(s). Total current value: $150"));
        // A lone quote is plain search text that no name contains. It must give an empty list, not
        // an error or an unfiltered one.
        screen.child<QLineEdit>("searchField")->setText("\"");
        QCOMPARE(screen.child<QLabel>("itemListCount")->text(), QString("(0)"));
        screen.child<QLineEdit>("searchField")->clear();
        QCOMPARE(screen.cell(0).valueField.text, QString("$150"));
    }

    // Zero and unset differ: an estimate of 0 is shown as it is, and only an unset one falls back
    // to the purchase price. A location without items shows a total of $0, and an unset
    // description gives empty text.
    void theRowsShowEstimateAndTotals()
    {
        Screen screen;
        screen.show();
        // A: estimate 0 over a purchase price of 900; c: no estimate, its purchase price.
        QCOMPARE(screen.cell(0).estimateField.text, QString("$0"));
        QCOMPARE(screen.cell(2).estimateField.text, QString("$500"));
        QCOMPARE(screen.cell(2).valueField.text, QString("$0"));
        QCOMPARE(screen.cell(2).valueField.toolTip, QString("0 item(s). Total current value: $0"));
        QCOMPARE(screen.cell(1).descField.text, QString());
    }

    // The name takes the row's room left of the figures: whole when it fits, else cut with an
    // ellipsis, and its tooltip always holds it whole.
    void aLongNameIsWholeOrCutWithItsTooltip_data()
    {
        // The second column tells whether the name fits uncut at the window width set in show().
        // Changing that width, the cell's fonts or its columns can move the limit between the rows
        // below.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("whole");
        QTest::newRow("sixteen letters") << "Lakeside Cottage" << true;
        QTest::newRow("twenty-two letters") << "Grandmother's Farmhouse" << true;
        QTest::newRow("longer than the row") << "The old farmhouse by the river at Lower Wick, "
                                                "with its barn and the orchard"
                                             << false;
    }
    void aLongNameIsWholeOrCutWithItsTooltip()
    {
        QFETCH(QString, name);
        QFETCH(bool, whole);
        Screen screen;
        *screen.store.model().locationsArray->at(2)->name = name;
        // The rename comes before this call so that the list is sorted and laid out with the new
        // name. At that point index 2 is still c, which has no items.
        screen.show();
        // The new name decides where the row lands, so it is looked up rather than assumed.
        const int row = int(screen.shown().indexOf(name));
        QVERIFY(row >= 0);
        // The layout points into this cell's fields, so the copy must live as long as the layout.
        // The search below depends on it, finding the name's place by the field's address and not
        // by its text.
        const QNLocCellView cell = screen.cell(row);
        auto* table = screen.screen->tableViewLOCATION();
        const CellPainter::Layout layout =
            cell.layout(table->visualRect(table->model()->index(row, 0)));
        const auto place = std::find_if(layout.cbegin(), layout.cend(),
                                        [&](const auto& p) { return p.text == &cell.nameField; });
        QVERIFY(place != layout.cend());
        // The width is measured with the table's font at the pixel size and weight the layout
        // gives the name; another font could cut at a different point.
        QFont font = table->font();
        font.setPixelSize(place->style.pixelSize);
        font.setWeight(place->style.weight);
        // elidedText() returns the name unchanged when it fits the width, so equality with the
        // full name means it is shown whole.
        const QString shown =
            QFontMetrics(font).elidedText(name, Qt::ElideRight, place->rect.width());
        QCOMPARE(shown == name, whole);
        if (!whole)
            QVERIFY(shown.endsWith(QChar(0x2026)));
        QCOMPARE(CellPainter::toolTipAt(layout, place->rect.center()), name);
        // The figures keep their columns.
        QCOMPARE(cell.valueField.text, QString("$0"));
    }

    void theFirstLocationIsSelectedShortlyAfterwards()
    {
        Screen screen;
        screen.show();
        // The selection arrives after show() has returned, hence the wait. Once it is there, the
        // detail is filled as well and can be compared directly.
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        QCOMPARE(screen.screen->numberOfAssets(), 2);
        QCOMPARE(screen.child<QLabel>("itemINfoField")->text(),
                 QString("2 item(s). Current value: $150"));
        QVERIFY(screen.child<CommandBarButton>("addButtonI")->isEnabled());
        QVERIFY(screen.child<CommandBarButton>("addButtonC")->isEnabled());
        QVERIFY(screen.child<CommandBarButton>("editButtonA")->isEnabled());
    }

    void deselectingEmptiesTheDetail()
    {
        Screen screen;
        screen.show();
        // The automatic first selection has to be over before it is cleared; otherwise it could
        // arrive later and fill the detail again.
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        screen.screen->tableViewLOCATION()->clearSelection();
        QCOMPARE(screen.screen->categoryArrayA().size(), 0);
        QCOMPARE(screen.child<QLabel>("itemINfoField")->text(), QString());
        QVERIFY(!screen.screen->selectedLocationRecord());
        for (const char* name : {"addButtonI", "addButtonC", "editButtonA", "deleteButtonA"})
            QVERIFY2(!screen.child<CommandBarButton>(name)->isEnabled(), name);
        QVERIFY(screen.child<AGClickableImageView>("documentPreview")->image().isNull());
        QCOMPARE(screen.screen->insuranceTable()->model()->rowCount(), 0);
        QCOMPARE(screen.screen->claimTable()->model()->rowCount(), 0);
    }

    void theEditedLocationIsSelectedAgainAfterAReload()
    {
        Screen screen;
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        // Row 2 is c, whose ID "C" the screen keeps as the edited one even after the editor has
        // closed.
        screen.select(2);
        screen.screen->categoryEditClickHandler();
        QVERIFY(screen.screen->RBLEditCategoryPopover()->isShown());
        // A second press closes the editor.
        screen.screen->categoryEditClickHandler();
        QTRY_VERIFY(!screen.screen->RBLEditCategoryPopover());
        QCOMPARE(screen.screen->editedLocationItemID(), QString("C"));
        // Selecting b first makes the result telling: after the reload the edited c wins over the
        // row that was selected just before. The compare has no wait, so the reselection must be
        // done by the time post() returns.
        screen.select(1);
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(screen.selectedName(), QString("c"));
    }

    // An item moved to the next location in the item editor opened from the items list: the
    // rows' figures follow at once, the selection stays.
    void anItemMovedFromTheItemsListMovesTheRowsFigures()
    {
        Screen screen;
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        HoverTableView* items = screen.screen->tableViewITEMS();
        items->selectRow(0);
        // Which item comes first in the list is left open, so its price is read, and before the
        // move, since the array changes with it. If it is 100, A drops to 150 - 100 = 50 and b
        // rises to 7 + 100 = 107; if it is 50, they end at 100 and 57.
        const double moved = *screen.screen->categoryArrayA().at(0)->purchasePrice;
        screen.screen->inventoryItemEditHandler(items, false, false);
        Popover* popover = screen.screen->RBLEditItemPopover();
        QVERIFY(popover && popover->isShown());
        auto* locationChoice = popover->findChild<QComboBox*>("locNamesPopup");
        QVERIFY(locationChoice);
        QCOMPARE(locationChoice->currentText(), QString("A"));
        // One step down from A reaches b, so the choices follow the name order too. The real key
        // press goes through the same signals as a user's choice.
        QTest::keyClick(locationChoice, Qt::Key_Down);
        QCOMPARE(locationChoice->currentText(), QString("b"));
        QTest::mouseClick(popover->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
        QTRY_VERIFY(!screen.screen->RBLEditItemPopover());
        // arg() prints a whole double without decimals, which matches the screen's text for these
        // small amounts.
        const auto money = [](double value) { return QStringLiteral("$%1").arg(value); };
        QCOMPARE(screen.cell(0).valueField.text, money(150 - moved));
        QCOMPARE(screen.cell(0).valueField.toolTip,
                 "1 item(s). Total current value: " + money(150 - moved));
        QCOMPARE(screen.cell(1).valueField.text, money(7 + moved));
        QCOMPARE(screen.selectedName(), QString("A"));
        QCOMPARE(screen.child<QLabel>("itemINfoField")->text(),
                 "1 item(s). Current value: " + money(150 - moved));
    }

    void aSavedLocationIsSelectedAndTheEditorCloses()
    {
        Screen screen;
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        screen.screen->addNewCategoryHandler();
        auto* editor =
            qobject_cast<LocEditControl*>(screen.screen->RBLEditCategoryPopover()->contentWidget());
        QVERIFY(editor);
        editor->findChild<QLineEdit*>("tagNameCtl")->setText("Boathouse");
        editor->saveButtonClick();
        QTRY_VERIFY(!screen.screen->RBLEditCategoryPopover());
        QCOMPARE(screen.selectedName(), QString("Boathouse"));
        // This shows that the order ignores case: by character code "Boathouse" would come before
        // "b", but here it follows it.
        QCOMPARE(screen.shown(), QStringList({"A", "b", "Boathouse", "c"}));
    }

    void rowActionsOfferEditAndDeleteOnLocationsOnly()
    {
        Screen screen;
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        // Each table has row actions, but only the location table's include a delete action; for
        // the others deleteAction() is null and must be checked before use.
        for (auto* table : {screen.screen->tableViewLOCATION(), screen.screen->tableViewITEMS(),
                            screen.screen->insuranceTable()}) {
            auto* actions = table->findChild<RowActions*>();
            QVERIFY(actions);
            QCOMPARE(actions->deleteAction() != nullptr,
                     table == screen.screen->tableViewLOCATION());
        }
        auto* actions = screen.screen->tableViewLOCATION()->findChild<RowActions*>();
        // Showing the actions for a row also selects it, so edit and delete work on b although A
        // was selected.
        actions->showForRow(1, Qt::RightEdge);
        QCOMPARE(screen.selectedName(), QString("b"));
        QVERIFY(actions->rowActionsVisible());
        // The actions hide by themselves within three seconds. Triggering them afterwards still
        // works and applies to the selected location.
        QTRY_VERIFY_WITH_TIMEOUT(!actions->rowActionsVisible(), 3000);
        actions->editAction()->trigger();
        QVERIFY(screen.screen->RBLEditCategoryPopover()->isShown());
        actions->editAction()->trigger();
        QTRY_VERIFY(!screen.screen->RBLEditCategoryPopover());
        actions->deleteAction()->trigger();
        QVERIFY(screen.screen->RBLAskDeletePopover()->isShown());
        QCOMPARE(screen.screen->askDelete()->itemNameCtl()->text(), QString("b"));
        // A second trigger closes the question, as with the editor. The edit popover is then gone
        // and its getter gives null, whereas the delete popover stays and is only hidden, so it is
        // asked whether it is shown.
        actions->deleteAction()->trigger();
        QTRY_VERIFY(!screen.screen->RBLAskDeletePopover()->isShown());
    }

    // The question counts what goes and what stays; the location's policy and claim go with
    // it, other claims stay, and nothing left names the location.
    void deletingALocationKeepsItsItemsAndTakesItsPoliciesAndClaims()
    {
        Screen screen;
        auto policy = screen.store.add(&QNP_Model::insurance, "P1");
        policy->itemID = QStringLiteral("A");
        screen.store.add(&QNP_Model::claims, "K1")->itemID = QStringLiteral("A");
        // K2 hangs on item I3, which lies in location b, so it must outlive the deletion of A,
        // while K1 goes with it.
        screen.store.add(&QNP_Model::claims, "K2")->itemID = QStringLiteral("I3");
        const QString file = StoreFixture::writeFile("D1.jpg");
        screen.store.locationDocument("D1", "A", "D1.jpg");
        auto mortgage = screen.store.liability("L1", "Mortgage");
        mortgage->locationID = QStringLiteral("A");
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        // The observer writes into this list by reference, so the list has to outlive any
        // delivery.
        QList<QString> heard;
        QObject context;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, &context,
            [&](const NotificationCenter::Notification& n) { heard.append(n.name); });
        // The counts are taken when the question opens: items I1 and the archived I2, the
        // mortgage, one document, one policy and one claim.
        screen.screen->deleteLocationHandler(screen.child<CommandBarButton>("deleteButtonA"));
        QVERIFY(screen.screen->RBLAskDeletePopover()->isShown());
        QCOMPARE(screen.screen->askDelete()->messageCtl()->text(),
                 "Please confirm that you want to delete the selected location/partition. 2 "
                 "item(s) keep their records but lose their location. 1 liability(ies) keep "
                 "their records but lose their location. Its 1 photo(s) and "
                 "document(s) are deleted with their files. Its 1 insurance policy(ies) are "
                 "deleted. Its 1 claim(s) are deleted.");
        screen.confirmDelete();
        // The whole delete posts a single reload notification, however many records it touches.
        QCOMPARE(heard, QList<QString>({"dataReFetched"}));
        QCOMPARE(screen.stored(), QStringList({"b", "c"}));
        QVERIFY(!QNData::shared()->getLocationFromID("A"));
        // I1 and I2 remain as records with their location unset, not set to an empty string. I3 is
        // passed over as it keeps location B.
        for (const auto& item : std::as_const(*screen.store.model().assetscat))
            if (*item->ID != "I3")
                QVERIFY(!item->locationID);
        QVERIFY(!mortgage->locationID);
        QCOMPARE(screen.store.model().insurance->size(), 0);
        QCOMPARE(screen.store.model().claims->size(), 1);
        QCOMPARE(screen.store.model().locdocs->size(), 0);
        QCOMPARE(danglingReferences(screen.store.model()), QStringList());
        QVERIFY(!QFile::exists(file));
        // With no edited location left to return to, the next selection falls on the first
        // remaining row, b.
        QVERIFY(!screen.screen->editedLocationItemID());
        QTRY_COMPARE(screen.selectedName(), QString("b"));

        // c holds nothing: its question says only that.
        screen.select(1);
        screen.screen->deleteLocationHandler(screen.child<CommandBarButton>("deleteButtonA"));
        QCOMPARE(screen.screen->askDelete()->messageCtl()->text(),
                 "Please confirm that you want to delete the selected location/partition.");
    }

    void aFailedSaveAfterADeleteIsShownAndTheFileStays()
    {
        Screen screen;
        screen.show();
        // An empty string means the save succeeded. This save puts A into the data file while
        // writing still works, giving the failed one something to leave untouched.
        QCOMPARE(QNData::shared()->saveData(false), QString());
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        // Both must be in place before the delete: the seam makes the save fail with this text,
        // and the scripted dialogs record the error message in place of a real dialog.
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        ScriptedDialogs dialogs;
        screen.screen->deleteLocationHandler(screen.screen->tableViewLOCATION());
        screen.confirmDelete();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        // The file is read from disk rather than through the store, to show that the failed save
        // left the earlier contents there.
        QFile data(screen.home.dataFile());
        QVERIFY(data.open(QIODevice::ReadOnly));
        QVERIFY(data.readAll().contains("\"A\""));
        // The delete is taken back, as the data file still holds the location.
        QCOMPARE(screen.stored(), QStringList({"A", "b", "c"}));
    }

    // Another screen's confirmation, or this one once closed, deletes nothing.
    void onlyItsOwnShownConfirmationDeletes()
    {
        Screen screen;
        screen.show();
        QTRY_COMPARE(screen.selectedName(), QString("A"));
        // Three confirmations must have no effect: one from a control this screen does not own,
        // one from its own control before the question was opened, and one after it was closed.
        LocAskDeleteControl other;
        other.okButtonClick();
        screen.screen->askDelete()->okButtonClick();
        QCOMPARE(screen.stored(), QStringList({"A", "b", "c"}));
        screen.screen->deleteLocationHandler(screen.screen->tableViewLOCATION());
        // With the question open, this call closes it and deletes nothing.
        screen.screen->assetCategorydDelete();
        QTRY_VERIFY(!screen.screen->RBLAskDeletePopover()->isShown());
        screen.screen->askDelete()->okButtonClick();
        QCOMPARE(screen.stored(), QStringList({"A", "b", "c"}));
    }

    void theTabsAreThePoliciesClaimsAndDocuments()
    {
        Screen screen;
        screen.show();
        QTabWidget* tabs = screen.screen->locationsTabView();
        QCOMPARE(tabs->count(), 3);
        tabs->setCurrentIndex(2);
        // The screen follows the tab widget's index, counted from 0, so 2 is the last of the three
        // tabs.
        QCOMPARE(screen.screen->selectedTabItem(), 2);
        // These are the row heights in pixels, fixed for each table.
        QCOMPARE(screen.screen->documentListTable()->verticalHeader()->defaultSectionSize(), 58);
        QCOMPARE(screen.screen->tableViewLOCATION()->verticalHeader()->defaultSectionSize(), 98);
        QCOMPARE(screen.screen->tableViewITEMS()->verticalHeader()->defaultSectionSize(), 67);
    }
};

// Creates the application object that the widgets need and runs the slots. The include below is
// required because the class with Q_OBJECT is declared in a source file, so its generated code has
// to be compiled here.
QTEST_MAIN(TestLocationsScreen)
#include "tst_locationsscreen.moc"
