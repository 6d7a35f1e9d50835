/*
 * Checks the HEIF reader and writer from two sides: pictures written through HeifImage are
 * examined with libheif directly, or read back through HeifImage and ImageFileReader.
 * HeifImage::write answers with an error text, and a null string means success, which is why so
 * many checks compare with QString(). Files go into a temporary directory of the test's own, so no
 * test depends on another's files. Two tests change state that reaches beyond themselves, Qt's
 * allocation limit and the thread's processor affinity, and have to put it back.
 */
#include "SampleFiles.h"

#include "media/core/HeifImage.h"
#include "media/core/ImageFileReader.h"
#include "util/ImageGeometry.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <libheif/heif.h>
#include <sched.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// What libheif sees of a written file's primary picture.
struct Written {
    // Stays -1 when the file cannot be read, so that a failed inspection does not pass for a
    // picture without a thumbnail, which gives 0.
    int thumbnails = -1;
    // Invalid unless a thumbnail was found, and so equal to the QSize() that a test expects where
    // there is none.
    QSize thumbnail;
    bool alpha = false;
    int bits = 0;
};

// Goes to libheif and not to HeifImage, so that a mistake made alike in writing and reading cannot
// cancel itself out. On failure the defaults come back.
Written inspect(const QString& path)
{
    Written written;
    // The context frees itself on each way out; the two image handles below are plain pointers and
    // must be released by hand.
    std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(),
                                                                   heif_context_free);
    heif_image_handle* primary = nullptr;
    // The order matters: the primary picture is asked for only once the file has been read. The
    // encoded name is a temporary that lives until the whole condition is evaluated.
    if (heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr)
                .code != heif_error_Ok ||
        heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
        return written;
    written.thumbnails = heif_image_handle_get_number_of_thumbnails(primary);
    written.alpha = heif_image_handle_has_alpha_channel(primary);
    written.bits = heif_image_handle_get_luma_bits_per_pixel(primary);
    heif_item_id id = 0;
    heif_image_handle* thumbnail = nullptr;
    // There is room for one id, so only the first thumbnail is measured. With none the call gives
    // 0 and the size stays invalid.
    if (heif_image_handle_get_list_of_thumbnail_IDs(primary, &id, 1) == 1 &&
        heif_image_handle_get_thumbnail(primary, id, &thumbnail).code == heif_error_Ok) {
        written.thumbnail = {heif_image_handle_get_width(thumbnail),
                             heif_image_handle_get_height(thumbnail)};
        heif_image_handle_release(thumbnail);
    }
    heif_image_handle_release(primary);
    return written;
}

QImage filled(const QSize& size, QImage::Format format, const QColor& colour)
{
    // A new QImage has undefined pixels until it is filled.
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// The threads of this process now.
int threadCount()
{
    // The kernel keeps one directory here for each thread. The entries "." and ".." would
    // otherwise count as two more.
    return int(QDir(QStringLiteral("/proc/self/task"))
                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                   .size());
}

} // namespace

class TestHeifImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenPicturesReadBack()
    {
        QTemporaryDir dir;
        QImage image(640, 320, QImage::Format_RGB32);
        image.fill(QColor(220, 40, 40));
        // Blue on the left and red on the right, so that a mirrored picture or swapped colour
        // channels would show in the two samples below.
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 320; ++y)
                image.setPixelColor(x, y, QColor(40, 40, 220));
        const QString path = dir.filePath("picture.heic");
        QCOMPARE(HeifImage::write(image, path, 90), QString());
        QVERIFY(HeifImage::canRead(path));
        QCOMPARE(HeifImage::size(path), QSize(640, 320));
        QCOMPARE(ImageFileReader::size(path), QSize(640, 320));
        const QImage whole = HeifImage::read(path);
        QCOMPARE(whole.size(), QSize(640, 320));
        // The coding loses a little, so 220 need only come back above 180. Both samples lie far
        // from the border at 320, where the colours may blend.
        QVERIFY(whole.pixelColor(100, 160).blue() > 180);
        QVERIFY(whole.pixelColor(540, 160).red() > 180);
        const QImage small = ImageFileReader::read(path, QSize(160, 160));
        // The box bounds the longer side: 640 comes down to 160, a quarter, and 320 with it to 80.
        QCOMPARE(small.size(), QSize(160, 80));
    }

    void otherFilesAreNoHeif()
    {
        QTemporaryDir dir;
        // The name says HEIC but the bytes are JPEG, so a reader that went by the extension would
        // be caught here.
        const QString jpeg =
            SampleFiles::picture(dir.path(), "photo.heic", {64, 64}, Qt::red, "jpeg");
        QVERIFY(!HeifImage::canRead(jpeg));
        QVERIFY(HeifImage::read(jpeg).isNull());
        QVERIFY(!HeifImage::size(jpeg).isValid());
        // The marks of a HEIC file stand at the very start, where a real one has the four-byte
        // length of its first box.
        const QString text = SampleFiles::file(dir.path(), "notes.heic", "ftypheic but not");
        QVERIFY(HeifImage::read(text).isNull());
        QVERIFY(HeifImage::read(dir.filePath("missing.heic")).isNull());
    }

    void decodingStaysWithinQtsAllocationLimit()
    {
        QTemporaryDir dir;
        const QString path =
            SampleFiles::picture(dir.path(), "big.heic", {1024, 1024}, Qt::green, "heic");
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(2); // megabytes; the picture needs 4
        const QImage refused = HeifImage::read(path);
        // Put back before the first check: a failing QVERIFY returns at once and would leave the
        // limit of 2 MB to the tests that follow, since it holds for the whole process.
        QImageReader::setAllocationLimit(limit);
        QVERIFY(refused.isNull());
        // The same file reads under the usual limit, so it was the limit that refused it and not a
        // fault in the file.
        QCOMPARE(HeifImage::read(path).size(), QSize(1024, 1024));
    }

    void writtenFilesCarryAThumbnail_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side"); // of the thumbnail asked for
        QTest::addColumn<QSize>("thumbnail");
        // The longer side comes down to 320 and the other follows: 900 * 320 / 1200 = 240.
        QTest::newRow("a photo") << QSize(1200, 900) << HeifExtras::defaultThumbnailSide
                                 << QSize(320, 240);
        QTest::newRow("upright") << QSize(600, 800) << HeifExtras::defaultThumbnailSide
                                 << QSize(240, 320);
        // The longer side is 320 already, so a thumbnail would be no smaller than the picture and
        // none is written.
        QTest::newRow("a picture the thumbnail's size is its own")
            << QSize(320, 200) << HeifExtras::defaultThumbnailSide << QSize();
        QTest::newRow("none asked for") << QSize(1200, 900) << 0 << QSize();
    }

    void writtenFilesCarryAThumbnail()
    {
        QFETCH(QSize, size);
        QFETCH(int, side);
        QFETCH(QSize, thumbnail);
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.heic");
        QCOMPARE(HeifImage::write(filled(size, QImage::Format_RGB32, Qt::darkGreen), path, 80,
                                  {QByteArray(), side}),
                 QString());
        const Written written = inspect(path);
        // A row without a valid thumbnail size expects none in the file. An unreadable file gives
        // -1 and fails either way.
        QCOMPARE(written.thumbnails, thumbnail.isValid() ? 1 : 0);
        QCOMPARE(written.thumbnail, thumbnail);
        QCOMPARE(HeifImage::size(path), size);
        // A small picture is read from the thumbnail, true to the whole.
        const QImage small = HeifImage::read(path, {160, 160});
        // For 1200 x 900 this is 160 x 120; for 600 x 800 it is 120 x 160.
        QCOMPARE(small.size(), ImageGeometry::fitWithin(size, {160, 160}));
        // Qt::darkGreen has 128 in green, so 80 leaves room for the loss of coding and scaling.
        QVERIFY(small.pixelColor(small.width() / 2, small.height() / 2).green() > 80);
    }

    // Transparency only where the picture has it; 16 bits a channel are written in 10 and read
    // back in 16 whole, in 8 for showing; 8 come back in Qt's 32-bit formats.
    void depthAndTransparencyAreKept_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<int>("bits");
        QTest::newRow("opaque") << int(QImage::Format_RGB32) << false << 8;
        QTest::newRow("transparent") << int(QImage::Format_ARGB32) << true << 8;
        // RGBX64 is as wide as RGBA64, but its fourth channel is only padding and must not be
        // written as transparency.
        QTest::newRow("16 bits, opaque") << int(QImage::Format_RGBX64) << false << 10;
        QTest::newRow("16 bits, transparent") << int(QImage::Format_RGBA64) << true << 10;
    }

    void depthAndTransparencyAreKept()
    {
        QFETCH(int, format);
        QFETCH(bool, alpha);
        QFETCH(int, bits);
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.heic");
        const QColor colour(40, 90, 200, alpha ? 128 : 255);
        QCOMPARE(HeifImage::write(filled({96, 64}, QImage::Format(format), colour), path, 90),
                 QString());
        const Written written = inspect(path);
        QCOMPARE(written.alpha, alpha);
        QCOMPARE(written.bits, bits);
        const QImage original = HeifImage::readOriginal(path);
        QCOMPARE(original.depth(), bits > 8 ? 64 : 32);
        QCOMPARE(original.hasAlphaChannel(), alpha);
        const QColor read = original.pixelColor(48, 32);
        // Lossy coding shifts the values slightly: blue may come back from 194 to 206, a half
        // transparent alpha of 128 from 126 to 130.
        QVERIFY2(qAbs(read.blue() - 200) <= 6 && qAbs(read.alpha() - colour.alpha()) <= 2,
                 qPrintable(read.name(QColor::HexArgb)));
        QCOMPARE(HeifImage::read(path).depth(), 32);
    }

    void exifDataGoesWithThePicture()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("photo.heic");
        const QByteArray exif = SampleFiles::phoneExif(false, 1, {64, 48});
        QCOMPARE(
            HeifImage::write(filled({64, 48}, QImage::Format_RGB32, Qt::gray), path, 80, {exif}),
            QString());
        // Byte for byte what was given to write, with nothing added in front or cut off.
        QCOMPARE(HeifImage::exif(path), exif);
        const QString plain =
            SampleFiles::picture(dir.path(), "plain.heic", {64, 48}, Qt::gray, "heic");
        QVERIFY(HeifImage::exif(plain).isEmpty());
    }

    // The coder keeps to the processors the application may run on: pinned to one, as a user
    // may pin it to a laptop's share, a picture is coded by one worker, not by one for each of
    // the machine's processors that the coder would also let run elsewhere.
    void theCoderKeepsToTheProcessorsItIsGiven()
    {
        cpu_set_t given;
        QCOMPARE(sched_getaffinity(0, sizeof given, &given), 0);
        if (CPU_COUNT(&given) < 2)
            QSKIP("a single processor leaves nothing to keep to");
        int first = 0;
        // Ends because at least two processors are set. The first one allowed need not be number
        // 0.
        while (!CPU_ISSET(first, &given))
            ++first;
        cpu_set_t one;
        // The set is a plain local with undefined content, so it must be cleared before one bit is
        // set.
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // This thread's, and so that of every thread it starts.
        QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
        // Runs on each way out, a failed check included, so that later tests get their processors
        // back.
        const auto restore = qScopeGuard([&given] { sched_setaffinity(0, sizeof given, &given); });
        QImage picture(1024, 768, QImage::Format_RGB32);
        // A fixed seed gives the same picture in each run, and noise gives the coder plenty of
        // work while the threads are counted.
        QRandomGenerator noise(7);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, noise.generate() | 0xff000000);
        // Taken before the writer starts, so the writer itself is part of the difference checked
        // at the end.
        const int before = threadCount();
        int most = before;
        std::atomic<bool> done = false;
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        // Not null from the start, so the check below passes only if the writer has stored a
        // success.
        QString error = QStringLiteral("not written");
        std::thread writer([&] {
            // A thumbnail side of 0 leaves the thumbnail out, so only the picture itself is coded
            // while the threads are counted.
            error = HeifImage::write(picture, written, 80, {{}, 0});
            done = true;
        });
        // Looks every 200 microseconds and keeps the highest count seen. Only the atomic flag is
        // shared while the writer runs.
        while (!done) {
            most = std::max(most, threadCount());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Joined before error is read and before a check can return, since destroying a thread
        // that is still joinable ends the program.
        writer.join();
        QVERIFY2(error.isNull(), qPrintable(error));
        // The writer, the coder's worker and its frame thread.
        QVERIFY2(most - before <= 3, qPrintable(QString::number(most - before)));
    }

    void aFailedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = SampleFiles::file(dir.path(), "old.heic", "old");
        // Two ways to fail: a null picture aimed at the old file itself, and a target whose
        // directory does not exist.
        QVERIFY(!HeifImage::write(QImage(), path, 50).isNull());
        QVERIFY(!HeifImage::write(QImage(8, 8, QImage::Format_RGB32),
                                  dir.filePath("missing/new.heic"), 50)
                     .isNull());
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
    }
};

QTEST_MAIN(TestHeifImage)
#include "tst_heifimage.moc"
