/*
 * Checks that the tabs of a CustomizableTabView, its segmented control and its selection stay in
 * step when tabs are added, removed or chosen. Most tests start from a Tabs fixture, which gives
 * the view one page per label, and then compare the selected page with the selected segment. A
 * signal spy separates the two ways of selecting: a click emits selectedTabChanged, a selection
 * made in code does not. The other tests cover the control's geometry, the default colours and the
 * painted panel.
 */
#include "ui/common/CustomizableTabView.h"
#include "ui/common/SegmentedControl.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Identifiers are the labels in lower case, so "Documents" is found as "documents". The pages list
// is not shortened when a tab is removed: pages[1] still means Journal after pages[0] has left the
// view.
struct Tabs {
    CustomizableTabView view;
    QList<QWidget*> pages;

    explicit Tabs(int width, const QStringList& labels = {"Documents", "Journal", "Loans"})
    {
        view.resize(width, 300);
        for (const QString& label : labels) {
            pages.append(new QWidget);
            view.addTabViewItem(pages.last(), label, label.toLower());
        }
    }

    int segment() const { return view.segmentedControl()->selectedSegment(); }
    void clickSegment(int segment)
    {
        // The buttons are looked up at the moment of the click, so no pointer is kept from before
        // a tab was added or removed. Their order among the children has to match the segment
        // numbers.
        auto* button = view.segmentedControl()->findChildren<QAbstractButton*>().at(segment);
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

} // namespace

class TestTabView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void controlIsSizedAndCentred_data();
    void controlIsSizedAndCentred();
    void addingAndRemovingKeepsTheSelection();
    void removingTheSelectedTabSelectsAnother();
    void selectingInCodeMovesTheSegment();
    void clickingASegmentSelectsAndTells();
    void aClickHandlerMayRemoveATab();
    void coloursGetDefaultsOnlyWhereUnset();
    void drawsTheRecessedPanel();
};

void TestTabView::controlIsSizedAndCentred_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("built");

    // Three segments need 222, which fits into 400 - 32 = 368. At a width of 200 the margins leave
    // 168, so the limit decides instead.
    QTest::newRow("wide") << 400 << 222;   // 70 x 3 + 12
    QTest::newRow("narrow") << 200 << 168; // 200 - 32
}

void TestTabView::controlIsSizedAndCentred()
{
    QFETCH(int, width);
    QFETCH(int, built);

    Tabs tabs(width);
    const QRect frame = tabs.view.segmentedControl()->geometry();
    QCOMPARE(frame.width(), built);
    QCOMPARE(frame.height(), 32);
    // The left edge is (400 - 222) / 2 = 89 in the wide row and (200 - 168) / 2 = 16 in the narrow
    // one.
    QCOMPARE(frame.left(), (width - built) / 2);
    QCOMPARE(frame.top(), 0);
    QCOMPARE(tabs.view.segmentedControl()->segmentCount(), 3);
    QCOMPARE(tabs.view.segmentedControl()->labelForSegment(1), QString("Journal"));

    // Once laid out it takes its natural width, still within the margins and centred.
    tabs.view.show();
    const QRect placed = tabs.view.segmentedControl()->geometry();
    QCOMPARE(placed.width(), int(qMin(tabs.view.maxWidth(), double(width - 32))));
    // QRect::center() works in whole pixels, hence the tolerance of one.
    QVERIFY(qAbs(placed.center().x() - width / 2) <= 1);
    // The selected view lies in the panel, below the control.
    QVERIFY(tabs.pages.first()->mapTo(&tabs.view, QPoint(0, 0)).y() > placed.bottom());
}

// The selection belongs to the page, not to the index: Journal stays selected while its index goes
// from 1 to 0 once Documents is removed.
void TestTabView::addingAndRemovingKeepsTheSelection()
{
    Tabs tabs(400);
    tabs.view.selectTabViewItemAtIndex(1);
    auto* extra = new QWidget;
    tabs.view.addTabViewItem(extra, "Claims");
    QCOMPARE(tabs.view.segmentedControl()->segmentCount(), 4);
    QCOMPARE(tabs.view.selectedTabViewItem(), tabs.pages[1]);
    QCOMPARE(tabs.segment(), 1);

    tabs.view.removeTabViewItem(tabs.pages[0]);
    QCOMPARE(tabs.view.segmentedControl()->segmentCount(), 3);
    QCOMPARE(tabs.view.selectedTabViewItem(), tabs.pages[1]);
    QCOMPARE(tabs.segment(), 0);
    QCOMPARE(tabs.view.labelOfTabViewItem(0), QString("Journal"));
    QCOMPARE(tabs.view.segmentedControl()->labelForSegment(2), QString("Claims"));
}

// Which tab takes over is left open; it must be a valid one, and the segment must agree with it.
// With the last tab gone both report -1.
void TestTabView::removingTheSelectedTabSelectsAnother()
{
    Tabs tabs(400);
    tabs.view.selectTabViewItemAtIndex(2);
    tabs.view.removeTabViewItem(tabs.pages[2]);
    QCOMPARE(tabs.segment(), tabs.view.indexOfSelectedTabViewItem());
    QVERIFY(tabs.view.indexOfSelectedTabViewItem() >= 0);
    tabs.view.removeTabViewItem(tabs.pages[0]);
    tabs.view.removeTabViewItem(tabs.pages[1]);
    QCOMPARE(tabs.view.indexOfSelectedTabViewItem(), -1);
    QCOMPARE(tabs.segment(), -1);
}

void TestTabView::selectingInCodeMovesTheSegment()
{
    Tabs tabs(400);
    QSignalSpy told(&tabs.view, &CustomizableTabView::selectedTabChanged);
    tabs.view.selectTabViewItemAtIndex(2);
    QCOMPARE(tabs.segment(), 2);
    tabs.view.selectTabViewItem(tabs.pages[1]);
    QCOMPARE(tabs.segment(), 1);
    tabs.view.selectTabViewItemWithIdentifier("documents");
    QCOMPARE(tabs.segment(), 0);
    QCOMPARE(tabs.view.selectedTabViewItem(), tabs.pages[0]);
    // An unknown identifier leaves the current selection alone instead of clearing it.
    tabs.view.selectTabViewItemWithIdentifier("no such tab");
    QCOMPARE(tabs.segment(), 0);
    QCOMPARE(told.count(), 0);
}

void TestTabView::clickingASegmentSelectsAndTells()
{
    Tabs tabs(400);
    tabs.view.show();
    QSignalSpy told(&tabs.view, &CustomizableTabView::selectedTabChanged);
    tabs.clickSegment(2);
    QCOMPARE(tabs.view.selectedTabViewItem(), tabs.pages[2]);
    QVERIFY(tabs.pages[2]->isVisible());
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toInt(), 2);
}

// The handler removes a tab while the click on the control is still being delivered, so the
// control changes during its own mouse event.
void TestTabView::aClickHandlerMayRemoveATab()
{
    Tabs tabs(400);
    tabs.view.show();
    QObject::connect(&tabs.view, &CustomizableTabView::selectedTabChanged, &tabs.view,
                     [&](int) { tabs.view.removeTabViewItem(tabs.pages[0]); });
    tabs.clickSegment(1);
    // Objects given to deleteLater() would otherwise wait for an event loop. Deleting them here
    // lets the checks run on what is left, where Journal has moved from index 1 to 0.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(tabs.view.segmentedControl()->segmentCount(), 2);
    QCOMPARE(tabs.segment(), 0);
}

void TestTabView::coloursGetDefaultsOnlyWhereUnset()
{
    CustomizableTabView view;
    QCOMPARE(view.backgroundColor(), QColor::fromRgb(228, 228, 228));
    QCOMPARE(view.windowBackgroundColor(), QColor::fromRgb(237, 237, 237));
    view.setBackgroundColor(Qt::yellow);
    view.setWindowBackgroundColor(QColor());
    QCOMPARE(view.windowBackgroundColor(), QColor()); // until the next rebuild
    // Adding a tab triggers the rebuild, which fills in the unset window colour and keeps the
    // yellow that was set.
    view.addTabViewItem(new QWidget, "One");
    QCOMPARE(view.backgroundColor(), QColor(Qt::yellow));
    QCOMPARE(view.windowBackgroundColor(), QColor::fromRgb(237, 237, 237));
}

void TestTabView::drawsTheRecessedPanel()
{
    // An empty label list leaves no pages that could cover the panel at the sampled points.
    Tabs tabs(300, {});
    tabs.view.setBackgroundColor(Qt::white);
    tabs.view.setWindowBackgroundColor(Qt::blue);
    QImage image(tabs.view.size(), QImage::Format_ARGB32);
    tabs.view.render(&image);
    QCOMPARE(image.pixelColor(2, 150), QColor(Qt::blue));    // the surround
    QCOMPARE(image.pixelColor(150, 150), QColor(Qt::white)); // inside the panel
    QCOMPARE(image.pixelColor(2, 298), QColor(Qt::blue));
}

QTEST_MAIN(TestTabView)
#include "tst_tabview.moc"
