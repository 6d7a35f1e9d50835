#include "ShellTesting.h"
#include "support/FolderSnapshot.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/RecordTabTables.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppBackupCommands.h"
#include "app/AppDataCommands.h"
#include "app/AppMenus.h"
#include "app/AskSampleData.h"
#include "exchange/CSVImportPanelVC.h"
#include "items/InventoryViewController.h"
#include "items/editor/MergeItemsVC.h"
#include "items/editor/SBAssignVC.h"
#include "lists/screens/PackingViewController.h"
#include "lists/screens/TagsViewController.h"
#include "people/screens/ContactsVC.h"
#include "places/CollectionsVC.h"
#include "places/LocationsViewController.h"
#include "places/RoomsVC.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_CategoryDocument.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/QNP_Trip.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/ConfirmationVC.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Tab = InventoryViewController::Tab;

// The started shell, for the commands of the menus and the welcome sheet.
struct Shell {
    AppDelegate delegate{SectionRegistry{}};
    AppDataCommands* data = new AppDataCommands(&delegate);
    AppBackupCommands* commands = new AppBackupCommands(&delegate, data);
    Shell() { launch(delegate); }
};

// An open inventory holding a record of every kind and their attached files, saved. Armchair
// (A) has a document with its file and thumbnail, a journal entry, a policy, a claim, an event
// with a reminder and a loan to Hazel, its heir; Bookcase (B) and Clock (C) have nothing of
// their own. The location Loft holds A and B, covered by its policy, and has a document and a
// claim. A and B carry the tag and are on the packing list, which a trip takes; A is in the
// room and the collection. One shared document, a liability, a snapshot and a custom label.
struct Household {
    TempInventory home;
    ScriptedDialogs dialogs;
    StoreFixture store;
    std::vector<std::unique_ptr<QWidget>> windows;
    std::unique_ptr<Shell> shell;
    // The row's last press, which runs the command.
    std::function<void()> press;

    Household()
    {
        QNP_Model& model = store.model();
        model.customA = "Insured by";
        auto a = store.item("A", "Armchair");
        auto b = store.item("B", "Bookcase");
        store.item("C", "Clock")->purchasePrice = 80;
        store.liability("M", "Mortgage");
        for (const auto& item : {a, b}) {
            item->tags = makeIdList({"T1"});
            item->locationID = "L1";
            item->propertyInsurance = "PL";
        }
        a->purchasePrice = 400;
        b->purchasePrice = 150;
        a->roomID = "R1";
        a->collectionID = "K1";
        a->heirID = "H1";
        a->PrimaryDocumentID = "D1";
        attach(store.document("D1", "A", "D1.jpg", "D1_t.jpg"));
        attach(store.locationDocument("LD1", "L1", "LD1.pdf", "LD1_t.jpg"));

        store.add(&QNP_Model::locationsArray, "L1", "Loft");
        auto cover = store.add(&QNP_Model::insurance, "PL");
        cover->itemID = "L1";
        cover->company = "Harbour Mutual";
        cover->policyNo = "H-1";
        auto roofClaim = store.add(&QNP_Model::claims, "CL");
        roofClaim->itemID = "L1";
        roofClaim->title = "Roof leak";

        auto entry = store.add(&QNP_Model::journal, "J1", "Reupholstered");
        entry->itemID = "A";
        entry->amount = 120;
        auto policy = store.add(&QNP_Model::insurance, "PA");
        policy->itemID = "A";
        policy->company = "Acme Mutual";
        policy->policyNo = "A-7";
        auto claim = store.add(&QNP_Model::claims, "CA");
        claim->itemID = "A";
        claim->title = "Torn cover";
        claim->policyNo = "A-7";
        auto event = store.add(&QNP_Model::events, "E1", "Clean");
        event->itemID = "A";
        event->date = QDateTime(QDate(2040, 5, 1), QTime(9, 0));
        event->createNotification = true;
        event->scheduleSystemNotificationForItem("Armchair");
        auto loan = store.add(&QNP_Model::loans, "N1");
        loan->itemID = "A";
        loan->loanedToID = "H1";

        store.add(&QNP_Model::contacts, "H1", "Hazel");
        store.add(&QNP_Model::rooms, "R1", "Attic");
        store.add(&QNP_Model::collections, "K1", "Heirlooms");
        store.add(&QNP_Model::tags, "T1", "Fragile")->hexColorString = "RED";
        store.add(&QNP_Model::packing, "P1", "Move")->itemList = makeIdList({"A", "B"});
        store.add(&QNP_Model::trips, "TR1", "Summer")->packingList = makeIdList({"P1"});
        store.add(&QNP_Model::documentsArray, "S1", "Deed");
        store.snapshot(2024, 1, {{"A", 400}, {"B", 150}, {"C", 80}}, {{"M", 1000}});
        settle(model);
    }

    // What the screens and the load fill in where it is missing, so that the records stay as
    // saved until the command runs.
    static void settle(QNP_Model& model)
    {
        const QDateTime day(QDate(2023, 4, 1), QTime(10, 0));
        for (const auto& items : {model.assetscat, model.liabilitycat})
            for (qsizetype i = 0; i < items->size(); ++i) {
                SB_InventoryItem& item = *items->at(i);
                item.sortOrder = qint32(i);
                item.createTS = day;
                item.updateTS = day;
            }
        for (const auto& documents : {model.documents, model.locdocs})
            for (const auto& document : std::as_const(*documents))
                document->dateAdded = day;
    }

    static void attach(const std::shared_ptr<QNP_InventoryDocument>& document)
    {
        StoreFixture::writeFile(*document->path, "the scan of " + document->ID->toUtf8());
        StoreFixture::writeFile(*document->thumbnail,
                                "the small scan of " + document->ID->toUtf8());
    }

    template <class Screen> Screen& show(std::function<void(Screen&)> beforeShowing = {})
    {
        auto made = std::make_unique<Screen>();
        Screen& screen = *made;
        windows.push_back(std::move(made));
        if (beforeShowing)
            beforeShowing(screen);
        screen.resize(1300, 800);
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen))
            qFatal("the screen did not appear");
        return screen;
    }
    // The shell started over the saved inventory, which it reads from the data file.
    Shell& startShell()
    {
        shell = std::make_unique<Shell>();
        return *shell;
    }
};

// What a failed command must leave as it found: the records in memory, the data file, the
// documents folder (attached files, kept copies, staging folders) and the reminders; and the
// root record and items as the very objects the screens hold.
struct State {
    std::shared_ptr<QNP_Model> root;
    QList<std::shared_ptr<SB_InventoryItem>> items;
    QByteArray records;
    QByteArray dataFile;
    QStringList folder;
    QStringList reminders;

    static State of(Household& household)
    {
        State state;
        state.root = QNData::shared()->appData();
        state.items = *state.root->assetscat;
        QString error;
        state.records = state.root->toData(&error);
        QFile data(QNData::shared()->dataFilePath());
        if (data.open(QIODevice::ReadOnly))
            state.dataFile = data.readAll();
        state.folder = FolderSnapshot::of(household.home.documentsFolder());
        for (const UserNotification& reminder : household.home.reminders().scheduledNotifications())
            state.reminders << reminder.identifier + QLatin1Char(' ') +
                                   reminder.deliveryDate.toString(Qt::ISODate);
        state.reminders.sort();
        return state;
    }
};

// The paths at which two JSON values differ, "a_cat[0].name" and the like, so that a failure
// names what stayed changed.
void collectDifferences(const QJsonValue& before, const QJsonValue& after, const QString& at,
                        QStringList* out)
{
    if (before == after)
        return;
    if (before.isObject() && after.isObject()) {
        const QJsonObject was = before.toObject(), is = after.toObject();
        QStringList keys = was.keys() + is.keys();
        keys.removeDuplicates();
        for (const QString& key : std::as_const(keys))
            collectDifferences(was.value(key), is.value(key),
                               at.isEmpty() ? key : at + QLatin1Char('.') + key, out);
        return;
    }
    if (before.isArray() && after.isArray() && before.toArray().size() == after.toArray().size()) {
        const QJsonArray was = before.toArray(), is = after.toArray();
        for (qsizetype i = 0; i < was.size(); ++i)
            collectDifferences(was.at(i), is.at(i), QStringLiteral("%1[%2]").arg(at).arg(i), out);
        return;
    }
    if (before.isArray() && after.isArray())
        out->append(QStringLiteral("%1: %2 records, were %3")
                        .arg(at)
                        .arg(after.toArray().size())
                        .arg(before.toArray().size()));
    else
        out->append(at);
}

QStringList differences(const QByteArray& before, const QByteArray& after)
{
    QStringList out;
    collectDifferences(QJsonDocument::fromJson(before).object(),
                       QJsonDocument::fromJson(after).object(), {}, &out);
    return out;
}

// The lines that came or went.
QStringList changedLines(const QStringList& before, const QStringList& after)
{
    QStringList out;
    for (const QString& line : before)
        if (!after.contains(line))
            out << QStringLiteral("gone: ") + line;
    for (const QString& line : after)
        if (!before.contains(line))
            out << QStringLiteral("new: ") + line;
    return out;
}

bool hudShown()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (qobject_cast<ProgressHud*>(widget))
            return true;
    return false;
}

// ---- Driving the screens ---------------------------------------------------------------------

void selectRows(QAbstractItemView* table, const QList<int>& rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The OK of the confirmation the popover shows.
void pressOk(Household& household, Popover* popover)
{
    QVERIFY(popover && popover->isShown());
    auto* confirmation = qobject_cast<ConfirmationVC*>(popover->contentWidget());
    QVERIFY(confirmation);
    household.press = [confirmation] { confirmation->okButtonClick(); };
}

// The item screen with the items of those IDs selected.
InventoryViewController& itemScreen(Household& household, const QStringList& itemIDs)
{
    auto& screen = household.show<InventoryViewController>();
    QList<int> rows;
    for (const QString& id : itemIDs)
        rows << int(screen.itemList().rowOfItem(id));
    selectRows(screen.findChild<QTableView*>("tableViewA"), rows);
    return screen;
}

void deleteItem(Household& household)
{
    auto& screen = itemScreen(household, {"A"});
    screen.deleteInventoryItemHandler(nullptr);
    pressOk(household, screen.RBLAskDeletePopover());
}

void deleteItemDocument(Household& household)
{
    auto& screen = itemScreen(household, {"A"});
    selectRows(screen.findChild<QTableView*>("documentListTable"), {0});
    QCOMPARE(screen.getSelectedInventoryDocument(nullptr)->ID, QStringLiteral("D1"));
    screen.deleteDOCHandler(nullptr);
    pressOk(household, screen.RBLAskDeleteDocumentPopover());
}

// Armchair's one record in the tab of the item screen.
template <Tab which> void deleteItemRecord(Household& household)
{
    auto& screen = itemScreen(household, {"A"});
    auto* table = screen.findChild<QTableView*>(QLatin1String(tableName(which)));
    QVERIFY(table);
    selectRows(table, {0});
    screen.deleteRecordHandler(which, nullptr);
    QTRY_VERIFY(screen.recordConfirmation(which)->popover()->isShown());
    pressOk(household, screen.recordConfirmation(which)->popover());
}

void deleteLocation(Household& household)
{
    auto& screen = household.show<LocationsViewController>();
    selectRows(screen.tableViewLOCATION(), {0});
    screen.deleteLocationHandler(screen.tableViewLOCATION());
    pressOk(household, screen.RBLAskDeletePopover());
}

// The one record of a record-list screen (contacts, tags, packing lists).
template <class Screen> void deleteListed(Household& household)
{
    auto& screen = household.show<Screen>();
    QCOMPARE(screen.masterModel()->rowCount(), 1);
    selectRows(screen.masterTable(), {0});
    screen.deleteCategoryHandler(screen.deleteButtonA());
    pressOk(household, screen.askDelete()->popover());
}

// The one room or collection.
template <class Screen> void deletePlace(Household& household)
{
    auto& screen = household.show<Screen>([](Screen& made) {
        made.setCanSort(true);
        made.setCanReorder(false);
    });
    selectRows(screen.mainTableView(), {0});
    screen.deleteButtonHandler(screen.mainTableView());
    pressOk(household, screen.RBLAskDeletePopover());
}

void deleteAllData(Household& household)
{
    Shell& shell = household.startShell();
    shell.delegate.menus()->action(AppMenus::Command::DeleteAll)->trigger();
    pressOk(household, shell.commands->DeleteAllPopover());
}

void choose(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Armchair and Clock merged into Bookcase.
void mergeItems(Household& household)
{
    auto& screen = itemScreen(household, {"A", "B", "C"});
    screen.mergeItemsIntoOneMenuHandler(nullptr);
    QVERIFY(screen.RBLMergeItems()->isShown());
    auto* merge = qobject_cast<MergeItemsVC*>(screen.RBLMergeItems()->contentWidget());
    choose(merge->itemsCombo(), 1);
    QCOMPARE(merge->itemsCombo()->currentText(), QStringLiteral("Bookcase"));
    household.press = [merge] { merge->saveButtonClick(); };
}

// The assign popover of the item screen, its first record chosen, for every item.
template <void (InventoryViewController::*command)(QWidget*)> void assign(Household& household)
{
    auto& screen = itemScreen(household, {"A", "B", "C"});
    (screen.*command)(nullptr);
    QVERIFY(screen.RBLAssignToItem()->isShown());
    auto* form = qobject_cast<SBAssignVC*>(screen.RBLAssignToItem()->contentWidget());
    choose(form->comboPopup(), 1);
    household.press = [form] { form->saveButtonClick(); };
}

// Armchair's document moved to Bookcase.
void moveDocuments(Household& household)
{
    auto& screen = itemScreen(household, {"A"});
    screen.moveItemDocumentMenuHandler(nullptr);
    QVERIFY(screen.RBLAssignToItem()->isShown());
    auto* form = qobject_cast<SBAssignVC*>(screen.RBLAssignToItem()->contentWidget());
    choose(form->comboPopup(), 1);
    QCOMPARE(form->comboPopup()->currentText(), QStringLiteral("Bookcase"));
    household.press = [form] { form->saveButtonClick(); };
}

// One chair from a CSV file, with "Replace all data" on and its question answered yes.
void importReplacingAll(Household& household)
{
    auto& panel = household.show<CSVImportPanelVC>();
    panel.setImportedArray({{"SB_Name"}, {"Chair"}});
    QCheckBox* replace = panel.overwriteAllData();
    // On its box: the row is as wide as the panel.
    QTest::mouseClick(replace, Qt::LeftButton, {}, {8, replace->height() / 2});
    QVERIFY(replace->isChecked());
    household.dialogs.answerButton(QMessageBox::Yes);
    household.press = [&panel] { QTest::mouseClick(panel.importBtn(), Qt::LeftButton); };
}

void loadSample(Household& household)
{
    household.startShell();
    auto& question = *new AskSampleData(QNData::shared()->primaryItemCounts());
    household.windows.emplace_back(&question);
    question.show();
    household.press = [&question] { QTest::mouseClick(question.okButton(), Qt::LeftButton); };
}

using Row = void (*)(Household&);

// The inventory saved, the row's command made ready up to its last press, and the state then.
void prepare(Household& household, Row command, State* before)
{
    QVERIFY(QNData::shared()->saveData(false).isNull());
    command(household);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(household.press);
    *before = State::of(household);
    const QStringList unsaved = differences(before->dataFile, before->records);
    QVERIFY2(unsaved.isEmpty(), qPrintable(unsaved.join(u'\n')));
}

// The last press, and everything it set off until its save has ended and the HUD is gone.
void runThrough(Household& household, const WriteSeam& seam)
{
    household.press();
    QTRY_VERIFY(!seam.writtenPaths().isEmpty() && !hudShown());
    QCoreApplication::sendPostedEvents();
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestCommandSaves : public QObject {
    Q_OBJECT

    static void addRows(bool withVariants)
    {
        QTest::addColumn<Row>("command");
        // Only the data file's write fails; the copies kept beside it are written.
        QTest::addColumn<bool>("onlyTheDataFile");
        QTest::newRow("item delete") << Row(deleteItem) << false;
        QTest::newRow("item document delete") << Row(deleteItemDocument) << false;
        QTest::newRow("location delete") << Row(deleteLocation) << false;
        QTest::newRow("contact delete") << Row(deleteListed<ContactsVC>) << false;
        QTest::newRow("room delete") << Row(deletePlace<RoomsVC>) << false;
        QTest::newRow("collection delete") << Row(deletePlace<CollectionsVC>) << false;
        QTest::newRow("tag delete") << Row(deleteListed<TagsViewController>) << false;
        QTest::newRow("packing list delete") << Row(deleteListed<PackingViewController>) << false;
        QTest::newRow("event delete") << Row(deleteItemRecord<Tab::Events>) << false;
        QTest::newRow("journal entry delete") << Row(deleteItemRecord<Tab::Journal>) << false;
        QTest::newRow("policy delete") << Row(deleteItemRecord<Tab::Insurance>) << false;
        QTest::newRow("claim delete") << Row(deleteItemRecord<Tab::Claims>) << false;
        QTest::newRow("loan delete") << Row(deleteItemRecord<Tab::Loans>) << false;
        QTest::newRow("Delete All Data") << Row(deleteAllData) << false;
        QTest::newRow("merging items") << Row(mergeItems) << false;
        QTest::newRow("CSV import replacing all data") << Row(importReplacingAll) << false;
        if (withVariants)
            QTest::newRow("CSV import replacing all data, kept copy written")
                << Row(importReplacingAll) << true;
        QTest::newRow("loading the sample") << Row(loadSample) << false;
        QTest::newRow("assigning a location")
            << Row(assign<&InventoryViewController::assignLocationToItemHandler>) << false;
        QTest::newRow("assigning a packing list")
            << Row(assign<&InventoryViewController::assignToPacketList>) << false;
        QTest::newRow("moving documents") << Row(moveDocuments) << false;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
    }

    void aCommandWhoseSaveFailsLeavesEverythingAsItWas_data() { addRows(true); }
    // A command whose save fails is taken back whole, and the next save that succeeds writes
    // nothing of it.
    void aCommandWhoseSaveFailsLeavesEverythingAsItWas()
    {
        QFETCH(Row, command);
        QFETCH(bool, onlyTheDataFile);
        Household household;
        State before;
        prepare(household, command, &before);
        if (QTest::currentTestFailed())
            return;
        {
            WriteSeam seam;
            seam.failWith(QStringLiteral("No space left on device"),
                          onlyTheDataFile ? QNData::shared()->dataFilePath() : QString());
            runThrough(household, seam);
            if (QTest::currentTestFailed())
                return;
            const State after = State::of(household);
            const QStringList records = differences(before.records, after.records);
            QVERIFY2(records.isEmpty(), qPrintable(records.join(u'\n')));
            const QStringList reminders = changedLines(before.reminders, after.reminders);
            QVERIFY2(reminders.isEmpty(), qPrintable(reminders.join(u'\n')));
            const QStringList folder = changedLines(before.folder, after.folder);
            QVERIFY2(folder.isEmpty(), qPrintable(folder.join(u'\n')));
            QVERIFY(after.dataFile == before.dataFile);
            QVERIFY(after.root == before.root);
            QVERIFY(after.items == before.items);
        }
        QVERIFY(QNData::shared()->saveData(false).isNull());
        const QByteArray saved = State::of(household).dataFile;
        const QStringList written = differences(before.dataFile, saved);
        QVERIFY2(written.isEmpty(), qPrintable(written.join(u'\n')));
        QVERIFY(saved == before.dataFile);
    }

    // The other half of the table's worth: each row's command does change the records and
    // the data file when its save succeeds.
    void aCommandWhoseSaveSucceedsIsWritten_data() { addRows(false); }
    void aCommandWhoseSaveSucceedsIsWritten()
    {
        QFETCH(Row, command);
        Household household;
        State before;
        prepare(household, command, &before);
        if (QTest::currentTestFailed())
            return;
        {
            const WriteSeam seam;
            runThrough(household, seam);
            if (QTest::currentTestFailed())
                return;
        }
        const State after = State::of(household);
        QVERIFY(after.records != before.records);
        QVERIFY(after.dataFile != before.dataFile);
    }
};

QTEST_MAIN(TestCommandSaves)
#include "tst_commandsaves.moc"
