/*
 * Drives the pie chart screen, its filter popover and its printing as a user would, and checks
 * slices, labels, stored settings and printed pages. A test that needs records builds its
 * inventory first, then writes any stored settings, and only then the screen or popover, which
 * take up both as they are constructed. From there it acts through clicks, signals, notices or
 * synthetic mouse events and reads the result from the chart series, the graphics scene or a PDF
 * loaded back from disk. Settings, the dialog answerer, the locale and the palette are shared by
 * the whole process, so they are reset around the tests that change them.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/BigPieChartView.h"
#include "dashboard/BigPieChartViewController.h"
#include "dashboard/ChartOutput.h"
#include "dashboard/PieChartItemFilterVC.h"
#include "dashboard/RizedurGraphHost.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Dialogs.h"
#include "ui/common/PrintSettings.h"
#include "ui/common/QNColoredRotationView_A.h"
#include "ui/common/SegmentedControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPdfDocument>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

// Two rooms of one name and a third; the sofa and lamp in the first living room, the archived
// chest in the attic. Tags: a pink one and one of an unknown colour.
struct Inventory {
    // Members are constructed in the order they are declared and destroyed in reverse, so the home
    // exists before the store and outlives it. The other inventories below keep the same order.
    TempInventory home;
    StoreFixture store;

    Inventory()
    {
        // RL and RL2 differ only by ID, so a lookup or a grouping that went by name would merge
        // them or pick the wrong one.
        store.add(&QNP_Model::rooms, "RL", "Living room");
        store.add(&QNP_Model::rooms, "RL2", "Living room");
        store.add(&QNP_Model::rooms, "RA", "Attic");
        // The two colours exercise both outcomes of the tag image: PINK yields "pinkBtnS", while
        // MAUVE falls back to "whiteBtnN".
        store.add(&QNP_Model::tags, "TP", "Pink tag")->hexColorString = "PINK";
        store.add(&QNP_Model::tags, "TX", "Odd tag")->hexColorString = "MAUVE";
        auto sofa = store.item("SOFA", "Sofa");
        sofa->roomID = "RL";
        sofa->tags->append("TP");
        store.item("LAMP", "Lamp")->roomID = "RL2";
        auto chest = store.item("CHEST", "Chest");
        chest->roomID = "RA";
        chest->archived = true;
        // With the archived chest left out the total is 900 + 300 = 1,200, which is where the 75%
        // expected for the first living room comes from. With the chest counted it would be 1,250.
        store.snapshot(2024, 5, {{"SOFA", 900}, {"LAMP", 300}, {"CHEST", 50}});
    }
};

// Counts the posts of one notification while it lives.
struct PostCounter : QObject {
    int count = 0;
    explicit PostCounter(QLatin1String name)
    {
        // Counting starts here, so a test that must not count the posts made while an object is
        // being built creates the counter after that object.
        NotificationCenter::defaultCenter()->observe(name, this, [this](const auto&) { ++count; });
    }
};

// Installs the answer that the next dialogs receive instead of showing themselves. It must be
// called before printing starts, and it stays in force until cleanup() replaces it.
void answerPrint(QMessageBox::StandardButton button, const QString& path = {})
{
    // The button and path are captured by value because the answerer is called after this function
    // has returned.
    Dialogs::setAnswerer([button, path](const Dialogs::Request& request) {
        Dialogs::Answer answer;
        // A request of another kind gets a default answer, so an unexpected dialog is not mistaken
        // for a print confirmation.
        if (request.kind == Dialogs::Kind::Print) {
            answer.button = button;
            if (!path.isEmpty())
                answer.paths << path;
        }
        return answer;
    });
}

// Delivers one left-button event straight to the viewport. The buttons argument is what is held
// after the event: the left button for a press or a drag, none for a release.
void sendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    // Qt reports a move with no causing button and names the held ones in the buttons argument
    // alone.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), button, buttons, Qt::NoModifier);
    // Sending, unlike posting, handles the event before returning, so a caller can check the
    // screen's state on its next line.
    QCoreApplication::sendEvent(viewport, &event);
}

// The pointer's angle around the plot area's centre, counter-clockwise on the screen.
double angleAround(const RizedurGraphHost* host, const QPoint& at)
{
    // The point is measured from the plot area's top left corner. Subtracting from half the height
    // flips y, which grows downwards on the screen: a point right of the centre gives 0 and one
    // straight above it gives pi/2.
    const QPointF point = host->plotAreaPoint(at);
    const QRectF plot = host->chart()->plotArea();
    return std::atan2(plot.height() / 2 - point.y(), point.x() - plot.width() / 2);
}

// Two wide slices, each followed by 1,000 slices of 1, which crowd the ring at any size a
// screen gives it and are each too thin to show: slice 0 is "Wide A", 1001 "Wide B", the
// others "Thin" and their number.
struct CrowdedInventory {
    TempInventory home;
    StoreFixture store;

    CrowdedInventory()
    {
        StoreFixture::Entries entries;
        for (const QString& wide : {QStringLiteral("Wide A"), QStringLiteral("Wide B")}) {
            store.item(wide, wide);
            // The whole comes to 100,000 + 50,000 + 2,000 = 152,000, so a slice of 1 spans about
            // 0.0024 degrees.
            entries.append({wide, wide.endsWith('A') ? 100000 : 50000});
            for (int i = 0; i < 1000; ++i) {
                // The number is the entry's own index, because the size is read before the entry
                // is appended. The thin items run from 1 to 1000, Wide B takes 1001, and the next
                // thin one is 1002.
                const QString thin = QStringLiteral("Thin %1").arg(entries.size());
                store.item(thin, thin);
                entries.append({thin, 1});
            }
        }
        store.snapshot(2024, 5, entries);
    }
};

// 300 items of a household's mixed values, the 151st a house when asked for.
struct HouseholdInventory {
    TempInventory home;
    StoreFixture store;

    explicit HouseholdInventory(bool withHouse)
    {
        // A fixed seed gives the same values on every run, so a failure of the label layout can be
        // repeated.
        QRandomGenerator random(5);
        StoreFixture::Entries entries;
        for (int i = 0; i < 300; ++i) {
            const QString id = QStringLiteral("I%1").arg(i);
            store.item(id, QStringLiteral("Household item %1").arg(i));
            // Of ten kinds, one is dear (500 to 5,499), three are middling (50 to 849) and six are
            // cheap (1 to 60), since bounded() excludes its upper limit.
            const int kind = random.bounded(10);
            // The house skips the second draw for its item, so the values after it differ from
            // those of the household without a house. The two cases are separate layouts, not one
            // layout with a single value changed.
            const double value = withHouse && i == 150 ? 450000
                                 : kind == 0           ? 500 + random.bounded(5000)
                                 : kind < 4            ? 50 + random.bounded(800)
                                                       : 1 + random.bounded(60);
            entries.append({id, value});
        }
        store.snapshot(2024, 5, entries);
    }
};

// 5,000 items of like values between 9 and 4,509, each far thinner than its outline on a
// screen's ring, named "Item" and their number.
struct FiveThousandInventory {
    TempInventory home;
    StoreFixture store;
    // Kept beside the store so that a test can sort the values and work out which items are the
    // largest.
    QList<double> values;

    FiveThousandInventory()
    {
        QRandomGenerator random(1);
        StoreFixture::Entries entries;
        for (int i = 0; i < 5000; ++i) {
            const QString id = QStringLiteral("I%1").arg(i);
            store.item(id, QStringLiteral("Item %1").arg(i));
            values.append(0.9 * (10 + random.bounded(5000)));
            // Takes the value back from the list, so the snapshot and the list hold the same
            // number and can be compared without a tolerance.
            entries.append({id, values.last()});
        }
        store.snapshot(2024, 5, entries);
    }
};

// The chart's slices: each slice drawn on its own after the part of "Other" before it, then
// the rest of "Other".
qsizetype partsOf(const PieRingSegments::Ring& ring)
{
    // A part of zero before a slice is not drawn and so is not counted. The crowded ring has three
    // slices of its own and all its gathered items at the end, which makes 3 + 1 + 0 = 4.
    return ring.slices.size() + (ring.otherCount > 0 ? 1 : 0) +
           std::count_if(ring.otherBefore.begin(), ring.otherBefore.end(),
                         [](double part) { return part > 0; });
}

// The text of each label shown on the chart, where its glyphs are drawn in the scene.
QList<QPair<QString, QRectF>> shownLabels(const RizedurGraphHost* host)
{
    // Looks through the scene rather than the series, because only the scene knows where a label
    // was finally placed and whether it is visible.
    QList<QPair<QString, QRectF>> labels;
    for (const QGraphicsItem* item : host->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        // A text document keeps an empty margin around its text. Taking it off each side leaves
        // the glyphs' own rectangle, so two labels whose blank margins merely touch do not count
        // as overlapping.
        const double margin = text->document()->documentMargin();
        labels.append({text->toPlainText(), text->mapRectToScene(text->boundingRect().adjusted(
                                                margin, margin, -margin, -margin))});
    }
    return labels;
}

QStringList itemTexts(const QComboBox* popup)
{
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i)
        texts << popup->itemText(i);
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test of its own, with init() before it and cleanup() after
// it. A slot whose name ends in _data supplies the rows for the test of the same name.
class TestPieChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Without an animation a popover can be checked right after the action that opens it.
    void initTestCase() { Popover::setAnimationDuration(0); }
    void init()
    {
        // The expected texts, such as "$1,999" and "2,002", rely on American digit grouping and
        // would fail under another system locale.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        // Stored settings outlast the screen that wrote them, so a filter or mode left by one test
        // would change what the next one sees.
        for (QLatin1String key : {PieChartModel::typeModeKey, PieChartModel::labelTypeKey,
                                  PieChartModel::colorSchemeKey, PieChartModel::showArchivedKey,
                                  PieChartModel::filterLocationKey, PieChartModel::filterRoomKey,
                                  PieChartModel::filterCollectionKey, PieChartModel::filterTagKey})
            UserDefaults::removeObjectForKey(key);
    }
    // Removes the answer a test installed, also when the test stopped early at a failed check.
    void cleanup() { Dialogs::setAnswerer({}); }

    // ---- The filter popover ------------------------------------------------------------------

    void popoverMenus()
    {
        Inventory inventory;
        // The popover reads the stored IDs while it is constructed, so they have to be in place
        // before it.
        UserDefaults::setValue(PieChartModel::filterRoomKey, "RL2");
        UserDefaults::setValue(PieChartModel::filterTagKey, "TP");
        PieChartItemFilterVC filter;
        QCOMPARE(itemTexts(filter.locNamesPopup()), QStringList{" - All Locations -"});
        QCOMPARE(itemTexts(filter.roomNamesPopup()),
                 (QStringList{" - All Rooms -", "Living room", "Living room", "Attic"}));
        // Index 0 is the entry for all rooms, 1 is RL and 2 is RL2. The second of two equal names
        // is selected, which shows that the stored ID decides and not the text.
        QCOMPARE(filter.roomNamesPopup()->currentIndex(), 2);
        QCOMPARE(filter.selectedRoomRow->ID, "RL2");
        QCOMPARE(filter.tagNamesPopup()->currentText(), "Pink tag");
        QCOMPARE(filter.tagImage(), "pinkBtnS");

        // Setting the index from code does not emit the combo box's activated signal, so the
        // change action is called by hand to do what a user's choice would.
        filter.tagNamesPopup()->setCurrentIndex(2);
        filter.tagChangeAction();
        QCOMPARE(filter.tagImage(), "whiteBtnN");
        QCOMPARE(filter.selectedTagRow->ID, "TX");
    }

    void staleStoredIDShowsTheFirstItem()
    {
        Inventory inventory;
        UserDefaults::setValue(PieChartModel::filterRoomKey, "DELETED");
        PieChartItemFilterVC filter;
        // An ID that matches no record falls back to the entry for all rooms, and the selected row
        // stays null instead of pointing at some other room.
        QCOMPARE(filter.roomNamesPopup()->currentIndex(), 0);
        QVERIFY(!filter.selectedRoomRow);
    }

    void clearPostsOnceAndResetsAll()
    {
        Inventory inventory;
        UserDefaults::setValue(PieChartModel::filterRoomKey, "RA");
        UserDefaults::setValue(PieChartModel::filterTagKey, "TP");
        PieChartItemFilterVC filter;
        // Created after the popover, so that only the posts of the clear action are counted.
        PostCounter posts(NotificationNames::PieChartItemFilterChangeEvent);
        filter.clearAction();
        // Four menus are reset but one notice goes out, so an observer reloads once and does not
        // see a half-cleared filter.
        QCOMPARE(posts.count, 1);
        for (const QComboBox* popup : {filter.locNamesPopup(), filter.roomNamesPopup(),
                                       filter.collectionNamesPopup(), filter.tagNamesPopup()})
            QCOMPARE(popup->currentIndex(), 0);
        QVERIFY(!filter.selectedRoomRow && !filter.selectedTagRow);
        QCOMPARE(filter.tagImage(), "whiteBtnN");
    }

    // ---- The screen --------------------------------------------------------------------------

    void showsTheRingOfTheFixture()
    {
        Inventory inventory;
        UserDefaults::setValue(PieChartModel::typeModeKey, int(PieChartModel::ByRoom));
        BigPieChartViewController screen;
        // Grouping goes by room ID: the two living rooms keep a slice each, and the attic stays
        // although its only item is left out.
        QCOMPARE(screen.pieChartA()->count(), 3);
        QCOMPARE(screen.pieChartA()->holeSize(), 0.4);
        QCOMPARE(screen.amountTypeModeCtl()->selectedSegment(), int(PieChartModel::ByRoom));
        QStringList labels;
        for (const QPieSlice* slice : screen.pieChartA()->slices())
            labels << slice->label();
        QCOMPARE(labels, (QStringList{"$0-Attic", "$300-Living room", "$900-Living room"}));

        // The archived box turned off: the chest returns.
        screen.showArchivedCheck()->click();
        // Both checks are needed: the choice must be stored, and stored as false. An absent key
        // would not show that the click was remembered.
        QVERIFY(UserDefaults::contains(PieChartModel::showArchivedKey));
        QVERIFY(!UserDefaults::boolForKey(PieChartModel::showArchivedKey));
        QCOMPARE(screen.pieChartA()->slices().first()->value(), 50.0);
    }

    void turning()
    {
        Inventory inventory;
        BigPieChartViewController screen;
        const double start = screen.startAngle();
        screen.rotationView()->rotateWithEvent(10);
        // The view is turned in degrees and the screen keeps radians, so 10 degrees arrive as
        // pi/18. The kept angle grows counter-clockwise while Qt counts clockwise from the top,
        // which is why Qt's start angle falls by the same 10.
        QCOMPARE(screen.startAngle(), start + M_PI / 18);
        // Qt's start: 90 degrees less the angle, a full turn long.
        QCOMPARE(screen.pieChartA()->pieStartAngle(), 90 - qRadiansToDegrees(start) - 10);
        QCOMPARE(screen.pieChartA()->pieEndAngle(), screen.pieChartA()->pieStartAngle() + 360);
        // The slider sets the angle outright: 120 replaces what the rotation before it left and is
        // not added to it.
        screen.rotationSliderCtl()->setValue(120);
        QCOMPARE(screen.startAngle(), qDegreesToRadians(120.0));

        // Notices without a number turn nothing.
        NotificationCenter::defaultCenter()->post(NotificationNames::PieRotation_A);
        NotificationCenter::defaultCenter()->post(NotificationNames::PieRotation_A, "ten");
        QCOMPARE(screen.startAngle(), qDegreesToRadians(120.0));
    }

    void dragTurnsOnlyFromASlice()
    {
        TempInventory home;
        StoreFixture store;
        // A sole item fills the whole ring, so a point between hole and rim hits a slice wherever
        // the ring starts.
        store.item("A", "Sole item");
        store.snapshot(2024, 1, {{"A", 100}});
        BigPieChartViewController screen;
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        RizedurGraphHost* host = screen.hostViewA();
        QWidget* viewport = host->viewport();
        const QPoint centre =
            host->mapFromScene(host->chart()->mapToScene(host->chart()->plotArea().center()));
        const int ring = int(0.3 * host->height()); // between the hole and the rim
        const QPoint onRing = centre + QPoint(ring, 0);
        // Straight above the centre, a quarter turn counter-clockwise from the first point.
        const QPoint turned = centre + QPoint(0, -ring);

        // From the hole: no turn.
        const double before = screen.startAngle();
        sendMouse(viewport, QEvent::MouseButtonPress, centre + QPoint(2, 2), Qt::LeftButton);
        QVERIFY(!screen.holdsPie());
        // The same move turns the ring further below. Here it must do nothing, because the press
        // in the hole did not take hold of the pie.
        sendMouse(viewport, QEvent::MouseMove, turned, Qt::LeftButton);
        sendMouse(viewport, QEvent::MouseButtonRelease, turned, Qt::NoButton);
        QCOMPARE(screen.startAngle(), before);

        // From the slice: by the pointer's change of angle.
        sendMouse(viewport, QEvent::MouseButtonPress, onRing, Qt::LeftButton);
        QVERIFY(screen.holdsPie());
        sendMouse(viewport, QEvent::MouseMove, turned, Qt::LeftButton);
        const double turn = angleAround(host, turned) - angleAround(host, onRing);
        // Widget points are whole pixels and the plot's centre need not be, so the quarter turn is
        // only approximate. The next check is strict because it compares with the angle measured
        // between the very points sent.
        QVERIFY(qAbs(turn - M_PI / 2) < 0.05);
        QVERIFY(qAbs(screen.startAngle() - (before + turn)) < 1e-9);
        sendMouse(viewport, QEvent::MouseButtonRelease, turned, Qt::NoButton);
        QVERIFY(!screen.holdsPie());
    }

    // A crowded ring draws its wide slices, and of the thin ones the first whose label has
    // room, in its colour; it gathers the others, wherever they lie, into "Other" in a colour of
    // its own, labelled and said so under the chart; a click on it shows what they make together.
    void aCrowdedRingGathersThinSlicesAsOther()
    {
        CrowdedInventory inventory;
        BigPieChartViewController screen;
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        PieChartModel& model = screen.model();
        const QList<QPieSlice*> slices = screen.pieChartA()->slices();
        // The ring lists its own slices as record indexes, not as positions in the series. Record
        // 1001 is therefore drawn as the third slice, and the loop below translates from one to
        // the other.
        QCOMPARE(screen.ring().slices, (QList<qsizetype>{0, 1, 1001}));
        QCOMPARE(slices.size(), 4);
        for (int k : {0, 1, 2}) {
            const int record = int(screen.ring().slices.at(k));
            QCOMPARE(slices.at(k)->label(), model.labelOfRecord(record).value());
            QCOMPARE(slices.at(k)->brush().color(), model.fillOfRecord(record).value());
            QCOMPARE(slices.at(k)->value(), model.valueOfRecord(record).value());
        }
        // The thin one is outlined in its own colour, so that it shows it.
        QCOMPARE(slices.at(1)->pen().color(), slices.at(1)->brush().color());
        // A wide slice has room for a contrasting outline, so its outline keeps a colour different
        // from its fill.
        QVERIFY(slices.at(0)->pen().color() != slices.at(0)->brush().color());
        QPieSlice* other = slices.at(3);
        // Of the 2,000 thin items of value 1, one has a slice of its own, which leaves 1,999.
        QCOMPARE(other->value(), 1999.0);
        QCOMPARE(other->label(), "$1,999-Other");
        QVERIFY(other->isLabelVisible());
        QCOMPARE(other->brush().color(), PieChartModel::otherColor);
        QVERIFY(screen.otherNote()->isVisible());
        QCOMPARE(
            screen.otherNote()->text(),
            "Slices too small to show with a label of their own are gathered as \"Other\" (1,999 "
            "of 2,002).");

        // A point half-way round "Other", half-way out on the ring.
        RizedurGraphHost* host = screen.hostViewA();
        const QPoint centre =
            host->mapFromScene(host->chart()->mapToScene(host->chart()->plotArea().center()));
        // Qt measures slice angles clockwise from twelve o'clock. The sine therefore gives x, and
        // the cosine gives y, negated because y grows downwards.
        const double angle = qDegreesToRadians(other->startAngle() + other->angleSpan() / 2);
        const double ring =
            0.7 * host->chart()->plotArea().height() / 2 * screen.pieChartA()->pieSize();
        const QPoint onOther =
            centre + QPoint(qRound(ring * std::sin(angle)), -qRound(ring * std::cos(angle)));
        // A press and release at one point, with no move between them, counts as a click: it holds
        // the pie for a moment, then opens the popover instead of turning the ring.
        sendMouse(host->viewport(), QEvent::MouseButtonPress, onOther, Qt::LeftButton);
        QVERIFY(screen.holdsPie());
        sendMouse(host->viewport(), QEvent::MouseButtonRelease, onOther, Qt::NoButton);
        QVERIFY(screen.pointAnnotationPopover() && screen.pointAnnotationPopover()->isShown());
        QCOMPARE(screen.annotationController()->monthCtl()->text().trimmed(), "Other");
        // 1,999 of 152,000 is about 1.3 per cent, shown as a whole number.
        QCOMPARE(screen.annotationController()->amountCtl()->text(), "$1,999 (1%)");

        // Grouped by room nothing is crowded: every slice shows and the note goes.
        emit screen.amountTypeModeCtl()->segmentClicked(PieChartModel::ByRoom);
        QVERIFY(screen.otherNote()->isHidden());
        QCOMPARE(screen.ring().otherCount, 0);
    }

    // By item at household size, with and without one dominant value, and however the ring is
    // turned: no label lies on another; the slices too small for a label of their own are
    // gathered into "Other", which is labelled and said so under the chart.
    void theLabelsOfAHouseholdKeepClearOfEachOther_data()
    {
        QTest::addColumn<bool>("withHouse");
        QTest::newRow("300 items of mixed values") << false;
        QTest::newRow("300 items and a house") << true;
    }
    void theLabelsOfAHouseholdKeepClearOfEachOther()
    {
        QFETCH(bool, withHouse);
        HouseholdInventory inventory(withHouse);
        // Written before the screen is built, so that its first layout already uses these longer
        // labels with names.
        UserDefaults::setValue(PieChartModel::labelTypeKey, 1);
        UserDefaults::setValue(PieChartModel::nameInLabelKey, true);
        BigPieChartViewController screen;
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // The labels are laid out after the window is exposed, so this waits until the first ones
        // appear.
        QTRY_VERIFY(!shownLabels(screen.hostViewA()).isEmpty());
        for (int degrees : {0, 45, 100, 190, 275}) {
            screen.rotationSliderCtl()->setValue(degrees);
            // Lets layout work queued by the turn finish before the label positions are read.
            QCoreApplication::processEvents();
            const auto labels = shownLabels(screen.hostViewA());
            // Each slice drawn on its own has one label, and "Other" has one in all, even when it
            // is split into several parts around the ring.
            QCOMPARE(labels.size(), screen.ring().slices.size() + 1);
            // Starting the inner loop one past the outer compares each pair once and keeps a label
            // from being compared with itself.
            for (qsizetype a = 0; a < labels.size(); ++a)
                for (qsizetype b = a + 1; b < labels.size(); ++b)
                    QVERIFY2(!labels.at(a).second.intersects(labels.at(b).second),
                             qPrintable(QStringLiteral("%1 and %2 at %3 degrees")
                                            .arg(labels.at(a).first, labels.at(b).first)
                                            .arg(degrees)));
        }
        const qsizetype drawn = screen.ring().slices.size();
        QCOMPARE(screen.pieChartA()->count(), partsOf(screen.ring()));
        QVERIFY(screen.pieChartA()->slices().last()->label().endsWith("-Other"));
        QVERIFY(screen.otherNote()->isVisible());
        // Whatever is not drawn on its own counts as gathered: with 20 slices drawn, for instance,
        // the note would say 280 of 300.
        QCOMPARE(screen.otherNote()->text(),
                 QStringLiteral("Slices too small to show with a label of their own are "
                                "gathered as \"Other\" (%1 of 300).")
                     .arg(300 - drawn));
    }

    // 5,000 items showed as one grey ring: the largest are drawn and named, each in its colour
    // though thinner than an outline, their labels clear of each other however the ring turns.
    void fiveThousandItemsNameTheirLargest()
    {
        FiveThousandInventory inventory;
        BigPieChartViewController screen;
        screen.resize(1000, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const PieRingSegments::Ring& ring = screen.ring();
        QVERIFY(ring.slices.size() >= 5);
        QList<double> sorted = inventory.values;
        // Sorted downwards, so that index n - 1 holds the nth largest value.
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        const QList<QPieSlice*> slices = screen.pieChartA()->slices();
        QCOMPARE(slices.size(), partsOf(ring));
        QStringList named;
        for (const QPieSlice* slice : slices) {
            // The parts of "Other" lie between the named slices and are told apart by their
            // reserved colour.
            if (slice->brush().color() == PieChartModel::otherColor)
                continue;
            // With n slices drawn, each must reach the nth largest value, so no larger item was
            // passed over for a smaller one. Equal values may stand in for each other.
            QVERIFY(slice->value() >= sorted.at(ring.slices.size() - 1));
            QVERIFY(slice->isLabelVisible());
            // A slice thinner than its outline shows little but the outline, so the outline has to
            // carry the item's colour.
            QCOMPARE(slice->pen().color(), slice->brush().color());
            named.append(slice->label());
        }
        // Makes sure the colour test above skipped only parts of "Other": a slice wrongly drawn in
        // that colour would leave the count short.
        QCOMPARE(named.size(), ring.slices.size());
        QVERIFY(slices.last()->label().endsWith("-Other"));
        for (int degrees : {0, 90, 200}) {
            screen.rotationSliderCtl()->setValue(degrees);
            QCoreApplication::processEvents();
            const auto labels = shownLabels(screen.hostViewA());
            QCOMPARE(labels.size(), named.size() + 1);
            for (qsizetype a = 0; a < labels.size(); ++a)
                for (qsizetype b = a + 1; b < labels.size(); ++b)
                    QVERIFY(!labels.at(a).second.intersects(labels.at(b).second));
        }
    }

    void slicePopover()
    {
        Inventory inventory;
        UserDefaults::setValue(PieChartModel::typeModeKey, int(PieChartModel::ByRoom));
        BigPieChartViewController screen;
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        // By room the slices are the attic at 0, then the living rooms at 300 and 900, so index 2
        // is the one holding the sofa.
        screen.sliceWasSelected(2);
        // A guarded pointer turns null if the popover is deleted. The later comparison then holds
        // even if the new popover is given the old one's address.
        QPointer<Popover> first = screen.pointAnnotationPopover();
        QVERIFY(first && first->isShown());
        QCOMPARE(screen.annotationController()->amountCtl()->text(), "$900 (75%)");
        QCOMPARE(screen.annotationController()->monthCtl()->text().trimmed(), "Living room");
        screen.sliceWasSelected(0);
        QVERIFY(screen.pointAnnotationPopover() != first);
        // A slice of zero can still be selected and shows 0 of 1,200.
        QCOMPARE(screen.annotationController()->amountCtl()->text(), "$0 (0%)");
    }

    void filterThroughThePopover()
    {
        Inventory inventory;
        BigPieChartViewController screen;
        screen.resize(800, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(!screen.filterButton()->font().bold());

        // A filter notice without the popover is ignored.
        UserDefaults::setValue(PieChartModel::filterRoomKey, "RA");
        NotificationCenter::defaultCenter()->post(NotificationNames::PieChartItemFilterChangeEvent);
        // The stored room has changed, but the model takes a filter over only while the popover is
        // there to supply it.
        QVERIFY(!screen.model().filterRoomID);

        // Undoes the write above, so that the popover opens with no room chosen.
        UserDefaults::removeObjectForKey(PieChartModel::filterRoomKey);
        screen.filterButtonAction();
        PieChartItemFilterVC* filter = screen.filterContent();
        QVERIFY(filter && screen.filterPopover()->isShown());
        // Selecting from code does not emit activated, which Qt keeps for a user's choice, so the
        // signal is emitted by hand on the following line.
        filter->roomNamesPopup()->setCurrentIndex(1);
        emit filter->roomNamesPopup()->activated(1);
        QCOMPARE(UserDefaults::stringForKey(PieChartModel::filterRoomKey), "RL");
        QVERIFY(screen.filterButton()->font().bold());
        QCOMPARE(screen.filterButton()->palette().color(QPalette::ButtonText),
                 BigPieChartViewController::filterOnColor);
        QCOMPARE(screen.pieChartA()->count(), 1); // the sofa alone

        // Cancel keeps it.
        filter->findChild<QPushButton*>("cancelButton")->click();
        // The popover may be deleted or merely hidden once it closes, and either one passes.
        QTRY_VERIFY(!screen.filterPopover() || !screen.filterPopover()->isShown());
        QCOMPARE(screen.model().filterRoomID, "RL");
        QCOMPARE(UserDefaults::stringForKey(PieChartModel::filterRoomKey), "RL");

        // Opened again, Clear ends it.
        QTest::qWait(10);
        screen.filterButtonAction();
        screen.filterContent()->clearAction();
        QVERIFY(!UserDefaults::contains(PieChartModel::filterRoomKey));
        QVERIFY(!screen.filterButton()->font().bold());
        // The sofa and the lamp return. By item the archived chest has no slice at all, unlike its
        // room, which keeps one of zero when grouped by room.
        QCOMPARE(screen.pieChartA()->count(), 2);
    }

    void staleStoredFilterShowsNothingUntilTheNextChange()
    {
        Inventory inventory;
        UserDefaults::setValue(PieChartModel::filterRoomKey, "DELETED");
        BigPieChartViewController screen;
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(screen.filterButton()->font().bold());
        // A filter that matches nothing leaves one slice of value zero, not an empty series, and
        // the button stays bold to show that a filter is on.
        QCOMPARE(screen.pieChartA()->count(), 1);
        QCOMPARE(screen.pieChartA()->slices().first()->value(), 0.0);
        screen.filterButtonAction();
        screen.filterContent()->tagNamesPopup()->setCurrentIndex(1);
        // The popover shows all rooms for an ID it cannot find, so any change made there stores
        // that choice too. Picking the tag thereby drops the stale room, and the sofa, the one
        // item with the pink tag, is left at 900.
        emit screen.filterContent()->tagNamesPopup()->activated(1);
        QVERIFY(!UserDefaults::contains(PieChartModel::filterRoomKey));
        QCOMPARE(screen.model().filterTagID, "TP");
        QCOMPARE(screen.pieChartA()->count(), 1);
        QCOMPARE(screen.pieChartA()->slices().first()->value(), 900.0);
    }

    void resizeNotices()
    {
        BigPieChartView view;
        // Counts from before the view is shown, so the notices of its first appearance are
        // included.
        PostCounter posts(NotificationNames::BigPieChartViewResized);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        const int shown = posts.count; // the first resize and the first paint
        QCOMPARE(shown, 2);
        view.resize(320, 200);
        view.resize(340, 200);
        // Each resize posts at once, before the event loop runs again. One more notice follows
        // when the size has settled, not one for each resize, hence the 3 below.
        QCOMPARE(posts.count, shown + 2);
        QTRY_COMPARE_WITH_TIMEOUT(posts.count, shown + 3, 2000);
        view.update();
        // Waits longer than the settling time, so a notice wrongly scheduled by a plain repaint
        // would have arrived by now.
        QTest::qWait(BigPieChartView::settleMilliseconds + 50);
        QCOMPARE(posts.count, shown + 3); // later paints post nothing
    }

    void printsOnePortraitPage()
    {
        Inventory inventory;
        BigPieChartViewController screen;
        screen.resize(900, 600);
        // The folder and the file in it are deleted when the test ends. It is declared before the
        // document, so the document is destroyed first.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("pie.pdf"));
        answerPrint(QMessageBox::Ok, pdf);
        QVERIFY(screen.printChartA());
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF page = document.pagePointSize(0);
        // The screen is wider than it is high, so a portrait page shows that the print does not
        // take its shape from the window.
        QVERIFY(page.height() > page.width());
        const QPageLayout layout = PrintSettings::shared().pageLayout();
        QCOMPARE(layout.orientation(), QPageLayout::Portrait);
        // The margins are given as left, top, right and bottom.
        QCOMPARE(layout.margins(QPageLayout::Point), QMarginsF(10, 40, 10, 200));
    }

    // The printed page names what the ring shows, and the ring fills the rest of it.
    void thePrintedRingFillsThePageAndNamesItsFilter()
    {
        Inventory inventory;
        // Stored before the screen is built, so both the ring and the printed heading start out
        // filtered.
        UserDefaults::setValue(PieChartModel::filterRoomKey, QStringLiteral("RL"));
        BigPieChartViewController screen;
        screen.resize(900, 600);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QCOMPARE(screen.printHeading(),
                 (QStringList{"Inventory Value Distribution",
                              "By item \u00b7 Room: Living room \u00b7 Archived items left out"}));
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("pie.pdf"));
        answerPrint(QMessageBox::Ok, pdf);
        QVERIFY(screen.printChartA());
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        const QSizeF points = document.pagePointSize(0);
        // Rendered at two pixels to the point, which is why the margins and heights in points are
        // doubled in the checks below.
        const QImage page = document.render(0, (points * 2).toSize());
        const QString text = document.getAllText(0).text();
        QVERIFY2(text.contains("Inventory Value Distribution") &&
                     text.contains("Room: Living room"),
                 qPrintable(text));
        // The slices are the only colours on the page.
        QRect ring;
        // Grows a rectangle around each coloured pixel until it bounds the ring. A grey has nearly
        // equal channels and so a spread near 0, while a colour such as 200, 100, 50 has 150; text
        // and paper stay out.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                   std::min({pixel.red(), pixel.green(), pixel.blue()});
                if (spread > 40)
                    ring |= QRect(x, y, 1, 1);
            }
        const double printable =
            2 * (points.height() - ChartOutput::printTopMargin - ChartOutput::printBottomMargin);
        QVERIFY2(ring.height() > 0.7 * printable,
                 qPrintable(QStringLiteral("%1 of %2").arg(ring.height()).arg(printable)));
        // The hole is the paper's: the screen's shade on the rim prints nothing there.
        const QColor hole = page.pixelColor(ring.center());
        // Paper that nothing was drawn on may come out transparent or white, so both are accepted.
        // A transparent pixel is black by its numbers, and lightness alone would reject it.
        QVERIFY2(hole.alpha() == 0 || hole.lightness() > 240,
                 qPrintable(hole.name(QColor::HexArgb)));
        // The ring has to stay within the margins at top and bottom, so that it fills the page
        // without being cut off.
        QVERIFY(ring.top() > 2 * ChartOutput::printTopMargin);
        QVERIFY(ring.bottom() < page.height() - 2 * ChartOutput::printBottomMargin);
    }

    // Paper is white in either look: the labels print dark, and the screen keeps its own.
    void theLabelsPrintDarkOnPaper_data()
    {
        QTest::addColumn<QColor>("window");
        QTest::newRow("light") << QColor(0xef, 0xef, 0xef);
        QTest::newRow("dark") << QColor(0x2d, 0x2f, 0x33);
    }
    void theLabelsPrintDarkOnPaper()
    {
        QFETCH(QColor, window);
        // The palette belongs to the application, so it is saved here to be put back for the tests
        // that follow.
        const QPalette before = QApplication::palette();
        // Set before the screen exists, so that its labels take their colours from this look from
        // the start.
        QApplication::setPalette(QPalette(window));
        Inventory inventory;
        BigPieChartViewController screen;
        screen.resize(900, 600);
        const QColor shown = screen.pieChartA()->slices().first()->labelColor();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("pie.pdf"));
        answerPrint(QMessageBox::Ok, pdf);
        // The result is kept and checked only after the palette is restored. A failed QVERIFY
        // returns from the function at once and would leave the changed palette to later tests.
        const bool printed = screen.printChartA();
        QApplication::setPalette(before);
        QVERIFY(printed);
        // Printing changes the label colour for the paper alone, so the screen must show its
        // former colour again afterwards.
        QCOMPARE(screen.pieChartA()->slices().first()->labelColor(), shown);
        QPdfDocument document;
        QCOMPARE(document.load(pdf), QPdfDocument::Error::None);
        const QSizeF points = document.pagePointSize(0);
        const QImage page = document.render(0, (points * 2).toSize());
        // The labels' text and arms are the only dark grey: the slices have colours.
        int darkGrey = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor pixel = page.pixelColor(x, y);
                const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                                   std::min({pixel.red(), pixel.green(), pixel.blue()});
                // Adds 1 for each matching pixel. The alpha test matters: an unpainted transparent
                // pixel reads as 0, 0, 0 and would otherwise count as dark grey.
                darkGrey += pixel.alpha() == 255 && spread < 12 && pixel.lightness() < 100;
            }
        QVERIFY2(darkGrey > 50, qPrintable(QString::number(darkGrey)));
    }

    void cancelledPrintLeavesTheChart()
    {
        Inventory inventory;
        BigPieChartViewController screen;
        screen.resize(900, 600);
        // Angle and slice count are noted before printing, so that the checks after the cancel
        // compare with the actual state and not with assumed numbers.
        const double angle = screen.startAngle();
        const int slices = screen.pieChartA()->count();
        answerPrint(QMessageBox::Cancel);
        // Cancelling is reported as false, and by then anything the print run changed must be back
        // in place.
        QVERIFY(!screen.printChartA());
        QCOMPARE(screen.startAngle(), angle);
        QCOMPARE(screen.pieChartA()->count(), slices);
        // The chart must sit in its rotation view again, since a chart left under another parent
        // would vanish from the screen.
        QCOMPARE(screen.hostViewA()->parentWidget(), screen.rotationView());
        QCOMPARE(screen.size(), QSize(900, 600));
    }
};

// Supplies a main function with a QApplication, which widgets need. The moc output is included
// below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestPieChart)
#include "tst_piechart.moc"
