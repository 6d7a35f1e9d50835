/*
 * Checks that ImageFileReader gives the right size, colours and depth for several formats.
 * Pictures are made in memory, stored by writePicture and read back, either for showing with read,
 * whole or fitted into a box, or unchanged with readOriginal. The tests share one temporary
 * directory, so each uses a file name of its own; only the rows for large pictures reuse a file on
 * purpose.
 */
#include "SampleFiles.h"

#include "media/core/HeifImage.h"
#include "media/core/ImageFileReader.h"
#include "util/ImageUtils.h"

#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QRgba64>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns the path it was given, so that a call can stand where the path is needed. A failure ends
// the whole program through qFatal, because no check on the file would mean anything after it.
QString writePicture(const QString& path, const QImage& image, const QByteArray& format)
{
    if (format == "heic") {
        const QString error = HeifImage::write(image, path, 90);
        if (!error.isNull())
            qFatal("cannot write %s: %s", qPrintable(path), qPrintable(error));
        return path;
    }
    QImageWriter writer(path, format);
    writer.setQuality(95);
    // A scanner's nearly blank page, kept small on disk.
    if (format == "tiff")
        writer.setCompression(1);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

// Compares each channel by itself, with the tolerance included, and leaves alpha out.
bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestImageFileReader : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // A 48-megapixel photo or an A4 page scanned at 600 dpi needs more than Qt's own 128 MB.
    void largePicturesRead_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("read");
        // At four bytes a pixel this takes 8000 * 6000 * 4 = 192,000,000 bytes, well over 128 MB.
        QTest::newRow("48 MP JPEG, whole")
            << QByteArray("jpeg") << QSize(8000, 6000) << QSize() << QSize(8000, 6000);
        // The width decides: 6000 * 150 / 8000 = 112.5, rounded up to 113.
        QTest::newRow("48 MP JPEG, as a thumbnail")
            << QByteArray("jpeg") << QSize(8000, 6000) << QSize(150, 210) << QSize(150, 113);
        // Here the height decides: 4961 * 210 / 7016 = 148.5 less a trace, so 148. Whole, the page
        // takes about 139 million bytes, just past 128 MB.
        QTest::newRow("A4 page at 600 dpi, TIFF, as a thumbnail")
            << QByteArray("tiff") << QSize(4961, 7016) << QSize(150, 210) << QSize(148, 210);
    }

    void largePicturesRead()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, stored);
        QFETCH(QSize, box);
        QFETCH(QSize, read);
        QVERIFY(QImageReader::allocationLimit() >= 128);
        QCOMPARE(QImageReader::allocationLimit(), ImageUtils::decodeAllocationLimit());
        const QString path = m_dir.filePath("large." + format);
        // Both JPEG rows use large.jpeg, so the second skips the slow writing and reads what the
        // first left.
        if (!QFile::exists(path)) {
            QImage page(stored, QImage::Format_RGB32);
            page.fill(QColor(250, 250, 246));
            writePicture(path, page, format);
        }
        const QImage image = ImageFileReader::read(path, box);
        QCOMPARE(image.size(), read);
        QVERIFY(
            near(image.pixelColor(read.width() / 2, read.height() / 2), QColor(250, 250, 246), 3));
    }

    // A file that claims billions of pixels is still refused.
    void aHostilePictureIsStillRefused()
    {
        const QString path = SampleFiles::hugePng(m_dir.path(), "huge.png", 100000);
        QVERIFY(ImageFileReader::read(path).isNull());
        // A small box must not help: the result would be tiny, but the source is as large as
        // before.
        QVERIFY(ImageFileReader::read(path, {160, 160}).isNull());
        QVERIFY(ImageFileReader::readOriginal(path).isNull());
    }

    void profilesAreShownInSrgb_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("tolerance");
        // Turns the enum into the int that the column holds; the test casts it back.
        const auto space = [](QColorSpace::NamedColorSpace named) { return int(named); };
        QTest::newRow("Display P3 JPEG")
            << QByteArray("jpeg") << space(QColorSpace::DisplayP3) << 4;
        QTest::newRow("Adobe RGB JPEG") << QByteArray("jpeg") << space(QColorSpace::AdobeRgb) << 4;
        // PNG loses nothing, so only the rounding of the colour conversion is allowed for. The
        // JPEG and HEIC rows also allow for lossy coding.
        QTest::newRow("ProPhoto PNG") << QByteArray("png") << space(QColorSpace::ProPhotoRgb) << 1;
        QTest::newRow("Display P3 HEIC")
            << QByteArray("heic") << space(QColorSpace::DisplayP3) << 8;
    }

    // Shown in the screen's colours, kept in the file's own for editing.
    void profilesAreShownInSrgb()
    {
        QFETCH(QByteArray, format);
        QFETCH(int, space);
        QFETCH(int, tolerance);
        const QColorSpace profile(static_cast<QColorSpace::NamedColorSpace>(space));
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(QColor(200, 50, 50));
        // Only attaches the profile. The numbers stay 200, 50, 50 but now mean another colour.
        picture.setColorSpace(profile);
        const QString path = writePicture(m_dir.filePath("tagged." + format), picture, format);
        const QColor inScreen = picture.convertedToColorSpace(QColorSpace::SRgb).pixelColor(0, 0);
        // Were the two alike, a reader that ignored the profile would pass as well.
        QVERIFY(!near(inScreen, QColor(200, 50, 50), 10)); // the two differ visibly

        const QImage shown = ImageFileReader::read(path);
        QVERIFY(shown.colorSpace() == QColorSpace::SRgb);
        QVERIFY2(near(shown.pixelColor(32, 32), inScreen, tolerance),
                 qPrintable(shown.pixelColor(32, 32).name()));
        // Scaled reading has to convert the colours too, so it is checked by itself.
        const QImage small = ImageFileReader::read(path, {16, 16});
        QVERIFY(near(small.pixelColor(8, 8), inScreen, tolerance));

        const QImage original = ImageFileReader::readOriginal(path);
        QVERIFY(original.colorSpace() == profile);
        // The numbers come back as they were stored, not converted, together with the profile that
        // gives them their meaning.
        QVERIFY(near(original.pixelColor(32, 32), QColor(200, 50, 50), tolerance));
    }

    void theOriginalKeepsItsDepth_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("tolerance"); // in 16-bit steps
        QTest::newRow("16-bit PNG") << QByteArray("png") << 0;
        // One step of 10 bits is about 64 steps of 16, so 1024 allows some 16 steps for rounding
        // and lossy coding.
        QTest::newRow("10-bit HEIC") << QByteArray("heic") << 1024;
    }

    void theOriginalKeepsItsDepth()
    {
        QFETCH(QByteArray, format);
        QFETCH(int, tolerance);
        QImage deep(64, 48, QImage::Format_RGBX64);
        // Values that 8 bits cannot hold: 0x2345 cut to 0x23 and widened again would be 0x2323,
        // off by 34, which the PNG row with its tolerance of 0 refuses.
        const QRgba64 colour = QRgba64::fromRgba64(0x2345, 0x8123, 0xc567, 0xffff);
        deep.fill(QColor(colour));
        const QString path = writePicture(m_dir.filePath("deep." + format), deep, format);
        const QImage original = ImageFileReader::readOriginal(path);
        QCOMPARE(original.depth(), 64);
        // The format may have an alpha channel, as long as the picture is still opaque.
        QVERIFY(!original.hasAlphaChannel() || original.pixelColor(5, 5).alpha() == 255);
        const QRgba64 read = original.pixelColor(32, 24).rgba64();
        QVERIFY2(
            qAbs(int(read.red()) - int(colour.red())) <= tolerance &&
                qAbs(int(read.green()) - int(colour.green())) <= tolerance &&
                qAbs(int(read.blue()) - int(colour.blue())) <= tolerance,
            qPrintable(
                QStringLiteral("%1 %2 %3").arg(read.red()).arg(read.green()).arg(read.blue())));
        // What is shown needs no more than 8 bits.
        if (format == "heic")
            QVERIFY(ImageFileReader::read(path).depth() <= 32);
    }
};

QTEST_MAIN(TestImageFileReader)
#include "tst_imagefilereader.moc"
