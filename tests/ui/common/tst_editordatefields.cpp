// The date fields of every record editor, typed into and saved as a user saves: with the
// cursor still in the field.

#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "lists/editors/EditEventsCtl.h"
#include "lists/editors/EditJournalCtl.h"
#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/EditLoanCtl.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Event.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Journal.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "ui/common/DateField.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/RecordEditor.h"
#include "ui/common/SystemBeep.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Shared by the item put into the store and the editors opened for it, so each new record belongs
// to an item that exists.
const QString kOwner = QStringLiteral("ITEM-1");
// Half past nine and not midnight, so that a save which drops the time of day is noticed.
const QDateTime kNow(QDate(2026, 2, 10), QTime(9, 30), Qt::LocalTime);

// One date field of one editor: how to open the editor for a new record, the field's name,
// the texts a save requires, and where the saved record keeps the date.
struct Field {
    // A function and not a ready editor: the Field is built first, and the editor may be created
    // only when the store, the clock and the locale are in place.
    std::function<RecordEditor*()> open;
    QString name;
    QList<QPair<QString, QString>> required;
    // Empty as long as no record has been saved.
    std::function<std::optional<QDateTime>()> stored;
};

// The owner is set before setValues() fills the fields. The caller owns the editor returned.
template <class Editor> RecordEditor* newEditor()
{
    auto* editor = new Editor;
    editor->setInventoryItemID(kOwner);
    editor->setInventoryItemName(QStringLiteral("Piano"));
    editor->setValues();
    return editor;
}

// Takes pointers to members, one for the list in the model and one for the date in the record, so
// one template serves all record types. Date may be any type that converts to an optional
// QDateTime.
template <class T, class Date>
std::function<std::optional<QDateTime>()> storedIn(RecordList<T> QNP_Model::*list, Date T::*date)
{
    return [list, date]() -> std::optional<QDateTime> {
        // Looked up when called, not when the function is made, so it sees the records as they are
        // after the save.
        const auto& records = *(QNData::shared()->appData().get()->*list);
        if (records.isEmpty())
            return std::nullopt;
        // The first record is the right one because a test saves just one new record.
        return (*records.first()).*date;
    };
}

// The downcast holds because newEditor() has just made this very type. The box is ticked so that
// the return date is in use when it is typed.
RecordEditor* loanEditorReturnedBy()
{
    auto* editor = static_cast<EditLoanCtl*>(newEditor<EditLoanCtl>());
    editor->returnByCheck()->setChecked(true);
    return editor;
}

// Maps a row name of everyField() to its editor. Policy start and end share an editor and differ
// in control and member; a name matched by none of the tests here falls through to the events
// editor.
Field fieldOf(const QString& name)
{
    const QList<QPair<QString, QString>> policy = {{"categoryNameCtl", "Acme"},
                                                   {"fldPolicy", "HM-1"}};
    const QList<QPair<QString, QString>> named = {{"categoryNameCtl", "Tuning"}};
    if (name == "policy start")
        return {newEditor<EditInsuranceCtl>, "dateCtl", policy,
                storedIn(&QNP_Model::insurance, &QNP_Insurance::dateFrom)};
    if (name == "policy end")
        return {newEditor<EditInsuranceCtl>, "dateExpireCtl", policy,
                storedIn(&QNP_Model::insurance, &QNP_Insurance::dateTo)};
    if (name == "claim")
        return {newEditor<EditClaimCtl>, "dateCtl", policy,
                storedIn(&QNP_Model::claims, &QNP_Claim::date)};
    if (name == "loan")
        return {newEditor<EditLoanCtl>,
                "dateCtl",
                {{"nameButton", "Jo"}},
                storedIn(&QNP_Model::loans, &QNP_Loan::loanDate)};
    if (name == "loan return")
        return {loanEditorReturnedBy,
                "returnByDateCtl",
                {{"nameButton", "Jo"}},
                storedIn(&QNP_Model::loans, &QNP_Loan::returnDate)};
    if (name == "journal entry")
        return {newEditor<EditJournalCtl>, "dateCtl", named,
                storedIn(&QNP_Model::journal, &QNP_Journal::date)};
    return {newEditor<EditEventsCtl>, "dateCtl", named,
            storedIn(&QNP_Model::events, &QNP_Event::date)};
}

// An open inventory in a temporary home, German dates, today fixed, one editor shown.
struct Inventory {
    // Members are destroyed in reverse order, so the home goes last, after the store, clock and
    // field that were set up in it.
    TempInventory home;
    StoreFixture store;
    FakeClock clock{kNow};
    Field field;
    // Turns null by itself if the editor is deleted elsewhere, which save() and the destructor
    // count on.
    QPointer<RecordEditor> editor;

    explicit Inventory(const QString& fieldName) : field(fieldOf(fieldName))
    {
        Popover::setAnimationDuration(0);
        // Set before open(), so the editor is created with German dates, day first and parted by
        // dots. The default locale holds for the whole process, hence the reset in the destructor.
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        store.item(kOwner, QStringLiteral("Piano"));
        editor = field.open();
        // A required text may belong to a line edit or, as the name of a loan's borrower, to a
        // button; each gets it through its own setText().
        for (const auto& [name, text] : field.required) {
            QObject* control = editor->findChild<QObject*>(name);
            if (auto* line = qobject_cast<QLineEdit*>(control))
                line->setText(text);
            else if (auto* button = qobject_cast<QPushButton*>(control))
                button->setText(text);
        }
        editor->show();
        editor->activateWindow();
    }
    // The editor goes first, while store and home still exist. Deleting is harmless if it has
    // already gone.
    ~Inventory()
    {
        delete editor.data();
        QLocale::setDefault(QLocale::c());
    }

    // Returns false if the field is missing, the window does not become active or the focus is
    // lost while typing. Callers verify the result, since save() is meant to run with the cursor
    // still in the field.
    bool typeDate(const QString& text)
    {
        auto* dateField = editor->findChild<DateField*>(field.name);
        if (!dateField || !QTest::qWaitForWindowActive(editor))
            return false;
        dateField->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(dateField, text);
        return dateField->hasFocus();
    }
    // Save as a shortcut or the default button would: the field is not left first.
    void save()
    {
        // click() presses the button without moving the focus, so no focus change prompts the
        // field to take over its text.
        editor->findChild<QPushButton*>("saveButton")->click();
        // Waits until the progress display is gone. The editor may vanish meanwhile, so it is
        // tested for null before it is searched.
        QTRY_VERIFY(!editor || !editor->findChild<ProgressHud*>());
    }
    QLabel* error() const { return editor->findChild<QLabel*>("errorLabel"); }
};

// One table for both tests, so each field is tried with a good and a bad text. The names are
// handed to fieldOf() and have to match its comparisons.
void everyField()
{
    QTest::addColumn<QString>("field");
    for (const char* field :
         {"policy start", "policy end", "claim", "loan", "loan return", "journal entry", "event"})
        QTest::newRow(field) << QString::fromLatin1(field);
}

} // namespace

// Each test builds its own Inventory, which gives it a new home, store and editor for every row.
class TestEditorDateFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A day the month shown lacks and a two-digit year, still being typed when Save is
    // pressed; the record keeps its time of day.
    void aTypedDateIsSaved_data() { everyField(); }
    void aTypedDateIsSaved()
    {
        QFETCH(QString, field);
        Inventory inventory(field);
        // Today is 10 February 2026, a month without a 31st, so a field that took the day before
        // the month would lose it. The year 30 must become 2030, not 1930.
        QVERIFY(inventory.typeDate("31.3.30"));
        inventory.save();
        // isHidden() asks about the label itself and not the windows around it, so it holds even
        // after the editor has closed.
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        const std::optional<QDateTime> stored = inventory.field.stored();
        QVERIFY(stored);
        QCOMPARE(stored->date(), QDate(2030, 3, 31));
        // The events row is left out: for it only the day is compared.
        if (field != "event")
            QCOMPARE(stored->time(), kNow.time());
    }

    // A typed text that is no date stops the save, named in the message, and nothing is
    // stored in place of it.
    void aTypedTextThatIsNoDateStopsTheSave_data() { everyField(); }
    void aTypedTextThatIsNoDateStopsTheSave()
    {
        QFETCH(QString, field);
        Inventory inventory(field);
        // An empty handler keeps the refused save from sounding; it is taken out again right after
        // the save.
        SystemBeep::setHandler([] {});
        QVERIFY(inventory.typeDate("31.02.2030"));
        inventory.save();
        SystemBeep::setHandler({});
        // isVisible() is true only if the editor around the label is showing too, so this also
        // proves the refused save left it open.
        QVERIFY(inventory.error()->isVisible());
        QCOMPARE(inventory.error()->text(),
                 QStringLiteral("ERROR: 31.02.2030 is not a valid date!"));
        QVERIFY(!inventory.field.stored());

        // The same editor has to recover: the new text replaces the wrong one, the message goes
        // away and the record is stored. 28 February is the last day of that month in 2030.
        QVERIFY(inventory.typeDate("28.2.2030"));
        inventory.save();
        QVERIFY2(inventory.error()->isHidden(), qPrintable(inventory.error()->text()));
        QCOMPARE(inventory.field.stored()->date(), QDate(2030, 2, 28));
    }
};

QTEST_MAIN(TestEditorDateFields)
#include "tst_editordatefields.moc"
