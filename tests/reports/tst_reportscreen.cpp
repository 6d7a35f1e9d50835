/*
 * Drives a real ReportsViewController through Qt Test and checks what a user would see: pop-up
 * rows, tag images, dates, tiles, the filter panel, the help button and resize notifications. A
 * test builds a Fixture, adds records to its store, shows the screen, then acts on child widgets
 * found by object name or on the controller directly. Process-wide objects such as
 * QNData::shared() and NotificationCenter::defaultCenter() link the store to the screen, so
 * records normally have to be in place before show(). Later changes reach the pop-ups through
 * reappear() or a posted dataReFetched. Functions ending in _data supply the rows that the test of
 * the same name reads with QFETCH.
 */
#include "app/UrlCatcher.h"
#include "support/FakeClock.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "reports/ReportImageView.h"
#include "reports/ReportsViewController.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "ui/common/DateField.h"
#include "ui/common/MonthCalendarView.h"
#include "ui/common/Popover.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using Screen = ReportsViewController;

// QTest::addColumn and QFETCH carry the picker in a QVariant, which needs the type declared. The
// macro specialises a template, so it stays at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Screen::DatePicker)

namespace {

// The fixed present of the tests. Its time of day is neither midnight nor the end of a day, so a
// default that keeps the clock time differs visibly from a picked date, which is moved to a day
// boundary.
const QDateTime kNow(QDate(2026, 3, 12), QTime(10, 30, 15), Qt::LocalTime);
// Text colour expected on the label of the selected tile; the other labels must differ from it.
const QColor kOrange(255, 149, 0);

// Reads the titles from top to bottom, the leading "All" row included, so one comparison covers
// content, order and count.
QStringList rows(const QComboBox* box)
{
    QStringList titles;
    for (int row = 0; row < box->count(); ++row)
        titles.append(box->itemText(row));
    return titles;
}

} // namespace

class TestReportScreen : public QObject {
    Q_OBJECT

    // A fresh inventory and the screen over it, shown; records are added before show().
    struct Fixture {
        // Members are built from top to bottom and destroyed in reverse. The store and the clock
        // set to kNow therefore exist before the screen is constructed, and the screen is gone
        // before they are. Keep screen last.
        TempInventory home;
        StoreFixture store;
        FakeClock clock{kNow};
        Screen screen;

        // The size is set before the first show so that layout starts from a known state; the
        // resize tests rely on their own sizes being different from 1300 by 800.
        Fixture() { screen.resize(1300, 800); }
        void show()
        {
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
        }
        // Hides and shows again without waiting. Callers compare pop-ups straight afterwards, so
        // the refill has to happen during show() and not in a later event.
        void reappear()
        {
            screen.hide();
            screen.show();
        }
        template <class T> T* find(const QString& name) const { return screen.findChild<T*>(name); }
        QComboBox* popup(const QString& name) const { return find<QComboBox>(name); }
        // Chooses a pop-up's row as the user does.
        void choose(const QString& name, int row) const
        {
            QComboBox* box = popup(name);
            // setCurrentIndex() alone does not emit activated(), which QComboBox keeps for choices
            // made by the user. The signal is emitted by hand so that the screen's handler runs
            // with the new row already current.
            box->setCurrentIndex(row);
            emit box->activated(row);
        }
        int filterHeight() const
        {
            // The filter panel is the splitter's first pane, so this is its laid-out height,
            // measured independently of the value the screen reports in reportBarHeight().
            return find<QSplitter>(QStringLiteral("horizontalSplitView"))->sizes().first();
        }
    };

private Q_SLOTS:
    // Runs once before the tests. With no animation a popover closes without a timed transition,
    // which keeps the picker tests short.
    void initTestCase() { Popover::setAnimationDuration(0); }

    void firstAppearanceChoosesTheItemListWithTheDefaults()
    {
        Fixture f;
        f.show();
        QCOMPARE(f.screen.selectedReportID(), 1);
        QCOMPARE(f.screen.tile(1)->shownImage(), ReportImageView::Shown::Selected);
        QCOMPARE(f.screen.tileLabel(1)->palette().color(QPalette::WindowText), kOrange);
        QVERIFY(f.screen.tileLabel(2)->palette().color(QPalette::WindowText) != kOrange);
        // The same 170 is read three ways: the screen's own figure, the real height of the
        // splitter pane and the offset derived for the HUD. A change to the panel height has to
        // keep them in step.
        QCOMPARE(f.screen.reportBarHeight(), 170);
        QCOMPARE(f.filterHeight(), 170);
        QCOMPARE(f.screen.xOffsetHud(), 170);
        // Defaults are offsets in seconds from the clock: the filter range starts 365 days back,
        // on 12 March 2025, and ends at kNow itself. The insurance range runs 180 days each way,
        // from 13 September 2025 to 8 September 2026. Being counted in seconds, the local time of
        // day may shift across a daylight-saving change.
        QCOMPARE(f.screen.date(Screen::FilterFrom), kNow.addSecs(-365 * 86400));
        QCOMPARE(f.screen.date(Screen::FilterTo), kNow);
        QCOMPARE(f.screen.date(Screen::From), kNow.addSecs(-180 * 86400));
        QCOMPARE(f.screen.date(Screen::To), kNow.addSecs(180 * 86400));
        QCOMPARE(f.find<DateField>(QStringLiteral("filterToDateCtl"))->date(), kNow.date());
        QVERIFY(!f.find<QCheckBox>(QStringLiteral("filterByDateCtl"))->isHidden());
        QCOMPARE(f.find<QComboBox>(QStringLiteral("r2_NumPhotosCtl"))->currentIndex(), 0);
        QVERIFY(f.find<QCheckBox>(QStringLiteral("r2_TwoItemsPerPageCheck"))->isEnabled());
        QCOMPARE(f.screen.collapseImageName(), QStringLiteral("FilterS"));
        QCOMPARE(f.screen.tagImageName(), QStringLiteral("whiteBtnN"));
        // With no records added, these five pop-ups hold just their "All" row. The leading space
        // is part of the title and is compared exactly.
        const QList<std::pair<QString, QString>> firstRows = {
            {"locNamesPopup", " - All Locations -"},
            {"roomNamesPopup", " - All Rooms -"},
            {"heirNamesPopup", " - All Heirs -"},
            {"collectionNamesPopup", " - All Collections -"},
            {"tagNamesPopup", " - All Tags -"}};
        for (const auto& [name, first] : firstRows)
            QCOMPARE(rows(f.popup(name)), QStringList{first});
        // Packing lists have no "All" row, so without records the pop-up is empty and there is no
        // selected list.
        QCOMPARE(f.popup(QStringLiteral("packingListsPopup"))->count(), 0);
        QVERIFY(!f.screen.selectedPackingRow());
        // Every report can be generated.
        const auto buttons = f.find<QStackedWidget>(QStringLiteral("reportParamsTabView"))
                                 ->findChildren<QWidget*>(QStringLiteral("generateButton"));
        // The nine pages each reuse the object name generateButton, so the search starts at the
        // stacked widget and collects them together. The parent's name in the failure message
        // tells which page is at fault.
        QCOMPARE(buttons.size(), 9);
        for (QWidget* button : buttons)
            QVERIFY2(button->isEnabled(), qPrintable(button->parentWidget()->objectName()));
    }

    void recordsFillThePopupsInStoreOrder()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "Home");
        // Added without a name, so its row must read "(unnamed)" and still lead back to L2.
        f.store.add(&QNP_Model::locationsArray, "L2");
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        f.store.add(&QNP_Model::contacts, "C1", "Ann");
        f.store.add(&QNP_Model::collections, "K1", "Stamps");
        f.store.add(&QNP_Model::tags, "T1", "Red");
        // Same name as T1 on purpose: both rows must stay, and choosing the second must give T2,
        // so a row cannot be resolved by its title.
        f.store.add(&QNP_Model::tags, "T2", "Red");
        f.store.add(&QNP_Model::packing, "P1", "Trip");
        f.store.add(&QNP_Model::packing, "P2", "Camp");
        // A null entry in the array must be passed over; Kitchen remains the one room listed.
        f.store.model().rooms->append(nullptr);
        f.show();
        QCOMPARE(rows(f.popup("locNamesPopup")),
                 (QStringList{" - All Locations -", "Home", "(unnamed)"}));
        QCOMPARE(rows(f.popup("roomNamesPopup")), (QStringList{" - All Rooms -", "Kitchen"}));
        QCOMPARE(rows(f.popup("heirNamesPopup")), (QStringList{" - All Heirs -", "Ann"}));
        QCOMPARE(rows(f.popup("tagNamesPopup")), (QStringList{" - All Tags -", "Red", "Red"}));
        QCOMPARE(rows(f.popup("packingListsPopup")), (QStringList{"Trip", "Camp"}));
        QCOMPARE(f.popup("packingListsPopup")->currentIndex(), 0);
        // Row 0 means different things: in the packing pop-up it is the first record, P1, while in
        // the location pop-up it is the "All" row and stands for no record.
        QCOMPARE(f.screen.selectedPackingRow()->ID, QStringLiteral("P1"));
        QVERIFY(!f.screen.selectedLocationRow());

        // Row 2 is the third title but the second tag, because the "All" row takes row 0.
        f.choose("tagNamesPopup", 2);
        QCOMPARE(f.screen.selectedTagRow()->ID, QStringLiteral("T2"));
        f.choose("locNamesPopup", 2);
        QCOMPARE(f.screen.selectedLocationRow()->ID, QStringLiteral("L2"));
        f.choose("locNamesPopup", 0);
        QVERIFY(!f.screen.selectedLocationRow());
    }

    void anInventoryWithoutArraysOrNoneGivesFirstRowsOnly()
    {
        Fixture f;
        // Each array pointer is nulled, which is a different case from an array that exists but is
        // empty.
        QNP_Model& model = f.store.model();
        model.locationsArray = nullptr;
        model.rooms = nullptr;
        model.contacts = nullptr;
        model.collections = nullptr;
        model.tags = nullptr;
        model.packing = nullptr;
        f.show();
        QCOMPARE(rows(f.popup("locNamesPopup")), QStringList{" - All Locations -"});
        QCOMPARE(rows(f.popup("tagNamesPopup")), QStringList{" - All Tags -"});
        QCOMPARE(f.popup("packingListsPopup")->count(), 0);

        // Goes one step further and removes the model itself. The screen is already built, so the
        // change is seen on the next refill, where even the custom field labels must fall back to
        // the bare letter.
        QNData::shared()->setAppData(nullptr);
        f.reappear();
        QCOMPARE(rows(f.popup("roomNamesPopup")), QStringList{" - All Rooms -"});
        QCOMPARE(f.popup("packingListsPopup")->count(), 0);
        QCOMPARE(f.screen.findChild<SegmentedControl*>("r1_customFieldSegment")->labelForSegment(3),
                 QStringLiteral("D"));
    }

    void theStoredFilterChoosesTheRowOnRefill_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("stored ID") << "T1" << 1 << "T1";
        // T2 and T3 share the name Blue. Matching by name would stop at row 2; matching the ID
        // gives row 3.
        QTest::newRow("named alike, the stored ID wins") << "T3" << 3 << "T3";
        // No tag has this ID, so the pop-up returns to row 0 and no tag is selected. The
        // lower-case "t1" below ends the same way because IDs are compared case-sensitively.
        QTest::newRow("deleted record") << "T9" << 0 << "";
        QTest::newRow("IDs compare exactly") << "t1" << 0 << "";
        QTest::newRow("none stored") << "" << 0 << "";
    }
    void theStoredFilterChoosesTheRowOnRefill()
    {
        QFETCH(QString, stored);
        QFETCH(int, row);
        QFETCH(QString, chosen);
        Fixture f;
        f.store.add(&QNP_Model::tags, "T1", "Red")->hexColorString = "RED";
        f.store.add(&QNP_Model::tags, "T2", "Blue")->hexColorString = "BLUE";
        f.store.add(&QNP_Model::tags, "T3", "Blue")->hexColorString = "GREEN";
        // The filter is written before show(), since the first appearance is what fills the pop-up
        // and looks for the stored ID. When nothing is stored, the field is left unset.
        if (!stored.isEmpty())
            f.screen.filterIDs().tag = stored;
        f.show();
        QCOMPARE(f.popup("tagNamesPopup")->currentIndex(), row);
        const auto tag = f.screen.selectedTagRow();
        QCOMPARE(tag ? *tag->ID : QString(), chosen);
        // The image follows hexColorString and not the tag's name: T3 is called Blue but carries
        // GREEN, so greenBtnS is expected.
        const QString image =
            chosen == "T1" ? "redBtnS" : (chosen == "T3" ? "greenBtnS" : "whiteBtnN");
        QCOMPARE(f.screen.tagImageName(), image);
    }

    void aReturnShowsTheLastGeneratedFilterNotTheLastChoice()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "Home");
        f.store.add(&QNP_Model::locationsArray, "L2", "Cabin");
        f.show();
        // Generating records the filter, as report generation does.
        f.choose("locNamesPopup", 2);
        // This stored ID is what the next appearance looks up. Choosing a row by itself does not
        // update it, as the second half of the test shows.
        f.screen.filterIDs().location = f.screen.selectedLocationRow()->ID;
        f.reappear();
        QCOMPARE(f.popup("locNamesPopup")->currentText(), QStringLiteral("Cabin"));

        // Home is chosen but never stored, so the refill goes back to L2, Cabin.
        f.choose("locNamesPopup", 1);
        f.reappear();
        QCOMPARE(f.popup("locNamesPopup")->currentText(), QStringLiteral("Cabin"));

        // Removes L2, the record the stored ID points to. With no match left the pop-up falls back
        // to "All Locations" instead of keeping row 2 or moving to a neighbour.
        f.store.model().locationsArray->removeLast();
        f.reappear();
        QCOMPARE(f.popup("locNamesPopup")->currentIndex(), 0);
        QVERIFY(!f.screen.selectedLocationRow());
    }

    void aRecordTheStoreDroppedReadsAsNone()
    {
        Fixture f;
        f.store.add(&QNP_Model::rooms, "R1", "Kitchen");
        f.show();
        f.choose("roomNamesPopup", 1);
        QVERIFY(f.screen.selectedRoomRow());
        // No refill is triggered here, so the pop-up still stands on row 1. The getter must look
        // the record up in the store each time it is asked, not hand back one remembered from the
        // fill.
        f.store.model().rooms->clear();
        QVERIFY(!f.screen.selectedRoomRow());
    }

    void anInventorySwitchWhileShownRefillsThePopups()
    {
        Fixture f;
        f.store.add(&QNP_Model::locationsArray, "L1", "Old home");
        f.store.add(&QNP_Model::packing, "P1", "Old trip");
        f.show();
        f.choose("locNamesPopup", 1);
        // Built while the first fixture is still alive, the second store takes over as the current
        // inventory; the rows expected below come from it.
        StoreFixture other;
        other.add(&QNP_Model::locationsArray, "L7", "New home");
        // The posting replaces reappear(): the screen stays visible and has to refill within the
        // post, because the rows are compared at once. L1 was chosen but not stored, and the new
        // inventory has no such ID, so the location returns to row 0.
        NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
        QCOMPARE(rows(f.popup("locNamesPopup")), (QStringList{" - All Locations -", "New home"}));
        QCOMPARE(f.popup("locNamesPopup")->currentIndex(), 0);
        QCOMPARE(f.popup("packingListsPopup")->count(), 0);
        QVERIFY(!f.screen.selectedPackingRow());
    }

    void tagImagesByColourName_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("image");
        // Names that have an image of their own. The image name is the lower-cased colour plus
        // BtnS, so PINK gives pinkBtnS.
        const QStringList names = {"BLUE",  "ORANGE", "RED",   "GRAY",
                                   "GREEN", "PINK",   "WHITE", "YELLOW"};
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name << name.toLower() + "BtnS";
        // Matching is exact: "blue" is not BLUE and gets the white fallback, as does a name
        // outside the list.
        QTest::newRow("lower case") << "blue"
                                    << "whiteBtnN";
        QTest::newRow("other name") << "Teal"
                                    << "whiteBtnN";
        QTest::newRow("none") << QString() << "whiteBtnN";
    }
    void tagImagesByColourName()
    {
        QFETCH(QString, colour);
        QFETCH(QString, image);
        // A null QString in the table stands for a tag with no colour at all, so it becomes a
        // default-constructed Text and not a Text holding a string.
        const Screen::Text name = colour.isNull() ? Screen::Text() : Screen::Text(colour);
        QCOMPARE(Screen::tagImage(name), image);
    }

    void choosingATagShowsItsColourAndTheFirstRowWhite()
    {
        Fixture f;
        f.store.add(&QNP_Model::tags, "T1", "Urgent")->hexColorString = "PINK";
        f.show();
        // The image has to change through the activated() handler; no refill takes place between
        // the two choices.
        f.choose("tagNamesPopup", 1);
        QCOMPARE(f.screen.tagImageName(), QStringLiteral("pinkBtnS"));
        f.choose("tagNamesPopup", 0);
        QCOMPARE(f.screen.tagImageName(), QStringLiteral("whiteBtnN"));
    }

    void customFieldSegmentsCarryTheFieldLabels()
    {
        Fixture f;
        f.store.model().customA = "Width";
        f.store.model().customB = "";
        f.store.model().customC = std::nullopt;
        f.store.model().customD = "Colour";
        f.show();
        auto* segments = f.find<SegmentedControl>("r1_customFieldSegment");
        // The letter is always shown, and a field's text is added after " - ". Width gives "A -
        // Width", while the unset customC leaves just "C".
        const QStringList labels = {"A - Width", "B", "C", "D - Colour"};
        for (int segment = 0; segment < 4; ++segment)
            QCOMPARE(segments->labelForSegment(segment), labels.at(segment));
    }

    void theDateRowShowsForTheReportsThatReadIt_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<bool>("shown");
        // Reports whose parameters include the purchase-date range. The others, 3 and 6 to 9, must
        // hide the whole row.
        const QList<int> withDates = {1, 2, 4, 5};
        for (int report = 1; report <= 9; ++report)
            QTest::newRow(qPrintable(QString::number(report)))
                << report << withDates.contains(report);
    }
    void theDateRowShowsForTheReportsThatReadIt()
    {
        QFETCH(int, report);
        QFETCH(bool, shown);
        Fixture f;
        f.show();
        f.screen.reportChanged(report);
        // Report IDs start at 1 and page indexes at 0, so report 4 shows page 3.
        QCOMPARE(f.find<QStackedWidget>("reportParamsTabView")->currentIndex(), report - 1);
        for (const char* name : {"filterByDateCtl", "filterFromDateCtl", "filterToDateCtl",
                                 "filterFromBtn", "filterToBtn", "filterByDateLabel"})
            QCOMPARE(!f.find<QWidget>(name)->isHidden(), shown);
    }

    void theDateBoxEnablesItsFieldsAndButtons()
    {
        Fixture f;
        f.show();
        auto* box = f.find<QCheckBox>("filterByDateCtl");
        const QStringList controls = {"filterFromDateCtl", "filterToDateCtl", "filterFromBtn",
                                      "filterToBtn"};
        // Ends on true so that enabling is also checked after a disable, and so that the box is
        // ticked for the step that follows.
        for (bool on : {true, false, true}) {
            box->setChecked(on);
            for (const QString& name : controls)
                QCOMPARE(f.find<QWidget>(name)->isEnabled(), on);
        }
        // Report 3 does not show the date row. Passing through it must not clear the tick that
        // belongs to report 1.
        f.screen.reportChanged(3);
        f.screen.reportChanged(1);
        QVERIFY(box->isChecked());
    }

    void aPickedDaySetsOnlyItsOwnDate_data()
    {
        QTest::addColumn<Screen::DatePicker>("picker");
        QTest::addColumn<QString>("button");
        QTest::newRow("filter from") << Screen::FilterFrom << "filterFromBtn";
        QTest::newRow("filter to") << Screen::FilterTo << "filterToBtn";
        QTest::newRow("insurance from") << Screen::From << "R8_fromDateBtn";
        QTest::newRow("insurance to") << Screen::To << "R8_toDateBtn";
    }
    void aPickedDaySetsOnlyItsOwnDate()
    {
        QFETCH(Screen::DatePicker, picker);
        QFETCH(QString, button);
        Fixture f;
        f.show();
        // The filter buttons are disabled until this box is ticked, and click() does nothing on a
        // disabled button, so the popover would not open.
        f.find<QCheckBox>("filterByDateCtl")->setChecked(true);
        // The insurance controls are reached through report 7, the filter dates through report 1.
        f.screen.reportChanged(picker == Screen::From || picker == Screen::To ? 7 : 1);
        f.find<QToolButton>(button)->click();
        Popover* popover = f.screen.datePopover(picker);
        QVERIFY(popover && popover->isShown());
        MonthCalendarView* calendar = f.screen.calendarView(picker);
        QCOMPARE(calendar->selectedDate(), f.screen.date(picker).date());

        std::array<QDateTime, 4> before;
        // The four pickers are handled as the numbers 0 to 3 here and as positions in the fields
        // list further down. A change to the order or count of DatePicker must be carried into
        // both.
        for (int other = 0; other < 4; ++other)
            before[other] = f.screen.date(Screen::DatePicker(other));
        const QDate picked(2025, 12, 24);
        // Emits the calendar's own signal in place of a mouse click on a day, so the path from
        // calendar to screen is exercised without depending on the grid's layout.
        emit calendar->dateChosen(picked);
        QTRY_VERIFY(!popover->isShown());
        const bool from = picker == Screen::FilterFrom || picker == Screen::From;
        // A start date becomes the first moment of the day and an end date its last millisecond,
        // so that a range includes the whole of its final day. For 24 December 2025 that is 00:00
        // or 23:59:59.999.
        const QDateTime expected = from ? QDateTime(picked, QTime(0, 0), Qt::LocalTime)
                                        : QDateTime(picked, QTime(23, 59, 59, 999), Qt::LocalTime);
        QCOMPARE(f.screen.date(picker), expected);
        for (int other = 0; other < 4; ++other)
            if (other != picker)
                QCOMPARE(f.screen.date(Screen::DatePicker(other)), before[other]);
        // Listed in DatePicker order, since the picker's value is used as the index.
        const QStringList fields = {"filterFromDateCtl", "filterToDateCtl", "R8_dateFromField",
                                    "R8_dateToField"};
        QCOMPARE(f.find<DateField>(fields.at(picker))->date(), picked);

        // The pair is kept: the next opening shows the same calendar on the picked day.
        f.find<QToolButton>(button)->click();
        QCOMPARE(f.screen.calendarView(picker), calendar);
        QCOMPARE(calendar->selectedDate(), picked);
    }

    // The date fields take typed dates as every date field does: from the start of the day
    // typed, to its end; the calendar beside them shows the typed day.
    void aTypedDateSetsItsOwnDate_data()
    {
        QTest::addColumn<Screen::DatePicker>("picker");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("button");
        QTest::newRow("purchased from") << Screen::FilterFrom << "filterFromDateCtl"
                                        << "filterFromBtn";
        QTest::newRow("purchased to") << Screen::FilterTo << "filterToDateCtl"
                                      << "filterToBtn";
        QTest::newRow("insurance from") << Screen::From << "R8_dateFromField"
                                        << "R8_fromDateBtn";
        QTest::newRow("insurance to") << Screen::To << "R8_dateToField"
                                      << "R8_toDateBtn";
    }
    void aTypedDateSetsItsOwnDate()
    {
        QFETCH(Screen::DatePicker, picker);
        QFETCH(QString, field);
        QFETCH(QString, button);
        Fixture f;
        f.show();
        f.find<QCheckBox>("filterByDateCtl")->setChecked(true);
        f.screen.reportChanged(picker == Screen::From || picker == Screen::To ? 7 : 1);
        auto* dates = f.find<DateField>(field);
        QVERIFY(dates->isEnabled() && !dates->isReadOnly());
        std::array<QDateTime, 4> before;
        for (int other = 0; other < 4; ++other)
            before[other] = f.screen.date(Screen::DatePicker(other));
        const QDate typed(2025, 12, 24);
        dates->setFocus();
        dates->selectAll();
        // The text is produced with the field's own locale and display format, so the keystrokes
        // are valid input whatever the machine's regional settings. Selecting the old text first
        // makes the typing replace it, and Return commits the edit.
        QTest::keyClicks(dates, dates->locale().toString(typed, dates->displayFormat()));
        QTest::keyClick(dates, Qt::Key_Return);
        const bool from = picker == Screen::FilterFrom || picker == Screen::From;
        QCOMPARE(f.screen.date(picker), from ? typed.startOfDay() : typed.endOfDay());
        for (int other = 0; other < 4; ++other)
            if (other != picker)
                QCOMPARE(f.screen.date(Screen::DatePicker(other)), before[other]);
        // Opening the popover after typing shows that the calendar takes its day from the screen's
        // date and not from an earlier selection.
        f.find<QToolButton>(button)->click();
        QCOMPARE(f.screen.calendarView(picker)->selectedDate(), typed);
    }

    // Filters and the purchase-date range are each report's own: what is chosen for one shows
    // again when it is chosen again, and no other report takes it.
    void eachReportKeepsItsOwnFilters()
    {
        Fixture f;
        f.store.add(&QNP_Model::tags, "T1", "Stolen")->hexColorString = "RED";
        f.show();
        f.choose("tagNamesPopup", 1);
        auto* dates = f.find<QCheckBox>("filterByDateCtl");
        dates->setChecked(true);
        f.screen.reportChanged(2);
        // Switching reports swaps the pop-up, the tag image, the date box and the filter IDs
        // together; report 2 starts with its own untouched set.
        QCOMPARE(f.popup("tagNamesPopup")->currentIndex(), 0);
        QCOMPARE(f.screen.tagImageName(), QStringLiteral("whiteBtnN"));
        QVERIFY(!dates->isChecked());
        QVERIFY(!f.screen.filterIDs().tag);
        f.screen.reportChanged(1);
        // The tag was chosen but no report was generated, and it still comes back. Switching
        // reports keeps a plain choice, whereas hiding and showing the screen returns to the
        // stored filter.
        QCOMPARE(f.popup("tagNamesPopup")->currentText(), QStringLiteral("Stolen"));
        QCOMPARE(f.screen.tagImageName(), QStringLiteral("redBtnS"));
        QVERIFY(dates->isChecked());
    }

    void aDateFromAnUnknownSenderChangesNothing()
    {
        Fixture f;
        f.show();
        QObject stranger;
        // The sender decides which date is set. An object that is no known calendar, or a null
        // one, must be ignored; no picker has been opened yet at this point. Both filter dates
        // keep their defaults.
        f.screen.didSelectDate(QDate(2020, 1, 1), &stranger);
        f.screen.didSelectDate(QDate(2020, 1, 1), nullptr);
        QCOMPARE(f.screen.date(Screen::FilterFrom), kNow.addSecs(-365 * 86400));
        QCOMPARE(f.screen.date(Screen::FilterTo), kNow);
    }

    void theInsuranceTypeNamesItsDateRange()
    {
        Fixture f;
        f.show();
        auto* type = f.find<SegmentedControl>("R8_typeCtl");
        auto* label = f.find<QLabel>("R8_dateLabel");
        QCOMPARE(label->text(), QStringLiteral("Expire date between:"));
        type->setSelectedSegment(1);
        // Called directly after moving the segment, so the check covers the label logic and does
        // not depend on setSelectedSegment() announcing the change. Segment 0 stands for expiry
        // dates and segment 1 for claim dates.
        f.screen.R8_typeChanged();
        QCOMPARE(label->text(), QStringLiteral("Claim date between:"));
        type->setSelectedSegment(0);
        f.screen.R8_typeChanged();
        QCOMPARE(label->text(), QStringLiteral("Expire date between:"));
    }

    void theCollapsedPanelStaysCollapsedOnReturn()
    {
        Fixture f;
        f.show();
        auto* button = f.find<QToolButton>("collapseFilterBtn");
        button->click();
        QVERIFY(f.screen.isDeviderCollapsed());
        QCOMPARE(f.screen.reportBarHeight(), 0);
        QCOMPARE(f.filterHeight(), 0);
        // FilterN goes with the collapsed panel and FilterS with the open one.
        QCOMPARE(f.screen.collapseImageName(), QStringLiteral("FilterN"));
        // Reappearing refills the pop-ups but must not restore the default height of 170.
        f.reappear();
        QCOMPARE(f.filterHeight(), 0);
        QCOMPARE(f.screen.collapseImageName(), QStringLiteral("FilterN"));
        button->click();
        QCOMPARE(f.filterHeight(), 170);
        QCOMPARE(f.screen.collapseImageName(), QStringLiteral("FilterS"));
        // A window resize changes only the lower pane.
        f.screen.resize(1300, 600);
        // Polled because the splitter gets its new sizes from layout events that may arrive after
        // resize() returns. The 200 pixels lost come off the lower pane.
        QTRY_COMPARE(f.filterHeight(), 170);
    }

    void aTilePressedAndReleasedOutsideChoosesItsReport()
    {
        Fixture f;
        f.show();
        ReportImageView* tile = f.screen.tile(6);
        QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
        // Pressing changes the tile's look only; report 1 stays selected until the button is
        // released.
        QCOMPARE(tile->shownImage(), ReportImageView::Shown::Pressed);
        QCOMPARE(f.screen.selectedReportID(), 1);
        // The release point lies 40 pixels left of the tile and 40 below it. The choice still
        // counts, unlike a QPushButton, which drops a click released outside.
        QTest::mouseRelease(tile, Qt::LeftButton, {}, QPoint(-40, tile->height() + 40));
        QCOMPARE(f.screen.selectedReportID(), 6);
        QCOMPARE(tile->shownImage(), ReportImageView::Shown::Selected);
        QCOMPARE(f.find<QStackedWidget>("reportParamsTabView")->currentWidget()->objectName(),
                 QStringLiteral("estateTab"));
        QCOMPARE(f.screen.tileLabel(6)->palette().color(QPalette::WindowText), kOrange);
        // Covers tile 1 too, which has to give up the selected image and the orange label it had
        // at the start.
        for (int other = 1; other <= 9; ++other)
            if (other != 6) {
                QCOMPARE(f.screen.tile(other)->shownImage(), ReportImageView::Shown::Normal);
                QVERIFY(f.screen.tileLabel(other)->palette().color(QPalette::WindowText) !=
                        kOrange);
            }
        QCOMPARE(tile->cursor().shape(), Qt::PointingHandCursor);
    }

    void helpOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("opened");
        // A null address means the setting is not written, so the built-in one is expected.
        QTest::newRow("build default") << QString() << "https://stowbook.example/how-to/";
        QTest::newRow("https") << "https://help.example.org/reports"
                               << "https://help.example.org/reports";
        QTest::newRow("http") << "http://help.example.org/"
                              << "http://help.example.org/";
        // From here on the addresses are ones the button must refuse: another scheme, a missing
        // host, or text that is no address.
        QTest::newRow("file") << "file:///etc/passwd"
                              << "";
        QTest::newRow("javascript") << "javascript:x"
                                    << "";
        QTest::newRow("no host") << "https:///reports"
                                 << "";
        QTest::newRow("not an address") << "see the manual"
                                        << "";
    }
    void helpOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, opened);
        Fixture f;
        f.show();
        // The refused schemes are listed as well, so that opening one by mistake would show up in
        // catcher.urls and fail the comparison.
        UrlCatcher catcher({"http", "https", "file", "javascript"});
        if (!address.isNull())
            UserDefaults::setValue(Screen::helpAddressKey(), address);
        if (opened.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("how-to address"));
        f.find<QToolButton>("helpButton")->click();
        QCOMPARE(catcher.urls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    }

    void theRootViewPostsItsResizes()
    {
        Fixture f;
        int posts = 0;
        // Observed before show() so that the posts of the first layout are counted too.
        NotificationCenter::defaultCenter()->observe(NotificationNames::ReportsViewResized,
                                                     &f.screen, [&posts](const auto&) { ++posts; });
        f.show();
        QTRY_VERIFY(posts >= 1);
        // Lets any delayed post from the first appearance arrive before the count is taken as the
        // baseline.
        QTest::qWait(300);
        const int settled = posts;
        f.screen.resize(1200, 700);
        // One for the resize, one when it has stopped.
        QTRY_COMPARE(posts, settled + 2);
        // Reaching two more posts is not enough; the extra wait shows that no third one follows.
        QTest::qWait(300);
        QCOMPARE(posts, settled + 2);
    }
};

QTEST_MAIN(TestReportScreen)
#include "tst_reportscreen.moc"
