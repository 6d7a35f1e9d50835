/*
 * Tests the prompts that ask before a policy or claim is deleted. A screen's delete command
 * remembers the record and shows a confirmation in a popover; OK deletes that record and saves,
 * while closing without OK forgets it. The tests run one or two screens on one inventory, so a
 * prompt that acted on another screen's record would show in the remaining IDs. Closing and saving
 * finish later than the call that starts them, so the tests wait for them before they compare.
 */
#include "TestOpener.h"

namespace {

// Two owners' policies and claims, saved.
struct TwoOwners : Inventory {
    // Each claim shares its owner and its last value with one policy, "HM-1" or "FL-7". A delete
    // that followed that link would take the claim along and show in claimIDs.
    std::shared_ptr<QNP_Insurance> itemPolicy = policy("P1", "ITEM-1", "Acme", "HM-1");
    std::shared_ptr<QNP_Insurance> placePolicy = policy("P2", "LOC-1", "Bay", "FL-7");
    std::shared_ptr<QNP_Claim> itemClaim = claim("C1", "ITEM-1", "Water damage", "HM-1");
    std::shared_ptr<QNP_Claim> placeClaim = claim("C2", "LOC-1", "Flood", "FL-7");

    // Saved before a test acts, so the counts in the saved data start at two policies and two
    // claims.
    TwoOwners() { QVERIFY(QNData::shared()->saveData(false).isNull()); }

    QStringList policyIDs() const
    {
        // The IDs keep the order of the store, and the comparisons in the tests rely on it.
        QStringList ids;
        for (const auto& policy : policies())
            ids.append(*policy->ID);
        return ids;
    }
    QStringList claimIDs() const
    {
        QStringList ids;
        for (const auto& claim : claims())
            ids.append(*claim->ID);
        return ids;
    }
};

// Calls the handler directly instead of clicking the button, so it also works on a confirmation
// that is no longer shown.
void pressOk(ConfirmationPrompt* prompt)
{
    prompt->confirmation()->okButtonClick();
}

} // namespace

class TestEditorConfirmations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void okDeletesOnlyTheRememberedRecordOfTheScreenShowingIt_data()
    {
        // When true, the second screen's prompt is open as well and has to survive the OK given in
        // the first.
        QTest::addColumn<bool>("bothShown");
        QTest::newRow("only the item screen asks") << false;
        QTest::newRow("both screens ask") << true;
    }
    void okDeletesOnlyTheRememberedRecordOfTheScreenShowingIt()
    {
        QFETCH(bool, bothShown);
        TwoOwners inventory;
        TestOpener itemScreen(QStringLiteral("ITEM-1"));
        TestOpener placeScreen(QStringLiteral("LOC-1"));
        Posts posts;
        itemScreen.deletePolicy(inventory.itemPolicy);
        if (bothShown)
            placeScreen.deletePolicy(inventory.placePolicy);
        // The command has only asked so far; the name shown has to be that of the remembered
        // policy.
        QCOMPARE(itemScreen.askDeletePolicy->confirmation()->nameField()->text(), QString("Acme"));

        pressOk(itemScreen.askDeletePolicy);
        QTRY_VERIFY(!itemScreen.askDeletePolicy->popover()->isVisible());
        itemScreen.waitForSave();
        QCOMPARE(inventory.policyIDs(), QStringList({"P2"}));
        // The second prompt keeps its state: still waiting and shown if it was asked, neither if
        // it was not.
        QCOMPARE(placeScreen.askDeletePolicy->isWaiting(), bothShown);
        QCOMPARE(placeScreen.askDeletePolicy->popover()->isShown(), bothShown);
        // Claims outlive their policy.
        QCOMPARE(inventory.claimIDs(), QStringList({"C1", "C2"}));
        QCOMPARE(posts.heard, QStringList({"DashboardInsuranceChange"}));
        // The saved data has to agree with the list in memory: one policy gone, both claims kept.
        QCOMPARE(inventory.saved("insurance").size(), 1);
        QCOMPARE(inventory.saved("claims").size(), 2);

        // A second OK of the item screen's confirmation, no longer shown, does nothing.
        pressOk(itemScreen.askDeletePolicy);
        QCOMPARE(inventory.policyIDs(), QStringList({"P2"}));
    }

    void aConfirmationClosedWithoutOkForgetsItsRecord()
    {
        TwoOwners inventory;
        TestOpener screen(QStringLiteral("ITEM-1"));
        screen.deletePolicy(inventory.itemPolicy);
        QVERIFY(screen.askDeletePolicy->isWaiting());
        screen.askDeletePolicy->confirmation()->cancelButtonClick();
        // The record is forgotten once the popover has closed, so the wait comes before the check.
        QTRY_VERIFY(!screen.askDeletePolicy->popover()->isVisible());
        QVERIFY(!screen.askDeletePolicy->isWaiting());

        // Shown again for another record: OK deletes that one alone.
        screen.deletePolicy(inventory.placePolicy);
        // A leftover from the cancelled question would show the first policy's name here, and OK
        // would delete P1 instead of P2.
        QCOMPARE(screen.askDeletePolicy->confirmation()->nameField()->text(), QString("Bay"));
        pressOk(screen.askDeletePolicy);
        screen.waitForSave();
        QCOMPARE(inventory.policyIDs(), QStringList({"P1"}));
    }

    void theDeleteCommandWhileShownClosesTheConfirmation()
    {
        TwoOwners inventory;
        TestOpener screen(QStringLiteral("ITEM-1"));
        // The popover exists before the first showing; the pointer is kept to prove later that it
        // is reused.
        Popover* popover = screen.askDeletePolicy->popover();
        screen.deletePolicy(inventory.itemPolicy);
        QVERIFY(popover->isShown());
        QCOMPARE(popover->behavior(), Popover::Transient);
        // Although it names another policy, the command on an open prompt closes it and does not
        // switch to that record. Asking about the second policy takes one more call.
        screen.deletePolicy(inventory.placePolicy);
        QTRY_VERIFY(!popover->isVisible());
        QVERIFY(!screen.askDeletePolicy->isWaiting());
        // Made once: the same popover serves the next showing.
        screen.deletePolicy(inventory.placePolicy);
        QCOMPARE(screen.askDeletePolicy->popover(), popover);
        QVERIFY(popover->isShown());
        QCOMPARE(inventory.policyIDs(), QStringList({"P1", "P2"}));
    }

    void okOfAClaimDeletesTheClaimAndPostsNothingMore()
    {
        TwoOwners inventory;
        TestOpener screen(QStringLiteral("LOC-1"));
        Posts posts;
        screen.deleteClaim(inventory.placeClaim);
        // The prompt returns the general confirmation type; the cast reaches the claim's own label
        // and fails with null if the wrong kind was made.
        auto* confirmation =
            qobject_cast<RBLAskDeleteClaimViewController*>(screen.askDeleteClaim->confirmation());
        QVERIFY(confirmation);
        QCOMPARE(confirmation->itemName()->text(), QString("Flood"));
        // The name is text a user typed, so characters that look like markup have to appear as
        // they are.
        QCOMPARE(confirmation->itemName()->textFormat(), Qt::PlainText);
        confirmation->okButtonClick();
        screen.waitForSave();
        QCOMPARE(inventory.claimIDs(), QStringList({"C1"}));
        QCOMPARE(inventory.policyIDs(), QStringList({"P1", "P2"}));
        // Deleting a policy is heard as a dashboard change; deleting a claim must not be heard at
        // all.
        QVERIFY(posts.heard.isEmpty());
    }

    void okPostsItsNameWithTheConfirmation_data()
    {
        QTest::addColumn<bool>("policy");
        QTest::newRow("policy") << true;
        QTest::newRow("claim") << false;
    }
    void okPostsItsNameWithTheConfirmation()
    {
        QFETCH(bool, policy);
        RBLAskDeleteInsuranceViewController policyConfirmation;
        RBLAskDeleteClaimViewController claimConfirmation;
        // The two branches have unrelated pointer types, so one is cast to the common base and the
        // other then converts by itself.
        ConfirmationVC* confirmation =
            policy ? static_cast<ConfirmationVC*>(&policyConfirmation) : &claimConfirmation;
        const QString name = policy ? QString(NotificationNames::InsuranceDelete)
                                    : QString(NotificationNames::ClaimDelete);
        QObject* heard = nullptr;
        QObject context;
        // Records which object came with the post. The word "template" is needed because the type
        // of n is only known when the generic lambda is instantiated.
        NotificationCenter::defaultCenter()->observe(name, &context, [&heard](const auto& n) {
            heard = n.object.template value<QObject*>();
        });
        confirmation->okButtonClick();
        // The post has to carry the very confirmation that was pressed, so that an observer can
        // tell it from others posting the same name.
        QCOMPARE(heard, confirmation);
    }
};

QTEST_MAIN(TestEditorConfirmations)
#include "tst_editorconfirmations.moc"
