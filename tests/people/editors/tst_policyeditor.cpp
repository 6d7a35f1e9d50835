/*
 * Edits insurance policies through the editor popover and checks which input is accepted, what
 * reaches the record and the saved JSON, and which notifications follow. SavedPolicy supplies a
 * record already written to disk, and a plain Inventory serves where a new policy is made from
 * nothing. The tests keep the record in memory apart from the written data, because a failed write
 * changes the first and not the second. Dates come from a fake clock wherever the editor fills
 * them in itself.
 */
#include "TestOpener.h"

#include "support/FakeClock.h"
#include "support/WriteSeam.h"

#include "platform/Clock.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPlainTextEdit>

namespace {

// Given both to the screen and to the saved policy; a policy made in the editor must carry it as
// its itemID.
const QString kOwner = QStringLiteral("ITEM-1");

// The policy of an item, saved once, with values in the four fields the editor does not show.
struct SavedPolicy : Inventory {
    // Initialised through the base class, which is complete by then, and before the constructor
    // body, which fills in the rest.
    std::shared_ptr<QNP_Insurance> record = policy("P1", kOwner, "Acme", "HM-1");

    SavedPolicy()
    {
        record->policyLimit = 50000;
        // This value and the next three belong to the fields the editor does not show. They are
        // set away from zero and false so that a save that dropped one would be noticed.
        record->liabilityPremium = 12.5;
        record->liabilityDeductible = 250;
        record->isCanceled = true;
        record->payPeriod = 3;
        // Ten in the morning, so that a test which changes only the day can tell whether the time
        // of day survived.
        record->dateFrom = QDateTime(QDate(2023, 1, 15), QTime(10, 0), Qt::LocalTime);
        record->dateTo = QDateTime(QDate(2024, 1, 15), QTime(10, 0), Qt::LocalTime);
        // Puts the policy on disk before a test begins, so that a later failed write has an
        // earlier state to be compared with. saveData returns a null text on success and the
        // reason otherwise.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
};

} // namespace

class TestPolicyEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requiredTextsAreCheckedTrimmedAndStoredAsTyped_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty company") << ""
                                       << "HM-1" << false;
        QTest::newRow("blank company") << "   "
                                       << "HM-1" << false;
        QTest::newRow("empty number") << "Acme"
                                      << "" << false;
        QTest::newRow("blank number") << "Acme"
                                      << " \t" << false;
        // Blanks are ignored when deciding whether a text is empty, yet they are not removed from
        // what is stored.
        QTest::newRow("blanks around") << "  Acme  "
                                       << "HM-1" << true;
    }
    // Runs one save per row. A refused row must show the message, create no policy, post nothing
    // and stay open; the accepted one must store the company exactly as typed.
    void requiredTextsAreCheckedTrimmedAndStoredAsTyped()
    {
        QFETCH(QString, company);
        QFETCH(QString, number);
        QFETCH(bool, accepted);
        Inventory inventory;
        TestOpener screen(kOwner);
        // Made before the save, so that a refusal which still posted something would be heard.
        Posts posts;
        EditInsuranceCtl* editor = screen.openPolicy();
        editor->categoryNameCtl()->setText(company);
        editor->fldPolicy()->setText(number);

        save(*editor);
        if (!accepted) {
            QVERIFY(editor->errorLabel()->isVisible());
            QCOMPARE(editor->errorLabel()->text(),
                     QString("Insurance company and policy cannot be empty!"));
            QVERIFY(inventory.policies().isEmpty());
            QVERIFY(posts.heard.isEmpty());
            QVERIFY(screen.policyEditor->isShown());
            return;
        }
        QCOMPARE(inventory.policies().size(), 1);
        const auto stored = inventory.policies().first();
        // With "  Acme  " typed, the blanks on both sides are expected here and again in the saved
        // JSON.
        QCOMPARE(stored->company, company);
        QCOMPARE(stored->itemID, kOwner);
        QCOMPARE(inventory.saved("insurance").first()["company"].toString(), company);
    }

    // Corrects a refused entry in the same editor, to show that the first attempt left neither a
    // policy nor a post behind.
    void aRefusedSaveCreatesNothingAndTheCorrectedOneExactlyOne()
    {
        Inventory inventory;
        TestOpener screen(kOwner);
        Posts posts;
        EditInsuranceCtl* editor = screen.openPolicy();
        // The policy number is still empty, which is enough for a refusal.
        editor->categoryNameCtl()->setText("Acme");
        save(*editor);
        QVERIFY(inventory.policies().isEmpty());

        editor->fldPolicy()->setText("HM-1");
        save(*editor);
        QCOMPARE(inventory.policies().size(), 1);
        // One pair of posts for two presses of Save: the refused press contributed none. The order
        // of the two is checked as well.
        QCOMPARE(posts.heard, QStringList({"InsuranceSave", "DashboardInsuranceChange"}));
        QTRY_VERIFY(!screen.policyEditor->popover());
    }

    void anExistingPolicyIsChangedInPlaceAndPostsTheSame()
    {
        SavedPolicy inventory;
        TestOpener screen(kOwner, QStringLiteral("Piano"));
        Posts posts;
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        QCOMPARE(editor->titleLabel()->text(), QString("Edit insurance entry"));
        QCOMPARE(editor->categoryNameCtl()->text(), QString("Acme"));
        // The stored 50000 is shown as money, with the currency sign, grouping and two decimals.
        QCOMPARE(editor->fldAmount()->text(), QString("$50,000.00"));
        editor->categoryNameCtl()->setText("Acme Mutual");
        // The HUD is gone before the first post, on which openers close the popover.
        std::optional<bool> hudAtPost;
        // Looks for the HUD at the moment of the post, as it could not be told afterwards whether
        // it went before or after.
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::InsuranceSave, &posts,
            [&](const auto&) { hudAtPost = screen.findChild<ProgressHud*>() != nullptr; });
        save(*editor);

        // The variable has no value until the post arrives, so this fails for a post that never
        // came as well as for a HUD still showing.
        QCOMPARE(hudAtPost, false);
        QCOMPARE(inventory.policies().size(), 1);
        // Compares pointers: the policy was changed in place and not replaced by a copy with the
        // same values.
        QCOMPARE(inventory.policies().first(), inventory.record);
        QCOMPARE(inventory.record->company, QString("Acme Mutual"));
        QCOMPARE(posts.heard, QStringList({"InsuranceSave", "DashboardInsuranceChange"}));
    }

    // Ten of the eleven fields are given new values and the company keeps its own, as the editor
    // writes it back too. The four hidden fields must come through with the values SavedPolicy
    // gave them.
    void aSaveWritesTheElevenEditedFieldsAndKeepsTheOthers()
    {
        SavedPolicy inventory;
        TestOpener screen(kOwner);
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        editor->categoryDescCtl()->setPlainText("Contents");
        editor->fldWeb()->setText("acme.example");
        editor->fldContact()->setText("Jo");
        editor->fldPolicy()->setText("HM-2");
        editor->fldAmount()->setText("60000");
        editor->fldLiability()->setText("1000");
        editor->fldDeductible()->setText("500");
        // Typed with sign and grouping, unlike the plain amounts above; both ways must be read,
        // here as 1200.5.
        editor->fldPremium()->setText("$1,200.50");
        editor->dateCtl()->setDate(QDate(2024, 2, 1));
        editor->dateExpireCtl()->setDate(QDate(2025, 2, 1));
        save(*editor);

        const QJsonObject stored = inventory.saved("insurance").first().toObject();
        QCOMPARE(stored["company"].toString(), QString("Acme"));
        QCOMPARE(stored["desc"].toString(), QString("Contents"));
        QCOMPARE(stored["web"].toString(), QString("acme.example"));
        QCOMPARE(stored["contact_info"].toString(), QString("Jo"));
        QCOMPARE(stored["policy_no"].toString(), QString("HM-2"));
        QCOMPARE(stored["policy_limit"].toDouble(), 60000.0);
        QCOMPARE(stored["liability"].toDouble(), 1000.0);
        QCOMPARE(stored["policy_deductible"].toDouble(), 500.0);
        QCOMPARE(stored["policy_premium"].toDouble(), 1200.5);
        // The day changes, the time of day stays.
        QCOMPARE(inventory.record->dateFrom,
                 QDateTime(QDate(2024, 2, 1), QTime(10, 0), Qt::LocalTime));
        QCOMPARE(inventory.record->dateTo->date(), QDate(2025, 2, 1));
        // From here on the values are those of the fields that have no control in the editor.
        QCOMPARE(stored["liability_premium"].toDouble(), 12.5);
        QCOMPARE(stored["liability_deductible"].toDouble(), 250.0);
        QCOMPARE(stored["canceled"].toBool(), true);
        QCOMPARE(stored["pay_period"].toDouble(), 3.0);
    }

    void aFailedWriteShowsItsReasonPostsNothingAndKeepsTheEditorOpen()
    {
        SavedPolicy inventory;
        TestOpener screen(kOwner);
        Posts posts;
        // Comes after SavedPolicy, whose constructor has to write its policy successfully.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        editor->categoryNameCtl()->setText("Acme Mutual");
        save(*editor);

        QVERIFY(editor->errorLabel()->isVisible());
        QVERIFY(editor->errorLabel()->text().contains("No space left on device"));
        QVERIFY(posts.heard.isEmpty());
        QVERIFY(screen.policyEditor->isShown());
        // The fields go into the record before the write is tried, so the record already has the
        // new company while the saved data below still has the old one.
        QCOMPARE(inventory.record->company, QString("Acme Mutual"));
        QCOMPARE(inventory.saved("insurance").first()["company"].toString(), QString("Acme"));
    }

    // Covers the two ways of leaving without a save, pressing the command again and Cancel.
    void theCommandTwiceOpensThenClosesAndCancelLeavesTheRecord()
    {
        SavedPolicy inventory;
        TestOpener screen(kOwner);
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        QVERIFY(editor);
        QVERIFY(screen.policyEditor->isShown());
        // Opening while the editor is up closes it and returns null, so a caller has to check the
        // pointer.
        QVERIFY(!screen.openPolicy(inventory.record));
        // Until the popover is gone the next call could count as another closing press.
        QTRY_VERIFY(!screen.policyEditor->popover());

        editor = screen.openPolicy(inventory.record);
        editor->categoryNameCtl()->setText("Changed");
        editor->fldAmount()->setText("1");
        // Typed text stays in the controls until Save, so after Cancel the record has its old
        // company and limit.
        editor->cancelButtonClick();
        QTRY_VERIFY(!screen.policyEditor->popover());
        QCOMPARE(inventory.record->company, QString("Acme"));
        QCOMPARE(inventory.record->policyLimit, 50000.0);

        // A fresh editor is filled from the record and shows nothing of the typing that was
        // cancelled.
        editor = screen.openPolicy(inventory.record);
        QCOMPARE(editor->categoryNameCtl()->text(), QString("Acme"));
    }

    // The date field must keep using the one calendar it was given, and that calendar must show
    // the field's date each time it opens.
    void aDateFieldKeepsOneCalendarThatOpensOnItsDate()
    {
        SavedPolicy inventory;
        TestOpener screen(kOwner);
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        QDateEdit* field = editor->dateExpireCtl();
        QCalendarWidget* calendar = field->calendarWidget();
        QVERIFY(field->calendarPopup());
        // QCOMPARE compares two C strings by their text, so this checks the name of the class and
        // not an address.
        QCOMPARE(calendar->metaObject()->className(), "MonthCalendarView");
        // Two dates, half a year apart: the second pass shows that an already used calendar moves
        // to the new date.
        for (const QDate day : {QDate(2024, 1, 15), QDate(2024, 7, 4)}) {
            field->setDate(day);
            // A press on the field's arrow opens the calendar.
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() - 4, field->height() / 2));
            QTRY_VERIFY(calendar->isVisible());
            QCOMPARE(field->calendarWidget(), calendar);
            QCOMPARE(calendar->selectedDate(), day);
            QCOMPARE(editor->dateTo().date(), day);
            // Hides the popup window, so that the press in the next pass opens it again.
            calendar->window()->hide();
        }
        // The other date field has a calendar of its own, so neither can move the other's
        // selection.
        QVERIFY(editor->dateCtl()->calendarWidget() != calendar);
    }

    // A new policy runs for a year from today, not for no time at all.
    void aNewPolicyStartsTodayForAYear()
    {
        Inventory inventory;
        // The clock stands still at noon on 1 June 2024 for the whole test, so the stored times
        // can be compared exactly.
        FakeClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::LocalTime));
        TestOpener screen(kOwner);
        EditInsuranceCtl* editor = screen.openPolicy();
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new insurance entry"));
        QCOMPARE(editor->dateCtl()->date(), QDate(2024, 6, 1));
        QCOMPARE(editor->dateExpireCtl()->date(), QDate(2025, 6, 1));
        editor->categoryNameCtl()->setText("Acme");
        editor->fldPolicy()->setText("HM-1");
        save(*editor);
        const auto stored = inventory.policies().first();
        // Compares the time as well as the day: with the clock unmoved this is noon, and the end
        // below is noon on 1 June 2025.
        QCOMPARE(stored->dateFrom, Clock::now());
        QCOMPARE(stored->dateTo, Clock::now().addYears(1));
        QCOMPARE(stored->policyLimit, 0.0);
    }

    // "Valid to" of a new policy follows "Valid from" a year on until a date is set for it;
    // a saved policy's dates move only as they are set.
    void validToFollowsValidFromUntilItIsSet()
    {
        // A saved policy is needed for the last part; the one made here is added after it and so
        // is last in the list.
        SavedPolicy inventory;
        FakeClock clock(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::LocalTime));
        TestOpener screen(kOwner);
        EditInsuranceCtl* editor = screen.openPolicy();
        // Moving the start from 1 June to 15 September 2024 takes the end along to 15 September
        // 2025.
        editor->dateCtl()->setDate(QDate(2024, 9, 15));
        QCOMPARE(editor->dateExpireCtl()->date(), QDate(2025, 9, 15));
        QCOMPARE(editor->dateTo().date(), QDate(2025, 9, 15));
        // Setting the end by itself breaks the link, so the next change of the start leaves 31
        // March 2025 standing.
        editor->dateExpireCtl()->setDate(QDate(2025, 3, 31));
        editor->dateCtl()->setDate(QDate(2024, 10, 1));
        QCOMPARE(editor->dateExpireCtl()->date(), QDate(2025, 3, 31));
        editor->categoryNameCtl()->setText("Acme");
        editor->fldPolicy()->setText("HM-2");
        save(*editor);
        QCOMPARE(inventory.policies().last()->dateTo->date(), QDate(2025, 3, 31));

        EditInsuranceCtl* saved = screen.openPolicy(inventory.record);
        // For a policy that was saved before, the link never holds: the start moves to February
        // and the end stays at 15 January 2024.
        saved->dateCtl()->setDate(QDate(2023, 2, 1));
        QCOMPARE(saved->dateExpireCtl()->date(), QDate(2024, 1, 15));
    }

    void theOwnerLabelShowsAGivenNameAsPlainText_data()
    {
        QTest::addColumn<std::optional<QString>>("name");
        // A name with markup in it, which a label left to detect the format would show as bold
        // text without the tags.
        QTest::newRow("an item's name") << std::optional<QString>("<b>Piano</b>");
        QTest::newRow("a location's policy") << std::optional<QString>();
    }
    void theOwnerLabelShowsAGivenNameAsPlainText()
    {
        QFETCH(std::optional<QString>, name);
        SavedPolicy inventory;
        // Takes an existing and a new policy in turn, each with a screen of its own, since the
        // label must be right in both.
        for (const bool existing : {true, false}) {
            TestOpener screen(kOwner, name);
            EditInsuranceCtl* editor = screen.openPolicy(existing ? inventory.record : nullptr);
            QCOMPARE(editor->inventoryItem()->text(), name.value_or(QString()));
            QCOMPARE(editor->inventoryItem()->textFormat(), Qt::PlainText);
        }
    }

    void moneyFieldsReadWhatTheFormatterWrites_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("amount"); // none: refused
        QTest::newRow("money") << "$1,200.50" << std::optional<double>(1200.5);
        QTest::newRow("plain") << "1200" << std::optional<double>(1200);
        // Parentheses mean a negative amount, as in bookkeeping.
        QTest::newRow("negative") << "(12.00)" << std::optional<double>(-12);
        // An emptied field counts as zero and is not refused.
        QTest::newRow("empty") << "" << std::optional<double>(0);
        QTest::newRow("typo") << "12x" << std::optional<double>();
        QTest::newRow("infinite") << "inf" << std::optional<double>();
        // Looks like a number but lies beyond what a double can hold, so it is refused just as a
        // typo is.
        QTest::newRow("too large") << "1e999" << std::optional<double>();
    }
    // None of the accepted amounts equals the 50000 the record starts with, so a save that left
    // the limit alone would be noticed.
    void moneyFieldsReadWhatTheFormatterWrites()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, amount);
        SavedPolicy inventory;
        TestOpener screen(kOwner);
        Posts posts;
        EditInsuranceCtl* editor = screen.openPolicy(inventory.record);
        editor->fldAmount()->setText(text);
        save(*editor);
        if (amount) {
            QCOMPARE(inventory.record->policyLimit, *amount);
            return;
        }
        QCOMPARE(editor->errorLabel()->text(),
                 QString("ERROR: Insured amount is not a valid amount!"));
        // An amount that cannot be read stops the save before the record's limit is touched.
        QCOMPARE(inventory.record->policyLimit, 50000.0);
        QVERIFY(posts.heard.isEmpty());
        QVERIFY(screen.policyEditor->isShown());
    }
};

QTEST_MAIN(TestPolicyEditor)
#include "tst_policyeditor.moc"
