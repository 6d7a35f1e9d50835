/*
 * Checks what the tables of the inventory screen show and how their rows react to input. Most
 * tests fill a store with a few records, build the screen on it and ask a table's delegate for the
 * cell it would paint, so texts and pictures are compared without reading pixels. Store, settings
 * and clock are set up before the screen, because it lists its items and selects the first one
 * while it is built. Two tests do compare rendered images, one for traces of an earlier record and
 * one for the events background.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "items/InventoryViewController.h"
#include "lists/editors/EventsBgView.h"
#include "platform/UserDefaults.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/cells/ItemScreenCells.h"
#include "ui/cells/PreviewImageLoader.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RecordTableModel.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>

namespace {

using Screen = InventoryViewController;

// Serves both as the frozen present of the clock and as the date of events, so expected dates do
// not depend on the day of the run.
const QDateTime march4(QDate(2021, 3, 4), QTime(10, 30));

// Aborts the run on an unknown name, so callers never handle a null table.
QTableView* table(const QWidget& screen, const char* name)
{
    auto* found = screen.findChild<QTableView*>(QLatin1String(name));
    if (!found)
        qFatal("no table %s", name);
    return found;
}

// Each kind of table has a delegate for its own cell type. Asking for the wrong type aborts with
// the table's name instead of reading a cell of another layout.
template <class Cell> RecordCellDelegate<Cell>* cellsOf(QTableView* view)
{
    auto* cells = dynamic_cast<RecordCellDelegate<Cell>*>(view->itemDelegate());
    if (!cells)
        qFatal("%s paints other cells", qPrintable(view->objectName()));
    return cells;
}

// Returns a copy of the cell the delegate builds for the row, so it stays valid after the model
// changes but does not follow the change. A row outside the model aborts the run.
template <class Cell> Cell cellAt(QTableView* view, int row)
{
    const auto cell = cellsOf<Cell>(view)->cellFor(view->model()->index(row, 0));
    if (!cell)
        qFatal("no cell at row %d of %s", row, qPrintable(view->objectName()));
    return *cell;
}

// Moves the current index and replaces the selection in one step, so exactly this row is selected
// afterwards, whatever was selected before.
void selectItemRow(const Screen& screen, int row)
{
    QTableView* items = table(screen, "tableViewA");
    items->selectionModel()->setCurrentIndex(items->model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
}

// Lets every queued preview be made and handed to the GUI thread.
void finishPreviews()
{
    // The order matters: once the workers are done, all their results are posted, and sending the
    // posted events then delivers them. The other way round, a preview finished late would still
    // be waiting in the event queue.
    PreviewImageLoader::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

// Writes a picture of one plain colour, which stays a small file even at thousands of pixels a
// side, and returns its full path.
QString writeJpeg(const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 60));
    const QString path = StoreFixture::filePath(name);
    if (!image.save(path, "JPEG", 40))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestItemScreenTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Expected texts such as "$50" and "3/4/21" are in US format and would fail under the
        // locale of another machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The row action signals carry a table pointer, and QSignalSpy can only record argument
        // types known to the meta-type system.
        qRegisterMetaType<QAbstractItemView*>();
    }

    // Every table gets exactly one record, all owned by the same item, so each has a row 0 whose
    // height can be measured.
    void everyTableHasItsRowHeight()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "Armchair");
        store.document("D1", "A");
        store.add(&QNP_Model::journal, "J1")->itemID = "A";
        store.add(&QNP_Model::insurance, "P1")->itemID = "A";
        store.add(&QNP_Model::claims, "K1")->itemID = "A";
        store.add(&QNP_Model::events, "E1")->itemID = "A";
        store.add(&QNP_Model::loans, "L1")->itemID = "A";
        Screen screen;
        const QList<QPair<const char*, int>> heights = {
            {"tableViewA", 67},     {"documentListTable", 58}, {"journalTable", 45},
            {"insuranceTable", 45}, {"claimTable", 45},        {"eventsTable", 45},
            {"loanTable", 45},
        };
        for (const auto& [name, height] : heights) {
            QTableView* view = table(screen, name);
            // The height the screen answers and the height the view really uses are checked
            // separately, since one can change without the other.
            QCOMPARE(screen.heightOfRow(view), height);
            QVERIFY2(view->model()->rowCount() == 1, name);
            QCOMPARE(view->rowHeight(0), height);
        }
        // A table that does not belong to the screen and a null pointer both give 0.
        QTableView other;
        QCOMPARE(screen.heightOfRow(&other), 0);
        QCOMPARE(screen.heightOfRow(nullptr), 0);
    }

    void itemValuesFollowTheLoggedValueSortInRowOrder()
    {
        TempInventory home;
        StoreFixture store;
        // The purchase prices 1, 2 and 3 differ from the logged values 5, 50 and 20, so a cell
        // that showed the wrong source would be noticed. By price the falling order would be Bee,
        // Ant, Zebra; by logged value it is Ant, Bee, Zebra.
        store.item("Z", "Zebra")->purchasePrice = 1;
        store.item("A", "Ant")->purchasePrice = 2;
        store.item("B", "Bee")->purchasePrice = 3;
        store.snapshot(2024, 3, {{"Z", 5}, {"A", 50}, {"B", 20}});
        // These settings have to be stored before the screen is built, since nothing tells it
        // later to read them again.
        UserDefaults::setValue("sortInventoryBy", 1);
        UserDefaults::setValue("UserInventoryValueType", 2);
        UserDefaults::setValue("InventoryViewController_itemsSortOrderKey", false);
        Screen screen;
        QTableView* items = table(screen, "tableViewA");
        QStringList shown;
        for (int row = 0; row < items->model()->rowCount(); ++row) {
            const auto cell = cellAt<QNCategoryCellView>(items, row);
            shown << cell.nameField.text + " " + cell.valueField.text;
            QCOMPARE(cell.valueField.toolTip, QString("Item's purchase price"));
        }
        QCOMPARE(shown, QStringList({"Ant $50", "Bee $20", "Zebra $5"}));
    }

    // Covers a usable thumbnail, one that cannot be decoded and one with no file behind it. Only
    // the first may give a picture; the others have to stay empty without disturbing the list.
    void thumbnailsArriveAsSmallPreviews()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "Armchair");
        store.item("B", "Bookshelf");
        store.item("C", "Clock");
        writeJpeg("big_t.jpg", {4000, 3000});
        // The file exists but has only filler after its first four bytes, so the loader gets as
        // far as decoding and fails there.
        StoreFixture::writeFile("corrupt_t.jpg",
                                QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(200, '\x11'));
        store.document("D1", "A", "big.jpg", "big_t.jpg");
        store.document("D2", "B", "corrupt.jpg", "corrupt_t.jpg");
        store.document("D3", "C", "gone.jpg", "gone_t.jpg"); // never written
        Screen screen;
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTableView* items = table(screen, "tableViewA");
        // Painting comes before the wait, so that the previews the visible rows ask for are
        // already in the queue.
        items->viewport()->repaint();
        finishPreviews();

        // 4000 by 3000 shrinks by a factor of 25 to 160 by 120, which keeps the proportions of 4
        // to 3.
        QCOMPARE(cellAt<QNCategoryCellView>(items, 0).thumbnailView.picture.size(),
                 QSize(160, 120));
        QVERIFY(!cellAt<QNCategoryCellView>(items, 1).thumbnailView.hasImage());
        QVERIFY(!cellAt<QNCategoryCellView>(items, 2).thumbnailView.hasImage());
        items->viewport()->repaint(); // the empty ones paint without a picture
    }

    void documentCellsFollowTheSelectedItem()
    {
        TempInventory home;
        StoreFixture store;
        FakeClock clock(march4);
        // Both documents of the armchair have type 0. The invoice ID on the item makes D2 read
        // "invoice" all the same, while D1 reads "photo" and carries the star of the primary
        // document.
        auto armchair = store.item("A", "Armchair");
        armchair->PrimaryDocumentID = "D1";
        armchair->InvoiceDocumentID = "D2";
        store.document("D1", "A", "photo.jpg")->type = 0;
        store.document("D2", "A", "bill.pdf")->type = 0;
        store.item("B", "Bookshelf");
        store.document("D3", "B", "bill.pdf")->type = 2;
        Screen screen;
        QTableView* documents = table(screen, "documentListTable");
        QCOMPARE(documents->model()->rowCount(), 2);
        QStringList shown;
        for (int row = 0; row < 2; ++row) {
            const auto cell = cellAt<QNDocCellView>(documents, row);
            shown << cell.nameField.text + " " + cell.typeField.text +
                         (cell.primaryDocStar.hidden ? "" : " *");
            // A document without a date is shown with the moment it was first listed.
            QCOMPARE(cell.dateField.text, QString("3/4/21"));
        }
        // Sorting the texts keeps the test independent of the order in which the table lists the
        // two documents.
        shown.sort();
        QCOMPARE(shown, QStringList({"Document D1 photo *", "Document D2 invoice"}));
        // The date is written into the record as well, not just shown in the cell, so later
        // listings will find it there.
        QCOMPARE(*store.model().documents->at(0)->dateAdded, march4);

        // The bookshelf names no primary or invoice document, so the type text of D3 comes from
        // its own type and no star is shown.
        selectItemRow(screen, 1);
        QCOMPARE(documents->model()->rowCount(), 1);
        const auto receipt = cellAt<QNDocCellView>(documents, 0);
        QCOMPARE(receipt.typeField.text, QString("receipt"));
        QVERIFY(receipt.primaryDocStar.hidden);
    }

    // A view paints each row afresh from its record: a row that showed one record and then
    // another looks exactly as if it had only ever shown the second.
    void aRowShowsNothingOfTheRecordBefore()
    {
        TempInventory home;
        StoreFixture store;
        // One event has every optional part filled in and the other only its name, so anything
        // left over from the first would be visible in the second.
        auto full = store.add(&QNP_Model::events, "E1", "Service");
        full->desc = "Every spring at the shop";
        full->date = march4;
        full->repeats = full->createNotification = full->acked = true;
        auto bare = store.add(&QNP_Model::events, "E2", "Oil");

        // A table of its own, without the screen around it, so that the grabbed pixels depend on
        // nothing but the record. The delegate's function keeps a pointer to this object, which
        // therefore has to stay where it was made.
        struct View {
            View()
            {
                view.setModel(&model);
                view.horizontalHeader()->setStretchLastSection(true);
                view.horizontalHeader()->hide();
                view.verticalHeader()->hide();
                view.verticalHeader()->setDefaultSectionSize(EventsCellView::rowHeight);
                // The view does not take ownership of a delegate, so the view is also passed as
                // its parent and deletes it.
                view.setItemDelegate(new RecordCellDelegate<EventsCellView>(
                    [this](const QModelIndex& index) -> std::optional<EventsCellView> {
                        const auto event = model.recordAt(index.row());
                        return event ? std::optional(ItemScreenCells::eventCell(*event))
                                     : std::nullopt;
                    },
                    &view));
                view.resize(600, 120);
            }
            QImage row() { return view.viewport()->grab(QRect(0, 0, 600, 45)).toImage(); }

            // The model is declared before the view, so it exists when the constructor connects
            // them and is destroyed after the view that uses it.
            RecordTableModel<QNP_Event> model{[](const QNP_Event&) { return QString(); }, {}};
            QTableView view;
        };
        View fresh;
        fresh.model.setRows({bare});
        const QImage expected = fresh.row();
        View reused;
        reused.model.setRows({full});
        const QImage first = reused.row();
        reused.model.setRows({bare});
        // Guards the comparison below: if both records gave the same picture, for example an empty
        // one, equality would prove nothing.
        QVERIFY(first != expected);
        QCOMPARE(reused.row(), expected);
    }

    void rowActionsReachTheScreen_data()
    {
        // One case for each action, on two different tables, so that the pointer sent with the
        // signal is tested as well as the choice of signal.
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("button");
        QTest::newRow("items, edit") << "tableViewA"
                                     << "rowEditAction";
        QTest::newRow("loans, delete") << "loanTable"
                                       << "rowDeleteAction";
    }
    void rowActionsReachTheScreen()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, button);
        TempInventory home;
        StoreFixture store;
        store.item("A", "Armchair");
        store.item("B", "Bookshelf");
        store.add(&QNP_Model::loans, "L1", "Weekend")->itemID = "A";
        Screen screen;
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The loan table lies on tab 6 and has to be showing to be swiped. The item table is
        // outside the tabs, so its case is not affected.
        screen.findChild<QTabWidget*>("mainInventoryTabView")->setCurrentIndex(6);
        QTableView* view = table(screen, qPrintable(tableName));
        QSignalSpy edits(&screen, &Screen::rowEditRequested);
        QSignalSpy deletes(&screen, &Screen::rowDeleteRequested);

        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        // A horizontal wheel turn of -60 with no pixel distance stands for the swipe that uncovers
        // the buttons. It is sent directly, so the panel can be checked on the next lines without
        // waiting.
        QWheelEvent swipe(at, view->viewport()->mapToGlobal(at), {}, {-60, 0}, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &swipe);
        auto* actions = view->findChild<RowActions*>("rowActions");
        QVERIFY(actions->rowActionsVisible());
        actions->panel()->findChild<QPushButton*>(button)->click();

        // The expected spy has to hold one signal, and the sum of both spies below has to be one
        // as well, which rules out that the other action fired too.
        QSignalSpy& heard = button == "rowEditAction" ? edits : deletes;
        QCOMPARE(heard.size(), 1);
        QCOMPARE(heard.first().first().value<QAbstractItemView*>(), view);
        QCOMPARE(edits.size() + deletes.size(), 1);
        // The swiped row also has to end up as the only selected one, so that a handler working on
        // the selection gets the right record.
        QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(view->selectionModel()->selectedRows().first().row(), 0);
    }

    void theAcknowledgeButtonOfADatedEventIsPressable()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "Armchair");
        auto dated = store.add(&QNP_Model::events, "E1", "Service");
        dated->itemID = "A";
        dated->date = march4;
        store.add(&QNP_Model::events, "E2", "Undated")->itemID = "A";
        Screen screen;
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.findChild<QTabWidget*>("mainInventoryTabView")->setCurrentIndex(5);
        QTableView* events = table(screen, "eventsTable");
        QCOMPARE(events->model()->rowCount(), 2);
        QSignalSpy acks(&screen, &Screen::eventAckRequested);

        // Both rows are clicked at the place of the button, although one event has no date. That
        // click must have no effect, which the count of one signal confirms.
        for (int row = 0; row < 2; ++row) {
            const QRect cell = events->visualRect(events->model()->index(row, 0));
            QTest::mouseClick(events->viewport(), Qt::LeftButton, {},
                              EventsCellView::ackButtonRect(cell).center());
        }
        // The row of the dated event is looked up, so the test does not depend on how the table
        // sorts events without a date.
        const int datedRow = cellAt<EventsCellView>(events, 0).nameField.text == "Service" ? 0 : 1;
        QCOMPARE(acks.size(), 1);
        QCOMPARE(acks.first().first().toInt(), datedRow);
        // The acknowledgement's save ends before the screen goes: its follow-up reloads it.
        QTRY_VERIFY(!screen.findChild<ProgressHud*>());
    }

    // The events tab lies on the events background, which shows below the last event and
    // stays light, with dark texts, in a dark window.
    void theEventsAreaIsDrawnOnItsBackground()
    {
        TempInventory home;
        StoreFixture store;
        store.item("A", "Armchair");
        store.add(&QNP_Model::events, "E1", "Service")->itemID = "A";
        Screen screen;
        // The palette is nearly black with white text, so a background or text colour inherited
        // from the window cannot be mistaken for the light one expected.
        QPalette dark = screen.palette();
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::Base, QColor(20, 20, 20));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Text, Qt::white);
        screen.setPalette(dark);
        screen.resize(1000, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        auto* tabs = screen.findChild<QTabWidget*>("mainInventoryTabView");
        tabs->setCurrentIndex(5);
        QTableView* events = table(screen, "eventsTable");
        auto* background = qobject_cast<EventsBgView*>(tabs->currentWidget());
        QVERIFY(background);
        // Mapping a point to the background below is only valid if the table lies inside it.
        QVERIFY(background->isAncestorOf(events));
        QCOMPARE(events->model()->rowCount(), 1);

        const QImage drawn = background->grab().toImage();
        // Takes a point in the middle of the table, 10 pixels below its only row. With a row
        // height of 45 that is 55 pixels down in the viewport, where no event is drawn.
        const QPoint belowTheEvent = events->viewport()->mapTo(
            background, QPoint(events->viewport()->width() / 2, events->rowHeight(0) + 10));
        QCOMPARE(drawn.pixelColor(belowTheEvent), QColor(0xf0, 0xf0, 0xf0));
        QVERIFY(events->palette().color(QPalette::Text).lightness() < 128);
        // The other tabs keep the window's look.
        QCOMPARE(tabs->widget(4)->palette().color(QPalette::Window), QColor(30, 30, 30));
    }
};

QTEST_MAIN(TestItemScreenTables)
#include "tst_itemscreentables.moc"
