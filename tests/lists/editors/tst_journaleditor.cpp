/*
 * Drives the journal editor and its delete confirmation in a temporary inventory, and checks the
 * entries in memory, the number of save notifications and whether the popover stays open.
 * Inventory comes first in each test, because it sets the default locale in which amounts are
 * shown and read, and adds the item that a save looks for. JournalScreen then opens the editor
 * through an opener and counts its notifications. As in the event tests, save() clicks and waits,
 * so a test can check the outcome on the next line.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"

#include "lists/editors/EditJournalCtl.h"
#include "lists/editors/RBLAskDeleteJournalViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Model.h"
#include "ui/common/EditorOpener.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString kItem = QStringLiteral("ITEM-1");
// The tests that look at the editor's date put a FakeClock on this moment; the others run without
// one.
const QDateTime kNow(QDate(2024, 5, 6), QTime(9, 15));

// An open inventory in a temporary home, popovers without fades, money in the given locale.
struct Inventory {
    TempInventory home;
    StoreFixture store;

    explicit Inventory(const QLocale& locale = QLocale(QLocale::English, QLocale::UnitedStates))
    {
        Popover::setAnimationDuration(0);
        // The default locale belongs to the whole process, so it has to be set before an editor
        // shows or reads an amount.
        QLocale::setDefault(locale);
        // The item the entries are for: a save checks that it is there.
        store.item(kItem, QStringLiteral("Piano"));
    }
    // Goes back to US English, so that a German row does not change how later tests read money.
    ~Inventory() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Adds an entry of the item with no date and without saving it, so an editor opened on it has
    // to supply a date of its own.
    std::shared_ptr<QNP_Journal> entry(const QString& id, const QString& name, double amount)
    {
        auto entry = store.add(&QNP_Model::journal, id, name);
        entry->itemID = kItem;
        entry->amount = amount;
        return entry;
    }
    QList<std::shared_ptr<QNP_Journal>> entries() const { return *store.model().journal; }
};

// The item screen's journal tab as far as the editor needs it, counting the editor's posts.
class JournalScreen : public QWidget {
public:
    QPushButton* journalButton = new QPushButton(QStringLiteral("Journal"));
    EditorOpener* journalEditor = new EditorOpener(this);
    // Goes up by one for each save notification, so a refused or failed save has to leave it
    // alone.
    int saves = 0;

    JournalScreen()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(journalButton);
        NotificationCenter::defaultCenter()->observe(NotificationNames::JournalCategorySave, this,
                                                     [this](const auto&) { ++saves; });
        resize(600, 500);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    // A null entry opens the editor for a new one. The item name is left empty in the target, as
    // these tests do not look at it.
    EditJournalCtl* open(std::shared_ptr<QNP_Journal> entry = nullptr)
    {
        return journalEditor->open<EditJournalCtl>(journalButton, {}, std::move(entry),
                                                   {kItem, {}});
    }
};

void save(EditJournalCtl& editor)
{
    // Turns null if the opener deletes the editor after a successful save, so the wait below never
    // follows a dead pointer.
    const QPointer<EditJournalCtl> shown = &editor;
    editor.saveButtonClick();
    QTRY_VERIFY(!shown || !shown->findChild<ProgressHud*>());
}

} // namespace

class TestJournalEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theNameIsRequiredAndStoredAsTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        // Any white space counts as blank, not just spaces.
        QTest::newRow("tab and line break") << "\t\n" << false;
        QTest::newRow("blanks around") << " Repair " << true;
    }
    void theNameIsRequiredAndStoredAsTyped()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        Inventory inventory;
        JournalScreen screen;
        EditJournalCtl* editor = screen.open();
        editor->categoryNameCtl()->setText(name);
        save(*editor);
        if (!accepted) {
            // Reading the label relies on the editor still being open, as it is after a refused
            // save.
            QCOMPARE(editor->errorLabel()->text(), QString("Journal entry cannot be empty!"));
            QVERIFY(inventory.entries().isEmpty());
            QCOMPARE(screen.saves, 0);
            return;
        }
        QCOMPARE(inventory.entries().size(), 1);
        // The blanks around the name are kept; they are ignored only when deciding whether there
        // is a name.
        QCOMPARE(inventory.entries().first()->name, name);
        QCOMPARE(inventory.entries().first()->itemID, kItem);
        QCOMPARE(screen.saves, 1);
    }

    void amounts_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        // An empty field is a valid amount of zero, so it replaces the 7 that the entry starts
        // with.
        QTest::newRow("en_US empty") << us << "" << true << 0.0;
        QTest::newRow("en_US currency") << us << "$12.50" << true << 12.5;
        QTest::newRow("en_US plain") << us << "12.50" << true << 12.5;
        QTest::newRow("en_US grouped") << us << "$1,250.00" << true << 1250.0;
        // Parentheses mark a negative amount, with or without the currency sign.
        QTest::newRow("en_US negative") << us << "(12.50)" << true << -12.5;
        QTest::newRow("en_US negative currency") << us << "($12.50)" << true << -12.5;
        // The 7 is the entry's starting amount: text that cannot be read leaves it as it was.
        QTest::newRow("en_US no amount") << us << "abc" << false << 7.0;
        QTest::newRow("de_DE empty") << de << "" << true << 0.0;
        QTest::newRow("de_DE currency") << de << "12,50 €" << true << 12.5;
        // In German the dot groups thousands and the comma starts the decimals, so this is 1250
        // and not 1.25.
        QTest::newRow("de_DE grouped") << de << "1.250,00 €" << true << 1250.0;
        // The same dot is here read as a decimal point: plain "12.50" gives 12.5 in the German
        // locale too, and not 1250.
        QTest::newRow("de_DE plain") << de << "12.50" << true << 12.5;
        QTest::newRow("de_DE negative") << de << "(12,50 €)" << true << -12.5;
        QTest::newRow("de_DE no amount") << de << "abc" << false << 7.0;
    }
    void amounts()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        // Takes the row's locale before the editor opens, so showing the stored 7 and reading the
        // typed text follow the same rules.
        Inventory inventory(locale);
        auto entry = inventory.entry("J1", "Repair", 7);
        JournalScreen screen;
        EditJournalCtl* editor = screen.open(entry);
        editor->amountCtl()->setText(text);
        save(*editor);
        QCOMPARE(entry->amount, stored);
        QCOMPARE(screen.saves, accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(editor->errorLabel()->text(), QString("ERROR: Amount is not a valid amount!"));
            QVERIFY(screen.journalEditor->isShown());
        }
    }

    void aNewEntryOpensOnTodayAndASecondSaveChangesIt()
    {
        Inventory inventory;
        // Set before the editor opens, since the date field is filled at that point.
        FakeClock clock(kNow);
        JournalScreen screen;
        EditJournalCtl* editor = screen.open();
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new journal entry"));
        QCOMPARE(editor->dateCtl()->date(), kNow.date());
        QCOMPARE(editor->amountCtl()->text(), QString("$0.00"));
        editor->categoryNameCtl()->setText("Service");
        editor->categoryDescCtl()->setPlainText("Yearly check");
        editor->dateCtl()->setDate(QDate(2024, 4, 30));
        editor->amountCtl()->setText("$80.00");
        // Not closed by the opener: save again from the same editor.
        QObject::disconnect(editor, &RecordEditor::saved, nullptr, nullptr);
        save(*editor);
        QCOMPARE(inventory.entries().size(), 1);
        const auto entry = inventory.entries().first();
        // The editor has taken over the record it created, so the next save finds it instead of
        // adding one.
        QCOMPARE(editor->objectRecord(), entry);
        QCOMPARE(entry->desc, QString("Yearly check"));
        QCOMPARE(entry->date->date(), QDate(2024, 4, 30));
        QCOMPARE(entry->amount, 80.0);
        QCOMPARE(screen.saves, 1);

        editor->amountCtl()->setText("$95.00");
        save(*editor);
        // Still one entry, now at 95 instead of 80, while the notifications have gone from one to
        // two.
        QCOMPARE(inventory.entries().size(), 1);
        QCOMPARE(entry->amount, 95.0);
        QCOMPARE(screen.saves, 2);
    }

    void anEditShowsTheStoredEntry()
    {
        Inventory inventory;
        FakeClock clock(kNow);
        auto entry = inventory.entry("J1", "Repair", -12.5);
        entry->desc = "New hinge";
        JournalScreen screen;
        EditJournalCtl* editor = screen.open(entry);
        QCOMPARE(editor->titleLabel()->text(), QString("Edit journal entry"));
        QCOMPARE(editor->categoryNameCtl()->text(), QString("Repair"));
        QCOMPARE(editor->categoryDescCtl()->toPlainText(), QString("New hinge"));
        QCOMPARE(editor->originalCategoryName(), QString("Repair"));
        // The stored -12.5 is shown in the same parentheses that the amount field accepts when
        // typed.
        QCOMPARE(editor->amountCtl()->text(), QString("($12.50)"));
        // No stored date: today.
        QCOMPARE(editor->dateCtl()->date(), kNow.date());

        // Cancel writes nothing.
        editor->categoryNameCtl()->setText("Changed");
        editor->cancelButtonClick();
        // Once the popover is gone the editor must not be used any more, so the checks below look
        // at the entry only.
        QTRY_VERIFY(!screen.journalEditor->popover());
        QCOMPARE(entry->name, QString("Repair"));
        // The editor showed today for the missing date, but that was only a suggestion: without a
        // save the entry stays undated.
        QVERIFY(!entry->date);
    }

    void aFailedWriteShowsItsReasonAndPostsNothing()
    {
        Inventory inventory;
        auto entry = inventory.entry("J1", "Repair", 7);
        JournalScreen screen;
        // Makes the write itself fail: the name and the amount are valid, so the save gets past
        // the editor's own checks.
        WriteSeam seam;
        seam.failWith(QStringLiteral("No space left on device"));
        EditJournalCtl* editor = screen.open(entry);
        editor->amountCtl()->setText("9");
        save(*editor);
        QVERIFY(editor->errorLabel()->isVisible());
        QVERIFY(editor->errorLabel()->text().contains("No space left on device"));
        QCOMPARE(screen.saves, 0);
        // A failed save leaves the editor open, so that the reason can be read and the input is
        // not lost.
        QVERIFY(screen.journalEditor->isShown());
    }

    void theConfirmationPostsOnOkAndClosesOnCancel()
    {
        Inventory inventory;
        JournalScreen screen;
        // Used here without a ConfirmationPrompt, so what the confirmation does by itself can be
        // told from what the prompt adds.
        auto* confirmation = new RBLAskDeleteJournalViewController;
        auto* popover = new Popover(&screen);
        popover->setContentWidget(confirmation);
        QStringList heard;
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::JournalDelete, &screen,
            [&heard](const auto& n) { heard.append(n.name); });
        confirmation->itemNameCtl()->setText("Repair");
        popover->showRelativeTo({}, screen.journalButton, Qt::TopEdge);
        QVERIFY(popover->isShown());

        confirmation->okButtonClick();
        QCOMPARE(heard, QStringList({"JournalDelete"}));
        // OK only posts; closing is left to whoever hears the notification, and here the listener
        // merely notes the name.
        QVERIFY(popover->isShown());
        confirmation->cancelButtonClick();
        QTRY_VERIFY(!popover->isVisible());
        // The count is still the one from OK, so Cancel closed the popover without posting.
        QCOMPARE(heard.size(), 1);
    }
};

// The test class is declared in this .cpp, so the moc file included below has to supply its
// meta-object code.
QTEST_MAIN(TestJournalEditor)
#include "tst_journaleditor.moc"
