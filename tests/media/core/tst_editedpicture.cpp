/*
 * Checks how a picture is turned, colour-adjusted and flattened for saving. EditedPicture holds
 * the source, an angle in radians and ImageAdjustments; turned gives the geometry alone, rendered
 * adds the adjustments, and renderedOn also lays the result on an opaque backdrop. Expected
 * colours are worked out by hand from flat or two-coloured sources. Where nothing is to be
 * changed, the tests demand the very same image data and not just equal pixels.
 */
#include "SampleFiles.h"

#include "media/core/EditedPicture.h"
#include "media/core/ImageAdjustments.h"

#include <QTest>

#include <numbers>

namespace {

// Allows one step of rounding in each colour channel, but alpha must match exactly.
bool close(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 1 && qAbs(a.green() - b.green()) <= 1 &&
           qAbs(a.blue() - b.blue()) <= 1 && a.alpha() == b.alpha();
}

} // namespace

class TestEditedPicture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void turnsCounterClockwise()
    {
        EditedPicture picture(SampleFiles::halves({200, 100}));
        picture.setAngle(std::numbers::pi / 2);
        // A quarter turn swaps width and height.
        QCOMPARE(picture.turnedSize(), QSize(100, 200));
        const QImage turned = picture.turned();
        QCOMPARE(turned.size(), QSize(100, 200));
        // The left half goes to the bottom.
        QCOMPARE(turned.pixelColor(50, 170).red(), 255);
        QCOMPARE(turned.pixelColor(50, 30).blue(), 255);
    }

    void anyAngleIsSizedAsItIsTurned()
    {
        // The size is that of the box around the turned picture. At 30 degrees 321 x 123 needs
        // about 339.5 x 267, so turnedSize and turned have to round alike.
        for (double degrees : {1.2, 30.0, 137.0, -45.0}) {
            EditedPicture picture(SampleFiles::halves({321, 123}));
            picture.setAngle(degrees * std::numbers::pi / 180);
            QCOMPARE(picture.turned().size(), picture.turnedSize());
            // The corners it uncovers are clear.
            QCOMPARE(picture.turned().pixelColor(0, 0).alpha(), 0);
        }
    }

    void wholeTurnsLeaveThePictureAlone()
    {
        const QImage original = SampleFiles::halves({40, 20});
        // The last value is about 5.6e-17 and not zero in floating point, so the check for a turn
        // needs some tolerance.
        for (double angle : {0.0, 2 * std::numbers::pi, 0.1 + 0.2 - 0.3}) {
            EditedPicture picture(original);
            picture.setAngle(angle);
            QVERIFY(!picture.isTurned());
            // Equal cache keys mean shared image data; a copy with identical pixels would fail.
            QCOMPARE(picture.rendered().cacheKey(), original.cacheKey());
        }
    }

    void adjustments_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("contrast");
        QTest::addColumn<int>("saturation");
        QTest::addColumn<QColor>("expected");
        // A brightness of 50 adds 64, half of 128, to each channel.
        QTest::newRow("brighter") << QColor(100, 100, 100) << 50 << 0 << 0 << QColor(164, 164, 164);
        // The full -100 takes away 128: 100 would become -28 and stops at 0, 150 becomes 22 and
        // 200 becomes 72.
        QTest::newRow("darkest") << QColor(100, 150, 200) << -100 << 0 << 0 << QColor(0, 22, 72);
        // Distances from 128 are doubled: 192 gives 256, held at 255, and 64 gives 0. At -100 they
        // are halved, so 0 becomes 64.
        QTest::newRow("more contrast")
            << QColor(192, 64, 128) << 0 << 100 << 0 << QColor(255, 0, 128);
        QTest::newRow("less contrast")
            << QColor(255, 0, 128) << 0 << -100 << 0 << QColor(191, 64, 128);
        // The channels count unequally: 0.2126 x 200 + 0.7152 x 100 + 0.0722 x 50 is about 117.6,
        // whereas a plain average would be 116.7.
        QTest::newRow("grey") << QColor(200, 100, 50) << 0 << 0 << -100 << QColor(117, 117, 117);
        // Distances from that grey are doubled: with a grey of 110.6, 150 becomes 189.4 and 100
        // becomes 89.4, within the one step allowed.
        QTest::newRow("more colour")
            << QColor(150, 100, 100) << 0 << 0 << 100 << QColor(190, 90, 90);
        QTest::newRow("alpha kept")
            << QColor(100, 100, 100, 60) << 50 << 0 << 0 << QColor(164, 164, 164, 60);
    }

    void adjustments()
    {
        QFETCH(QColor, colour);
        QFETCH(int, brightness);
        QFETCH(int, contrast);
        QFETCH(int, saturation);
        QFETCH(QColor, expected);
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(colour);
        const QColor result =
            ImageAdjustments{brightness, contrast, saturation}.applied(image).pixelColor(2, 2);
        QVERIFY2(close(result, expected), qPrintable(result.name(QColor::HexArgb)));
    }

    // What a JPEG or HEIC keeps: the picture as shown, laid on the backdrop, as deep as it was.
    void renderedOnTheBackdropIsOpaque_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("degrees");
        // 32 and 64 bits a pixel, each without and with alpha.
        for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                  QImage::Format_RGBX64, QImage::Format_RGBA64}) {
            // Only 30 degrees uncovers corners; 0 and 90 fill the whole result with the picture.
            for (const int degrees : {0, 90, 30})
                QTest::addRow("format %d, %d degrees", int(format), degrees) << format << degrees;
        }
    }

    void renderedOnTheBackdropIsOpaque()
    {
        QFETCH(QImage::Format, format);
        QFETCH(int, degrees);
        // Teal, half opaque where the format has alpha, brightened by the adjustments.
        QImage source(200, 100, format);
        source.fill(QColor(0, 100, 100, source.hasAlphaChannel() ? 128 : 255));
        EditedPicture picture(source);
        picture.setAngle(degrees * std::numbers::pi / 180);
        picture.setAdjustments({50, 0, 0});
        const QColor backdrop(200, 200, 200);
        const QImage opaque = picture.renderedOn(backdrop);
        QCOMPARE(opaque.size(), picture.turnedSize());
        QVERIFY(!opaque.hasAlphaChannel());
        // A 64-bit picture must not drop to 32 bits on its way through the backdrop.
        QCOMPARE(opaque.depth(), source.depth());
        const double a = source.hasAlphaChannel() ? 128 / 255.0 : 1;
        const QColor brightened(64, 164, 164);
        const QColor centre = opaque.pixelColor(opaque.width() / 2, opaque.height() / 2);
        // Blends one channel by the picture's opacity. Red at half opacity: 64 x 128/255 + 200 x
        // 127/255 is 131.7, so 132. Brightening after the blend would give about 164, so the order
        // of the two steps shows.
        const auto mixed = [&](int top, int bottom) {
            return int(std::lround(top * a + bottom * (1 - a)));
        };
        QVERIFY2(close(centre, QColor(mixed(brightened.red(), 200), mixed(brightened.green(), 200),
                                      mixed(brightened.blue(), 200))),
                 qPrintable(centre.name()));
        // The uncovered corner must be the plain backdrop, untouched by the brightening.
        if (degrees == 30)
            QVERIFY(close(opaque.pixelColor(0, 0), backdrop));
    }

    void renderedIsTurnedThenAdjusted()
    {
        EditedPicture picture(SampleFiles::halves({200, 100}));
        // Adjustments that are all zero must hand back the image itself, not a copy.
        QCOMPARE(ImageAdjustments().applied(picture.picture()).cacheKey(),
                 picture.picture().cacheKey());
        picture.setAngle(std::numbers::pi);
        picture.setAdjustments({0, 0, -100});
        const QImage rendered = picture.rendered();
        QCOMPARE(rendered.size(), QSize(200, 100));
        const QColor grey = rendered.pixelColor(150, 50); // red, now on the right
        QCOMPARE(grey.red(), grey.green());
        // Red turns into 0.2126 x 255, about 54, and blue into about 18, so the range also proves
        // that the halves have changed sides.
        QVERIFY(grey.red() > 40 && grey.red() < 70);
    }
};

QTEST_MAIN(TestEditedPicture)
#include "tst_editedpicture.moc"
