/*
 * Drives the claim editor as a user would, through its form, its policy list and its popovers, and
 * checks both what the widgets show and which claims end up in the store. Each test first builds
 * an inventory with three policies, then a screen for one owner, and opens the editor from that
 * screen. Most then type or pick a policy and save through the helper that waits for the HUD,
 * after which the claims are read back. Closing a popover destroys it, so tests that look at one
 * afterwards hold it in a QPointer.
 */
#include "TestOpener.h"

#include "support/ui/GermanTranslation.h"
#include "support/ui/ScriptedDialogs.h"

#include "store/records/QNPAssetLocation.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/GenericSelectionVC.h"

#include <QPlainTextEdit>

namespace {

// The usual owner here is a location; tests about items name their item's ID themselves.
const QString kOwner = QStringLiteral("LOC-1");

// A location with two policies, one without a limit, and an item with one of its own.
struct Policies : Inventory {
    // These initialisers run after the Inventory base is built, so the store is open and the
    // owners exist. Their order fixes the store order P1, P2, P3 that the list tests rely on. This
    // member hides the base's home directory of the same name.
    std::shared_ptr<QNP_Insurance> home = policy("P1", kOwner, "Acme", "HM-1");
    std::shared_ptr<QNP_Insurance> other = policy("P2", "ITEM-1", "Other", "OT-1");
    // P2, between the two policies of LOC-1, belongs to the item, so a list that forgot to filter
    // by owner would show it in the middle.
    std::shared_ptr<QNP_Insurance> flood = policy("P3", kOwner, "Bay", "FL-7");

    Policies() { home->policyLimit = 25000; }
};

// Chooses a row of the editor's policy list as the user does.
void pick(EditClaimCtl& editor, int row)
{
    // The list must be open, because the controller is null otherwise. A failed check here leaves
    // only this helper, and the calling test runs on. A successful pick closes the list, so the
    // next one needs the button pressed again.
    GenericSelectionVC* picker = editor.selectPolicyController();
    QVERIFY(picker);
    picker->mainTableView()->selectRow(row);
}

// Flattens each record to ID, name and subtitle, so that one comparison covers both content and
// order: policy P1 of Acme with number HM-1 becomes "P1 Acme HM-1".
QStringList rows(const GenericSelectionRecordList& records)
{
    QStringList texts;
    for (const auto& record : records)
        texts.append(record->ID + " " + record->name + " " + record->subtitle);
    return texts;
}

} // namespace

class TestClaimEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void titleAndPolicyAreRequired_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty title") << ""
                                     << "HM-1" << false;
        // A title of spaces alone counts as empty, although the accepted row below shows that
        // spaces around a real title are allowed.
        QTest::newRow("blank title") << "  "
                                     << "HM-1" << false;
        QTest::newRow("empty policy") << "Water damage"
                                      << "" << false;
        QTest::newRow("both") << " Water damage "
                              << "HM-1" << true;
    }
    void titleAndPolicyAreRequired()
    {
        QFETCH(QString, title);
        QFETCH(QString, number);
        QFETCH(bool, accepted);
        Policies inventory;
        TestOpener screen(kOwner, QStringLiteral("Lake house"));
        Posts posts;
        EditClaimCtl* editor = screen.openClaim();
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new claim entry"));
        QCOMPARE(editor->inventoryItem()->text(), QString("Lake house"));
        editor->categoryNameCtl()->setText(title);
        editor->fldPolicy()->setText(number);
        // The amount is valid in every row, so a refusal can only come from the title or the
        // policy.
        editor->fldPaidAmount()->setText("$100.00");
        save(*editor);

        if (!accepted) {
            QCOMPARE(editor->errorLabel()->text(),
                     QString("Claim title and policy cannot be empty!"));
            // A refused save leaves no trace: no claim in the store and no post to other screens.
            QVERIFY(inventory.claims().isEmpty());
            QVERIFY(posts.heard.isEmpty());
            return;
        }
        QCOMPARE(inventory.claims().size(), 1);
        const auto claim = inventory.claims().first();
        // The title is stored as typed: " Water damage " keeps its outer spaces.
        QCOMPARE(claim->title, title);
        QCOMPARE(claim->itemID, kOwner);
        QCOMPARE(claim->paidAmount, 100.0);
        // The claimed amount was never filled in and is stored as zero.
        QCOMPARE(claim->claimAmount, 0.0);
        // Both posts come from the one save, and their order is part of the check.
        QCOMPARE(posts.heard, QStringList({"ClaimSave", "DashboardInsuranceChange"}));
        // The old popover has to be gone before the next opening, because opening while the editor
        // still shows counts as a command to close it and returns null.
        QTRY_VERIFY(!screen.claimEditor->popover());

        // Opened again on the saved claim: changed in place, no second record.
        editor = screen.openClaim(claim);
        QCOMPARE(editor->titleLabel()->text(), QString("Edit claim entry"));
        QCOMPARE(editor->fldPaidAmount()->text(), QString("$100.00"));
        // An amount with trailing letters is refused whole, not read as 12. The record keeps 100.0
        // and the editor stays open, so the same pointer serves the corrected save.
        editor->fldPaidAmount()->setText("12x");
        save(*editor);
        QCOMPARE(editor->errorLabel()->text(),
                 QString("ERROR: Paid amount is not a valid amount!"));
        QCOMPARE(claim->paidAmount, 100.0);
        editor->fldPaidAmount()->setText("150");
        save(*editor);
        QCOMPARE(inventory.claims().size(), 1);
        QCOMPARE(claim->paidAmount, 150.0);
    }

    void theListShowsTheOwnersPoliciesInStoreOrder()
    {
        Policies inventory;
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        editor->selectPolicyHandler(editor->selectPolicyButton());
        GenericSelectionVC* picker = editor->selectPolicyController();
        QVERIFY(editor->selectPolicyPopover()->isShown());
        QCOMPARE(picker->titleLabel()->text(), QString("Select a policy"));
        QCOMPARE(rows(picker->selectionRecords()), QStringList({"P1 Acme HM-1", "P3 Bay FL-7"}));
        // The record's obj carries the policy's limit, 25000 for P1. A policy without a limit
        // leaves it invalid instead of zero, which is how the two cases are told apart.
        QCOMPARE(picker->selectionRecords().first()->obj.toDouble(), 25000.0);
        QVERIFY(!picker->selectionRecords().last()->obj.isValid());
        QVERIFY(!picker->multiSelect());

        // The same inventory seen by another owner: the item gets its own P2 and none of the
        // location's policies, since nothing links it to the location yet.
        TestOpener itemScreen(QStringLiteral("ITEM-1"));
        QCOMPARE(rows(itemScreen.openClaim()->getPolicyList()), QStringList({"P2 Other OT-1"}));
        // An owner the store does not know gets an empty list, not a failure.
        TestOpener nobody(QStringLiteral("NOBODY"));
        QVERIFY(nobody.openClaim()->getPolicyList().isEmpty());
    }

    // An item's claim editor listed only the item's own policies, so the location's contents
    // policy that covers the item (its propertyInsurance) had to be typed for every claim: it
    // comes first, named with its location, once even when the item owns it.
    void anItemsListOffersThePolicyThatCoversIt()
    {
        Policies inventory;
        // Changes the item the fixture already added, so the policy it names belongs to LOC-1 and
        // is listed with "(Lake house)" after the company.
        const auto canoeItem = QNData::shared()->getInventoryFromID(QStringLiteral("ITEM-1"));
        canoeItem->Name = QStringLiteral("Canoe");
        canoeItem->propertyInsurance = QStringLiteral("P1");
        // ITEM-2 both owns P4 and names it as its covering policy, which would list it twice if
        // the two sources were simply joined.
        inventory.store.item("ITEM-2", "Paddle")->propertyInsurance = QStringLiteral("P4");
        inventory.policy("P4", "ITEM-2", "Own", "OW-4");
        // No policy has this ID, so the reference has to be passed over without leaving an entry
        // in the list.
        inventory.store.item("ITEM-3", "Oar")->propertyInsurance = QStringLiteral("GONE");

        TestOpener canoe(QStringLiteral("ITEM-1"), QStringLiteral("Canoe"));
        EditClaimCtl* editor = canoe.openClaim();
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        QVERIFY(editor->selectPolicyPopover() && editor->selectPolicyPopover()->isShown());
        QCOMPARE(rows(editor->selectPolicyController()->selectionRecords()),
                 QStringList({"P1 Acme (Lake house) HM-1", "P2 Other OT-1"}));
        // Row 0 is the location's policy. The claim saved from it must still belong to the item,
        // with only the policy number taken from the pick.
        pick(*editor, 0);
        QCOMPARE(editor->fldPolicy()->text(), QString("HM-1"));
        editor->categoryNameCtl()->setText("Stolen");
        save(*editor);
        QCOMPARE(inventory.claims().first()->itemID, QString("ITEM-1"));
        QCOMPARE(inventory.claims().first()->policyNo, QString("HM-1"));

        TestOpener paddle(QStringLiteral("ITEM-2"));
        QCOMPARE(rows(paddle.openClaim()->getPolicyList()), QStringList({"P4 Own OW-4"}));
        TestOpener oar(QStringLiteral("ITEM-3"));
        QVERIFY(oar.openClaim()->getPolicyList().isEmpty());
        // A location's list stays its own.
        TestOpener lake(kOwner);
        QCOMPARE(rows(lake.openClaim()->getPolicyList()),
                 QStringList({"P1 Acme HM-1", "P3 Bay FL-7"}));
    }

    // A pick fills the policy number and shows the policy's limit under the claimed amount,
    // which keeps what was typed, empty or zero included: a loss is not the policy's limit.
    void aPickSetsTheNumberAndShowsTheLimit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typedBefore");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("limit");
        QTest::newRow("an empty amount stays empty") << 0 << ""
                                                     << "HM-1"
                                                     << "Insured amount: $25,000.00";
        QTest::newRow("a zero amount stays") << 0 << "$0.00"
                                             << "HM-1"
                                             << "Insured amount: $25,000.00";
        QTest::newRow("a typed amount stays") << 0 << "12,500"
                                              << "HM-1"
                                              << "Insured amount: $25,000.00";
        // Row 1 counts within the owner's list, so it is P3 with number FL-7, not P2, which is
        // second in the store. P3 has no limit and the label stays empty.
        QTest::newRow("no limit shows none") << 1 << "99"
                                             << "FL-7"
                                             << "";
    }
    void aPickSetsTheNumberAndShowsTheLimit()
    {
        QFETCH(int, row);
        QFETCH(QString, typedBefore);
        QFETCH(QString, number);
        QFETCH(QString, limit);
        Policies inventory;
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        // Typed before the pick, so that a pick that wrote the limit into the amount would show up
        // below.
        editor->fldClaimedAmount()->setText(typedBefore);
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        QPointer<Popover> list = editor->selectPolicyPopover();
        QVERIFY(list && list->isShown());
        pick(*editor, row);

        QCOMPARE(editor->fldPolicy()->text(), number);
        QCOMPARE(editor->fldClaimedAmount()->text(), typedBefore);
        QCOMPARE(editor->policyLimit()->text(), limit);
        // The controller is cleared by the time the pick returns, while the popover itself may go
        // only once events are processed, hence the wait on the next line.
        QVERIFY(!editor->selectPolicyController());
        QTRY_VERIFY(!list);

        // Typing afterwards is what the save stores.
        editor->categoryNameCtl()->setText("Storm");
        editor->fldClaimedAmount()->setText("1,500");
        save(*editor);
        QCOMPARE(inventory.claims().first()->policyNo, number);
        // The grouping comma is read by the US locale: "1,500" becomes 1500.0, not the policy's
        // 25000.
        QCOMPARE(inventory.claims().first()->claimAmount, 1500.0);
    }

    // The limit has a line of its own under the claimed amount, whole on one line in English
    // and in German at the editor's size; with no limit to name the line is not there.
    void theLimitFitsOnOneLine_data()
    {
        QTest::addColumn<bool>("german");
        QTest::newRow("English") << false;
        QTest::newRow("German") << true;
    }
    void theLimitFitsOnOneLine()
    {
        QFETCH(bool, german);
        Policies inventory;
        // A longer amount than the usual 25,000.00, to make the line harder to fit.
        inventory.home->policyLimit = 1250000;
        // Declared outside the branch and before the screen, so the translation stays in place for
        // as long as the widgets exist.
        std::unique_ptr<GermanTranslation> translation;
        if (german) {
            translation = std::make_unique<GermanTranslation>();
            // Has to come after the inventory, whose constructor sets the US locale, and before
            // the editor opens.
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        }
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        QLabel* limit = editor->policyLimit();
        QVERIFY(!limit->isVisible());
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        pick(*editor, 0);
        QTRY_VERIFY(limit->isVisible());
        QVERIFY(limit->text().contains(german ? "1.250.000,00" : "1,250,000.00"));
        // The text's width is measured against the room inside the label, and retried because the
        // layout settles only after the label appears.
        QTRY_VERIFY2(limit->fontMetrics().horizontalAdvance(limit->text()) <=
                         limit->contentsRect().width(),
                     qPrintable(QString("%1 in %2").arg(limit->text()).arg(limit->width())));
        // Less than two line spacings in height means the text has not wrapped.
        QVERIFY(limit->height() < 2 * limit->fontMetrics().lineSpacing());
        // It stands under the amount, never squeezing it.
        QVERIFY(limit->geometry().top() >= editor->fldClaimedAmount()->geometry().bottom());

        // The second pick replaces the first, so the line shown for P1 has to go away again for
        // P3.
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        pick(*editor, 1); // no limit
        QTRY_VERIFY(!limit->isVisible());
        // The default locale belongs to the whole process. If a check above fails, this is not
        // reached, and the next inventory's constructor sets it instead.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A policy added to the household's home covers the items at home: an item's list offers
    // its location's policies, named with the location, after the one it names and its own.
    void anItemIsOfferedItsLocationsPolicies()
    {
        Policies inventory;
        // The fixture's location and item, not twins of their IDs.
        QNData::shared()->getLocationFromID(kOwner)->name = QStringLiteral("Home");
        auto tv = QNData::shared()->getInventoryFromID(QStringLiteral("ITEM-1"));
        tv->Name = QStringLiteral("TV");
        // With the location set, the item can reach LOC-1's policies P1 and P3 besides its own P2.
        tv->locationID = kOwner;
        tv->propertyInsurance = QStringLiteral("P3");
        TestOpener screen(QStringLiteral("ITEM-1"), QStringLiteral("TV"));
        EditClaimCtl* editor = screen.openClaim();
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        QVERIFY(editor->selectPolicyController());
        // The named P3 leads, the item's own P2 follows, and the location's remaining P1 ends the
        // list. P3 is not repeated, although the location owns it too.
        QCOMPARE(rows(editor->selectPolicyController()->selectionRecords()),
                 QStringList({"P3 Bay (Home) FL-7", "P2 Other OT-1", "P1 Acme (Home) HM-1"}));
        editor->fldClaimedAmount()->setText("1,200");
        // Row 2 is P1, whose limit is 25000; the typed 1,200 has to survive the pick and reach the
        // saved claim.
        pick(*editor, 2);
        QCOMPARE(editor->fldPolicy()->text(), QString("HM-1"));
        QCOMPARE(editor->fldClaimedAmount()->text(), QString("1,200"));
        editor->categoryNameCtl()->setText("Stolen");
        save(*editor);
        QCOMPARE(inventory.claims().first()->policyNo, QString("HM-1"));
        QCOMPARE(inventory.claims().first()->claimAmount, 1200.0);
    }

    // Without any policy the button says so and where one is added, in place of an empty list.
    void withoutAPolicyTheButtonSaysWhereToAddOne_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("text");
        QTest::newRow("item") << "ITEM-9"
                              << "No policy covers this item yet. Add one on the item's "
                                 "Insurance tab, or on its location's Insurance Policies tab "
                                 "under Property Locations.";
        QTest::newRow("location") << "LOC-9"
                                  << "No policy covers this location yet. Add one on the "
                                     "location's Insurance Policies tab under Property "
                                     "Locations.";
    }
    void withoutAPolicyTheButtonSaysWhereToAddOne()
    {
        QFETCH(QString, owner);
        QFETCH(QString, text);
        Policies inventory;
        inventory.store.add(&QNP_Model::locationsArray, "LOC-9", QStringLiteral("Cabin"));
        // The item sits at a location without policies, names none and owns none, so every source
        // for its list is empty. The inventory's three policies belong to other owners.
        inventory.store.item("ITEM-9", "Lamp")->locationID = QStringLiteral("LOC-9");
        TestOpener screen(owner);
        EditClaimCtl* editor = screen.openClaim();
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        // The popover opens with a text in place of the list, so there is a popover but no list
        // controller.
        QVERIFY(!editor->selectPolicyController());
        QPointer<Popover> shown = editor->selectPolicyPopover();
        QVERIFY(shown && shown->isShown());
        auto* said = shown->findChild<QLabel*>(QStringLiteral("noPolicyText"));
        QVERIFY(said);
        QCOMPARE(said->text(), text);
    }

    // A close the user starts, by Escape or by the command again, asks while the form holds
    // a change and keeps it when the user keeps editing; an untouched editor closes at once.
    void aCloseAsksWhileTheFormHoldsAChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("byEscape");
        // Three kinds of change, each closed in both ways, make six rows.
        for (const bool byEscape : {true, false}) {
            const char* how = byEscape ? "Escape" : "command";
            QTest::addRow("nothing, %s", how) << "" << byEscape;
            QTest::addRow("typed title, %s", how) << "title" << byEscape;
            QTest::addRow("picked policy, %s", how) << "policy" << byEscape;
        }
    }
    void aCloseAsksWhileTheFormHoldsAChange()
    {
        QFETCH(QString, change);
        QFETCH(bool, byEscape);
        Policies inventory;
        ScriptedDialogs dialogs;
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        QTRY_VERIFY(screen.claimEditor->isShown());
        if (change == "title") {
            // Sent as key presses, like a user's typing, instead of being set by code.
            QTest::keyClicks(editor->categoryNameCtl(), "Storm");
        } else if (change == "policy") {
            QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
            // Only the policy is chosen and the title stays empty; that alone must count as a
            // change.
            pick(*editor, 0);
        }
        // Closes the editor in the way the row asks for. Opening again while the editor shows is
        // the command's way to close it, and returns null.
        const auto closeByUser = [&] {
            if (byEscape)
                QTest::keyClick(editor->categoryNameCtl(), Qt::Key_Escape);
            else
                QVERIFY(!screen.openClaim());
        };
        // The answer is lined up before the close, so that it is ready when the question appears.
        // For an untouched form no question comes and it goes unused.
        dialogs.answerButton(QMessageBox::Cancel);
        closeByUser();
        if (change.isEmpty()) {
            QTRY_VERIFY(!screen.claimEditor->isShown());
            QVERIFY(dialogs.requests().isEmpty());
            return;
        }
        QTRY_COMPARE(dialogs.requests().size(), 1);
        QCOMPARE(dialogs.requests().first().text, QString("Discard your changes?"));
        QTest::qWait(20); // the answer comes
        QVERIFY(screen.claimEditor->isShown());
        // After Cancel the form is as it was: "Storm" in the typed row, and still an empty title
        // in the row that picked a policy.
        QCOMPARE(editor->categoryNameCtl()->text(), change == "title" ? "Storm" : "");
        dialogs.answerButton(QMessageBox::Discard);
        closeByUser();
        QTRY_VERIFY(!screen.claimEditor->isShown());
        // One question for each close: the first was cancelled, the second discarded the changes.
        QCOMPARE(dialogs.requests().size(), 2);
        QVERIFY(inventory.claims().isEmpty());
    }

    void aChoiceInAnotherSelectionChangesNothing()
    {
        Policies inventory;
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        editor->selectPolicyHandler(editor->selectPolicyButton());
        QPointer<Popover> list = editor->selectPolicyPopover();

        // A second selection that is not the editor's, with a number and amount that would be easy
        // to spot if they reached its fields.
        GenericSelectionVC other;
        other.setSelectionRecords({GenericSelectionRecord::make("C1", "Jo", "XX-9", {}, 7.0)});
        other.reloadData();
        other.mainTableView()->selectRow(0);
        // Makes sure the choice really took place; otherwise the unchanged fields below would
        // prove nothing.
        QCOMPARE(other.selectedRecords().size(), 1);
        QCOMPARE(editor->fldPolicy()->text(), QString());
        QCOMPARE(editor->fldClaimedAmount()->text(), QString());
        QVERIFY(list->isShown());
        other.closeClick();
        QVERIFY(list->isShown());

        // Closing the editor's own list, unlike the other one, does drop the popover and its
        // controller.
        editor->selectPolicyController()->closeClick();
        QTRY_VERIFY(!list);
        QVERIFY(!editor->selectPolicyController());
    }

    void aSecondPressWhileTheListShowsOpensAFreshOne()
    {
        Policies inventory;
        TestOpener screen(kOwner);
        EditClaimCtl* editor = screen.openClaim();
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        QPointer<Popover> first = editor->selectPolicyPopover();
        // Guarded pointers turn null when their objects are destroyed, which lets the test see the
        // first list go without touching freed memory.
        QPointer<GenericSelectionVC> firstPicker = editor->selectPolicyController();
        QVERIFY(first && first->isShown());

        // A real press: the list's own handling must let it reach the button.
        QTest::mouseClick(editor->selectPolicyButton(), Qt::LeftButton);
        QPointer<Popover> second = editor->selectPolicyPopover();
        // The press must not merely close the list or leave the old one up: a different popover is
        // there at once, while the first may take a moment to go.
        QVERIFY(second && second != first);
        QVERIFY(second->isShown());
        QTRY_VERIFY(!first);

        // The dropped list's answers no longer count.
        QVERIFY(!firstPicker);
        // The new list is connected to the form: its row 1 is P3, and FL-7 arrives in the policy
        // field.
        pick(*editor, 1);
        QCOMPARE(editor->fldPolicy()->text(), QString("FL-7"));
    }
};

// Supplies main with an application object and runs the slots. The moc output is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestClaimEditor)
#include "tst_claimeditor.moc"
