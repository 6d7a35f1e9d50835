/*
 * Checks how images are looked up by name: their size and pixel ratio, the tint of each glyph
 * state, reuse of drawn images, and icons built from two of them. Some names stand for a whole
 * image, while a glyph name needs a state letter at its end. A name that is not known gives a null
 * image, which the tests expect from each way of asking. Colours are compared on single pixels of
 * the drawn result.
 */
#include "ui/common/NamedImages.h"

#include "RenderedWidget.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Compares red, green and blue and ignores alpha, so a partly clear pixel can still match a solid
// colour.
bool sameRgb(const QColor& one, const QColor& other)
{
    return one.rgb() == other.rgb();
}

} // namespace

class TestNamedImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A default QSize asks for the image's own size. The expected size is in device pixels: 20 by
    // 20 at ratio 2 gives 40 by 40.
    void namesAndSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QSize>("pixels"); // empty: no image
        QTest::newRow("whole, its own size") << "EmptyImage" << QSize() << 1.0 << QSize(100, 100);
        QTest::newRow("whole, asked size") << "EmptyImage" << QSize(20, 30) << 1.0 << QSize(20, 30);
        QTest::newRow("whole, pixel ratio")
            << "EmptyImage" << QSize(20, 20) << 2.0 << QSize(40, 40);
        QTest::newRow("glyph state") << "BugN" << QSize(16, 16) << 1.0 << QSize(16, 16);
        QTest::newRow("glyph, own size") << "BugH" << QSize() << 1.0 << QSize(24, 24);
        // The base name of a glyph is not an image by itself: "BugN" exists, "Bug" does not.
        QTest::newRow("glyph without state") << "Bug" << QSize(16, 16) << 1.0 << QSize();
        QTest::newRow("unknown state") << "BugX" << QSize(16, 16) << 1.0 << QSize();
        QTest::newRow("unknown name") << "NoSuchImage" << QSize(16, 16) << 1.0 << QSize();
        QTest::newRow("empty name") << "" << QSize(16, 16) << 1.0 << QSize();
        QTest::newRow("a path is no name") << "glyphs/BugN" << QSize(16, 16) << 1.0 << QSize();
    }
    void namesAndSizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        QFETCH(QSize, pixels);
        const QImage image = NamedImages::image(name, size, ratio);
        // exists(), image() and pixmap() must agree on each name, so that a caller may test with
        // one and draw with another.
        QCOMPARE(NamedImages::exists(name), !pixels.isEmpty());
        QCOMPARE(image.isNull(), pixels.isEmpty());
        QCOMPARE(NamedImages::pixmap(name, size, ratio).isNull(), pixels.isEmpty());
        if (image.isNull())
            return;
        QCOMPARE(image.size(), pixels);
        QCOMPARE(NamedImages::pixmap(name, size, ratio).size(), pixels);
        // The ratio is stored in the image, so 40 pixels at ratio 2 are painted 20 units wide.
        QCOMPARE(image.devicePixelRatio(), ratio);
    }

    void glyphsAreTintedForTheirState_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("normal") << "BugN" << QColor(0x6b, 0x6f, 0x76);
        QTest::newRow("highlighted") << "BugH" << QColor(0x1f, 0x6f, 0xd1);
        QTest::newRow("dark") << "BugR" << QColor(0x2b, 0x2f, 0x36);
    }
    void glyphsAreTintedForTheirState()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // Drawn large, a glyph's strokes have fully opaque pixels.
        QVERIFY(sameRgb(mostOpaqueColour(NamedImages::image(name, QSize(96, 96))), colour));
    }

    void selectedGlyphIsWhiteOnTheAccent()
    {
        const QImage image = NamedImages::image("BugS", QSize(24, 24));
        // The middle of the top edge lies on the coloured square, clear of the glyph and of the
        // rounded corners.
        QVERIFY(sameRgb(image.pixelColor(12, 0), QColor(0x1f, 0x6f, 0xd1)));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // the square's corners are rounded
        bool white = false;
        // Looks for one pure white pixel in the inner 16 by 16 pixels and stops at the first, so
        // the test does not depend on the exact strokes.
        for (int y = 4; y < 20 && !white; ++y)
            for (int x = 4; x < 20 && !white; ++x)
                white = image.pixelColor(x, y) == QColor(Qt::white);
        QVERIFY(white);
    }

    void tintKeepsTheShape()
    {
        const QImage shape = NamedImages::image("UnlockAltN", QSize(24, 24));
        const QImage tinted =
            NamedImages::tinted("UnlockAltN", QSize(24, 24), QColor(200, 10, 10)).toImage();
        QCOMPARE(tinted.size(), shape.size());
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                QCOMPARE(tinted.pixelColor(x, y).alpha(), shape.pixelColor(x, y).alpha());
                // The colour is checked on opaque pixels only, since partly clear ones can lose
                // precision when stored with premultiplied alpha. Their alpha is still compared
                // above.
                if (shape.pixelColor(x, y).alpha() == 255)
                    QVERIFY(sameRgb(tinted.pixelColor(x, y), QColor(200, 10, 10)));
            }
        QVERIFY(NamedImages::tinted("NoSuchImage", QSize(24, 24), Qt::red).isNull());
    }

    // Buttons and rows ask at every paint: an image is drawn once for its name and size.
    void anImageIsDrawnOnce()
    {
        // Copies of a QImage share their data and its cache key, so equal keys prove that the
        // second call drew nothing new. Another size must give another key.
        const QImage first = NamedImages::image("EmptyImage", QSize(33, 33));
        QCOMPARE(NamedImages::image("EmptyImage", QSize(33, 33)).cacheKey(), first.cacheKey());
        QVERIFY(NamedImages::image("EmptyImage", QSize(34, 34)).cacheKey() != first.cacheKey());
    }

    void iconShowsTheOtherImageInItsMode()
    {
        const QSize size(20, 20);
        const QIcon icon = NamedImages::icon("CollapseN", QIcon::Active, "CollapseH", size);
        // A pixmap may turn into an image of another format than the original, so both sides are
        // brought to one format before they are compared.
        const auto argb = [](const QImage& image) {
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        QCOMPARE(argb(icon.pixmap(size, QIcon::Normal).toImage()),
                 argb(NamedImages::image("CollapseN", size)));
        QCOMPARE(argb(icon.pixmap(size, QIcon::Active).toImage()),
                 argb(NamedImages::image("CollapseH", size)));
    }
};

QTEST_MAIN(TestNamedImages)
#include "tst_namedimages.moc"
