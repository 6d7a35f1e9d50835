/*
 * Checks the arithmetic that places a picture in a frame, without drawing anything. A _data slot
 * fills a table with sizes and expected results, and the slot of the same name runs once for each
 * row. plansResize looks at which part of a picture a canvas shows, and placesImageForSource takes
 * two of those same parts back to where the whole picture lies on the canvas. The last slots deal
 * with covering a target and with staying inside a box.
 */
#include "util/ImageGeometry.h"

#include <QTest>

class TestImageGeometry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fitsProportionally_data();
    void fitsProportionally();
    void plansResize_data();
    void plansResize();
    void placesImageForSource();
    void coversTarget_data();
    void coversTarget();
    void bestFitFollowsTargetHeight_data();
    void bestFitFollowsTargetHeight();
    void fitsWithinBox_data();
    void fitsWithinBox();
};

namespace {

bool near(const QRectF& a, const QRectF& b)
{
    const double e = 1e-4;
    return std::abs(a.x() - b.x()) < e && std::abs(a.y() - b.y()) < e &&
           std::abs(a.width() - b.width()) < e && std::abs(a.height() - b.height()) < e;
}

} // namespace

void TestImageGeometry::fitsProportionally_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QRectF>("drawn");
    // The smaller ratio sets the scale: 229 / 400 = 0.5725 against 280 / 200 = 1.4. The height
    // becomes 200 x 0.5725 = 114.5, and the space above it (280 - 114.5) / 2 = 82.75.
    QTest::newRow("landscape into thumbnail")
        << QSizeF(400, 200) << QSizeF(229, 280) << QRectF(0, 82.75, 229, 114.5);
    QTest::newRow("portrait into frame")
        << QSizeF(200, 400) << QSizeF(150, 210) << QRectF(22.500004, 0, 104.99999, 209.99998);
    QTest::newRow("photo into square")
        << QSizeF(4000, 3000) << QSizeF(160, 160) << QRectF(0, 20, 160, 120);
    // Fitting also enlarges, which fitWithin below does not.
    QTest::newRow("same shape, larger")
        << QSizeF(100, 100) << QSizeF(200, 200) << QRectF(0, 0, 200, 200);
    QTest::newRow("already the target size")
        << QSizeF(229, 280) << QSizeF(229, 280) << QRectF(0, 0, 229, 280);
}

void TestImageGeometry::fitsProportionally()
{
    QFETCH(QSizeF, image);
    QFETCH(QSizeF, target);
    QFETCH(QRectF, drawn);
    const QRectF rect = ImageGeometry::proportionalRect(image, target);
    QVERIFY2(near(rect, drawn), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                               .arg(rect.x())
                                               .arg(rect.y())
                                               .arg(rect.width())
                                               .arg(rect.height())));
}

void TestImageGeometry::plansResize_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QSizeF>("canvas");
    QTest::addColumn<QRectF>("source");
    const QSizeF landscape(300, 200);
    const QSizeF portrait(200, 300);
    const QSizeF square(100, 100);
    // clang-format off
    QTest::newRow("stretch") << landscape << square << 0 << 3 << square << QRectF(0, 0, 300, 200);
    // The source is measured in picture points and may reach outside the picture. One canvas point
    // stands for three picture points, so the canvas asks for about 300 rows where there are 200,
    // starting at (200 - 300) / 2 = -50.
    QTest::newRow("fit landscape") << landscape << square << 1 << 3 << square << QRectF(0, -50, 300, 299);
    // Filling keeps the source inside the picture: the full height of 200, and as much width from
    // the middle, starting at (300 - 200) / 2 = 50.
    QTest::newRow("fill landscape") << landscape << square << 2 << 3 << square << QRectF(50, 0, 200, 200);
    QTest::newRow("fit portrait") << portrait << square << 1 << 3 << square << QRectF(-50, 0, 299, 300);
    QTest::newRow("fill portrait") << portrait << square << 2 << 3 << square << QRectF(0, 50, 200, 200);
    // With flags 0 nothing is scaled: this picture makes the canvas shrink to its own size.
    QTest::newRow("small image keeps its size") << QSizeF(50, 40) << square << 1 << 0 << QSizeF(50, 40) << QRectF(0, 0, 50, 40);
    QTest::newRow("small image stretched to target") << QSizeF(50, 40) << square << 0 << 1 << square << QRectF(0, 0, 50, 40);
    // Also unscaled, but larger than the target, so the middle is cut out: (300 - 100) / 2 = 100
    // and (200 - 100) / 2 = 50.
    QTest::newRow("large image cut to target") << landscape << square << 0 << 0 << square << QRectF(100, 50, 100, 100);
    // clang-format on
}

void TestImageGeometry::plansResize()
{
    QFETCH(QSizeF, image);
    QFETCH(QSizeF, target);
    QFETCH(int, mode);
    QFETCH(int, flags);
    QFETCH(QSizeF, canvas);
    QFETCH(QRectF, source);
    const auto plan = ImageGeometry::resize(image, target, mode, flags);
    QCOMPARE(plan.canvas, canvas);
    QCOMPARE(plan.source, source);
}

// The scale is canvas over source, and the source's origin lands on the canvas's origin. In the
// filling case 100 / 200 = 0.5, so the photo measures 150 x 100 and its left edge goes to -50 x
// 0.5 = -25.
void TestImageGeometry::placesImageForSource()
{
    // Filling: the central square of a 300 x 200 photo covers a 100 x 100 canvas.
    QCOMPARE(ImageGeometry::imageRectForSource(QSizeF(300, 200), QRectF(50, 0, 200, 200),
                                               QSizeF(100, 100)),
             QRectF(-25, 0, 150, 100));
    // Fitting: the photo spans the width and sits centred with bands above and below.
    const QRectF fit = ImageGeometry::imageRectForSource(QSizeF(300, 200), QRectF(0, -50, 300, 299),
                                                         QSizeF(100, 100));
    QCOMPARE(fit.width(), 100.0);
    // The source is 299 high, not 300, so the vertical scale is 100 / 299 and the centre falls
    // near 50.17; an exact comparison with 50 would fail.
    QVERIFY(std::abs(fit.center().y() - 50) < 0.5);
    // An empty source has no size to divide by, so the answer must be an empty rectangle.
    QVERIFY(
        ImageGeometry::imageRectForSource(QSizeF(300, 200), QRectF(), QSizeF(100, 100)).isEmpty());
}

void TestImageGeometry::coversTarget_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("landscape") << QSizeF(300, 200) << QSizeF(100, 100) << QSizeF(150, 100);
    QTest::newRow("portrait") << QSizeF(200, 300) << QSizeF(100, 100) << QSizeF(100, 150);
    QTest::newRow("enlarged") << QSizeF(50, 40) << QSizeF(100, 100) << QSizeF(125, 100);
    // The larger ratio sets the scale, and fractions go up so that the target stays covered: 640 x
    // 100 / 480 = 133.3 gives 134.
    QTest::newRow("rounded up") << QSizeF(640, 480) << QSizeF(100, 100) << QSizeF(134, 100);
    QTest::newRow("already the target size")
        << QSizeF(229, 280) << QSizeF(229, 280) << QSizeF(229, 280);
}

void TestImageGeometry::coversTarget()
{
    QFETCH(QSizeF, image);
    QFETCH(QSizeF, target);
    QFETCH(QSizeF, size);
    QCOMPARE(ImageGeometry::coverSize(image, target), size);
}

void TestImageGeometry::bestFitFollowsTargetHeight_data()
{
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<QSizeF>("target");
    QTest::addColumn<QSizeF>("size");
    // The single-precision aspect ratio pushes the first one point over the target height.
    QTest::newRow("wide target") << QSizeF(640, 480) << QSizeF(1000, 100) << QSizeF(134, 101);
    QTest::newRow("narrow target") << QSizeF(640, 480) << QSizeF(50, 100) << QSizeF(134, 100);
    QTest::newRow("portrait") << QSizeF(300, 600) << QSizeF(100, 300) << QSizeF(150, 300);
}

// bestFitTarget adjusts the target before coverSize sees it, so that the height decides. Covering
// 1000 x 100 directly would take 1000 x 750 instead of a picture about 134 wide.
void TestImageGeometry::bestFitFollowsTargetHeight()
{
    QFETCH(QSizeF, image);
    QFETCH(QSizeF, target);
    QFETCH(QSizeF, size);
    QCOMPARE(ImageGeometry::coverSize(image, ImageGeometry::bestFitTarget(image, target)), size);
}

void TestImageGeometry::fitsWithinBox_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::newRow("landscape") << QSize(4000, 3000) << QSize(160, 160) << QSize(160, 120);
    QTest::newRow("portrait") << QSize(3000, 4000) << QSize(160, 160) << QSize(120, 160);
    QTest::newRow("already inside") << QSize(100, 50) << QSize(160, 160) << QSize(100, 50);
    // 160 / 10000 of one row is 0.016, which plain rounding would turn into an empty picture.
    QTest::newRow("one row stays one row") << QSize(10000, 1) << QSize(160, 160) << QSize(160, 1);
    // 229 x 3000 / 4000 = 171.75, which is rounded to the nearest whole number, not cut down to
    // 171.
    QTest::newRow("thumbnail frame") << QSize(4000, 3000) << QSize(229, 280) << QSize(229, 172);
}

void TestImageGeometry::fitsWithinBox()
{
    QFETCH(QSize, image);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    QCOMPARE(ImageGeometry::fitWithin(image, box), size);
}

QTEST_GUILESS_MAIN(TestImageGeometry)
#include "tst_imagegeometry.moc"
