/*
 * Drives a record picker with synthetic mouse and key events, then checks which records end up
 * flagged and what reaches the notification centre. A Picker fixture loads and shows the
 * controller, while its Heard member logs the selection notifications. Records are shared
 * pointers, so a test that keeps its own list sees the flags that the picker sets on them. In
 * single mode a notification carries the list of chosen records; in multiple mode it carries the
 * controller, which is then asked for its selected records. Clicks need the window exposed and
 * keys need it active, so tests wait for that first.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "ui/common/ChromeTableView.h"
#include "ui/common/GenericSelCellDelegate.h"
#include "ui/common/GenericSelectionModel.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "util/TextFold.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Every selection notification, in order.
struct Heard : QObject {
    // Holds copies in order of arrival. A reference into this list may dangle once another
    // notification is appended, so a test reads it before it clicks again.
    QList<NotificationCenter::Notification> notifications;

    // Does not filter by sender: the default centre is shared, so with two pickers alive each
    // Heard logs the notifications of both. ownersCanTellTheirOwnPicker() relies on this.
    Heard()
    {
        for (const QString name :
             {NotificationNames::GenericSelectSelected, NotificationNames::GenericSelectClosed})
            NotificationCenter::defaultCenter()->observe(
                name, this,
                [this](const NotificationCenter::Notification& n) { notifications.append(n); });
    }
};

// Passes the upper-cased name and the name to make(), for example "ABC" and "Abc". Copying the
// returned list copies pointers, not records, so the caller and the picker work on the same
// objects.
GenericSelectionRecordList records(const QStringList& names)
{
    GenericSelectionRecordList list;
    for (const QString& name : names)
        list.append(GenericSelectionRecord::make(name.toUpper(), name));
    return list;
}

// Keeps order and duplicates, because the tests of a repeated choice expect the same name twice.
QStringList names(const GenericSelectionRecordList& list)
{
    QStringList result;
    for (const auto& record : list)
        result.append(record->name);
    return result;
}

// Reads through the model, so it gives the rows left by the search and not the full record list.
QStringList shownNames(const GenericSelectionVC& vc)
{
    QStringList result;
    for (int row = 0; row < vc.model()->rowCount(); ++row)
        result.append(vc.model()->index(row).data().toString());
    return result;
}

// The members are built before the constructor body runs, so heard would also log a notification
// posted during the setup. Tests that expect an exact count therefore check the setup as well.
struct Picker {
    GenericSelectionVC vc;
    Heard heard;

    // Records, mode and image name are set before reloadData(), so one reload covers them. The
    // size is fixed before show() to leave the rows room to be clicked.
    Picker(const GenericSelectionRecordList& rows, bool multi,
           const QString& unknownImage = "UnknownContact")
    {
        vc.setSelectionRecords(rows);
        vc.setViewTitle("Select Tags");
        vc.setMultiSelect(multi);
        vc.setUnknownImageName(unknownImage);
        vc.reloadData();
        vc.resize(320, 400);
        vc.show();
    }

    // The point is in viewport coordinates, so events must go to the viewport and not to the
    // table. The row counts shown rows: after a search that leaves Bob and Carol, row 1 is Carol.
    QPoint rowCentre(int row) const
    {
        return vc.mainTableView()->visualRect(vc.model()->index(row)).center();
    }
    // Hits the middle of the row, away from the check box; clickBox() covers the box, which
    // behaves differently on a row that is already selected.
    void clickRow(int row)
    {
        QTest::mouseClick(vc.mainTableView()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    // As the window system delivers it: press, release, press, double click, release.
    void doubleClickRow(int row)
    {
        QWidget* viewport = vc.mainTableView()->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rowCentre(row));
        QTest::mousePress(viewport, Qt::LeftButton, {}, rowCentre(row));
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, rowCentre(row));
    }
    // Asks the delegate where the box lies in this cell, so the click follows the delegate's
    // layout and not a copied offset.
    void clickBox(int row)
    {
        const QRect cell = vc.mainTableView()->visualRect(vc.model()->index(row));
        QTest::mouseClick(vc.mainTableView()->viewport(), Qt::LeftButton, {},
                          GenericSelCellDelegate::checkBoxRect(cell).center());
    }
    // Replaces the whole text at once and needs no keyboard focus, unlike type().
    void search(const QString& text) { vc.searchField()->setText(text); }
    // Reads the state that the model reports to the view. Tests compare it with isSelected on the
    // record, to catch the two drifting apart.
    bool checked(int row) const
    {
        return vc.model()->index(row).data(Qt::CheckStateRole).value<Qt::CheckState>() ==
               Qt::Checked;
    }
    // As a person types: each key to the widget that has the keyboard; a text typed key by key.
    void type(const QVariantList& keys)
    {
        for (const QVariant& key : keys) {
            // Looked up again for each key, because a key such as Tab or Down can move the focus
            // to another widget.
            QWidget* focused = QApplication::focusWidget();
            // The focus widget is null while no window of the application is active, so callers
            // wait for activation first. A failure here leaves only type(); the calling test runs
            // on, already marked as failed.
            QVERIFY(focused);
            // A string entry is typed letter by letter; any other entry is taken as a key code, so
            // {"e", Qt::Key_Down} types an e and then presses Down.
            if (key.typeId() == QMetaType::QString)
                QTest::keyClicks(focused, key.toString());
            else
                QTest::keyClick(focused, Qt::Key(key.toInt()));
        }
    }
    // Walks the records and not the shown rows, so the names come in record order, whatever order
    // they were ticked in.
    QStringList ticked() const
    {
        QStringList names;
        for (const auto& record : vc.selectionRecords())
            if (record->isSelected)
                names << record->name;
        return names;
    }
};

} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data fills a table, and the
// slot of the same name without that ending runs once for each of its rows.
class TestGenericSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folding_data();
    void folding();
    void searchLooksAtTheNameOnly_data();
    void searchLooksAtTheNameOnly();
    void modelStaysConsistent();

    void singleSelectionPostsTheChosenList();
    void multipleSelectionDeliversCheckedRecords();
    void rowClicksAndBoxClicksToggle();
    void keysMoveAndSpaceOrReturnToggle_data();
    void keysMoveAndSpaceOrReturnToggle();
    void singleSelectionChoosesByReturnOnly();
    void aClickOnTheRowTheKeysHighlightedChoosesIt();
    void theKeysStartInTheSearchField();
    void closeButtonsOfEachMode();
    void ownersCanTellTheirOwnPicker();
    void rowImages();
    void anOwnerMayDropThePopoverInItsObserver();
};

// Each row gives a text, a search as the user would type it, and whether the search must be found
// in the text.
void TestGenericSelection::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");

    QTest::newRow("case") << "Abc"
                          << "aB" << true;
    // The match lies in the middle: Ä loses its accent and its case, so "xÄbx" contains "ab".
    QTest::newRow("accent and case") << "xÄbx"
                                     << "ab" << true;
    QTest::newRow("accent in the search") << "cafe"
                                          << "CAFÉ" << true;
    // The text spells the last letter as e plus a combining accent, the search as a single
    // character; both must fold to the same form.
    QTest::newRow("composed and decomposed") << "Cafe\u0301"
                                             << "café" << true;
    QTest::newRow("sharp s as ss") << "Straße"
                                   << "strasse" << true;
    // Folding must not merge double letters: "strase" has one s where "Strasse" has two.
    QTest::newRow("other letters stay apart") << "Strasse"
                                              << "strase" << false;
    QTest::newRow("quote") << "5\" pipe"
                           << "\"" << true;
    // The search is plain text, so query syntax in it matches only where the text holds those very
    // characters.
    QTest::newRow("predicate words are text") << "name"
                                              << "name CONTAINS[cd] 'x'" << false;
    QTest::newRow("empty search") << "Abc"
                                  << "" << true;
    QTest::newRow("empty text") << ""
                                << "a" << false;
}

void TestGenericSelection::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(bool, found);
    // The text goes in raw and the search already folded, which lets a caller fold a search once
    // and try it on many texts.
    QCOMPARE(TextFold::containsFolded(text, TextFold::folded(search)), found);
}

// The expected names stand in record order, since a search filters the rows and does not sort
// them.
void TestGenericSelection::searchLooksAtTheNameOnly_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("no search") << "" << QStringList{"Abc", "Other", "xÄbx", "O'Brien \"Bob\""};
    QTest::newRow("ab") << "ab" << QStringList{"Abc", "xÄbx"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    QTest::newRow("quotes") << "\"bob\"" << QStringList{"O'Brien \"Bob\""};
    QTest::newRow("apostrophe") << "o'b" << QStringList{"O'Brien \"Bob\""};
}

void TestGenericSelection::searchLooksAtTheNameOnly()
{
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    // "Other" gets the subtitle "ab" below. The search "ab" expects just Abc and xÄbx, so matching
    // subtitles would show up as a third name.
    auto rows = records({"Abc", "Other", "xÄbx", "O'Brien \"Bob\""});
    rows[1]->subtitle = "ab"; // the subtitle is not searched
    Picker picker(rows, false);
    picker.search(search);
    QCOMPARE(picker.vc.incSearchText(), search);
    QCOMPARE(shownNames(picker.vc), shown);
    // The result is optional: absent without a search, and present but empty when nothing matches,
    // as for "zzz". It is therefore dereferenced only when there is a search.
    QCOMPARE(picker.vc.incSearchResultArray().has_value(), !search.isEmpty());
    if (!search.isEmpty())
        QCOMPARE(names(*picker.vc.incSearchResultArray()), shown);
}

void TestGenericSelection::modelStaysConsistent()
{
    GenericSelectionVC vc;
    // Attached before any data arrives, so the tester follows the model through each step below:
    // empty, filled, filtered, changed and unfiltered. In this mode a broken model rule is
    // reported as a test failure.
    QAbstractItemModelTester tester(vc.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    vc.reloadData(); // no records
    QCOMPARE(vc.model()->rowCount(), 0);
    vc.setSelectionRecords(records({"Garage", "Garden", "Attic"}));
    vc.setMultiSelect(true);
    vc.reloadData();
    vc.searchField()->setText("gar");
    // With "gar" in the field the rows are Garage and Garden, so row 1 is Garden, and the check
    // set through the model must reach that record.
    vc.model()->setData(vc.model()->index(1), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(vc.selectionRecords().at(1)->isSelected, true);
    vc.searchField()->clear();
    QCOMPARE(vc.model()->rowCount(), 3);
}

void TestGenericSelection::singleSelectionPostsTheChosenList()
{
    const auto rows = records({"Alice", "Bob", "Carol"});
    Picker picker(rows, false);
    QVERIFY(QTest::qWaitForWindowExposed(&picker.vc));
    picker.search("o"); // Bob, Carol
    // Row 1 among the matches is Carol, who is record 2 in the full list; using the row as an
    // index into all records would choose Bob.
    picker.clickRow(1);

    QCOMPARE(picker.heard.notifications.size(), 1);
    const auto& n = picker.heard.notifications.first();
    QCOMPARE(n.name, QString(NotificationNames::GenericSelectSelected));
    const auto list = GenericSelectionVC::recordsOf(n);
    QVERIFY(list.has_value()); // the list, not the controller
    QCOMPARE(names(*list), QStringList{"Carol"});
    QVERIFY(rows[2]->isSelected);
    QVERIFY(picker.vc.selectionMade());

    // A double click on the chosen row chooses it again.
    picker.doubleClickRow(1);
    // Just one more notification for the whole double click. The list has grown to two entries,
    // because a choice is appended to the earlier ones and does not replace them.
    QCOMPARE(picker.heard.notifications.size(), 2);
    QCOMPARE(names(*GenericSelectionVC::recordsOf(picker.heard.notifications.last())),
             QStringList({"Carol", "Carol"}));
}

// Checks that Select delivers ticked records whether the search shows them or not.
void TestGenericSelection::multipleSelectionDeliversCheckedRecords()
{
    const auto rows = records({"Red", "Blue", "Green", "Pink"});
    rows[0]->isSelected = true; // pre-checked by the owner
    rows[3]->isSelected = true;
    Picker picker(rows, true);
    QVERIFY(QTest::qWaitForWindowExposed(&picker.vc));
    picker.clickRow(1);    // Blue
    picker.search("pink"); // hides Red and Blue

    QTest::mouseClick(picker.vc.selectBtn(), Qt::LeftButton);
    QCOMPARE(picker.heard.notifications.size(), 1);
    const auto& n = picker.heard.notifications.first();
    QCOMPARE(n.name, QString(NotificationNames::GenericSelectSelected));
    // In this mode the object is the controller itself, so recordsOf() finds no list and the owner
    // asks selectedRecords().
    QCOMPARE(n.object.value<QObject*>(), &picker.vc);
    QVERIFY(!GenericSelectionVC::recordsOf(n).has_value());
    // Record order, not click order: Blue was ticked last but stands between Red and Pink.
    QCOMPARE(names(picker.vc.selectedRecords()), QStringList({"Red", "Blue", "Pink"}));

    // Select again appends them again.
    QTest::mouseClick(picker.vc.selectBtn(), Qt::LeftButton);
    // Three names from the first press and the same three from the second make six.
    QCOMPARE(picker.vc.selectedRecords().size(), 6);
}

void TestGenericSelection::rowClicksAndBoxClicksToggle()
{
    const auto rows = records({"Red", "Blue"});
    Picker picker(rows, true);
    QVERIFY(QTest::qWaitForWindowExposed(&picker.vc));

    picker.clickRow(0);
    QVERIFY(rows[0]->isSelected);
    QVERIFY(picker.checked(0));
    picker.clickRow(0); // the selection does not change: nothing happens
    QVERIFY(rows[0]->isSelected);
    // The row is still selected, yet the box click toggles: unlike a click on the row, it does not
    // depend on a change of selection.
    picker.clickBox(0);
    QVERIFY(!rows[0]->isSelected);
    QVERIFY(!picker.checked(0));
    // A box click leaves the selection alone, so it toggles only its own row.
    picker.clickBox(1);
    QVERIFY(rows[1]->isSelected);
    QVERIFY(!rows[0]->isSelected);
    QCOMPARE(picker.vc.mainTableView()->selectionModel()->selectedRows().first().row(), 0);
    // A double click on another row toggles it twice: selected, then the second click.
    picker.doubleClickRow(1);
    // Blue was ticked by the box click above, so the first click turns it off and the second turns
    // it on again.
    QVERIFY(rows[1]->isSelected);
    // Ticking posts nothing in multiple mode; the owner hears of it when Select is pressed.
    QVERIFY(picker.heard.notifications.isEmpty());
}

// Keys start in the search field. The first Down goes to the first row and the second Down to the
// next, so two of them reach Blue.
void TestGenericSelection::keysMoveAndSpaceOrReturnToggle_data()
{
    QTest::addColumn<QVariantList>("keys");
    QTest::addColumn<QStringList>("ticked");

    QTest::newRow("arrows only move")
        << QVariantList{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << QStringList{};
    QTest::newRow("space ticks the highlighted row")
        << QVariantList{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << QStringList{"Blue"};
    QTest::newRow("space again unticks it")
        << QVariantList{Qt::Key_Down, Qt::Key_Space, Qt::Key_Space} << QStringList{};
    // End jumps from Red to the last row, Pink, and Return ticks it without closing or posting.
    QTest::newRow("return ticks too")
        << QVariantList{Qt::Key_Down, Qt::Key_End, Qt::Key_Return} << QStringList{"Pink"};
    // Tab and Down move the focus and the highlight over the matches Red, Blue and Green, and
    // neither may tick a row.
    QTest::newRow("typing then tab ticks nothing")
        << QVariantList{"e", Qt::Key_Tab, Qt::Key_Down} << QStringList{};
    QTest::newRow("return in the field ticks the first match")
        << QVariantList{"gre", Qt::Key_Return} << QStringList{"Green"};
    // The search "e" drops Pink and leaves Red, Blue and Green, so the second Down stands on Blue.
    QTest::newRow("a match then the arrows")
        << QVariantList{"e", Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << QStringList{"Blue"};
}

// The keyboard as the mouse: the highlight moves, Space or Return toggles what it is on.
void TestGenericSelection::keysMoveAndSpaceOrReturnToggle()
{
    QFETCH(QVariantList, keys);
    QFETCH(QStringList, ticked);
    Picker picker(records({"Red", "Blue", "Green", "Pink"}), true);
    // Waits for activation and not just exposure, because type() needs a widget with keyboard
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&picker.vc));
    picker.type(keys);
    QCOMPARE(picker.ticked(), ticked);
    QVERIFY(picker.heard.notifications.isEmpty());
}

void TestGenericSelection::singleSelectionChoosesByReturnOnly()
{
    Picker picker(records({"Alice", "Bob", "Carol"}), false);
    QVERIFY(QTest::qWaitForWindowActive(&picker.vc));
    // The highlight goes through rows 0, 1 and 2 and back to 1, which is Bob. Had moving chosen
    // anything, a notification would already be there.
    picker.type({Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up});
    QVERIFY(picker.heard.notifications.isEmpty());
    picker.type({Qt::Key_Return});
    QCOMPARE(picker.heard.notifications.size(), 1);
    QCOMPARE(names(*GenericSelectionVC::recordsOf(picker.heard.notifications.first())),
             QStringList{"Bob"});
}

// The click leaves the selection as it is, yet it chooses, as a click on another row would.
void TestGenericSelection::aClickOnTheRowTheKeysHighlightedChoosesIt()
{
    for (bool multi : {false, true}) {
        const auto rows = records({"Alice", "Bob"});
        Picker picker(rows, multi);
        QVERIFY(QTest::qWaitForWindowActive(&picker.vc));
        // The second Down highlights Bob, so the click below lands on a row that is already
        // selected. After a click such a row ignores the next one, as
        // rowClicksAndBoxClicksToggle() shows; after keys it must not.
        picker.type({Qt::Key_Down, Qt::Key_Down});
        picker.clickRow(1);
        QVERIFY(rows[1]->isSelected);
        QVERIFY(!rows[0]->isSelected);
        // Single mode posts the choice at once; multiple mode only ticks the record.
        QCOMPARE(picker.heard.notifications.size(), multi ? 0 : 1);
    }
}

void TestGenericSelection::theKeysStartInTheSearchField()
{
    // A static setting, so it also holds for later tests in this run. Zero spares the test from
    // waiting for an animation.
    Popover::setAnimationDuration(0);
    QWidget screen;
    auto* button = new QPushButton("Tags", &screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    auto* popover = new Popover(&screen);
    // Created without a parent: the popover takes it over as its content, and
    // anOwnerMayDropThePopoverInItsObserver() shows that it is deleted with the popover.
    auto* picker = new GenericSelectionVC;
    popover->setContentWidget(picker);
    picker->setSelectionRecords(records({"Red"}));
    picker->reloadData();
    popover->showRelativeTo({}, button, Qt::BottomEdge);
    QVERIFY(QTest::qWaitForWindowActive(popover));
    // Retries for a while, since focus may arrive through events handled after the window becomes
    // active.
    QTRY_COMPARE(QApplication::focusWidget(), picker->searchField());
}

void TestGenericSelection::closeButtonsOfEachMode()
{
    for (bool multi : {false, true}) {
        Picker picker(records({"A"}), multi);
        // isVisible() is true only when the window is shown too, which the Picker constructor has
        // seen to.
        QCOMPARE(picker.vc.selectBtn()->isVisible(), multi);
        QCOMPARE(picker.vc.closeBtn()->isVisible(), multi);
        QCOMPARE(picker.vc.closeBtn2()->isVisible(), !multi);
        QCOMPARE(picker.vc.titleLabel()->text(), QString("Select Tags"));
        // Each mode has its own close button, and the hidden one is left alone. Both must post the
        // same notification.
        QTest::mouseClick(multi ? picker.vc.closeBtn() : picker.vc.closeBtn2(), Qt::LeftButton);
        QCOMPARE(picker.heard.notifications.size(), 1);
        const auto& n = picker.heard.notifications.first();
        QCOMPARE(n.name, QString(NotificationNames::GenericSelectClosed));
        QCOMPARE(n.object.value<QObject*>(), &picker.vc);
        QVERIFY(picker.vc.selectedRecords().isEmpty());
    }
}

void TestGenericSelection::ownersCanTellTheirOwnPicker()
{
    Picker borrower(records({"Alice"}), false);
    Picker policy(records({"Home policy"}), false);
    QVERIFY(QTest::qWaitForWindowExposed(&policy.vc));
    policy.clickRow(0);
    QCOMPARE(borrower.heard.notifications.size(), 1); // every owner hears it ...
    const auto& n = borrower.heard.notifications.first();
    QCOMPARE(GenericSelectionVC::controllerOf(n), &policy.vc); // ... and can tell whose it is
    QVERIFY(GenericSelectionVC::controllerOf(n) != &borrower.vc);
    // A notification with a name but no object or data belongs to no picker and must give null,
    // not crash.
    QCOMPARE(GenericSelectionVC::controllerOf({"GenericSelectSelected", {}, {}}), nullptr);
}

void TestGenericSelection::rowImages()
{
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::red);
    auto rows = records({"With", "Without"});
    rows[0]->image = photo;
    const QImage empty = NamedImages::image("EmptyImage");
    QVERIFY(!empty.isNull());

    const struct {
        const char* unknownImageName;
        bool shown;
    } cases[] = {{"Empty", false}, {"", true}, {"NoSuchImage", true}};
    // A new picker for each case over the same two records, so that just the image name differs.
    // "Empty" removes the picture even from the row that has one, while an unknown name falls back
    // to EmptyImage for the row without.
    for (const auto& c : cases) {
        Picker picker(rows, false, c.unknownImageName);
        const QVariant with = picker.vc.model()->index(0).data(Qt::DecorationRole);
        const QVariant without = picker.vc.model()->index(1).data(Qt::DecorationRole);
        QCOMPARE(with.isValid(), c.shown);
        QCOMPARE(without.isValid(), c.shown);
        if (c.shown) {
            QCOMPARE(with.value<QImage>(), photo);
            QCOMPARE(without.value<QImage>(), empty);
        }
    }
}

// The owner closes the popover while the picker is still inside its own click handling. The
// deletion must be deferred until that call has returned, or the picker would run on after being
// destroyed.
void TestGenericSelection::anOwnerMayDropThePopoverInItsObserver()
{
    Popover::setAnimationDuration(0);
    QWidget screen;
    auto* button = new QPushButton("Borrower", &screen);
    screen.show();
    QPointer<Popover> popover = new Popover(&screen);
    QPointer<GenericSelectionVC> picker = new GenericSelectionVC;
    popover->setContentWidget(picker);
    const auto rows = records({"Alice", "Bob"});
    // Records are loaded just before the popover appears. The picker is the context object, so the
    // connection ends with it.
    QObject::connect(popover, &Popover::popoverWillShow, picker, [&] {
        picker->setSelectionRecords(rows);
        picker->reloadData();
    });
    QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    std::shared_ptr<GenericSelectionRecord> chosen;
    QObject owner;
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::GenericSelectSelected, &owner,
        [&](const NotificationCenter::Notification& n) {
            // The centre delivers the choices of other pickers too, so an owner compares the
            // controller before it uses the records.
            if (GenericSelectionVC::controllerOf(n) != picker)
                return;
            // Copies the shared pointer, which keeps the record alive without the notification or
            // the picker.
            chosen = GenericSelectionVC::recordsOf(n)->first();
            popover->close();
        });
    popover->showRelativeTo({}, button, Qt::BottomEdge);
    QVERIFY(QTest::qWaitForWindowExposed(popover));

    const QPoint at = picker->mainTableView()->visualRect(picker->model()->index(1)).center();
    QTest::mouseClick(picker->mainTableView()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(chosen, rows[1]);
    // Deferred deletions normally wait for the event loop, so they are flushed by hand here. Both
    // guarded pointers then turn null, the picker's because the popover owns it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popover.isNull());
    QVERIFY(picker.isNull());
}

QTEST_MAIN(TestGenericSelection)
#include "tst_genericselection.moc"
