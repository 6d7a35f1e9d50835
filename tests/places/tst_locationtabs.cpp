/*
 * Runs the insurance and claim tables of the locations screen against a temporary inventory and
 * checks sorting, searching, painting, editing, adding and deleting. The Screen fixture fills and
 * saves a store, then show() builds the controller on it and selects Home, so records and settings
 * that a test wants there from the start go in before show(). Tests then call the controller's
 * handlers directly and read the outcome from the table models, copies of the painted cells, the
 * store or the data file. Posts hears the notifications sent meanwhile. Saves and closing popovers
 * finish later than the call that starts them, which is why waits stand between an action and its
 * check.
 */
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/WriteSeam.h"
#include "support/ui/ScriptedDialogs.h"

#include "people/editors/EditClaimCtl.h"
#include "people/editors/EditInsuranceCtl.h"
#include "people/editors/RBLAskDeleteInsuranceViewController.h"
#include "places/LocationRecordTab.h"
#include "places/LocationsViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Claim.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_Model.h"
#include "ui/cells/CellPainter.h"
#include "ui/cells/ClaimCellView.h"
#include "ui/cells/InsuranceCellView.h"
#include "ui/cells/RecordCellDelegate.h"
#include "ui/cells/RowActions.h"
#include "ui/common/CommandBarButton.h"
#include "ui/common/HoverTableView.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

namespace {

// Noon, so that a minute earlier and an hour later both fall on 10 June; the "ended" and "ends
// later today" rows depend on that.
const QDateTime kNow(QDate(2024, 6, 10), QTime(12, 0), Qt::LocalTime);

// Nine in the morning local time, the same time spec as kNow, so the dates compare with it without
// a zone shift and stay well away from midnight.
QDateTime day(int year, int month, int dayOfMonth)
{
    return QDateTime(QDate(year, month, dayOfMonth), QTime(9, 0), Qt::LocalTime);
}

// Location "Home" (ID "L1") with three policies and two claims, location "Barn" ("L2") with one
// of each, and the screen, shown with Home selected.
struct Screen {
    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up. The inventory is in place before the store fixture uses it, and the screen goes
    // before the clock, the store and the inventory.
    TempInventory home;
    StoreFixture store;
    // Holds the present at kNow, so whether a policy has ended does not depend on the day the
    // tests run.
    FakeClock clock{kNow};
    // Null until show() is called; the helpers below that read tables, cells or child widgets
    // dereference it.
    std::unique_ptr<LocationsViewController> screen;

    Screen()
    {
        // Fixes the month names and number format the cells are compared with, such as "FEB" and
        // "1,500", whatever the machine's own locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Popover::setAnimationDuration(0);
        store.add(&QNP_Model::locationsArray, "L1", "Home");
        store.add(&QNP_Model::locationsArray, "L2", "Barn");
        // The Home policies are chosen so that the orders differ. As added they are beta, Acme,
        // Zeal; by company, ignoring case, Acme, beta, Zeal; by end date Acme (2023), Zeal
        // (December 2024), beta (January 2025). A test can thus tell from the names alone which
        // order was used.
        policy("P1", "L1", "beta", "B-7", day(2025, 1, 1));
        policy("P2", "L1", "Acme", "A-1", day(2023, 1, 1));
        policy("P3", "L1", "Zeal", "Z-9", day(2024, 12, 1));
        policy("P4", "L2", "Acme", "BARN", day(2030, 1, 1));
        // Flood and Storm come out in the same order by title and by date, so a test that has to
        // tell the two apart needs a third claim.
        claim("C1", "L1", "Flood", "A-1", day(2022, 3, 1));
        claim("C2", "L1", "Storm", "Z-9", day(2024, 2, 1));
        claim("C3", "L2", "Fire", "BARN", day(2021, 1, 1));
        // Puts the starting records into the data file, so that tests can later look for what a
        // delete removed or what a failed save left alone.
        QVERIFY(QNData::shared()->saveData(false).isNull());
    }
    // Adds a policy and ties it to its location by writing the location's ID into itemID. The
    // number is optional so that an empty number and none at all stay different. The record
    // returned is the stored one, so a caller can go on filling it in.
    std::shared_ptr<QNP_Insurance> policy(const char* id, const char* owner, const char* company,
                                          std::optional<QString> number, QDateTime to)
    {
        auto policy = store.add(&QNP_Model::insurance, QLatin1String(id));
        policy->itemID = QLatin1String(owner);
        policy->company = QLatin1String(company);
        policy->policyNo = std::move(number);
        // This sets the optional even when the date is invalid. A caller that wants a policy with
        // no end date has to reset the field afterwards, as theRowsShowTheirRecords does.
        policy->dateTo = std::move(to);
        return policy;
    }
    // A claim belongs to its location through itemID and refers to a policy by the text of the
    // number alone; nothing here checks that such a policy exists.
    std::shared_ptr<QNP_Claim> claim(const char* id, const char* owner, const char* title,
                                     const char* number, QDateTime date)
    {
        auto claim = store.add(&QNP_Model::claims, QLatin1String(id));
        claim->itemID = QLatin1String(owner);
        claim->title = QLatin1String(title);
        claim->policyNo = QLatin1String(number);
        claim->date = std::move(date);
        return claim;
    }
    void show()
    {
        // On a second call the new screen is built while the old one still exists, and the old one
        // is destroyed by the assignment. Widget pointers taken from it must not be used after
        // that.
        screen = std::make_unique<LocationsViewController>();
        screen->resize(1300, 800);
        screen->show();
        // Waits until the screen has a location selected by itself, then picks Home by name, so
        // the starting point does not depend on which one came first.
        QTRY_VERIFY(screen->selectedLocationRecord());
        selectLocation("Home");
    }
    // Finds the row through the engine's records because the table may be in another order than
    // the store. A name that is not there leaves the selection as it was.
    void selectLocation(const QString& name) const
    {
        auto* table = screen->tableViewLOCATION();
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (screen->engine().recordAt(row)->name == name)
                table->selectRow(row);
    }
    // Company names in the order the table shows them, after sorting and searching. It
    // dereferences the optional company, so a shown policy must have one.
    QStringList policies() const
    {
        QStringList out;
        for (const auto& p : screen->policyTab().model->rows())
            out << *p->company;
        return out;
    }
    QStringList claims() const
    {
        QStringList out;
        for (const auto& c : screen->claimTab().model->rows())
            out << *c->title;
        return out;
    }
    // Reads the IDs from the store instead of the table, which lets a test see that sorting the
    // rows has not moved the records themselves.
    QStringList storedPolicies() const
    {
        QStringList out;
        for (const auto& p : std::as_const(*store.model().insurance))
            out << *p->ID;
        return out;
    }
    // Fetches the filled cell for a row from the table's delegate. The cast is unchecked, so the
    // delegate type has to be the one the table was really given. The cell is returned by value,
    // and a test can keep reading it whatever the delegate does with its own.
    InsuranceCellView policyCell(int row) const
    {
        auto* table = screen->insuranceTable();
        auto* cells = static_cast<RecordCellDelegate<InsuranceCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    ClaimCellView claimCell(int row) const
    {
        auto* table = screen->claimTable();
        auto* cells = static_cast<RecordCellDelegate<ClaimCellView>*>(table->itemDelegate());
        return *cells->cellFor(table->model()->index(row, 0));
    }
    // Looks a widget up by type and object name anywhere below the screen. It gives null if either
    // does not match, and the callers dereference the result straight away.
    template <class T> T* child(const char* name) const
    {
        return screen->findChild<T*>(QLatin1String(name));
    }
    // A running save is recognised by its ProgressHud under the screen. With no save started this
    // passes at once, so it belongs after the step that starts one.
    void waitForSave() const { QTRY_VERIFY(!screen->findChild<ProgressHud*>()); }
};

// The names posted, in order.
struct Posts : QObject {
    QStringList heard;

    // Hearing starts here, so a test builds this right before the action it watches and earlier
    // posts stay out. The three names share one list, which keeps their order among each other; an
    // empty list says nothing about other notifications.
    Posts()
    {
        for (const QString name :
             {NotificationNames::DashboardInsuranceChange, NotificationNames::dataReFetched,
              NotificationNames::InsuranceSave})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { heard.append(n.name); });
    }
};

} // namespace

// Each test body builds its own Screen, so the four policies and three claims are there afresh,
// also for each row of a data-driven test.
class TestLocationTabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With no location selected, both tables have to empty and the buttons have to go grey, and
    // choosing a location has to bring them back.
    void withoutALocationThereAreNoRowsAndNoAdding()
    {
        Screen s;
        s.show();
        QCOMPARE(s.policies().size(), 3);
        QCOMPARE(s.claims().size(), 2);
        s.screen->tableViewLOCATION()->clearSelection();
        QVERIFY(s.policies().isEmpty());
        QVERIFY(s.claims().isEmpty());
        for (const char* name : {"addButtonI", "addButtonC", "editButtonI", "deleteButtonC"})
            QVERIFY2(!s.child<CommandBarButton>(name)->isEnabled(), name);
        // The handler is called past its disabled button, so it has to refuse by itself when there
        // is no location to add to.
        s.screen->addNewInsuranceHandler(s.child<CommandBarButton>("addButtonI"));
        QVERIFY(!s.screen->policyTab().editor->isShown());
        s.selectLocation("Barn");
        QVERIFY(s.child<CommandBarButton>("addButtonI")->isEnabled());
        QVERIFY(s.child<CommandBarButton>("addButtonC")->isEnabled());
        QCOMPARE(s.policies(), QStringList({"Acme"}));
        QCOMPARE(s.claims(), QStringList({"Fire"}));
    }

    void theFirstRunSortsDescendingAndTheStoreKeepsItsOrder()
    {
        Screen s;
        s.show();
        // Descending by company with case ignored. If case counted, "beta" would come before
        // "Zeal", as lower-case letters sort after capitals.
        QCOMPARE(s.policies(), QStringList({"Zeal", "beta", "Acme"}));
        QCOMPARE(s.claims(), QStringList({"Storm", "Flood"}));
        // False as a sort order means descending: it goes with the unchecked sort button and with
        // Zeal in the first row. False for the search keys means that the search does not take in
        // the extra fields.
        for (const char* key : {"LocationsViewController_insuranceSortOrderKeyLC",
                                "LocationsViewController_claimSortOrderKeyLC",
                                "LocationsViewController_insuranceSearchAllKeyLC",
                                "LocationsViewController_claimSearchAllKeyLC"})
            QCOMPARE(UserDefaults::value(QLatin1String(key)), QVariant(false));
        QVERIFY(!s.child<QToolButton>("insuranceSortOrderButton")->isChecked());
        // One toggle turns the order to ascending. The stored IDs checked next still run from P1
        // to P4, so the sort has to work on the table's own list.
        s.screen->insuranceSortOrderChangeHandler();
        QCOMPARE(s.policies(), QStringList({"Acme", "beta", "Zeal"}));
        QCOMPARE(s.storedPolicies(), QStringList({"P1", "P2", "P3", "P4"}));
        // The date field takes over the ascending direction just set: 2023 for Acme, December 2024
        // for Zeal, January 2025 for beta.
        s.screen->insuranceSortByDateMenuHandler(s.screen->policyTab().sortByDateEntry);
        QCOMPARE(s.policies(), QStringList({"Acme", "Zeal", "beta"}));
        // Saved, the data file keeps the order the records were added in.
        QVERIFY(QNData::shared()->saveData(false).isNull());
        QFile file(s.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray data = file.readAll();
        // The quoted IDs are searched for as raw bytes, and the first place of each in the file
        // stands for the position of its record.
        QVERIFY(data.indexOf("\"P1\"") < data.indexOf("\"P2\""));
        QVERIFY(data.indexOf("\"P2\"") < data.indexOf("\"P3\""));
    }

    void anUnknownSortFieldKeepsTheStoresOrder()
    {
        Screen s;
        // A value that belongs to neither menu entry. It has to be set before show() so that the
        // new screen finds it. The rows then come out as added, beta, Acme, Zeal, and the
        // descending default does not turn them round either.
        UserDefaults::setValue(QStringLiteral("sortInsuranceByLC"), 2);
        s.show();
        QCOMPARE(s.policies(), QStringList({"beta", "Acme", "Zeal"}));
        for (QAction* entry : s.screen->policyTab().sortMenu->actions())
            QVERIFY(!entry->isChecked());
    }

    void theClaimsDateEntryChecksItselfAloneAndLasts()
    {
        Screen s;
        s.show();
        // Switches to ascending first, so that the date order below runs from the oldest claim to
        // the newest.
        s.screen->claimSortOrderChangeHandler();
        QVERIFY(s.screen->claimTab().sortByNameEntry->isChecked());
        s.screen->claimSortByDateMenuHandler(s.screen->claimTab().sortByDateEntry);
        QVERIFY(s.screen->claimTab().sortByDateEntry->isChecked());
        QVERIFY(!s.screen->claimTab().sortByNameEntry->isChecked());
        // Alpha makes the two fields tell apart. By title it would come first; by date it falls
        // between Flood (2022) and Storm (2024).
        s.claim("C4", "L1", "Alpha", "A-1", day(2023, 5, 1));
        // Brings the claim that was added directly to the store into the table, sorted by the
        // entry now checked.
        s.screen->reloadClaim();
        QCOMPARE(s.claims(), QStringList({"Flood", "Alpha", "Storm"}));
        QCOMPARE(UserDefaults::integerForKey("sortClaimByLC"), 1);
        // A new screen stands for a restart.
        s.show();
        QVERIFY(s.screen->claimTab().sortByDateEntry->isChecked());
        QVERIFY(!s.screen->claimTab().sortByNameEntry->isChecked());
        QVERIFY(s.child<QToolButton>("claimSortOrderButton")->isChecked());
        QCOMPARE(s.claims(), QStringList({"Flood", "Alpha", "Storm"}));
        // Nothing happens without an entry.
        s.screen->claimSortByNameMenuHandler(nullptr);
        QCOMPARE(UserDefaults::integerForKey("sortClaimByLC"), 1);
    }

    void theRowsShowTheirRecords_data()
    {
        QTest::addColumn<std::optional<QString>>("number");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fromImage");
        QTest::addColumn<QString>("toImage");
        QTest::addColumn<QString>("toMonth");
        // X-1 is joined to the company as "Ohio: X-1". The end date lies in 2031, after kNow, so
        // the row gets the two pictures of a running policy.
        QTest::newRow("number") << std::optional<QString>("X-1") << day(2031, 2, 3) << "Ohio: X-1"
                                << "QNCalendar4"
                                << "QNCalendar3"
                                << "FEB";
        // An empty number still brings the colon and the space, whereas the row after this one,
        // with no number at all, shows the bare company.
        QTest::newRow("empty number") << std::optional<QString>("") << day(2031, 2, 3) << "Ohio: "
                                      << "QNCalendar4"
                                      << "QNCalendar3"
                                      << "FEB";
        QTest::newRow("no number") << std::optional<QString>() << day(2031, 2, 3) << "Ohio"
                                   << "QNCalendar4"
                                   << "QNCalendar3"
                                   << "FEB";
        // The end is at 11:59 on the day whose noon is now, so both calendars take their _OFF
        // picture while the month still reads JUN.
        QTest::newRow("ended") << std::optional<QString>("X-1") << kNow.addSecs(-60) << "Ohio: X-1"
                               << "QNCalendar3_OFF"
                               << "QNCalendar3_OFF"
                               << "JUN";
        // Ends at 13:00 on the same day as the row above but has not ended, so the comparison must
        // use the time as well as the date.
        QTest::newRow("ends later today")
            << std::optional<QString>("X-1") << kNow.addSecs(3600) << "Ohio: X-1"
            << "QNCalendar4"
            << "QNCalendar3"
            << "JUN";
        // A policy without an end date counts as running: the pictures are those of the first row
        // and the month is blank.
        QTest::newRow("no end date") << std::optional<QString>("X-1") << QDateTime() << "Ohio: X-1"
                                     << "QNCalendar4"
                                     << "QNCalendar3"
                                     << "";
    }
    void theRowsShowTheirRecords()
    {
        QFETCH(std::optional<QString>, number);
        QFETCH(QDateTime, to);
        Screen s;
        // Stored for Barn, which has one other policy. In the descending order Ohio comes before
        // Acme, and that puts the row under test at index 0.
        auto policy = s.policy("P9", "L2", "Ohio", number, to);
        // An invalid date in the table of cases means no date, but policy() has stored it as a
        // value; resetting makes the field really empty.
        if (!to.isValid())
            policy->dateTo.reset();
        policy->policyLimit = 1500;
        s.show();
        s.selectLocation("Barn");
        QCOMPARE(s.policies(), QStringList({"Ohio", "Acme"}));
        const InsuranceCellView cell = s.policyCell(0);
        QTEST(cell.nameField.text, "name");
        QTEST(cell.calendarView.name, "fromImage");
        QTEST(cell.calendarViewTO.name, "toImage");
        QTEST(cell.monthFieldTO.text, "toMonth");
        // Neither a description nor a start date: those fields stay empty, whatever the row
        // before showed.
        QCOMPARE(cell.descField.text, QString());
        QCOMPARE(cell.descField.toolTip, QString());
        QCOMPARE(cell.monthField.text, QString());
        QCOMPARE(cell.yearField.text, QString());
        // Looks for the digits with their thousands separator and leaves the currency sign and the
        // fraction open.
        QVERIFY(cell.insuredAmount.text.contains("1,500"));
    }

    void claimRowsHaveNoCalendarAndEmptyFieldsStayEmpty()
    {
        Screen s;
        auto bare = s.claim("C9", "L2", "Hail", "BARN", QDateTime());
        bare->date.reset();
        // The first claim in the store is C1, Flood, because it was added first. On screen it is
        // in row 1, as Storm comes before it in descending order.
        s.store.model().claims->first()->desc = QStringLiteral("Water in the cellar");
        s.show();
        QCOMPARE(s.claims(), QStringList({"Storm", "Flood"}));
        const ClaimCellView flood = s.claimCell(1);
        QCOMPARE(flood.nameField.text, QString("Flood: A-1"));
        QCOMPARE(flood.descField.toolTip, QString("Water in the cellar"));
        QCOMPARE(flood.monthField.text, QString("MAR"));
        QVERIFY(!flood.calendarView.hasImage());
        s.selectLocation("Barn");
        QCOMPARE(s.claims(), QStringList({"Hail", "Fire"}));
        // Hail has neither date nor description, so its fields must come out empty and not carry
        // over text from another row painted by the same delegate.
        const ClaimCellView hail = s.claimCell(0);
        QVERIFY(!hail.calendarView.hasImage());
        QCOMPARE(hail.descField.text, QString());
        QCOMPARE(hail.dayField.text, QString());
        QCOMPARE(hail.yearField.text, QString());
    }

    // A claim row has no calendar picture: its month, day and year are painted on the row
    // itself and must stand out from it, in light and in dark.
    void aClaimsDateReadsOnItsRow_data()
    {
        QTest::addColumn<QColor>("row");
        QTest::addColumn<QColor>("text");
        // Lightness runs from 0 to 255. Here row and text are 255 and 0; in the dark case they are
        // 30 and 230. Both pairs lie far more than the required 90 apart.
        QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("dark") << QColor(0x1E, 0x1E, 0x1E) << QColor(0xE6, 0xE6, 0xE6);
    }
    // Paints one claim row into an image with the given colours, asks the cell where its date
    // fields lie, and counts the pixels there that differ clearly from the row's background.
    void aClaimsDateReadsOnItsRow()
    {
        QFETCH(QColor, row);
        QFETCH(QColor, text);
        Screen s;
        s.show();
        auto* table = s.screen->claimTable();
        // Row 1 is Flood, dated 1 March 2022, so month, day and year all have text to paint.
        const QModelIndex index = table->model()->index(1, 0);
        const ClaimCellView flood = s.claimCell(1);
        QCOMPARE(flood.monthField.text, QString("MAR"));

        QStyleOptionViewItem option;
        // Keeps the row's real size but moves it to the origin, because the image is no bigger
        // than the row.
        option.rect = QRect(QPoint(0, 0), table->visualRect(index).size());
        option.font = table->font();
        // Enabled but not selected, so the row is painted in its ordinary colours and not in those
        // of a selection.
        option.state = QStyle::State_Enabled;
        // Base and Window get the same colour, as do Text and WindowText, so the result does not
        // hang on which role of each pair the painting uses.
        option.palette.setColor(QPalette::Base, row);
        option.palette.setColor(QPalette::Window, row);
        option.palette.setColor(QPalette::Text, text);
        option.palette.setColor(QPalette::WindowText, text);
        QImage picture(option.rect.size(), QImage::Format_RGB32);
        picture.fill(row);
        {
            // The painter lives in a block of its own, so it has finished with the image before
            // the pixels are read.
            QPainter painter(&picture);
            table->itemDelegate()->paint(&painter, option, index);
        }
        // The layout's entries point at the texts of the cell it is asked from. It has to be this
        // same copy, because the search below compares addresses, not strings.
        const CellPainter::Layout layout = flood.layout(option.rect);
        for (const CellText* field : {&flood.monthField, &flood.dayField, &flood.yearField}) {
            const auto place = std::find_if(layout.cbegin(), layout.cend(),
                                            [&](const auto& p) { return p.text == field; });
            QVERIFY(place != layout.cend());
            int standingOut = 0;
            // Cut to the image, since pixel() must not be asked for a point outside it. A field
            // lying wholly outside gives an empty area, counts nothing and fails.
            const QRect area = place->rect.intersected(picture.rect());
            // QRect's bottom() and right() are the last row and column inside the rectangle, hence
            // the <= in both loops.
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    standingOut +=
                        std::abs(QColor(picture.pixel(x, y)).lightness() - row.lightness()) > 90;
            // Four strong pixels are enough, because smoothed edges of thin digits are paler than
            // the text colour. On the white row a pixel counts when its lightness is below 165, on
            // the dark row when it is above 120.
            QVERIFY2(standingOut >= 4, qPrintable(field->text));
        }
    }

    void theSearchIsLiteralAndSearchAllAddsFields()
    {
        Screen s;
        // The company holds an apostrophe and the word AND, both of which would have a meaning in
        // a query expression. The description is set on the stored record before the screen opens.
        s.policy("P5", "L1", "O'Brien AND Sons", "Q-1", day(2026, 1, 1))->desc =
            QStringLiteral("flood cover");
        s.claim("C5", "L1", "100% loss", "Q-1", day(2024, 1, 1))->desc = QStringLiteral("kitchen");
        s.show();
        auto* policySearch = s.child<QLineEdit>("insuranceSearchField");
        policySearch->setText("'");
        QCOMPARE(s.policies(), QStringList({"O'Brien AND Sons"}));
        // Finds the upper-case AND, so case is ignored, and finds nothing else, so the word is not
        // taken as an operator.
        policySearch->setText("and");
        QCOMPARE(s.policies(), QStringList({"O'Brien AND Sons"}));
        // A-1 is Acme's policy number, which the plain search leaves out; the same text finds it
        // once search-all is on.
        policySearch->setText("a-1");
        QVERIFY(s.policies().isEmpty());
        // The click stores the setting and also filters again with the text already in the field,
        // with no new typing needed.
        s.child<QCheckBox>("insuranceSearchAllCheck")->click();
        QCOMPARE(UserDefaults::value("LocationsViewController_insuranceSearchAllKeyLC"),
                 QVariant(true));
        QCOMPARE(s.policies(), QStringList({"Acme"}));
        policySearch->setText("FLOOD");
        QCOMPARE(s.policies(), QStringList({"O'Brien AND Sons"}));
        s.child<QCheckBox>("insuranceSearchAllCheck")->click();

        auto* claimSearch = s.child<QLineEdit>("claimSearchField");
        // Read as a wildcard, the percent sign would match each claim. Taken literally, it is
        // found in one title.
        claimSearch->setText("%");
        QCOMPARE(s.claims(), QStringList({"100% loss"}));
        claimSearch->setText("kitchen");
        QVERIFY(s.claims().isEmpty());
        s.child<QCheckBox>("claimSearchAllCheck")->click();
        QCOMPARE(s.claims(), QStringList({"100% loss"}));
        // Search-all does not look at a claim's policy number.
        claimSearch->setText("Z-9");
        QVERIFY(s.claims().isEmpty());
        s.child<QCheckBox>("claimSearchAllCheck")->click();
    }

    void editAndDeleteToggleTheirPopovers()
    {
        Screen s;
        s.show();
        // No policy is selected yet, so the handler must do nothing.
        s.screen->insuranceEditClickHandler();
        QVERIFY(!s.screen->policyTab().editor->isShown());
        // Row 1 of the descending list is beta, the record with ID P1.
        s.screen->insuranceTable()->selectRow(1);
        QVERIFY(s.child<CommandBarButton>("editButtonI")->isEnabled());
        s.screen->insuranceEditClickHandler();
        auto* editor = qobject_cast<EditInsuranceCtl*>(s.screen->policyTab().editor->editor());
        QVERIFY(editor);
        QCOMPARE(editor->objectRecord()->company, QString("beta"));
        QCOMPARE(editor->inventoryItemID(), QString("L1"));
        QCOMPARE(editor->inventoryItemName(), QString("Home"));
        QCOMPARE(editor->titleLabel()->text(), QString("Edit insurance entry"));
        // The same handler closes the editor when it is already open. Nothing was changed in it,
        // so it may close without a question.
        s.screen->insuranceEditClickHandler();
        QTRY_VERIFY(!s.screen->policyTab().editor->isShown());
        // A row's Edit action opens a fresh editor.
        s.screen->insuranceTable()->findChild<RowActions*>()->editAction()->trigger();
        QVERIFY(s.screen->policyTab().editor->isShown());
        // The old pointer is compared but not followed, since the closed editor may already be
        // gone.
        QVERIFY(s.screen->policyTab().editor->editor() != editor);
        s.screen->insuranceEditClickHandler();
        QTRY_VERIFY(!s.screen->policyTab().editor->isShown());

        auto* deleteButton = s.child<CommandBarButton>("deleteButtonI");
        QCOMPARE(deleteButton->toolTip(), QString("Delete selected insurance entry"));
        s.screen->deleteInsuranceHandler(deleteButton);
        auto* prompt = s.screen->policyTab().prompt;
        QVERIFY(prompt->popover()->isShown());
        QCOMPARE(prompt->confirmation()->nameField()->text(), QString("beta"));
        // Pressing delete again closes the prompt as a cancel would, and the count of four below
        // confirms that no policy went with it.
        s.screen->deleteInsuranceHandler(deleteButton);
        QTRY_VERIFY(!prompt->popover()->isShown());
        QCOMPARE(s.store.model().insurance->size(), 4);
    }

    void addingGivesTheLocationAndASaveReloads()
    {
        Screen s;
        s.show();
        s.selectLocation("Barn");
        Posts posts;
        // With Barn selected the new claim has to get L2; Home was the selection before, so an ID
        // kept from then would show here.
        s.screen->addNewClaimHandler(s.child<CommandBarButton>("addButtonC"));
        auto* claims = qobject_cast<EditClaimCtl*>(s.screen->claimTab().editor->editor());
        QVERIFY(claims);
        QCOMPARE(claims->inventoryItemID(), QString("L2"));
        QCOMPARE(claims->titleLabel()->text(), QString("Add a new claim entry"));
        s.screen->addNewClaimHandler(s.child<CommandBarButton>("addButtonC"));
        QTRY_VERIFY(!s.screen->claimTab().editor->isShown());

        s.screen->addNewInsuranceHandler(s.child<CommandBarButton>("addButtonI"));
        auto* editor = qobject_cast<EditInsuranceCtl*>(s.screen->policyTab().editor->editor());
        QVERIFY(editor);
        QCOMPARE(editor->inventoryItemID(), QString("L2"));
        QCOMPARE(editor->inventoryItem()->text(), QString("Barn"));
        QCOMPARE(editor->titleLabel()->text(), QString("Add a new insurance entry"));
        // What is entered in categoryNameCtl comes back as the policy's company, which is why
        // "Mutual" is looked for in the list at the end.
        editor->categoryNameCtl()->setText("Mutual");
        editor->fldPolicy()->setText("M-5");
        editor->saveButtonClick();
        QTRY_VERIFY(!s.screen->policyTab().editor->isShown());
        s.waitForSave();
        // Asks whether the name is among those heard and not for an exact list, so other posts
        // during the save are allowed.
        QVERIFY(posts.heard.contains("InsuranceSave"));
        // The table has picked up the saved policy without the test reloading it, and has sorted
        // it in before Acme.
        QCOMPARE(s.policies(), QStringList({"Mutual", "Acme"}));
    }

    // A new policy started for Barn, then Home selected in the list: untouched, the editor
    // closes; typed in, it asks, and kept open names Barn and saves the policy for Barn.
    void aPolicyEditorStaysWithItsLocation_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        // The answer is carried as an int. For the untouched row it is NoButton, as no question
        // should come up that would need one.
        QTest::newRow("untouched") << false << int(QMessageBox::NoButton);
        QTest::newRow("typed, Keep Editing") << true << int(QMessageBox::Cancel);
        QTest::newRow("typed, Discard") << true << int(QMessageBox::Discard);
    }
    void aPolicyEditorStaysWithItsLocation()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        Screen s;
        s.show();
        s.selectLocation("Barn");
        s.screen->addNewInsuranceHandler(s.child<CommandBarButton>("addButtonI"));
        auto* editor = qobject_cast<EditInsuranceCtl*>(s.screen->policyTab().editor->editor());
        QVERIFY(editor);
        ScriptedDialogs dialogs;
        if (typed) {
            // Sends key presses, because setText does not emit textEdited as a person's typing
            // does.
            QTest::keyClicks(editor->categoryNameCtl(), "Mutual");
            // Has to be lined up before the selection changes, since the question comes up within
            // selectLocation().
            dialogs.answerButton(QMessageBox::StandardButton(answer));
        }
        // The spy is attached before the selection moves, so that a signal sent during the move is
        // not missed.
        QSignalSpy keptOpen(s.screen->policyTab().editor->popover(), &Popover::popoverKeptOpen);
        s.selectLocation("Home");
        QCOMPARE(dialogs.requests().size(), typed ? 1 : 0);
        const bool kept = answer == QMessageBox::Cancel;
        QTRY_COMPARE(s.screen->policyTab().editor->isShown(), kept);
        if (!kept)
            return;
        QCOMPARE(editor->ownerLabel()->text(), QString("For \"Barn\""));
        // Kept for Barn once, it is not asked about again as the selection moves on.
        QTRY_COMPARE(keptOpen.size(), 1);
        // Moves away and back with no further answer lined up; the number of requests must stay at
        // one and the editor must stay open.
        s.selectLocation("Barn");
        s.selectLocation("Home");
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(s.screen->policyTab().editor->isShown());
        editor->fldPolicy()->setText("M-5");
        // A QPointer turns null when its widget is destroyed, so it can be tested after the save
        // where the plain pointer could not.
        const QPointer<EditInsuranceCtl> saving(editor);
        editor->saveButtonClick();
        s.waitForSave();
        // A saved editor closes and may be gone by now.
        if (saving)
            QVERIFY2(saving->errorLabel()->isHidden(), qPrintable(saving->errorLabel()->text()));
        // Searched for in the store, because the screen shows Home and a policy belonging to Barn
        // would not be among its rows.
        const auto& policies = *s.store.model().insurance;
        const auto saved = std::find_if(policies.begin(), policies.end(), [](const auto& policy) {
            return policy->company == QStringLiteral("Mutual");
        });
        QVERIFY(saved != policies.end());
        // Compared as an optional, so a policy saved without a location fails the check instead of
        // being dereferenced.
        QCOMPARE((*saved)->itemID, std::optional<QString>("L2"));
    }

    void deletingAPolicyKeepsItsClaimsAndTellsTheDashboard()
    {
        Screen s;
        s.show();
        s.screen->insuranceTable()->selectRow(2); // Acme, A-1
        Posts posts;
        // The table itself is passed here where other tests pass the button, so the handler must
        // accept either as its sender.
        s.screen->deleteInsuranceHandler(s.screen->insuranceTable());
        s.screen->policyTab().prompt->confirmation()->okButtonClick();
        s.waitForSave();
        // An exact list: the dashboard is told once, and neither of the other two names is posted.
        QCOMPARE(posts.heard, QStringList({"DashboardInsuranceChange"}));
        QCOMPARE(s.storedPolicies(), QStringList({"P1", "P3", "P4"}));
        QCOMPARE(s.policies(), QStringList({"Zeal", "beta"}));
        // Claim C1 carries the deleted policy's number A-1 and must still be there, so the count
        // stays at three.
        QCOMPARE(s.store.model().claims->size(), 3);
        QTRY_VERIFY(!s.screen->policyTab().prompt->popover()->isShown());
        QFile file(s.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("\"P2\""));
    }

    void deletingAClaimPostsNothing()
    {
        Screen s;
        s.show();
        s.screen->claimTable()->selectRow(0);
        Posts posts;
        s.screen->deleteClaimHandler(s.child<CommandBarButton>("deleteButtonC"));
        QCOMPARE(s.screen->claimTab().prompt->confirmation()->nameField()->text(),
                 QString("Storm"));
        s.screen->claimTab().prompt->confirmation()->okButtonClick();
        s.waitForSave();
        // Unlike a deleted policy, a deleted claim sends none of the three notifications that
        // Posts listens for.
        QVERIFY(posts.heard.isEmpty());
        QCOMPARE(s.claims(), QStringList({"Flood"}));
        QCOMPARE(s.store.model().claims->size(), 2);
    }

    // The item screen's confirmation posts the same name.
    void anotherConfirmationDeletesNothingHere()
    {
        Screen s;
        s.show();
        s.screen->insuranceTable()->selectRow(0);
        s.screen->deleteInsuranceHandler(s.child<CommandBarButton>("deleteButtonI"));
        // Called directly while the prompt is open, this closes it and, as the count of four at
        // the end shows, takes no policy away.
        s.screen->insuranceDelete();
        QTRY_VERIFY(!s.screen->policyTab().prompt->popover()->isShown());
        Posts posts;
        // A confirmation that does not belong to this screen. Its OK must be told apart from that
        // of the screen's own prompt, and an OK on that prompt after it has closed must do nothing
        // either.
        RBLAskDeleteInsuranceViewController other;
        other.okButtonClick();
        s.screen->policyTab().prompt->confirmation()->okButtonClick();
        QVERIFY(!s.screen->findChild<ProgressHud*>());
        // Gives queued work time to run before checking that nothing happened; a polling check
        // would pass before a late post arrived.
        QTest::qWait(50);
        QVERIFY(posts.heard.isEmpty());
        QCOMPARE(s.store.model().insurance->size(), 4);
    }

    void aFailedSaveIsShownAndTheFileStays()
    {
        Screen s;
        s.show();
        s.screen->insuranceTable()->selectRow(0);
        // Set up after the fixture's own save, which has to succeed so that the file holds P3 to
        // begin with.
        WriteSeam seam;
        seam.failWith(QStringLiteral("The disk is full"));
        ScriptedDialogs dialogs;
        s.screen->deleteInsuranceHandler(s.screen->insuranceTable());
        s.screen->policyTab().prompt->confirmation()->okButtonClick();
        // The progress display must go away after a failed save too, or this wait would time out.
        s.waitForSave();
        QCOMPARE(dialogs.requests().size(), 1);
        QVERIFY(dialogs.requests()[0].text.startsWith("ERROR: "));
        QVERIFY(dialogs.requests()[0].text.contains("The disk is full"));
        QFile file(s.home.dataFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\"P3\""));
        // Taken back: the policy is in memory too, and the next save keeps it.
        QCOMPARE(s.storedPolicies(), QStringList({"P1", "P2", "P3", "P4"}));
    }

    void theContextMenuNeedsARecordAndTheBarsSitAsDrawn()
    {
        Screen s;
        s.show();
        // Refers to the tab inside the current screen, so show() must not be called again while it
        // is in use.
        auto& tab = s.screen->policyTab();
        tab.popUpContextMenu({5, 5}, s.screen->getSelectedInsurance() != nullptr);
        QVERIFY(!tab.editEntry->isEnabled());
        // Closes the menu before it is opened a second time with a record selected.
        tab.contextMenu->hide();
        s.screen->insuranceTable()->selectRow(0);
        tab.popUpContextMenu({5, 5}, s.screen->getSelectedInsurance() != nullptr);
        QVERIFY(tab.editEntry->isEnabled());
        QVERIFY(tab.deleteEntry->isEnabled());
        tab.contextMenu->hide();
        for (const char* prefix : {"deleteButton", "addButton", "editButton"})
            for (const char* suffix : {"I", "C"}) {
                const QByteArray name = QByteArray(prefix) + suffix;
                auto* button = s.child<CommandBarButton>(name.constData());
                QCOMPARE(button->y(), 7);
            }
        // QRect::right() is the last column inside the button, so one more has to come off. In a
        // parent 300 wide, a button at x 260 and 20 wide has right() 279, and the gap is 300 - 279
        // - 1 = 20.
        const auto rightGap = [&s](const char* name) {
            auto* button = s.child<CommandBarButton>(name);
            return button->parentWidget()->width() - button->geometry().right() - 1;
        };
        // From the right come delete, add and edit, with their right edges 40 pixels apart; the
        // samples are taken from both tabs.
        QCOMPARE(rightGap("deleteButtonI"), 20);
        QCOMPARE(rightGap("addButtonI"), 60);
        QCOMPARE(rightGap("editButtonC"), 100);
    }
};

// Supplies main() with an application object for the widgets. The moc file has to be included
// after the class because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestLocationTabs)
#include "tst_locationtabs.moc"
