/*
 * Tests the editor for a location and the confirmation that deletes one: what is accepted as
 * coordinates, amounts, names and purchase dates, and what reaches the stored record. Inventory
 * builds a small store, hands out editors filled from a record and collects the objects posted
 * with LocRecordSave. The usual path is to build an editor, change its fields, call save(), and
 * then compare the error text, the number of posts and the record. A refused save has to show a
 * message, post nothing and leave the checked values as they were.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/ui/DiscardQuestion.h"
#include "support/ui/ScriptedDialogs.h"

#include "places/editors/LocAskDeleteControl.h"
#include "places/editors/LocEditControl.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/RecordMetaTypes.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Model.h"
#include "ui/common/DateField.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"
#include "ui/common/SystemBeep.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// "Home" (ID "H", in coordinates mode at 10, 20) beside "Cabin" (ID "C", address mode), and
// the notifications heard.
struct Inventory : QObject {
    // The temporary inventory comes first, so it is ready before the store fixture is built and is
    // removed after it.
    TempInventory home;
    StoreFixture store;
    std::shared_ptr<QNPAssetLocation> house;
    // Gets one entry per LocRecordSave, so its size tells whether a save went through, and its
    // content which record was posted.
    QVariantList saved;

    Inventory()
    {
        // Amounts such as "$1,000.00" and dates typed as month/day/year are compared in this
        // locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
        house = store.add(&QNP_Model::locationsArray, "H", "Home");
        house->useGeoLocation = true;
        house->longitude = 10;
        // Together with the price of 1000 below, this is the old value that refused input must
        // leave in place; the data rows expect 20.0 and 1000.0 for it.
        house->latitude = 20;
        house->purchasePrice = 1000;
        store.add(&QNP_Model::locationsArray, "C", "Cabin");
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::LocRecordSave, this,
            [this](const NotificationCenter::Notification& n) { saved.append(n.object); });
    }

    // Sets the record before setValues(), which fills the fields from it. A null record gives an
    // editor for a new location. The caller owns the result.
    std::unique_ptr<LocEditControl> editor(std::shared_ptr<QNPAssetLocation> location)
    {
        auto editor = std::make_unique<LocEditControl>();
        editor->setLocationRecord(std::move(location));
        editor->setValues();
        return editor;
    }
};

// Gives null when no line edit has that name, and the tests use the result unchecked, so a renamed
// field shows up as a crash.
QLineEdit* field(const LocEditControl& editor, const char* name)
{
    return editor.findChild<QLineEdit*>(QLatin1String(name));
}

// Asks isHidden() and not isVisible(), because many tests never show the editor and its children
// would then count as invisible. An empty result means that no error is on display.
QString error(const LocEditControl& editor)
{
    auto* label = editor.findChild<QLabel*>("errorLabel");
    return label->isHidden() ? QString() : label->text();
}

// Works for both outcomes: a refused save leaves no ProgressHud to wait for, and an accepted one
// is waited for until its hud has gone.
void save(LocEditControl& editor)
{
    editor.saveButtonClick();
    QTRY_VERIFY(!editor.findChild<ProgressHud*>());
}

// Types into the fields as a person does, after emptying them.
void type(LocEditControl& editor, const QString& latitude, const QString& longitude)
{
    // Latitude is typed before longitude. For an empty text no key is sent, so the field stays as
    // clear() left it.
    for (const auto& [name, text] : {std::pair("latitude", latitude), {"longitude", longitude}}) {
        QLineEdit* edit = field(editor, name);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
}

const QString invalid = QStringLiteral("Latitude and/or longitude contain an invalid value!");

} // namespace

// Each test body starts from its own Inventory, so changes made to Home in one do not carry over
// into the next.
class TestLocEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void coordinatesAreCheckedLiveAndOnSave_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("storedLatitude");
        // The limits themselves are allowed: 90 for latitude and 180 for longitude, with either
        // sign. The fourth column is the latitude the record has after Save.
        QTest::newRow("90, -180") << "90"
                                  << "-180" << true << 90.0;
        QTest::newRow("-90, 180") << "-90"
                                  << "180" << true << -90.0;
        // Just over the limit. The latitude on the record must stay at the fixture's 20.
        QTest::newRow("90.0001") << "90.0001"
                                 << "0" << false << 20.0;
        QTest::newRow("-180.5") << "0"
                                << "-180.5" << false << 20.0;
        QTest::newRow("200") << "200"
                             << "0" << false << 20.0;
        QTest::newRow("12abc") << "12abc"
                               << "3" << false << 20.0;
        // A lone comma is read as a decimal comma, 52,52 giving 52.52, although the locale set by
        // the fixture uses it between thousands.
        QTest::newRow("decimal commas") << "52,52"
                                        << "13,405" << true << 52.52;
        QTest::newRow("full stops") << "52.52"
                                    << "13.405" << true << 52.52;
        QTest::newRow("comma and full stop") << "52,52"
                                             << "13.405" << true << 52.52;
        // Comma and full stop within one number are refused; in the row above they are accepted
        // because each field uses just one of them.
        QTest::newRow("thousands and decimals") << "1,052.5"
                                                << "3" << false << 20.0;
        QTest::newRow("degrees") << "52.52°"
                                 << "3" << false << 20.0;
        // One coordinate without the other is refused, while two blank fields, spaces included,
        // are accepted and leave the stored 20 alone.
        QTest::newRow("one blank") << ""
                                   << "3" << false << 20.0;
        // Qt's number parsing takes "nan" as a valid double, so being readable as a number is not
        // enough to be accepted.
        QTest::newRow("nan") << "nan"
                             << "3" << false << 20.0;
        QTest::newRow("both blank") << ""
                                    << " " << true << 20.0;
    }
    void coordinatesAreCheckedLiveAndOnSave()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(bool, accepted);
        QFETCH(double, storedLatitude);
        Inventory inventory;
        auto editor = inventory.editor(inventory.house);
        editor->show();
        // The message has to follow the typing, so it is looked at before Save is pressed.
        type(*editor, latitude, longitude);
        // Checked live, as typed.
        QCOMPARE(error(*editor).isEmpty(), accepted);
        save(*editor);
        QCOMPARE(error(*editor), accepted ? QString() : invalid);
        // An accepted save posts exactly once and a refused one not at all.
        QCOMPARE(inventory.saved.size(), accepted ? 1 : 0);
        QCOMPARE(*inventory.house->latitude, storedLatitude);
        if (!accepted)
            QCOMPARE(*inventory.house->purchasePrice, 1000.0);
    }

    void aLocationWithoutCoordinatesShowsEmptyFields()
    {
        Inventory inventory;
        auto editor = inventory.editor(QNData::shared()->getLocationFromID("C"));
        QCOMPARE(field(*editor, "latitude")->text(), QString());
        // Cabin is in address mode, so its coordinate fields are empty and also locked.
        QVERIFY(!field(*editor, "latitude")->isEnabled());
        QCOMPARE(field(*editor, "latitude")->text(), QString());
        // Opening writes the empty text into a missing description and address.
        QCOMPARE(QNData::shared()->getLocationFromID("C")->desc, QString(""));
        QCOMPARE(QNData::shared()->getLocationFromID("C")->address, QString(""));
    }

    void theModeReachesTheRecordOnlyOnSave()
    {
        Inventory inventory;
        auto editor = inventory.editor(inventory.house);
        // Switches the editor over at once and opens the address field, while the record still
        // holds the old mode.
        editor->findChild<QRadioButton*>("addressRadio")->click();
        QVERIFY(!editor->usesGeoLocation());
        QVERIFY(field(*editor, "tagAddressCtl")->isEnabled());
        editor->cancelButtonClick();
        QVERIFY(inventory.house->useGeoLocation);

        // Built from the record after the cancel, so it begins in coordinates mode again; this
        // time the choice is saved and reaches the record.
        auto second = inventory.editor(inventory.house);
        second->findChild<QRadioButton*>("addressRadio")->click();
        save(*second);
        QVERIFY(!inventory.house->useGeoLocation);
    }

    void moneyFieldsThatDoNotReadAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("stored");
        QTest::newRow("letters after") << "fldPurchasePrice"
                                       << "12x" << false << 1000.0;
        // Like "inf" below, this passes Qt's conversion to double and still has to be refused.
        QTest::newRow("nan") << "fldPurchasePrice"
                             << "nan" << false << 1000.0;
        QTest::newRow("inf") << "fldPurchasePrice"
                             << "inf" << false << 1000.0;
        // An emptied price is accepted and stored as zero, not as a missing value.
        QTest::newRow("empty") << "fldPurchasePrice"
                               << "" << true << 0.0;
        // Reads back the editor's own way of writing an amount, with currency sign and thousands
        // separator: "$1,234.50" gives 1234.5.
        QTest::newRow("money text") << "fldPurchasePrice"
                                    << "$1,234.50" << true << 1234.5;
        // Brackets mark a negative amount, so "($5.00)" is stored as -5.
        QTest::newRow("negative") << "fldPurchasePrice"
                                  << "($5.00)" << true << -5.0;
        QTest::newRow("plain") << "fldPurchasePrice"
                               << "250" << true << 250.0;
        // The unreadable field is the interest rate; the stored column is still the purchase
        // price, which keeps its 1000.
        QTest::newRow("rate letters") << "fldInterestRate"
                                      << "3%x" << false << 1000.0;
    }
    void moneyFieldsThatDoNotReadAreRefused()
    {
        // This local hides the helper function of the same name, which is why the call below is
        // written with a leading ::.
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(double, stored);
        Inventory inventory;
        auto editor = inventory.editor(inventory.house);
        ::field(*editor, field.toLatin1().constData())->setText(text);
        save(*editor);
        QCOMPARE(inventory.saved.size(), accepted ? 1 : 0);
        QCOMPARE(error(*editor).isEmpty(), accepted);
        // The message must name the field that could not be read, so that the user knows which one
        // to correct.
        if (!accepted)
            QVERIFY(error(*editor).contains(field == "fldInterestRate" ? "interest rate"
                                                                       : "purchase price"));
        QCOMPARE(*inventory.house->purchasePrice, stored);
    }

    void theMoneyFieldsShowTwoFractionDigits()
    {
        Inventory inventory;
        // Set before the editor is made, as the fields are filled from the record at that point.
        // The half is then shown as two digits, in brackets for the minus sign.
        inventory.house->estimatedValue = -12.5;
        auto editor = inventory.editor(inventory.house);
        QCOMPARE(field(*editor, "fldPurchasePrice")->text(), QString("$1,000.00"));
        QCOMPARE(field(*editor, "fldEstimatedValue")->text(), QString("($12.50)"));
        // The fixture gives Home no mortgage amount, and the field shows zero rather than staying
        // empty.
        QCOMPARE(field(*editor, "fldMortgageAmount")->text(), QString("$0.00"));
        QCOMPARE(LocEditControl::toCurrencyString(-3), QString("($3.00)"));
    }

    void aNewLocationIsStoredInAddressMode()
    {
        Inventory inventory;
        auto editor = inventory.editor(nullptr);
        QCOMPARE(editor->findChild<QLabel*>("titleLabel")->text(),
                 QString("Add a new property location/partition"));
        // The coordinates come once the location exists, and the choice says so.
        auto* geo = editor->findChild<QRadioButton*>("geoRadio");
        QVERIFY(!geo->isEnabled());
        QCOMPARE(geo->toolTip(),
                 QString("Coordinates can be given once the location has been saved."));
        // A press on the disabled choice must change nothing, so the coordinate fields stay locked
        // too.
        QTest::mouseClick(geo, Qt::LeftButton);
        QVERIFY(!geo->isChecked());
        QVERIFY(!field(*editor, "latitude")->isEnabled());
        field(*editor, "tagNameCtl")->setText("Barn");
        save(*editor);
        QCOMPARE(inventory.saved.size(), 1);
        // A variant holding another type would give a null pointer here, hence the check before it
        // is used.
        const auto barn = inventory.saved.first().value<std::shared_ptr<QNPAssetLocation>>();
        QVERIFY(barn);
        // Shared pointers compare by address, so the posted object must be the very record in the
        // store and not a copy.
        QCOMPARE(barn, QNData::shared()->getLocationFromName("Barn"));
        QVERIFY(!barn->useGeoLocation);
        // Stays empty after the save as well: the editor was opened for a new location and does
        // not turn into one editing Barn.
        QVERIFY(!editor->editedLocationItemID());
        // The money fields were not touched, and the amounts are stored as zero rather than left
        // unset.
        for (const auto& amount : {barn->purchasePrice, barn->estimatedValue, barn->mortgageAmount})
            QCOMPARE(amount, std::optional(0.0));
    }

    void anEditKeepsTheEditedID()
    {
        Inventory inventory;
        auto editor = inventory.editor(inventory.house);
        QCOMPARE(editor->findChild<QLabel*>("titleLabel")->text(),
                 QString("Edit property location/partition"));
        QCOMPARE(editor->editedLocationItemID(), QString("H"));
        // Nothing was changed, yet Save still posts once, and with the same object the editor was
        // given.
        save(*editor);
        QCOMPARE(inventory.saved.size(), 1);
        QCOMPARE(inventory.saved.first().value<std::shared_ptr<QNPAssetLocation>>(),
                 inventory.house);
    }

    void namesAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Three spaces count as an empty name, so blanks at the ends are not enough to pass.
        QTest::newRow("empty") << "   "
                               << "A location/partition name cannot be empty!";
        QTest::newRow("duplicate") << "Cabin"
                                   << "A location/partition with the same name already exists!";
        // The location's own name must not be found as a duplicate of itself, or no edit that
        // keeps the name could be saved.
        QTest::newRow("own name") << "Home"
                                  << "";
        // The comparison heeds case, so "cabin" may stand beside "Cabin".
        QTest::newRow("other case") << "cabin"
                                    << "";
    }
    void namesAreChecked()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        Inventory inventory;
        auto editor = inventory.editor(inventory.house);
        field(*editor, "tagNameCtl")->setText(name);
        save(*editor);
        QCOMPARE(error(*editor), message);
        QCOMPARE(inventory.saved.size(), message.isEmpty() ? 1 : 0);
        // An accepted name is stored as typed; after a refusal the record is still called Home.
        QCOMPARE(*inventory.house->name, message.isEmpty() ? name : QString("Home"));
    }

    // The purchase date is typed or picked, empty while the location has none; Save stores
    // what the field shows: none for an empty field, the stored date and time for one left as
    // it was.
    void thePurchaseDateIsTypedPickedOrNone_data()
    {
        QTest::addColumn<QDateTime>("stored");
        QTest::addColumn<QString>("typed");   // "pick" for the calendar
        QTest::addColumn<QDateTime>("saved"); // at the stored time of day, else at any
        QTest::addColumn<QString>("message");
        // Half past ten, so that a time of day that was kept can be told from the start of the
        // day.
        const QDateTime morning(QDate(2019, 5, 6), QTime(10, 30));
        QTest::newRow("none stays none") << QDateTime() << "" << QDateTime() << "";
        QTest::newRow("a date stays") << morning << "" << morning << "";
        QTest::newRow("typed") << QDateTime() << "3/4/2020" << QDate(2020, 3, 4).startOfDay() << "";
        // The new date takes over the time of the old one: 6 May 2019 at 10:30 becomes 4 March
        // 2020 at 10:30.
        QTest::newRow("typed over a date")
            << morning << "3/4/2020" << QDateTime(QDate(2020, 3, 4), QTime(10, 30)) << "";
        QTest::newRow("picked") << QDateTime() << "pick" << QDate(2020, 3, 4).startOfDay() << "";
        QTest::newRow("emptied") << morning << "empty" << QDateTime() << "";
        // February has no 31st, so the save is refused and the record keeps its date and time.
        QTest::newRow("no date") << morning << "2/31/2020" << morning
                                 << "ERROR: 2/31/2020 is not a valid date!";
    }
    void thePurchaseDateIsTypedPickedOrNone()
    {
        QFETCH(QDateTime, stored);
        QFETCH(QString, typed);
        QFETCH(QDateTime, saved);
        QFETCH(QString, message);
        // Replaces the beep with silence. The guard below puts an empty handler back even when a
        // failed check leaves the test early.
        SystemBeep::setHandler([] {});
        const auto sound = qScopeGuard([] { SystemBeep::setHandler({}); });
        Inventory inventory;
        // An invalid date in the table of cases stands for a location without one, so the field is
        // left unset.
        if (stored.isValid())
            inventory.house->purchaseTS = stored;
        auto editor = inventory.editor(inventory.house);
        DateField* date = editor->purchaseDateField();
        QCOMPARE(date->optionalDate(),
                 stored.isValid() ? std::optional(stored.date()) : std::nullopt);
        editor->show();
        // Key presses and focus need an active window, so the typing has to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(editor.get()));
        // Focus comes in as by the Tab key. From here a single Backspace must empty a filled
        // field, and typed text must replace the date that was there.
        date->setFocus(Qt::TabFocusReason);
        if (typed == "pick") {
            // Sends the calendar's own signal in place of a mouse press, so the popup need not be
            // opened.
            emit date->calendarWidget()->clicked(QDate(2020, 3, 4));
        } else if (typed == "empty") {
            QTest::keyClick(date, Qt::Key_Backspace);
        } else if (!typed.isEmpty()) {
            QTest::keyClicks(date, typed);
        }
        // Save reads the typing still under way.
        save(*editor);
        QCOMPARE(error(*editor), message);
        QCOMPARE(inventory.saved.size(), message.isEmpty() ? 1 : 0);
        const std::optional<QDateTime> expected =
            saved.isValid() ? std::optional(saved) : std::nullopt;
        // Where the date was left alone, emptied or refused, the whole value must match, the time
        // included. For a typed or picked date the day is compared, and the time where the
        // location had one before.
        if (typed == "" || typed == "empty" || !message.isEmpty()) {
            QCOMPARE(inventory.house->purchaseTS, expected);
            return;
        }
        QVERIFY(inventory.house->purchaseTS);
        QCOMPARE(inventory.house->purchaseTS->date(), saved.date());
        if (stored.isValid())
            QCOMPARE(inventory.house->purchaseTS->time(), saved.time());
    }

    // Escape closes an untouched editor at once; with a change it asks, and keeps the typing
    // when the user keeps editing.
    void escapeAsksBeforeTypingIsDiscarded()
    {
        Inventory inventory;
        ScriptedDialogs dialogs;
        QWidget window;
        window.resize(900, 700);
        auto* anchor = new QPushButton("Edit", &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Runs once untouched and once with typing, each time with a new popover and editor on the
        // same record.
        for (const bool typed : {false, true}) {
            auto* popover = new Popover(&window);
            auto* editor = new LocEditControl;
            popover->setContentWidget(editor);
            popover->setDefaultProperties_ItemEdit();
            popover->setCanBecomeKey(true);
            editor->setLocationRecord(inventory.house);
            // Has to be connected before showRelativeTo(), because the fields are filled as the
            // popover is about to appear.
            QObject::connect(popover, &Popover::popoverWillShow, editor,
                             &LocEditControl::setValues);
            popover->showRelativeTo(anchor->rect(), anchor, Qt::BottomEdge);
            QVERIFY(QTest::qWaitForWindowActive(popover));
            QLineEdit* desc = field(*editor, "tagDescCtl");
            desc->setFocus();
            DiscardQuestion::escapeAfter(typed, popover, desc, dialogs);
            // A failed check inside the helper returns from the helper alone, so the test has to
            // ask and stop here itself.
            if (QTest::currentTestFailed())
                return;
            // Neither closing nor keeping the editor open may save the location.
            QVERIFY(inventory.saved.isEmpty());
        }
    }

    void okPostsOncePerPress()
    {
        Inventory inventory;
        LocAskDeleteControl ask;
        int heard = 0;
        QObject context;
        // The handler holds references to ask and heard, so both must outlive the presses below.
        NotificationCenter::defaultCenter()->observe(
            NotificationNames::LocDelete, &context, [&](const NotificationCenter::Notification& n) {
                // The notification has to lead back to the dialog that sent it; a screen with its
                // own confirmation can then ignore posts from another.
                QCOMPARE(ConfirmationVC::confirmationOf(n), &ask);
                ++heard;
            });
        ask.okButton()->click();
        QCOMPARE(heard, 1);
        // A second press posts again, so the dialog keeps no state from the first; Cancel leaves
        // the count at two.
        ask.okButton()->click();
        QCOMPARE(heard, 2);
        ask.cancelButton()->click();
        QCOMPARE(heard, 2);
    }
};

// Creates the widget application and runs the tests. The moc file follows because the class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(TestLocEditor)
#include "tst_loceditor.moc"
