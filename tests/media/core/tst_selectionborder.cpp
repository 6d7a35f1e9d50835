/*
 * Exercises a selection frame that is resized by eight numbered handles, moved as a whole and
 * painted over a view. Most cases are tables: a row sets up a frame, makes one call and compares
 * the resulting rectangle, handle or lines. The mouse cases run press, drag and release in that
 * order, because the frame keeps the pressed handle, or the move, between the calls. The drawing
 * cases paint into an image and read single pixels back, with the parts that would disturb the
 * measurement switched off.
 */
#include "media/core/SCSelectionBorder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

namespace {

// The start frame spans 10 to 210 on both axes inside this view of 400 by 400, which leaves 10
// points free at the left and top and 190 at the right and bottom.
const QRectF view(0, 0, 400, 400);
const QRectF start(10, 10, 200, 200);

SCSelectionBorder frameAt(const QRectF& rect)
{
    SCSelectionBorder frame;
    frame.setSelectedRect(rect);
    return frame;
}

// Compares with a tolerance because widths such as 200 * 4 / 3 have no exact binary value, and the
// frame may reach them by another order of operations.
bool near(const QRectF& a, const QRectF& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9 &&
           std::abs(a.width() - b.width()) < 1e-9 && std::abs(a.height() - b.height()) < 1e-9;
}

// The frame drawn over a white view.
QImage drawn(const SCSelectionBorder& frame, const QSize& size = {300, 300})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    frame.drawContentInView(painter, QRectF(QPointF(), size));
    return image;
}

// Reads the palette at the time of the call, so it follows the colour set in initTestCase().
QColor knob()
{
    return QGuiApplication::palette().color(QPalette::Light);
}

} // namespace

class TestSelectionBorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A knob colour that white paper does not have.
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Light, QColor(10, 200, 10));
        QGuiApplication::setPalette(palette);
    }

    void defaults()
    {
        const SCSelectionBorder frame;
        QCOMPARE(frame.dashStyle(), 1);
        QCOMPARE(frame.borderPen().dashPattern(), QList<qreal>({5, 5}));
        QCOMPARE(frame.borderWidth(), 1.0);
        const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
        QCOMPARE(frame.borderColor(), highlight);
        // rgb() leaves the alpha out, so this compares the hue alone and the transparency is
        // checked on the next line.
        QCOMPARE(frame.fillColor().rgb(), highlight.rgb());
        QCOMPARE(frame.fillColor().alphaF(), 0.2f);
        QVERIFY(frame.isDrawingFill());
        QVERIFY(frame.isDrawingHandles());
        QVERIFY(frame.isDrawingGrids());
        QVERIFY(!frame.canLockAspectRatio());
        QVERIFY(!frame.canDrawOffView());
        QCOMPARE(frame.aspectRatio(), QSizeF(1, 1));
        QCOMPARE(frame.minSize(), QSizeF(100, 100));
        QCOMPARE(frame.gridLineNumber(), 2u);
        QCOMPARE(frame.selectedRect(), QRectF());
    }

    void borderPens_data()
    {
        QTest::addColumn<qint64>("style");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<Qt::PenStyle>("penStyle");
        QTest::addColumn<QList<qreal>>("pattern"); // in pen widths, as Qt counts them
        QTest::newRow("dashes 5/5") << qint64(1) << 1.0 << Qt::CustomDashLine << QList<qreal>{5, 5};
        // Qt counts dash lengths in pen widths. To keep 5 points on paper with a pen of width 2,
        // the pattern has to hold 5 / 2 = 2.5.
        QTest::newRow("dashes in points at width 2")
            << qint64(1) << 2.0 << Qt::CustomDashLine << QList<qreal>{2.5, 2.5};
        // A pattern needs an even number of entries, dash and gap in turn. Three lengths are
        // therefore written twice, and the second round swaps roles: dash 8, gap 3, dash 8, gap 8,
        // dash 3, gap 8.
        QTest::newRow("8, 3, 8 repeating")
            << qint64(2) << 1.0 << Qt::CustomDashLine << QList<qreal>{8, 3, 8, 8, 3, 8};
        QTest::newRow("solid") << qint64(0) << 1.0 << Qt::SolidLine << QList<qreal>{};
    }

    void borderPens()
    {
        QFETCH(qint64, style);
        QFETCH(qreal, width);
        QFETCH(Qt::PenStyle, penStyle);
        QFETCH(QList<qreal>, pattern);
        SCSelectionBorder frame;
        frame.setDashStyle(style);
        frame.setBorderWidth(width);
        const QPen pen = frame.borderPen();
        QCOMPARE(pen.widthF(), width);
        QCOMPARE(pen.style(), penStyle);
        // The empty list in the solid row is only a filler, so the pattern is compared for dashed
        // pens alone.
        if (penStyle == Qt::CustomDashLine)
            QCOMPARE(pen.dashPattern(), pattern);
    }

    void resizeSteps_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("offView");
        QTest::addColumn<QRectF>("expected");
        QTest::addColumn<int>("answer");

        // Handles count by rows: 1 to 3 along the top, 4 and 5 at the sides, 6 to 8 along the
        // bottom. Dragging the right edge from 210 to 5 passes the left edge at 10, so the frame
        // now spans 5 to 10, and the dragged corner is the bottom left one, handle 6.
        QTest::newRow("handle 8 past the left edge flips to 6")
            << start << 8 << QPointF(5, 100) << view << false << false << QRectF(5, 10, 5, 90) << 6;
        QTest::newRow("and goes on as 6") << QRectF(5, 10, 5, 90) << 6 << QPointF(0, 120) << view
                                          << false << false << QRectF(0, 10, 10, 110) << 6;
        QTest::newRow("handle 1 past both opposite edges becomes 8")
            << start << 1 << QPointF(250, 250) << view << false << false << QRectF(210, 210, 40, 40)
            << 8;
        // Handle 2 moves only the top edge, so the x of the point is ignored. The top lands at
        // 230, below the bottom at 210, which leaves a height of 20 and makes it the bottom
        // handle.
        QTest::newRow("handle 2 past the far edge becomes 7")
            << start << 2 << QPointF(0, 230) << view << false << false << QRectF(10, 210, 200, 20)
            << 7;
        QTest::newRow("no handle changes nothing")
            << start << 0 << QPointF(350, 350) << view << false << false << start << 0;
        // The point is first brought to (400, 0). The width becomes 400 - 10 = 390, and the bottom
        // edge rises above the top at 10, so the bottom right corner turns into the top right one.
        QTest::newRow("the point stays in the view")
            << start << 8 << QPointF(500, -20) << view << false << false << QRectF(10, 0, 390, 10)
            << 3;
        QTest::newRow("off the view nothing is clamped")
            << start << 1 << QPointF(-20, -30) << view << false << true
            << QRectF(-20, -30, 230, 240) << 1;
        // The pointer alone would give a width of 290. With the lock, the unchanged height of 200
        // decides and the width is 266.67.
        QTest::newRow("locked 4:3, handle 5: width from height")
            << start << 5 << QPointF(300, 80) << view << true << false
            << QRectF(10, 10, 200 * 4.0 / 3, 200) << 5;
        // The left edge goes to 0, so the width is 210 and the height 210 * 3 / 4 = 157.5. The y
        // of the point has no say.
        QTest::newRow("locked 4:3, handle 6: height from width")
            << start << 6 << QPointF(0, 300) << view << true << false << QRectF(0, 10, 210, 157.5)
            << 6;
        // The width is 210 - 50 = 160 and the height 120. The bottom stays at 210, so the top has
        // to be at 90 and not at the pointer's 50.
        QTest::newRow("locked 4:3, handle 1 keeps the far edge")
            << start << 1 << QPointF(50, 50) << view << true << false << QRectF(50, 90, 160, 120)
            << 1;
        // The height of 200 asks for a width of 266.67, but only 250 - 10 = 240 fit. The width is
        // cut to that and the height follows as 180, which keeps the ratio.
        QTest::newRow("locked 4:3, too wide for the view: shrunk to fit")
            << start << 5 << QPointF(300, 100) << QRectF(0, 0, 250, 400) << true << false
            << QRectF(10, 10, 240, 180) << 5;
        // Moving the left edge to 0 gives a width of 310 and a height of 232.5, of which 200 - 10
        // = 190 fit. The width then follows from the height as 253.33, with the left edge still at
        // 0.
        QTest::newRow("locked 4:3, too high for the view: shrunk to fit")
            << QRectF(10, 10, 300, 100) << 6 << QPointF(0, 150) << QRectF(0, 0, 400, 200) << true
            << false << QRectF(0, 10, 190 * 4.0 / 3, 190) << 6;
    }

    void resizeSteps()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, handle);
        QFETCH(QPointF, point);
        QFETCH(QRectF, bounds);
        QFETCH(bool, lock);
        QFETCH(bool, offView);
        QFETCH(QRectF, expected);
        QFETCH(int, answer);
        SCSelectionBorder frame = frameAt(rect);
        frame.setAspectRatio(QSizeF(4, 3));
        if (lock)
            frame.setLockAspectRatio(true);
        // Turning on the lock has already changed the width to match the ratio. The row's
        // rectangle is put back so that the resize starts from it.
        frame.setSelectedRect(rect);
        frame.setDrawingOffView(offView);
        // The answer is the handle to go on with. A caller that kept the old number after a flip
        // would move the wrong edges on the next step.
        QCOMPARE(frame.resizeByMovingHandle(handle, point, bounds), answer);
        QVERIFY2(near(frame.selectedRect(), expected),
                 qPrintable(QDebug::toString(frame.selectedRect())));
    }

    void dragAHandleAcrossTheOppositeEdge()
    {
        SCSelectionBorder frame = frameAt(start);
        // One point off the corner in each direction, yet within the square of handle 8. The
        // offset is not carried along: the corner then goes to the pointer itself.
        frame.mousePressed(QPointF(211, 209), view); // on handle 8
        QVERIFY(frame.isTracking());
        frame.mouseDragged(QPointF(5, 100), view);
        QCOMPARE(frame.selectedRect(), QRectF(5, 10, 5, 90));
        frame.mouseDragged(QPointF(0, 120), view); // handle 6 now
        // The release also applies its point: the bottom edge goes from 120 to 130, which makes
        // the height 120.
        frame.mouseReleased(QPointF(0, 130), view);
        QCOMPARE(frame.selectedRect(), QRectF(0, 10, 10, 120));
        QVERIFY(!frame.isTracking());
    }

    void pressOutsideChangesNothing()
    {
        SCSelectionBorder frame = frameAt(start);
        // No handle and no inside is hit, so nothing is tracked and the later drag and release
        // have no effect, although their points lie inside the frame.
        frame.mousePressed(QPointF(300, 300), view);
        frame.mouseDragged(QPointF(100, 100), view);
        QCOMPARE(frame.selectedRect(), start);
        frame.mouseReleased(QPointF(50, 60), view);
        QCOMPARE(frame.selectedRect(), start);
    }

    void dragInsideMovesWithoutHandles()
    {
        SCSelectionBorder frame = frameAt(start);
        frame.mousePressed(QPointF(100, 100), view);
        QVERIFY(!frame.isDrawingHandles());
        frame.mouseDragged(QPointF(120, 130), view);
        QCOMPARE(frame.selectedRect(), QRectF(30, 40, 200, 200));
        // Moves count from the previous point: 500 - 120 = 380 would put the left edge at 410, and
        // the view allows 400 - 200 = 200 at most.
        frame.mouseReleased(QPointF(500, 130), view); // clamped at the right edge
        QCOMPARE(frame.selectedRect(), QRectF(200, 40, 200, 200));
        QVERIFY(frame.isDrawingHandles());
    }

    void translations_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<bool>("offView");
        QTest::addColumn<QRectF>("expected");
        QTest::newRow("inside") << QRectF(10, 10, 50, 50) << QPointF(20, 30) << false
                                << QRectF(30, 40, 50, 50);
        QTest::newRow("held at the left and top")
            << QRectF(10, 10, 50, 50) << QPointF(-30, -30) << false << QRectF(0, 0, 50, 50);
        // Both edges would end at 210 + 50 = 260 and 220 + 50 = 270, beyond the 250 of the view
        // used below, so the origin is held at 200.
        QTest::newRow("held at the right and bottom")
            << QRectF(180, 180, 50, 50) << QPointF(30, 40) << false << QRectF(200, 200, 50, 50);
        // A frame of 300 cannot fit into 250. The right edge is held at 250, which puts the left
        // one at -50; were the left clamp applied last, the result would be 0.
        QTest::newRow("wider than the view: the right clamp wins")
            << QRectF(0, 0, 300, 100) << QPointF(10, 0) << false << QRectF(-50, 0, 300, 100);
        QTest::newRow("off the view")
            << QRectF(10, 10, 50, 50) << QPointF(-30, 300) << true << QRectF(-20, 310, 50, 50);
    }

    void translations()
    {
        QFETCH(QRectF, rect);
        QFETCH(QPointF, by);
        QFETCH(bool, offView);
        QFETCH(QRectF, expected);
        SCSelectionBorder frame = frameAt(rect);
        frame.setDrawingOffView(offView);
        frame.translateBy(by.x(), by.y(), QRectF(0, 0, 250, 250));
        QCOMPARE(frame.selectedRect(), expected);
    }

    void lockingTakesTheWidthFromTheHeight()
    {
        SCSelectionBorder frame = frameAt(start);
        frame.setAspectRatio(QSizeF(4, 3));
        QCOMPARE(frame.frameRectForGraphicBounds(start, false), start);
        frame.setLockAspectRatio(true);
        QVERIFY(near(frame.selectedRect(), QRectF(10, 10, 200 * 4.0 / 3, 200)));
        // Unlocking leaves the frame as the lock shaped it; the earlier width of 200 does not come
        // back.
        frame.setLockAspectRatio(false);
        QVERIFY(near(frame.selectedRect(), QRectF(10, 10, 200 * 4.0 / 3, 200)));
    }

    void handleSquares_data()
    {
        QTest::addColumn<QPointF>("offset"); // from the handle's point
        QTest::addColumn<bool>("inside");
        QTest::newRow("on the point") << QPointF(0, 0) << true;
        QTest::newRow("top left corner") << QPointF(-5, -5) << true;
        // The square is 10 points wide around the handle and half open: offsets from -5 up to, but
        // not including, 5 belong to it on either axis.
        QTest::newRow("right edge") << QPointF(5, 0) << false;
        QTest::newRow("bottom edge") << QPointF(0, 5) << false;
        QTest::newRow("just inside the far corner") << QPointF(4.9, 4.9) << true;
        QTest::newRow("just above") << QPointF(0, -5.1) << false;
    }

    void handleSquares()
    {
        QFETCH(QPointF, offset);
        QFETCH(bool, inside);
        const QPointF handle(40, 60);
        QCOMPARE(SCSelectionBorder::isPointWithinHandleAtPoint(handle + offset, handle), inside);
    }

    void handlesAroundTheFrame()
    {
        // Listed in handle order, so handle n is found at index n - 1.
        const QList<QPointF> points{{10, 10},   {110, 10}, {210, 10},  {10, 110},
                                    {210, 110}, {10, 210}, {110, 210}, {210, 210}};
        for (int handle = 1; handle <= 8; ++handle) {
            QCOMPARE(SCSelectionBorder::locationOfHandle(handle, start), points[handle - 1]);
            QCOMPARE(SCSelectionBorder::handleAtPoint(points[handle - 1], start), handle);
        }
        QCOMPARE(SCSelectionBorder::handleAtPoint(QPointF(110, 110), start), 0);
        // Has to be registered before the call that warns. The test also fails if the warning does
        // not come.
        QTest::ignoreMessage(QtWarningMsg, "Unknown handle");
        QCOMPARE(SCSelectionBorder::locationOfHandle(9, start), QPointF(0, 0));
    }

    void hitTest()
    {
        const SCSelectionBorder frame = frameAt(start);
        int handle = -1;
        QVERIFY(frame.mouseIsInFrame(QPointF(10, 10), &handle));
        QCOMPARE(handle, 1);
        QVERIFY(frame.mouseIsInFrame(QPointF(100, 150), &handle));
        QCOMPARE(handle, 0);
        // The handle is reported independently of the answer. This point is 2 above the middle of
        // the right side, within handle 5's square, while the frame itself ends before x = 210.
        QVERIFY(!frame.mouseIsInFrame(QPointF(210, 108), &handle)); // the right edge is out
        QCOMPARE(handle, 5);
        QVERIFY(!frame.mouseIsInFrame(QPointF(100, 210)));
    }

    void gridLines_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QList<QLineF>>("lines");
        QTest::newRow("none") << QRectF(0, 0, 300, 90) << 0u << QList<QLineF>{};
        // Two lines cut each side into three: y at 30 and 60, x at 100 and 200. Horizontal and
        // vertical lines alternate, and each ends one point before the size, at 299 or 89.
        QTest::newRow("two, at thirds")
            << QRectF(0, 0, 300, 90) << 2u
            << QList<QLineF>{
                   {0, 30, 299, 30}, {100, 0, 100, 89}, {0, 60, 299, 60}, {200, 0, 200, 89}};
        // Only the starting points take in the origin of (10, 20). Positions and ends come from
        // the size alone, so the horizontal line is at 90 / 2 = 45 and ends at 299.
        QTest::newRow("the origin only starts the lines")
            << QRectF(10, 20, 300, 90) << 1u
            << QList<QLineF>{{10, 45, 299, 45}, {150, 20, 150, 89}};
    }

    void gridLines()
    {
        QFETCH(QRectF, rect);
        QFETCH(quint32, count);
        QFETCH(QList<QLineF>, lines);
        QCOMPARE(SCSelectionBorder::gridLinesInRect(rect, count), lines);
    }

    void drawingTintsOnlyTheOutside()
    {
        SCSelectionBorder frame = frameAt(QRectF(50, 50, 100, 100));
        frame.setColors(QColor(0, 0, 255));
        frame.setDrawingHandles(false);
        const QImage image = drawn(frame);
        const QColor tinted = image.pixelColor(20, 200);
        QCOMPARE(tinted.blue(), 255);
        // White keeps 80 percent: 255 * 0.8 = 204. One step of tolerance allows for rounding when
        // the colours are blended.
        QVERIFY(qAbs(tinted.red() - 204) <= 1); // blue at 0.2 over white
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
        // The view's outermost line stays clear.
        QCOMPARE(image.pixelColor(0, 200), QColor(Qt::white));
    }

    void drawingDashesTheBorder()
    {
        SCSelectionBorder frame = frameAt(QRectF(50, 50, 100, 100));
        frame.setColors(QColor(255, 0, 0));
        frame.setDrawingFill(false);
        frame.setDrawingHandles(false);
        const QImage image = drawn(frame);
        // Runs of dash and gap along the top edge, away from the corners.
        QList<int> runs{0};
        // Red and white differ in the green channel, 0 against 255, so 128 separates dash from
        // gap. Starting with the first pixel's state makes the loop count it into the run already
        // in the list.
        bool on = image.pixelColor(55, 50).green() < 128;
        for (int x = 55; x < 145; ++x) {
            const bool pixelOn = image.pixelColor(x, 50).green() < 128;
            if (pixelOn != on)
                runs.append(0);
            on = pixelOn;
            ++runs.last();
        }
        // The first and last runs are cut off by the limits of the scan and say nothing about the
        // dash length.
        runs.removeFirst();
        runs.removeLast();
        // About 90 pixels hold some 18 runs of 5. Without this check, a border drawn solid would
        // leave an empty list and the loop below would pass.
        QVERIFY(runs.size() >= 10);
        for (int run : runs)
            QVERIFY2(run >= 4 && run <= 6, qPrintable(QString::number(run)));
    }

    void drawingHandles_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("eight") << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("corners when locked") << true << QList<int>{1, 3, 6, 8};
    }

    void drawingHandles()
    {
        QFETCH(bool, lock);
        QFETCH(QList<int>, shown);
        SCSelectionBorder frame;
        // The default ratio is 1:1, so the square set next is already in proportion and both rows
        // measure the same frame.
        frame.setLockAspectRatio(lock);
        frame.setSelectedRect(QRectF(60, 60, 160, 160));
        frame.setDrawingFill(false);
        frame.setColors(Qt::red);
        const QImage image = drawn(frame);
        for (int handle = 1; handle <= 8; ++handle) {
            // Beside the border, inside the handle's square.
            const QPointF at =
                SCSelectionBorder::locationOfHandle(handle, frame.selectedRect()) + QPointF(-3, -3);
            QCOMPARE(image.pixelColor(at.toPoint()) == knob(), shown.contains(handle));
        }
    }
};

QTEST_MAIN(TestSelectionBorder)
#include "tst_selectionborder.moc"
