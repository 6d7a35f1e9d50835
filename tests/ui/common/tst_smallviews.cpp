/*
 * Exercises small pieces of the interface: the outline of an arrow path, split panes that restore
 * and store their sizes, the pointer shape over a link, and the label of a segment. The splitter
 * tests share one defaults key, which is removed before each test, so that an entry stored by one
 * cannot decide the result of the next. Data rows give the stored entry or the end points, and the
 * tests compare the resulting sizes or points.
 */
#include "platform/UserDefaults.h"
#include "ui/common/Arrowhead.h"
#include "ui/common/AutosaveSplitter.h"
#include "ui/common/QNTrackedHyperlinkView.h"
#include "ui/common/SegmentedControl.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// Gives the position of each path element in drawing order and drops its type, so a move and a
// line to the same point look alike. A path without elements gives an empty list.
QList<QPointF> outline(const QPainterPath& path)
{
    QList<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.append(path.elementAt(i));
    return points;
}

// Two empty panes of 100 and 200 pixels with a divider of handleWidth, kept under name.
std::unique_ptr<AutosaveSplitter> twoPanes(Qt::Orientation orientation, int handleWidth,
                                           const QString& name)
{
    auto splitter = std::make_unique<AutosaveSplitter>(orientation);
    splitter->setHandleWidth(handleWidth);
    splitter->addWidget(new QWidget);
    splitter->addWidget(new QWidget);
    splitter->setAutosaveName(name);
    // The divider takes its width out of the total length. With a handle of 5 the splitter is 305
    // long, which leaves exactly 300 for the panes, so setSizes need not scale 100 and 200.
    const int length = 300 + handleWidth;
    splitter->resize(orientation == Qt::Horizontal ? QSize(length, 50) : QSize(300, length));
    splitter->setSizes({100, 200});
    splitter->show();
    return splitter;
}

} // namespace

class TestSmallViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once and ahead of the first init(), so QStandardPaths already points to its test
    // locations when the entry is first removed.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Qt Test calls this before each data row too, so the row without an entry finds none even
    // after another row has stored one.
    void init() { UserDefaults::removeObjectForKey(AutosaveSplitter::autosaveKey(name)); }

    void arrow_data();
    void arrow();

    void restoresPanes_data();
    void restoresPanes();
    void movingADividerWritesTheEntry();

    void linkShowsThePointingHand();
    void aSegmentLabelShowsItsAmpersand();

private:
    const QString name = QStringLiteral("TestSplit");
};

void TestSmallViews::arrow_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("end");
    QTest::addColumn<QList<QPointF>>("points");

    // The widths 10 and 30 lie half on each side of the axis, giving y of 5 and 15. The head is 20
    // long, so on a length of 100 it starts at x 80. The first point is repeated at the end to
    // close the outline.
    const QList<QPointF> along{{0, 5},    {80, 5},  {80, 15}, {100, 0},
                               {80, -15}, {80, -5}, {0, -5},  {0, 5}};
    QTest::newRow("along x") << QPointF(0, 0) << QPointF(100, 0) << along;
    QList<QPointF> turned;
    // A quarter turn maps (x, y) to (-y, x), so the tip (100, 0) lands on (0, 100).
    for (const QPointF& p : along)
        turned.append(QPointF(-p.y(), p.x()));
    QTest::newRow("turned by 90 degrees") << QPointF(0, 0) << QPointF(0, 100) << turned;
    QList<QPointF> moved;
    for (const QPointF& p : along)
        moved.append(p + QPointF(10, 20));
    QTest::newRow("from another start") << QPointF(10, 20) << QPointF(110, 20) << moved;
    // Without a direction to point in, the path is expected to be empty.
    QTest::newRow("no length") << QPointF(5, 5) << QPointF(5, 5) << QList<QPointF>{};
}

void TestSmallViews::arrow()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, end);
    QFETCH(QList<QPointF>, points);

    const QPainterPath path = Arrowhead::bezierPathWithArrowFromPoint(start, end, 10, 30, 20);
    const QList<QPointF> actual = outline(path);
    // Comparing the counts first keeps actual.at(i) in range in the loop below.
    QCOMPARE(actual.size(), points.size());
    for (int i = 0; i < points.size(); ++i) {
        // A distance is compared instead of exact coordinates, as turning the arrow can leave
        // rounding errors.
        QVERIFY2(QLineF(actual.at(i), points.at(i)).length() < 1e-4,
                 qPrintable(QStringLiteral("point %1").arg(i)));
    }
}

void TestSmallViews::restoresPanes_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("entries"); // empty: no entry at all
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<bool>>("hidden");

    const int across = Qt::Horizontal;
    const int down = Qt::Vertical;
    QTest::newRow("no entry keeps the layout")
        << across << QStringList() << QList<int>{100, 200} << QList<bool>{false, false};
    // An entry holds x, y, width, height and a hidden flag. Side by side the third part counts:
    // 220 and 80, with the second pane starting at 221 because the divider is 1 wide.
    QTest::newRow("side by side takes the widths")
        << across
        << QStringList{"0.000000, 0.000000, 220.000000, 50.000000, NO, NO",
                       "221.000000, 0.000000, 80.000000, 50.000000, NO, NO"}
        << QList<int>{220, 80} << QList<bool>{false, false};
    // Here the fourth part counts, and the shared width of 300 must be ignored.
    QTest::newRow("one above the other takes the heights")
        << down
        << QStringList{"0.000000, 0.000000, 300.000000, 60.000000, NO",
                       "0.000000, 61.000000, 300.000000, 240.000000, NO"}
        << QList<int>{60, 240} << QList<bool>{false, false};
    // The flag may be written as 1 as well as YES or NO. A hidden pane reports a size of 0.
    QTest::newRow("a hidden part 1 hides the pane")
        << across << QStringList{"0, 0, 300, 50, NO", "0, 0, 0, 50, 1"} << QList<int>{300, 0}
        << QList<bool>{false, true};
    // The third entry has no pane; its 999 or its YES would show in the results if it were
    // applied.
    QTest::newRow("entries past the last pane are passed over")
        << across << QStringList{"0, 0, 150, 50, NO", "0, 0, 150, 50, NO", "0, 0, 999, 50, YES"}
        << QList<int>{150, 150} << QList<bool>{false, false};
    // Three parts are too few, so pane 0 keeps its 100 and not 250, while the second entry is
    // still read.
    QTest::newRow("an entry too short to read is passed over")
        << across << QStringList{"0, 0, 250", "0, 0, 200, 50, NO"} << QList<int>{100, 200}
        << QList<bool>{false, false};
}

void TestSmallViews::restoresPanes()
{
    QFETCH(int, orientation);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<bool>, hidden);

    // An empty list stores nothing. The last check then also shows that building and sizing the
    // panes created no entry by themselves.
    if (!entries.isEmpty())
        UserDefaults::setValue(AutosaveSplitter::autosaveKey(name), entries);
    const auto panes = twoPanes(Qt::Orientation(orientation), 1, name);
    AutosaveSplitter& splitter = *panes;
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));

    splitter.restoreAutosavedPositions();
    QCOMPARE(splitter.sizes(), sizes);
    for (int i = 0; i < hidden.size(); ++i)
        QCOMPARE(splitter.widget(i)->isHidden(), hidden.at(i));
    // Restoring writes nothing back.
    QCOMPARE(UserDefaults::contains(AutosaveSplitter::autosaveKey(name)), !entries.isEmpty());
}

void TestSmallViews::movingADividerWritesTheEntry()
{
    const auto panes = twoPanes(Qt::Horizontal, 5, name);
    AutosaveSplitter& splitter = *panes;
    QVERIFY(QTest::qWaitForWindowExposed(&splitter));

    QSplitterHandle* handle = splitter.handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(40, 0));
    // The drag moves 40 pixels from the right pane to the left one: 100 + 40 and 200 - 40.
    QCOMPARE(splitter.sizes(), (QList<int>{140, 160}));

    const QStringList entries = UserDefaults::stringListForKey(AutosaveSplitter::autosaveKey(name));
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0), QStringLiteral("0.000000, 0.000000, 140.000000, 50.000000, NO"));

    // The second splitter starts at 100 and 200 again, so 140 and 160 can only come from the
    // stored entry.
    const auto later = twoPanes(Qt::Horizontal, 5, name);
    QVERIFY(QTest::qWaitForWindowExposed(later.get()));
    later->restoreAutosavedPositions();
    QCOMPARE(later->sizes(), (QList<int>{140, 160}));
}

void TestSmallViews::linkShowsThePointingHand()
{
    QNTrackedHyperlinkView link;
    link.setText(QStringLiteral("www.example.com"));
    link.resize(200, 30);
    link.show();
    link.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&link));
    QSignalSpy clicks(&link, &QNTrackedHyperlinkView::clicked);

    // The pointer changes only once the mouse moves over the link in an active window, so it still
    // has the plain shape here.
    QCOMPARE(link.cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(&link, QPoint(50, 15));
    QTRY_COMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(50, 15));
    QCOMPARE(clicks.size(), 1);

    // Not while another window is the active one.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // This point is still inside the link; what differs from the first move is that another window
    // is active.
    QTest::mouseMove(&link, QPoint(60, 15));
    QTRY_COMPARE(link.cursor().shape(), Qt::ArrowCursor);
}

void TestSmallViews::aSegmentLabelShowsItsAmpersand()
{
    SegmentedControl control;
    control.setSegmentCount(1);
    control.setLabel(QStringLiteral("Heirs & Items"), 0);
    QCOMPARE(control.labelForSegment(0), QStringLiteral("Heirs & Items"));
    const auto* button = control.findChild<QAbstractButton*>();
    // Qt reads a single ampersand in a button's text as a shortcut mark and does not draw it. The
    // label must read back as it was set, while the text held by the button must yield no
    // shortcut.
    QVERIFY(QKeySequence::mnemonic(button->text()).isEmpty());
}

QTEST_MAIN(TestSmallViews)
#include "tst_smallviews.moc"
