/*
 * Runs the contacts screen against a temporary inventory and checks its list of contacts, the two
 * tabs for the selected one, deleting, and the editors it opens. The fixture stores contacts,
 * items and loans, and the screen is made afterwards by show(), so loans added by a test are there
 * from the start. A contact has to be selected before the tabs show anything. Sort directions live
 * in the user defaults and would pass from one test to the next if they were not removed before
 * each.
 */
#include "support/DanglingReferences.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/ui/DiscardQuestion.h"

#include "people/screens/ContactsVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/ConfirmationPrompt.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RBLAskDeleteItemVC.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// An open inventory with the contacts Ann and Bob, Ann heir to two items (one archived, one
// of three pieces) and Bob to one, and the contacts screen as the shell makes it, shown.
struct Contacts {
    // Members are built in this order and destroyed in reverse: the store comes after its folder,
    // and the screen goes before the records it shows.
    TempInventory home;
    StoreFixture store;
    // Bob is stored before Ann, so finding Ann in row 0 shows that the screen sorts.
    std::shared_ptr<QNP_Contact> bob = store.add(&QNP_Model::contacts, "C2", "Bob");
    std::shared_ptr<QNP_Contact> ann = store.add(&QNP_Model::contacts, "C1", "Ann");
    std::unique_ptr<ContactsVC> screen;

    Contacts()
    {
        // The summaries are compared as text with a dollar sign, so the locale must not depend on
        // the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // With no animation a popover opens and closes without a test having to wait for it to
        // play.
        Popover::setAnimationDuration(0);
        // Ann's total is 10 + 5 = 15. The three pieces of the clock do not multiply its price, and
        // the archived vase counts like any other item.
        item("I1", "vase", "C1", 10)->archived = true;
        item("I2", "Clock", "C1", 5)->quantity = 3;
        item("I3", "lamp", "C2", 7);
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    // Makes the contact the item's heir by ID. The price is what the totals are added up from.
    std::shared_ptr<SB_InventoryItem> item(const QString& id, const QString& name,
                                           const QString& heir, double price)
    {
        auto item = store.item(id, name);
        item->heirID = heir;
        item->purchasePrice = price;
        return item;
    }
    // A loan made here counts as open until a test marks it returned. The item ID is not checked,
    // which lets a test lend an item that does not exist.
    std::shared_ptr<QNP_Loan> loan(const QString& id, const QString& itemID, const QString& to)
    {
        auto loan = store.add(&QNP_Model::loans, id);
        loan->itemID = itemID;
        loan->loanedToID = to;
        return loan;
    }
    ContactsVC& show()
    {
        // On a second call the new screen is built before the old one is destroyed, so it can only
        // find settings that were stored when they were changed. References from an earlier call
        // are invalid afterwards.
        screen = std::make_unique<ContactsVC>();
        screen->resize(1100, 700);
        screen->show();
        return *screen;
    }
    // Selects the contact's row.
    void select(const QString& name) const
    {
        // Needs show() first. A name that is not in the list leaves the selection as it was.
        for (int row = 0; row < screen->masterModel()->rowCount(); ++row)
            if (screen->recordAt(row)->name == name)
                screen->masterTable()->selectRow(row);
    }
    // Lists the rows in the order shown; an item without a name gives an empty text instead of
    // being left out.
    static QStringList names(const RecordTableModel<QNP_CategoryEx>& model)
    {
        QStringList names;
        for (const auto& row : model.rows())
            names << row->category->Name.value_or(QString());
        return names;
    }
    // Reads the data file itself and not the records in memory, so it shows what was really
    // written. A file that cannot be opened gives an empty array.
    QJsonArray saved(const char* key) const
    {
        QFile file(home.dataFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String(key)).toArray();
    }
};

} // namespace

class TestContactsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test. Without it a direction reversed by one test would be
    // the starting point of the next.
    void init()
    {
        for (const char* key :
             {"ContactsVC_vcItemsSortOrderKey", "ContactsVC_vcLoanedItemsSortOrderKey",
              "ContactsVC_vcSortOrderKey"})
            UserDefaults::removeObjectForKey(QLatin1String(key));
    }

    void contactsAreSortedByNameWithTheirHeirCountAndTotal()
    {
        Contacts contacts;
        ContactsVC& screen = contacts.show();
        QCOMPARE(screen.recordAt(0)->name, QStringLiteral("Ann"));
        const QNContactCellView ann = *screen.cellAt(0);
        QCOMPARE(ann.countField.text, QStringLiteral("2"));
        // Two items, one of them archived: 10 for the vase and 5 for the clock.
        QCOMPARE(ann.countField.toolTip, QStringLiteral("2 item(s). Total current value: $15"));
        QCOMPARE(ann.photoField.placeholder, QStringLiteral("UnknownContact"));
        QVERIFY(ann.photoField.picture.isNull());
        QCOMPARE(screen.cellAt(1)->countField.text, QStringLiteral("1"));
    }

    void theHeirsTabListsArchivedItemsInItsOwnDirection()
    {
        Contacts contacts;
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        QCOMPARE(Contacts::names(*screen.detailModel()), (QStringList{"Clock", "vase"}));
        QCOMPARE(screen.itemINfoField()->text(), QStringLiteral("2 item(s). Current value: $15"));
        // Reverses this list only, and the rows are expected in the new order at once.
        screen.itemsSortOrderChangeHandler();
        QCOMPARE(Contacts::names(*screen.detailModel()), (QStringList{"vase", "Clock"}));
        QCOMPARE(screen.tabView()->count(), 2);
    }

    // Of five loans two make rows for Ann. L3 has been returned, the item of L4 does not exist and
    // L5 is Bob's, while L1 and L2 lend the same lamp and get a row each.
    void theLoanedTabHasARowPerOpenLoanOfAnExistingItem()
    {
        Contacts contacts;
        auto first = contacts.loan("L1", "I3", "C1");
        contacts.loan("L2", "I3", "C1");
        contacts.loan("L3", "I2", "C1")->returned = true;
        contacts.loan("L4", "GONE", "C1");
        contacts.loan("L5", "I1", "C2");
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        QCOMPARE(Contacts::names(*screen.loanedModel()), (QStringList{"lamp", "lamp"}));
        // The record is changed behind the screen's back, so the post is what makes it build its
        // rows again.
        first->returned = true;
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(Contacts::names(*screen.loanedModel()), (QStringList{"lamp"}));
        // Without a selected contact the tab has to be empty and not keep the last one's loans.
        screen.masterTable()->clearSelection();
        QVERIFY(screen.loanedModel()->rows().isEmpty());
    }

    // Each tab's summary line stands under its own list: the loans tab counts and values the
    // loaned items, never the heirs'.
    void eachTabShowsTheSummaryOfItsOwnList()
    {
        Contacts contacts;
        contacts.loan("L1", "I3", "C1");
        contacts.loan("L2", "I2", "C1");
        contacts.loan("L3", "I3", "C1");
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        // Collects the text of labels that can be seen. The page of the other tab is hidden, so
        // its summary drops out, and two lines showing at once would give a list of two.
        const auto shownSummaries = [&] {
            QStringList shown;
            for (const QLabel* label : screen.tabView()->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    shown << label->text();
            return shown;
        };
        QCOMPARE(shownSummaries(), QStringList({"2 item(s). Current value: $15"}));
        screen.tabView()->setCurrentIndex(1);
        // The lamp, lent twice, is two rows but worth its value once.
        QCOMPARE(Contacts::names(*screen.loanedModel()), (QStringList{"Clock", "lamp", "lamp"}));
        // The count follows the rows, three, while the value takes each item once: 5 for the clock
        // and 7 for the lamp.
        QCOMPARE(shownSummaries(), QStringList({"3 item(s). Current value: $12"}));
        // Bob has borrowed nothing. That gives a line with zeros, whereas no selection at all
        // gives no line.
        contacts.select("Bob");
        QCOMPARE(shownSummaries(), QStringList({"0 item(s). Current value: $0"}));
        screen.masterTable()->clearSelection();
        QCOMPARE(shownSummaries(), QStringList());
        screen.tabView()->setCurrentIndex(0);
        QCOMPARE(shownSummaries(), QStringList());
    }

    // The question counts the heirs and the open loans; afterwards the items have no heir and
    // the loan, in the file too, names no contact but keeps Ann's name.
    void deletingAnHeirClearsTheirItemsAndLoansKeepTheirName()
    {
        Contacts contacts;
        contacts.loan("L1", "I3", "C1")->name = QStringLiteral("Ann");
        // A returned loan, which must not be counted: the question speaks of one open loan
        // although Ann has two in all.
        contacts.loan("L2", "I2", "C1")->returned = true;
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        QStringList heard;
        // Starts listening before the deletion, which must cause exactly one refetch post.
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::dataReFetched, &screen,
            [&heard](const auto& n) { heard.append(n.name); });
        screen.deleteCategoryHandler(screen.deleteButtonA());
        auto* ask = qobject_cast<RBLAskDeleteItemVC*>(screen.askDelete()->confirmation());
        QCOMPARE(ask->itemNameCtl()->text(), QStringLiteral("Ann"));
        QCOMPARE(ask->formTitleCtl()->text(), QStringLiteral("Confirm deleting selected contact"));
        const QString question = ask->formDescCtl()->text();
        // Looks for the two counts only, so the wording around them may change. The text is
        // printed when the check fails.
        QVERIFY2(question.contains("heir of 2 item(s)") && question.contains("1 open loan(s)"),
                 qPrintable(question));
        ask->okButtonClick();
        // The deletion is over once the progress display is gone; the checks below depend on that.
        QTRY_VERIFY(!screen.findChild<ProgressHud*>());
        QCOMPARE(heard, QStringList{"dataReFetched"});
        QCOMPARE(contacts.store.model().contacts->size(), 1);
        for (const auto& value : contacts.saved("a_cat"))
            QVERIFY(value.toObject().value("heir_id").toString() != "C1");
        // The third item is the lamp. It keeps Bob as its heir, so only references to the deleted
        // contact were cleared.
        QCOMPARE(contacts.saved("a_cat").at(2).toObject().value("heir_id").toString(),
                 QStringLiteral("C2"));
        const QJsonObject loan = contacts.saved("loans").first().toObject();
        // The reference is null in the file, and the name beside it is what still tells who has
        // the item.
        QVERIFY(loan.value("loaned_to_id").isNull());
        QCOMPARE(loan.value("name").toString(), QStringLiteral("Ann"));
        QCOMPARE(danglingReferences(contacts.store.model()), QStringList());

        // Bob has neither: his question says only that.
        contacts.select("Bob");
        // The same confirmation is filled again for the next contact, which is why ask can still
        // be used.
        screen.deleteCategoryHandler(screen.deleteButtonA());
        QVERIFY(!ask->formDescCtl()->text().contains("loan"));
    }

    void theLoanedDirectionSurvivesARestartOnItsOwn()
    {
        Contacts contacts;
        contacts.loan("L1", "I3", "C1");
        contacts.loan("L2", "I1", "C1");
        // Reverses the loans list on the first screen; the call to show() below stands for the
        // restart.
        contacts.show().loanedItemsSortOrderChangeHandler();
        ContactsVC& again = contacts.show();
        QVERIFY(!again.loanedItemListSortOrderAscending());
        // A checked button means ascending. The list of heirs' items has its own setting and must
        // still be ascending.
        QVERIFY(!again.loanedItemsSortOrderButton()->isChecked());
        QVERIFY(again.itemListSortOrderAscending());
        QVERIFY(again.itemsSortOrderButton()->isChecked());
        contacts.select("Ann");
        // Descending by name puts the vase before the lamp.
        QCOMPARE(Contacts::names(*again.loanedModel()), (QStringList{"vase", "lamp"}));
    }

    void deletePressedInTheLoanedListAsksForTheSelectedContact()
    {
        Contacts contacts;
        contacts.loan("L1", "I1", "C2");
        ContactsVC& screen = contacts.show();
        contacts.select("Bob");
        screen.loanedItemsTableView()->selectRow(0);
        // The key goes to the list of loans, yet the question is about the contact whose loans
        // they are and not about the loan or its item.
        QTest::keyClick(screen.loanedItemsTableView(), Qt::Key_Delete);
        QVERIFY(screen.askDelete()->popover()->isShown());
        auto* ask = qobject_cast<RBLAskDeleteItemVC*>(screen.askDelete()->confirmation());
        QCOMPARE(ask->itemNameCtl()->text(), QStringLiteral("Bob"));
    }

    // The item editor of either list points at its row; a press on another row of that list
    // selects the row and leaves the editor open with its typing.
    void anItemEditorKeepsItsTypingThroughAPressInItsList_data()
    {
        QTest::addColumn<bool>("loaned");
        QTest::newRow("heirs") << false;
        QTest::newRow("loaned") << true;
    }
    void anItemEditorKeepsItsTypingThroughAPressInItsList()
    {
        QFETCH(bool, loaned);
        Contacts contacts;
        // These two loans give the second tab two rows. Ann is heir to two items as well, so row 1
        // exists in either list.
        contacts.loan("L1", "I2", "C1");
        contacts.loan("L2", "I3", "C1");
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        QTableView* list = loaned ? screen.loanedItemsTableView() : screen.detailTable();
        // The loans list is on the second tab, which has to be in front before its rows can be
        // pressed.
        if (loaned)
            screen.tabView()->setCurrentIndex(1);
        QCOMPARE(list->model()->rowCount(), 2);
        list->selectRow(0);
        ScriptedDialogs dialogs;
        if (loaned)
            screen.inventoryLoanedItemEditHandler(list, false, false);
        else
            screen.inventoryItemEditHandler(list, false, false);
        // Each list has its own popover, so the one belonging to the handler just called is taken.
        Popover* popover = loaned ? screen.loanedItemPopover() : screen.RBLEditItemPopover();
        QVERIFY(popover);
        // Presses the middle of row 1 while the editor belongs to row 0. The position is worked
        // out for the viewport, which is where a table receives its mouse events.
        DiscardQuestion::keptThroughAPressInItsList(
            list->viewport(), list->visualRect(list->model()->index(1, 0)).center(), popover,
            popover->findChild<QLineEdit*>("categoryNameCtl"), dialogs);
        // The press was not swallowed by the open editor: it moved the selection to the second
        // row.
        QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), 1);
    }

    void aSavedContactClosesItsEditorAndShowsInTheList()
    {
        Contacts contacts;
        ContactsVC& screen = contacts.show();
        screen.addNewCategoryHandler();
        auto* editor = qobject_cast<EditContact*>(screen.recordEditor()->editor());
        QVERIFY(editor);
        editor->categoryNameCtl()->setText("Cleo");
        editor->saveButtonClick();
        QTRY_VERIFY(!screen.recordEditor()->isShown());
        QCOMPARE(screen.masterModel()->rowCount(), 3);
        // Cleo sorts after Ann and Bob and so appears in row 2 without the list being reloaded by
        // the test.
        QCOMPARE(screen.recordAt(2)->name, QStringLiteral("Cleo"));
    }

    // "Add a new contact", then typing at once into the editor's window: the name takes it,
    // spaces and all, and nothing is saved before Save.
    void aNewContactsNameTakesTheTypingAtOnce()
    {
        Contacts contacts;
        ContactsVC& screen = contacts.show();
        screen.addNewCategoryHandler();
        Popover* popover = screen.recordEditor()->popover();
        // Keys sent before the popover's window has the focus might not reach the name field.
        QTRY_COMPARE(QGuiApplication::focusWindow(), popover->windowHandle());
        auto* editor = qobject_cast<EditContact*>(screen.recordEditor()->editor());
        // Sends the keys to the window and not to the field, so they arrive only if the field
        // already has the focus. The blank matters, as it would press a focused button.
        for (const char key : QByteArray("Cleo Ray"))
            QTest::keyClick(popover->windowHandle(), key);
        QCOMPARE(editor->categoryNameCtl()->text(), QStringLiteral("Cleo Ray"));
        QVERIFY(editor->errorLabel()->isHidden());
        QVERIFY(screen.recordEditor()->isShown());
        // Still Ann and Bob: typing alone added no contact.
        QCOMPARE(screen.masterModel()->rowCount(), 2);
    }

    void anItemDoubleClickedInTheLoanedListIsShownInTheInventory()
    {
        Contacts contacts;
        contacts.loan("L1", "I3", "C1");
        ContactsVC& screen = contacts.show();
        contacts.select("Ann");
        QVariantList jumps;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::JumpToItem, &screen,
            [&jumps](const auto& n) { jumps.append(n.object); });
        // The handler is called directly and takes the item from the selected row, so a row must
        // be selected first.
        screen.loanedItemsTableView()->selectRow(0);
        screen.inventoryLoanedItemDoubleClickHandler();
        // The post carries the ID of the item, I3, and not that of the loan, L1.
        QCOMPARE(jumps, QVariantList{QStringLiteral("I3")});
    }
};

QTEST_MAIN(TestContactsScreen)
#include "tst_contactsscreen.moc"
