/*
 * Checks the scaling, cropping, compressing and PNG saving of ImageResizer on pictures made in
 * memory. The tables give the sizes expected, and colour samples show that the right part of the
 * picture was kept. A null picture has to come back as a null picture or empty data. Saving
 * answers with a variant: std::monostate for success, NSImageExtensionError when there is no
 * picture to encode, and a text when the file cannot be written.
 */
#include "SampleFiles.h"

#include "media/core/ImageResizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One colour throughout, so that scaling only mixes equal pixels and the result can be compared
// exactly.
QImage picture(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    return image;
}

} // namespace

class TestImageResizer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resizeKeepsTheShapeAtTheTargetHeight_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSizeF>("target");
        QTest::addColumn<QSize>("result");
        // Only the target's height counts: 1200 * 100 / 800 = 150. The width of 500 plays no part.
        QTest::newRow("landscape") << QSize(1200, 800) << QSizeF(500, 100) << QSize(150, 100);
        QTest::newRow("target width ignored")
            << QSize(1200, 800) << QSizeF(10, 100) << QSize(150, 100);
        // 1000 * 100 / 1500 = 66.7, and the fraction is dropped.
        QTest::newRow("floored, not rounded")
            << QSize(1000, 1500) << QSizeF(500, 100) << QSize(66, 100);
        QTest::newRow("tall") << QSize(1000, 3000) << QSizeF(500, 100) << QSize(33, 100);
        QTest::newRow("grows") << QSize(100, 50) << QSizeF(1, 200) << QSize(400, 200);
        QTest::newRow("report photo") << QSize(640, 480) << QSizeF(300, 150) << QSize(200, 150);
        QTest::newRow("zero height") << QSize(640, 480) << QSizeF(300, 0) << QSize();
        QTest::newRow("no image") << QSize() << QSizeF(300, 100) << QSize();
    }
    void resizeKeepsTheShapeAtTheTargetHeight()
    {
        QFETCH(QSize, image);
        QFETCH(QSizeF, target);
        QFETCH(QSize, result);
        const QImage source = image.isEmpty() ? QImage() : picture(image);
        const QImage resized = ImageResizer::resizeMaintainingAspectRatioWithSize(target, source);
        // A null QImage reports a size of 0 x 0, while QSize() is -1 x -1, so the null result is
        // mapped by hand to what the rows expect.
        QCOMPARE(resized.isNull() ? QSize() : resized.size(), result);
        if (!resized.isNull())
            QCOMPARE(resized.pixelColor(resized.width() / 2, resized.height() / 2),
                     QColor(90, 140, 200));
    }

    void fillCoversTheSizeAndCropCutsTheCentre_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("filled");
        // The larger of the two scales wins, so that no side falls short: 300 / 1200 = 0.25 and
        // 300 / 800 = 0.375 give 450 x 300.
        QTest::newRow("landscape") << QSize(1200, 800) << QSize(450, 300);
        QTest::newRow("portrait") << QSize(800, 1200) << QSize(300, 450);
        QTest::newRow("equal scales: the height's") << QSize(600, 600) << QSize(300, 300);
        // The scales are 3 and 6, and 6 makes 600 x 300. Filling enlarges as well as shrinks.
        QTest::newRow("small grows") << QSize(100, 50) << QSize(600, 300);
    }
    void fillCoversTheSizeAndCropCutsTheCentre()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, filled);
        const QImage source = SampleFiles::halves(image);
        QCOMPARE(ImageResizer::resizeFillingSize(source, QSizeF(300, 300)).size(), filled);
        const QImage cropped = ImageResizer::cropToSize(source, QSizeF(300, 300));
        QCOMPARE(cropped.size(), QSize(300, 300));
        // The middle column of the crop is the middle of the picture: the border of its halves.
        QCOMPARE(cropped.pixelColor(100, 150), QColor(Qt::red));
        // In the landscape row the filled picture is 450 wide with its border at 225. Cutting 75
        // columns from each side puts the border at 150; a cut from the left edge would leave this
        // pixel red.
        QCOMPARE(cropped.pixelColor(200, 150), QColor(Qt::blue));
    }

    void anExactCopyHasTheSizeAskedFor()
    {
        // The shape is not kept here: 40 x 30 is stretched to the size given, and 100.7 loses its
        // fraction.
        const QImage copy = ImageResizer::imageCopyWithSize(picture({40, 30}), QSizeF(100.7, 20));
        QCOMPARE(copy.size(), QSize(100, 20));
        QVERIFY(ImageResizer::imageCopyWithSize(QImage(), QSizeF(10, 10)).isNull());
        // One side of zero is enough to give a null picture.
        QVERIFY(ImageResizer::imageCopyWithSize(picture({40, 30}), QSizeF(0, 10)).isNull());
    }

    void compressionKeepsThePixelSize_data()
    {
        QTest::addColumn<float>("level");
        QTest::newRow("smallest") << 0.0f;
        QTest::newRow("half") << 0.5f;
        QTest::newRow("best") << 1.0f;
    }
    void compressionKeepsThePixelSize()
    {
        QFETCH(float, level);
        // Both sides are odd, so a result rounded to even sides or whole blocks would be noticed.
        QImage noisy = picture({321, 123});
        // The remainders keep each position inside the picture and scatter the dots over it,
        // giving the compression detail to work on.
        for (int i = 0; i < 2000; ++i)
            noisy.setPixelColor((i * 37) % 321, (i * 11) % 123, QColor(i % 256, 0, 255 - i % 256));
        const QImage compressed = ImageResizer::compressImage(noisy, level);
        // Only the size is checked, as the colours may change with the level.
        QCOMPARE(compressed.size(), QSize(321, 123));
        QVERIFY(ImageResizer::compressImage(QImage(), level).isNull());
    }

    void pngEncodingAndSave()
    {
        const QByteArray png = ImageResizer::pngRepresentation(picture({12, 8}));
        // The first four bytes of the PNG signature. The escape ends before the P, which is no
        // hexadecimal digit.
        QVERIFY(png.startsWith("\x89PNG"));
        QVERIFY(ImageResizer::pngRepresentation(QImage()).isEmpty());

        QTemporaryDir dir;
        const QUrl url = QUrl::fromLocalFile(dir.filePath("saved.png"));
        QVERIFY(std::holds_alternative<std::monostate>(
            ImageResizer::savePNGToURL(picture({12, 8}), url)));
        QCOMPARE(QImageReader(url.toLocalFile()).size(), QSize(12, 8));

        // Aimed at the file just saved, so that the last check can tell whether a failed save
        // touched it.
        const auto noData = ImageResizer::savePNGToURL(QImage(), url);
        QVERIFY(std::holds_alternative<NSImageExtensionError>(noData));
        QCOMPARE(std::get<NSImageExtensionError>(noData), NSImageExtensionError{});
        // Equal values must have equal hashes, or the error could not serve as a key in a QHash.
        QCOMPARE(qHash(NSImageExtensionError{}), qHash(std::get<NSImageExtensionError>(noData)));

        // The directory does not exist, so encoding succeeds and only the writing fails.
        const auto unwritable = ImageResizer::savePNGToURL(
            picture({12, 8}), QUrl::fromLocalFile(dir.filePath("missing/saved.png")));
        QVERIFY(std::holds_alternative<QString>(unwritable));
        QVERIFY(!std::get<QString>(unwritable).isEmpty());
        // The first file is still whole after both failures.
        QCOMPARE(QImageReader(url.toLocalFile()).size(), QSize(12, 8));
    }
};

QTEST_MAIN(TestImageResizer)
#include "tst_imageresizer.moc"
