/*
 * Checks the coloured views from two sides: what they paint and how they answer gestures. The
 * painting tests render a view into a transparent image and compare pixels. The gesture tests send
 * synthetic events, or call the handlers directly, and then read either the steps counted by
 * Counting or the degrees posted through NotificationCenter. Events go out synchronously, so a
 * result can be read right after the call. The natural scrolling setting is shared by the tests
 * and is cleared before each of them.
 */
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/QNColoredRotationView.h"
#include "ui/common/QNColoredRotationView_A.h"
#include "ui/common/QNColoredRotationView_L.h"
#include "ui/common/QNColoredRotationView_QN.h"
#include "ui/common/QNDashboardSidebarView.h"

#include "RenderedWidget.h"

#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// The setting that turns the direction of a two-finger stroke; init() removes it, and one row of
// twoFingerStrokes sets it.
const QString naturalScrolling = QStringLiteral("com.apple.swipescrolldirection");

// A rotation view that counts its steps forward and back.
template <class View> struct Counting : View {
    int forward = 0;
    int back = 0;
    void goForward() override { ++forward; }
    void goBack() override { ++back; }
};

using MakeView = std::function<QNColoredGestureView*()>;

// Wraps the construction of a view type in a function, so that a data row can name the type and
// each run gets a fresh view.
template <class View> MakeView maker()
{
    // The caller owns the view it gets.
    return [] { return new View; };
}

// The meaning of the value depends on the type: degrees turned for a rotation, the direction as an
// angle for a swipe.
void nativeGesture(QWidget& view, Qt::NativeGestureType type, double value)
{
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, QPointF(5, 5),
                              QPointF(5, 5), QPointF(5, 5), value, QPointF());
    QCoreApplication::sendEvent(&view, &event);
}

// Sends one wheel event and tells whether it was accepted. The pixel delta stays empty, so a view
// has only the angle delta to go by.
bool wheel(QWidget& view, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angleDelta, Qt::NoButton, modifiers,
                      phase, false);
    // A new event counts as accepted; clearing the flag first keeps that initial state from
    // passing for the view's answer.
    event.ignore();
    QCoreApplication::sendEvent(&view, &event);
    return event.isAccepted();
}

} // namespace

class TestColoredViews : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs before every data row too, so the row that turns natural scrolling on cannot reverse
    // the strokes of a later test.
    void init() { UserDefaults::removeObjectForKey(naturalScrolling); }

    void coloredViewDraws_data();
    void coloredViewDraws();
    void tilesStartAtTheViewsOwnCorner();
    void sidebarNoise();

    void rotateStepsPostTheirOwnDegrees_data();
    void rotateStepsPostTheirOwnDegrees();
    void swipes();
    void twoFingerStrokes_data();
    void twoFingerStrokes();
    void wheelStandsInForGestures();
};

void TestColoredViews::coloredViewDraws_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QColor>("corner");

    // An invalid colour paints nothing, so the corner keeps the transparency the image was filled
    // with.
    QTest::newRow("nothing") << QColor() << QString() << QColor(Qt::transparent);
    QTest::newRow("colour") << QColor(Qt::red) << QString() << QColor(Qt::red);
    QTest::newRow("colour and a name of no image")
        << QColor(Qt::red) << "NoSuchImage" << QColor(Qt::red);
}

void TestColoredViews::coloredViewDraws()
{
    QFETCH(QColor, color);
    QFETCH(QString, imageName);
    QFETCH(QColor, corner);

    QNColoredView view;
    // The default has to be read before the row's colour replaces it.
    QCOMPARE(view.backgroundColor(), QColor(Qt::white));
    view.resize(20, 20);
    view.setBackgroundColor(color);
    view.setBackgroundImageName(imageName);
    const QImage image = rendered(view);
    QCOMPARE(image.pixelColor(0, 0), corner);
    // In a 20 by 20 view, (19, 19) is the last pixel: the two opposite corners together show that
    // the colour reaches across the whole view.
    QCOMPARE(image.pixelColor(19, 19), corner);
}

void TestColoredViews::tilesStartAtTheViewsOwnCorner()
{
    // Two pixels of different colours make the tile's phase visible: even columns of the view come
    // out red, odd ones blue.
    QImage tile(2, 1, QImage::Format_RGB32);
    tile.setPixelColor(0, 0, Qt::red);
    tile.setPixelColor(1, 0, Qt::blue);
    QWidget parent;
    parent.resize(40, 20);
    auto* view = new QNColoredView(&parent);
    // The odd x offset matters. Tiles laid from the parent's corner would put blue at x = 5, since
    // 5 is odd; laid from the view's own corner they put red there.
    view->setGeometry(5, 3, 20, 10);
    view->setBackgroundImage(tile);
    const QImage image = rendered(parent);
    QCOMPARE(image.pixelColor(5, 3), QColor(Qt::red));
    QCOMPARE(image.pixelColor(6, 3), QColor(Qt::blue));
    // Column 7 - 5 = 2 starts the second tile, so it is red again, and row 12 = 3 + 10 - 1 is the
    // view's last, so the tile repeats downwards as well.
    QCOMPARE(image.pixelColor(7, 12), QColor(Qt::red));
    // The image wins over a name.
    view->setBackgroundImageName("EmptyImage");
    QCOMPARE(rendered(parent).pixelColor(6, 3), QColor(Qt::blue));
}

void TestColoredViews::sidebarNoise()
{
    QNDashboardSidebarView view;
    view.resize(64, 64);
    const QColor base = QColor::fromRgbF(40.0f / 255, 40.0f / 255, 40.0f / 255);
    QCOMPARE(view.backgroundColor(), base);
    QCOMPARE(view.noiseAlpha(), 0.06);

    // The noise only lightens, and only faintly.
    const QImage noisy = rendered(view);
    // Collects the distinct colours, because the range checks in the loop would also pass for a
    // view that painted no noise at all.
    QSet<QRgb> shades;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor c = noisy.pixelColor(x, y);
            // Red may rise from 40 to 50 at most; blue starts from the same 40 and may not exceed
            // the red of its pixel.
            QVERIFY(c.red() >= 40 && c.red() <= 40 + 10);
            QVERIFY(c.blue() >= 40 && c.blue() <= c.red());
            shades.insert(c.rgb());
        }
    }
    QVERIFY(shades.size() > 1);

    // With the alpha at zero the bare background is left.
    view.setNoiseAlpha(0);
    QCOMPARE(rendered(view).pixelColor(30, 30), base);
    // The alpha is put back first, so that the missing noise below is due to the image name and
    // not to a zero alpha.
    view.setNoiseAlpha(0.06);
    view.setBackgroundImageName("NoSuchImage"); // a plain coloured view now
    const QImage plain = rendered(view);
    for (int x = 0; x < 64; ++x)
        QCOMPARE(plain.pixelColor(x, 10), base);
}

// Each view type posts under a name of its own, so the row pairs the type with the name to listen
// for.
void TestColoredViews::rotateStepsPostTheirOwnDegrees_data()
{
    QTest::addColumn<MakeView>("make");
    QTest::addColumn<QString>("name");

    QTest::newRow("pie") << maker<QNColoredRotationView>() << "PieRotation";
    QTest::newRow("QN") << maker<QNColoredRotationView_QN>() << "PieRotation_QN";
    QTest::newRow("A") << maker<QNColoredRotationView_A>() << "PieRotation_A";
    QTest::newRow("L") << maker<QNColoredRotationView_L>() << "PieRotation_L";
}

void TestColoredViews::rotateStepsPostTheirOwnDegrees()
{
    QFETCH(MakeView, make);
    QFETCH(QString, name);

    const std::unique_ptr<QNColoredGestureView> view(make());
    QList<double> steps;
    QObject observer;
    NotificationCenter::defaultCenter()->observe(
        name, &observer,
        [&](const NotificationCenter::Notification& n) { steps.append(n.object.toDouble()); });
    nativeGesture(*view, Qt::RotateNativeGesture, 10.0);
    nativeGesture(*view, Qt::RotateNativeGesture, -4.5);
    // Each notification carries the degrees of its own event, while rotationAngle() holds the sum:
    // 10.0 - 4.5 = 5.5.
    QCOMPARE(steps, QList<double>({10.0, -4.5}));
    QCOMPARE(view->rotationAngle(), 5.5);
}

void TestColoredViews::swipes()
{
    Counting<QNColoredRotationView> view;
    nativeGesture(view, Qt::SwipeNativeGesture, 0);   // to the right
    nativeGesture(view, Qt::SwipeNativeGesture, 180); // to the left
    nativeGesture(view, Qt::SwipeNativeGesture, 90);  // upwards: neither
    QCOMPARE(view.forward, 1);
    QCOMPARE(view.back, 1);
    view.swipeWithEvent(0);
    view.swipeWithEvent(1);
    // The two direct calls add one step back between them and none forward.
    QCOMPARE(view.back, 2);
    QCOMPARE(view.forward, 1);
}

void TestColoredViews::twoFingerStrokes_data()
{
    QTest::addColumn<QList<double>>("travels"); // of the touches that began the stroke
    QTest::addColumn<bool>("natural");
    QTest::addColumn<int>("forward");
    QTest::addColumn<int>("back");

    // The travels of the fingers are summed: 0.15 + 0.15 = 0.3 is just enough for a step, while
    // 0.145 + 0.145 = 0.29 is not.
    QTest::newRow("0.3 to the right") << QList<double>{0.15, 0.15} << false << 1 << 0;
    QTest::newRow("0.3 to the left") << QList<double>{-0.15, -0.15} << false << 0 << 1;
    QTest::newRow("0.29 is too short") << QList<double>{0.145, 0.145} << false << 0 << 0;
    // 0.5 is well past the distance, yet a single finger makes no stroke.
    QTest::newRow("one finger") << QList<double>{0.5} << false << 0 << 0;
    // Three times 0.1 gives a step although the mean is only 0.1, so it is the sum that counts.
    QTest::newRow("three fingers") << QList<double>{0.1, 0.1, 0.1} << false << 1 << 0;
    QTest::newRow("natural scrolling turns it") << QList<double>{0.15, 0.15} << true << 0 << 1;
}

void TestColoredViews::twoFingerStrokes()
{
    QFETCH(QList<double>, travels);
    QFETCH(bool, natural);
    QFETCH(int, forward);
    QFETCH(int, back);

    // Stored before the view is built, so it holds however early the view reads it.
    if (natural)
        UserDefaults::setValue(naturalScrolling, true);
    Counting<QNColoredRotationView_A> view;
    // Touches are matched by id. 99 is found only at the start and 77 only at the end, so neither
    // has a travel to add, and the one-finger row still has one finger.
    QNColoredGestureView::Touches start{{99, QPointF(0.9, 0.5)}}; // lifted before the end
    QNColoredGestureView::Touches end{{77, QPointF(0.0, 0.5)}};   // joined late
    for (int i = 0; i < travels.size(); ++i) {
        // Finger i starts at 0.2 + 0.1 * i and ends its travel further on: for 0.15, finger 0 goes
        // from 0.2 to 0.35 and finger 1 from 0.3 to 0.45.
        start.insert(i, QPointF(0.2 + 0.1 * i, 0.5));
        end.insert(i, QPointF(0.2 + 0.1 * i + travels.at(i), 0.5));
    }
    view.beginGestureWithEvent(start);
    view.endGestureWithEvent(end);
    QCOMPARE(view.forward, forward);
    QCOMPARE(view.back, back);
    // An end without a begin does nothing.
    view.endGestureWithEvent(end);
    // The totals stay as they were, so the first end used up the touches of the begin.
    QCOMPARE(view.forward + view.back, forward + back);
}

void TestColoredViews::wheelStandsInForGestures()
{
    Counting<QNColoredRotationView> view;
    QList<double> steps;
    QObject observer;
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::PieRotation, &observer,
        [&](const NotificationCenter::Notification& n) { steps.append(n.object.toDouble()); });

    // Angle deltas come in eighths of a degree: 120 / 8 = 15 degrees for a full notch, -60 / 8 =
    // -7.5 for half a notch back.
    QVERIFY(wheel(view, QPoint(0, 120), Qt::ControlModifier));
    QVERIFY(wheel(view, QPoint(0, -60), Qt::ControlModifier));
    QCOMPARE(steps, QList<double>({15.0, -7.5}));
    QVERIFY(!wheel(view, QPoint(0, 120))); // plain scrolling is left to the parent

    // A tilt wheel: a notch is a step, small deltas add up.
    QVERIFY(wheel(view, QPoint(120, 0)));
    QCOMPARE(view.back, 1);
    // Half a notch gives no step yet; the second -60 brings the sum to -120, a full notch, and
    // with it the step forward.
    wheel(view, QPoint(-60, 0));
    QCOMPARE(view.forward, 0);
    wheel(view, QPoint(-60, 0));
    QCOMPARE(view.forward, 1);

    // A touchpad scroll, however long, is one step.
    wheel(view, QPoint(-10, 0), Qt::NoModifier, Qt::ScrollBegin);
    // With the -10 of the begin this adds up to -1210, ten notches' worth on a tilt wheel, yet
    // forward goes only from 1 to 2.
    for (int i = 0; i < 40; ++i)
        wheel(view, QPoint(-30, 2), Qt::NoModifier, Qt::ScrollUpdate);
    wheel(view, QPoint(0, 0), Qt::NoModifier, Qt::ScrollEnd);
    QCOMPARE(view.forward, 2);
    QCOMPARE(view.back, 1);
}

QTEST_MAIN(TestColoredViews)
#include "tst_coloredviews.moc"
