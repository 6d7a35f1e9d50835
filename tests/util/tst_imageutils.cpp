/*
 * Runs the picture functions on real pixels and files: scaling and fitting, drawing over a
 * backdrop, writing JPEG and reading files back. Test pictures are painted in memory, and where
 * files are needed they go into a temporary folder that init() renews before each run of a slot,
 * so no row sees what another left behind. Results are judged by size and by the colour of a few
 * chosen pixels, with some slack for JPEG losses and smoothing; exact comparison is kept for cases
 * where nothing may change.
 */
#include "util/ImageUtils.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Pictures are drawn here in bands of plain colour, so that where each band lands in the result
// shows how the picture was placed.
class TestImageUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this before every test slot, and again for each data row of a slot.
    void init();
    void fitsProportionally_data();
    void fitsProportionally();
    void sameSizeComesOutUnchanged();
    void resizes_data();
    void resizes();
    void smallImageKeepsItsSizeWithoutFlags();
    void coversAndBestFits();
    void unscaledBitmapHasOnePixelPerPoint();
    void largeReductionIsAveraged();
    void nullImageGivesNone();
    void writesJpegAtHalfQuality();
    void writesClearPixelsOnTheBackdrop();
    void drawsOnTheBackdropAsDeepAsThePicture_data();
    void drawsOnTheBackdropAsDeepAsThePicture();
    void scalesTransparentPicturesInTheirOwnColours_data();
    void scalesTransparentPicturesInTheirOwnColours();
    void failedWriteIsReportedAndLeavesOldFile_data();
    void failedWriteIsReportedAndLeavesOldFile();
    void refusesNonLocalUrl();
    void readsUprightAndSmall_data();
    void readsUprightAndSmall();
    void unreadableFileGivesNone_data();
    void unreadableFileGivesNone();

private:
    // Needs the folder made by init(). Qt Test calls a _data slot before init(), so data rows hold
    // bare names and the test slot turns them into full paths.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Held by pointer so that init() can replace it; dropping the old object also deletes its
    // folder from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// These colours differ by 255 in two channels, so the slack of 40 in looksLike cannot take one for
// another.
const QColor blue(Qt::blue);
const QColor green(Qt::green);
const QColor red(Qt::red);

// Three vertical bands: blue, green, red.
QImage bands(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 3, height, blue);
    // The middle band takes what the division leaves over: a width of 400 gives 133, 134 and 133,
    // so no column stays unpainted.
    painter.fillRect(width / 3, 0, width - 2 * (width / 3), height, green);
    painter.fillRect(width - width / 3, 0, width / 3, height, red);
    return image;
}

// Blue top half, red bottom half.
QImage halves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(red);
    // The temporary painter ends with this statement, so the picture is no longer being painted on
    // when it is returned. With an odd height the spare row stays red.
    QPainter(&image).fillRect(0, 0, width, height / 2, blue);
    return image;
}

// Encodes in memory, so a test can compare a written file byte for byte or damage the data before
// saving it.
QByteArray jpegOf(const QImage& image, int quality = 90)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return buffer.data();
}

// An Exif block holding only an orientation, put right after the JPEG's start marker.
QByteArray withOrientation(const QByteArray& jpeg, quint8 orientation)
{
    // "Exif", a big-endian TIFF header, one directory entry: tag 0x0112, a short, one value.
    QByteArray exif = QByteArray::fromHex("457869660000"
                                          "4d4d002a00000008"
                                          "0001"
                                          "011200030000000100");
    // Completes the big-endian short whose high byte, 00, ends the hex text above.
    exif += char(orientation);
    exif += QByteArray(6, '\0'); // value padding, then no further directory
    // A JPEG segment's length counts its own two bytes but not the marker before it. The 32 bytes
    // built here give 34, written high byte first as 0 and 34.
    const int length = int(exif.size()) + 2;
    return jpeg.left(2) + "\xFF\xE1" + char(length >> 8) + char(length & 0xff) + exif + jpeg.mid(2);
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure. Empty data gives 0 == 0 and leaves a file of zero bytes,
    // which one of the unreadable-file rows relies on.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, so comparing it with real JPEG data fails as it
    // should.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// JPEG colours drift a little; a band is recognised by its strongest channel.
bool looksLike(const QColor& pixel, const QColor& expected)
{
    // Each channel may be off by up to 39. The pixel must also be fully opaque, so a clear margin
    // never passes for a colour.
    return pixel.alpha() == 255 && std::abs(pixel.red() - expected.red()) < 40 &&
           std::abs(pixel.green() - expected.green()) < 40 &&
           std::abs(pixel.blue() - expected.blue()) < 40;
}

bool isTransparent(const QColor& pixel)
{
    return pixel.alpha() == 0;
}

} // namespace

void TestImageUtils::initTestCase()
{
    // Sends QStandardPaths to test locations, so nothing run from here touches the user's own
    // folders.
    QStandardPaths::setTestModeEnabled(true);
}

void TestImageUtils::init()
{
    // A fresh folder for each row matters: mkdir("folder") would fail if the folder were still
    // there from the row before, and the "missing file" row would find an older broken.jpg.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestImageUtils::fitsProportionally_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QSize>("target");
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QPoint>("margin");
    // 400 x 200 lands at y 82.75 to 197.25 of 229 x 280.
    QTest::newRow("landscape") << bands(400, 200) << QSize(229, 280) << QPoint(114, 140)
                               << QPoint(114, 80);
    // 200 x 400 lands at x 22.5 to 127.5 of 150 x 210.
    QTest::newRow("portrait") << bands(200, 400) << QSize(150, 210) << QPoint(75, 105)
                              << QPoint(130, 105);
}

void TestImageUtils::fitsProportionally()
{
    QFETCH(QImage, image);
    QFETCH(QSize, target);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, margin);
    const QImage fitted = ImageUtils::imageByScalingProportionallyToSize(image, target);
    QCOMPARE(fitted.size(), target);
    QVERIFY(looksLike(fitted.pixelColor(inside), green));
    QVERIFY(isTransparent(fitted.pixelColor(margin)));
    // The same point seen from the other corner: (114, 80) in 229 x 280 gives (114, 199), just
    // below the picture's end at 197.25. Both being clear shows that the picture is centred and
    // not pushed to one side.
    const QPoint opposite(target.width() - 1 - margin.x(), target.height() - 1 - margin.y());
    QVERIFY(isTransparent(fitted.pixelColor(opposite)));
}

void TestImageUtils::sameSizeComesOutUnchanged()
{
    // QImage's comparison includes the format, so the picture starts out premultiplied, as the
    // results must be. Full opacity keeps the colour values the same in that format.
    QImage image(229, 280, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x, y % 256, (x * y) % 256, 255));
    QCOMPARE(ImageUtils::imageByScalingProportionallyToSize(image, image.size()), image);
    QCOMPARE(ImageUtils::imageByScalingAndCroppingForSize(image, image.size()), image);
}

void TestImageUtils::resizes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QColor>("at30"); // pixel (30, 50)
    QTest::addColumn<bool>("banded"); // transparent above and below the picture
    QTest::newRow("stretch") << 0 << blue << false;
    QTest::newRow("fit") << 1 << blue << true;
    QTest::newRow("fill") << 2 << green << false;
}

// A 300 x 200 photo in 100 x 100: stretched and fitted, x 30 lies in its first third; filled,
// only the central square shows and x 30 is already in the middle band.
void TestImageUtils::resizes()
{
    QFETCH(int, mode);
    QFETCH(QColor, at30);
    QFETCH(bool, banded);
    const QImage resized =
        ImageUtils::resizedToSizeUsingScalingMode(bands(300, 200), {100, 100}, mode);
    QCOMPARE(resized.size(), QSize(100, 100));
    QVERIFY(looksLike(resized.pixelColor(30, 50), at30));
    QVERIFY(looksLike(resized.pixelColor(50, 50), green));
    QVERIFY(looksLike(resized.pixelColor(95, 50), red));
    // Fitted, the photo is about 67 rows high and lies between rows 16 and 84, so rows 5 and 95
    // are clear. In the other two modes the picture reaches both.
    QCOMPARE(isTransparent(resized.pixelColor(50, 5)), banded);
    QCOMPARE(isTransparent(resized.pixelColor(50, 95)), banded);
}

void TestImageUtils::smallImageKeepsItsSizeWithoutFlags()
{
    const QImage small = bands(50, 40);
    const QImage same =
        ImageUtils::resizedToSizeUsingScalingModeSizingMode(small, {100, 100}, 1, 0);
    QCOMPARE(same.size(), QSize(50, 40));
    // Brought back to RGB32, the format bands() paints in, because pictures of different formats
    // never compare equal.
    QCOMPARE(same.convertToFormat(QImage::Format_RGB32), small);
}

void TestImageUtils::coversAndBestFits()
{
    const QImage photo = halves(640, 480);
    // The sizes repeat those worked out in the geometry tests, here measured on the finished
    // pictures.
    QCOMPARE(ImageUtils::imageByBestFitForSize(photo, {1000, 100}).size(), QSize(134, 101));
    QCOMPARE(ImageUtils::imageByBestFitForSize(photo, {50, 100}).size(), QSize(134, 100));
    const QImage covered = ImageUtils::imageByScalingAndCroppingForSize(photo, {100, 100});
    QCOMPARE(covered.size(), QSize(134, 100));
    // Rows 10 and 90 of 100 lie well inside the two halves, away from the blended edge in the
    // middle.
    QVERIFY(looksLike(covered.pixelColor(67, 10), blue));
    QVERIFY(looksLike(covered.pixelColor(67, 90), red));
}

void TestImageUtils::unscaledBitmapHasOnePixelPerPoint()
{
    QImage sharp = halves(301, 101);
    // At a ratio of 2, four pixels make one point, so 301 x 101 pixels are 150.5 x 50.5 points.
    sharp.setDevicePixelRatio(2);
    const QImage bitmap = ImageUtils::unscaledBitmapImageRep(sharp);
    QCOMPARE(bitmap.size(), QSize(150, 50)); // 150.5 x 50.5 points, cut down
    QCOMPARE(bitmap.devicePixelRatio(), 1.0);
    QVERIFY(looksLike(bitmap.pixelColor(75, 5), blue));
    QVERIFY(looksLike(bitmap.pixelColor(75, 45), red));
}

// A one-pixel checkerboard taken down to a thumbnail must come out grey; sampled instead of
// averaged it would come out in blotches of black and white.
void TestImageUtils::largeReductionIsAveraged()
{
    QImage board(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y) {
        // RGB32 keeps one 32-bit value per pixel, so a line can be filled as an array of QRgb.
        auto* line = reinterpret_cast<QRgb*>(board.scanLine(y));
        for (int x = 0; x < board.width(); ++x)
            line[x] = (x + y) % 2 ? 0xffffffff : 0xff000000;
    }
    for (const QImage& small : {ImageUtils::imageByScalingProportionallyToSize(board, {160, 160}),
                                ImageUtils::resizedToSizeUsingScalingMode(board, {100, 100}, 2),
                                ImageUtils::imageByScalingAndCroppingForSize(board, {100, 100})}) {
        // The average of 0 and 255 is 127.5. The middle is sampled because the fitted 160 x 160
        // result has clear margins above and below.
        const QColor middle = small.pixelColor(small.width() / 2, small.height() / 2);
        QVERIFY2(std::abs(middle.red() - 128) < 20, qPrintable(middle.name()));
    }
}

void TestImageUtils::nullImageGivesNone()
{
    const QImage none;
    QVERIFY(ImageUtils::imageByScalingProportionallyToSize(none, {100, 100}).isNull());
    QVERIFY(ImageUtils::unscaledBitmapImageRep(none).isNull());
    QVERIFY(ImageUtils::resizedToSizeUsingScalingMode(none, {100, 100}, 1).isNull());
    QVERIFY(ImageUtils::imageByBestFitForSize(none, {100, 100}).isNull());
    QVERIFY(ImageUtils::imageByScalingAndCroppingForSize(none, {100, 100}).isNull());
    // A real picture with no width to fit into must give a null image too.
    QVERIFY(ImageUtils::imageByScalingProportionallyToSize(bands(30, 30), {0, 100}).isNull());
}

void TestImageUtils::writesJpegAtHalfQuality()
{
    const QImage image = bands(64, 48);
    const QString target = path(QStringLiteral("ABC_t.jpg"));
    QString error;
    QVERIFY(ImageUtils::writeToFile(image, QUrl::fromLocalFile(target), &error));
    QVERIFY(error.isEmpty());
    // Equal bytes prove both the quality of 50 and that an opaque picture reaches the encoder
    // unchanged.
    QCOMPARE(readBytes(target), jpegOf(image, 50));
    // Replacing a file works the same way.
    QVERIFY(ImageUtils::writeToFilePath(halves(10, 10), target));
    QCOMPARE(QImageReader(target).size(), QSize(10, 10));
    // The folder may hold only the target, so a helper file left behind by either write would fail
    // here.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"ABC_t.jpg"});
}

// JPEG keeps no transparency: the margins of a fitted picture, and a half-clear one, are
// written as they look over the lists' backdrop.
void TestImageUtils::writesClearPixelsOnTheBackdrop()
{
    // The picture already has the full width, so it keeps its size and takes rows 15 to 44, blue
    // down to row 29. The rows above and below are clear.
    QImage picture = ImageUtils::imageByScalingProportionallyToSize(halves(60, 30), {60, 60});
    // Half-clear red painted into the lower margin, in rows 50 to 54, well below the picture.
    QPainter(&picture).fillRect(0, 50, 10, 5, QColor(255, 0, 0, 128));
    const QString target = path(QStringLiteral("ABC_t.jpg"));
    QVERIFY(ImageUtils::writeToFilePath(picture, target));
    const QImage written(target);
    QCOMPARE(written.size(), QSize(60, 60));
    QVERIFY(looksLike(written.pixelColor(30, 2), ImageUtils::viewBackdrop));
    QVERIFY(looksLike(written.pixelColor(30, 57), ImageUtils::viewBackdrop));
    QVERIFY(looksLike(written.pixelColor(30, 20), blue));
    // Over white, an alpha of 128 leaves 255 x 127 / 255 = 127 in green and blue, while red stays
    // at 255.
    QVERIFY(looksLike(written.pixelColor(3, 52), QColor(255, 127, 127)));
}

void TestImageUtils::drawsOnTheBackdropAsDeepAsThePicture_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<int>("depth");
    QTest::newRow("8 bits") << QImage::Format_ARGB32 << 32;
    QTest::newRow("8 bits, premultiplied") << QImage::Format_ARGB32_Premultiplied << 32;
    QTest::newRow("16 bits") << QImage::Format_RGBA64 << 64;
    QTest::newRow("16 bits, premultiplied") << QImage::Format_RGBA64_Premultiplied << 64;
}

// Pale yellow, 60 % opaque, over grey: each channel 0.6 of the picture's and 0.4 of the grey's.
void TestImageUtils::drawsOnTheBackdropAsDeepAsThePicture()
{
    QFETCH(QImage::Format, format);
    QFETCH(int, depth);
    QImage picture(8, 8, format);
    picture.fill(QColor::fromRgbF(1, 1, 0.8f, 0.6f));
    // Red and green come to 0.6 x 1 + 0.4 x 0.5 = 0.8, and blue to 0.6 x 0.8 + 0.4 x 0.5 = 0.68.
    const QImage opaque = ImageUtils::onBackdrop(picture, QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    QVERIFY(!opaque.hasAlphaChannel());
    // The depth must survive: a 64-bit picture brought down to 32 bits would still pass the colour
    // check below.
    QCOMPARE(opaque.depth(), depth);
    const QColor seen = opaque.pixelColor(4, 4);
    const QColor expected = QColor::fromRgbF(0.8f, 0.8f, 0.68f);
    // The slack is a little more than one 8-bit step, 1 / 255 = 0.0039, so rounding passes in both
    // depths.
    QVERIFY2(qAbs(seen.redF() - expected.redF()) < 0.005 &&
                 qAbs(seen.greenF() - expected.greenF()) < 0.005 &&
                 qAbs(seen.blueF() - expected.blueF()) < 0.005,
             qPrintable(seen.name()));
}

void TestImageUtils::scalesTransparentPicturesInTheirOwnColours_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QString>("road");
    // The test picks its branch by comparing these texts, and one it doesn't know falls through to
    // the last branch. Change them in both places together.
    for (const char* road :
         {"read into a small box", "read into a large box, then reduced", "fitted into a frame"}) {
        QTest::addRow("%s, 8 bits", road) << QImage::Format_ARGB32 << QString::fromLatin1(road);
        QTest::addRow("%s, 16 bits", road) << QImage::Format_RGBA64 << QString::fromLatin1(road);
    }
}

// Pale yellow, 60 % opaque, taken down to a quarter: still pale yellow, still 60 % opaque.
void TestImageUtils::scalesTransparentPicturesInTheirOwnColours()
{
    QFETCH(QImage::Format, format);
    QFETCH(QString, road);
    QImage picture(600, 400, format);
    picture.fill(QColor::fromRgbF(1, 1, 0.8f, 0.6f));
    const QString file = path(QStringLiteral("drawing.png"));
    // PNG loses nothing and keeps both the alpha and 16-bit channels, so a changed colour must
    // come from reading or scaling.
    QVERIFY(picture.save(file, "PNG"));
    QImage scaled;
    if (road == QStringLiteral("read into a small box"))
        scaled = ImageUtils::imageWithContentsOfFile(file, QSize(150, 150));
    else if (road == QStringLiteral("read into a large box, then reduced"))
        scaled = ImageUtils::imageWithContentsOfFile(file, QSize(1000, 1000))
                     .scaled(150, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    else
        scaled = ImageUtils::imageByScalingProportionallyToSize(picture, QSize(150, 150));
    QCOMPARE(scaled.width(), 150);
    // The middle lies inside the picture on every road, also in the 150 x 150 frame, where the
    // picture fills only 100 rows.
    const QColor seen = scaled.pixelColor(75, scaled.height() / 2);
    // Blue is 0.8 x 255 = 204. Colours left multiplied by the alpha would show at once: red would
    // read 153 instead of 255.
    QVERIFY2(qAbs(seen.alphaF() - 0.6f) < 0.01 && seen.red() == 255 && seen.green() == 255 &&
                 qAbs(seen.blue() - 204) <= 2,
             qPrintable(seen.name(QColor::HexArgb)));
}

void TestImageUtils::failedWriteIsReportedAndLeavesOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("emptyImage");
    QTest::newRow("missing folder") << "missing/ABC_t.jpg" << false;
    // The names old.jpg and folder refer to what the test slot creates before it writes, so they
    // must match it.
    QTest::newRow("folder is a file") << "old.jpg/ABC_t.jpg" << false;
    QTest::newRow("target is a folder") << "folder" << false;
    // A null image has nothing to encode, and the good file already at the target must outlive the
    // attempt.
    QTest::newRow("nothing to encode over a file") << "old.jpg" << true;
}

void TestImageUtils::failedWriteIsReportedAndLeavesOldFile()
{
    QFETCH(QString, target);
    QFETCH(bool, emptyImage);
    const QByteArray old = jpegOf(halves(8, 8));
    QVERIFY(writeBytes(path(QStringLiteral("old.jpg")), old));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    // Listed after the set-up and before the write, so that the last check notices a new folder, a
    // leftover helper file or a lost entry.
    const QStringList before =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Has to come before the call. It keeps the expected warning out of the log, and Qt Test fails
    // the slot if no such warning arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ error => ")));
    QString error;
    QVERIFY(
        !ImageUtils::writeToFilePath(emptyImage ? QImage() : bands(30, 30), path(target), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(path(QStringLiteral("old.jpg"))), old);
    QVERIFY(QFileInfo(path(QStringLiteral("folder"))).isDir());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestImageUtils::refusesNonLocalUrl()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^ error => ")));
    QString error;
    // A web address has no local path to write to, so the call must return false, fill in the
    // error and log the warning announced above.
    QVERIFY(!ImageUtils::writeToFile(bands(30, 30),
                                     QUrl(QStringLiteral("https://example.org/a.jpg")), &error));
    QVERIFY(!error.isEmpty());
}

void TestImageUtils::readsUprightAndSmall_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("top");
    const QByteArray landscape = jpegOf(halves(800, 600));
    // Stored on its side: the blue half is on the left and the tag says to turn it a quarter
    // clockwise, which puts the blue half on top.
    QImage onSide = halves(400, 800).transformed(QTransform().rotate(-90));
    // The stored picture is 800 x 400, and with the tag it counts as 400 x 800.
    const QByteArray tagged = withOrientation(jpegOf(onSide), 6);
    // A default QSize is invalid and stands for no box at all: the picture comes out in full size.
    QTest::newRow("whole") << landscape << QSize() << QSize(800, 600) << blue;
    QTest::newRow("decoded small") << landscape << QSize(160, 160) << QSize(160, 120) << blue;
    QTest::newRow("box larger than picture")
        << landscape << QSize(1000, 1000) << QSize(800, 600) << blue;
    // The box applies to the upright picture: 400 x 800 fits 100 x 200 exactly. Fitting the stored
    // 800 x 400 first would give 100 x 50, and 50 x 100 once turned.
    QTest::newRow("turned upright") << tagged << QSize() << QSize(400, 800) << blue;
    QTest::newRow("turned upright and small")
        << tagged << QSize(100, 200) << QSize(100, 200) << blue;
}

void TestImageUtils::readsUprightAndSmall()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, box);
    QFETCH(QSize, size);
    QFETCH(QColor, top);
    const QString file = path(QStringLiteral("photo.jpg"));
    QVERIFY(writeBytes(file, bytes));
    const QImage image = ImageUtils::imageWithContentsOfFile(file, box);
    QCOMPARE(image.size(), size);
    // Checking blue near the top and red near the bottom catches a picture left on its side or
    // turned the wrong way. Two rows are kept clear of each edge.
    QVERIFY(looksLike(image.pixelColor(size.width() / 2, 2), top));
    QVERIFY(looksLike(image.pixelColor(size.width() / 2, size.height() - 3), red));
}

void TestImageUtils::unreadableFileGivesNone_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    const QByteArray jpeg = jpegOf(bands(300, 200));
    // An empty QByteArray made from "" is not null, so a file of zero bytes is written, unlike in
    // the "missing file" row.
    QTest::newRow("zero bytes") << QByteArray("");
    QTest::newRow("text") << QByteArray("not a picture\n");
    QTest::newRow("header only") << jpeg.left(120);
    // The file is long enough, but what follows the first 200 bytes is no picture data; a partly
    // decoded image must not be handed out.
    QTest::newRow("garbage after the header") << jpeg.left(200) + QByteArray(4000, '\x55');
    QTest::newRow("missing file") << QByteArray();
}

void TestImageUtils::unreadableFileGivesNone()
{
    QFETCH(QByteArray, bytes);
    const QString file = path(QStringLiteral("broken.jpg"));
    // Tests for null and not for empty, or the "zero bytes" row would turn into a second missing
    // file.
    if (!bytes.isNull())
        QVERIFY(writeBytes(file, bytes));
    QVERIFY(ImageUtils::imageWithContentsOfFile(file).isNull());
    // Repeated with a box, because a scaled read must fail in the same way as a full one.
    QVERIFY(ImageUtils::imageWithContentsOfFile(file, {160, 160}).isNull());
}

// Creates a GUI application object before the slots run, where the geometry tests make do with a
// core one.
QTEST_MAIN(TestImageUtils)
#include "tst_imageutils.moc"
