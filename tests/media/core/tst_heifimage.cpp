#include "SampleFiles.h"

#include "media/core/HeifImage.h"
#include "media/core/ImageFileReader.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class TestHeifImage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenPicturesReadBack()
    {
        QTemporaryDir dir;
        QImage image(640, 320, QImage::Format_RGB32);
        image.fill(QColor(220, 40, 40));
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
        QVERIFY(whole.pixelColor(100, 160).blue() > 180);
        QVERIFY(whole.pixelColor(540, 160).red() > 180);
        const QImage small = ImageFileReader::read(path, QSize(160, 160));
        QCOMPARE(small.size(), QSize(160, 80));
    }

    void otherFilesAreNoHeif()
    {
        QTemporaryDir dir;
        const QString jpeg =
            SampleFiles::picture(dir.path(), "photo.heic", {64, 64}, Qt::red, "jpeg");
        QVERIFY(!HeifImage::canRead(jpeg));
        QVERIFY(HeifImage::read(jpeg).isNull());
        QVERIFY(!HeifImage::size(jpeg).isValid());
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
        QImageReader::setAllocationLimit(limit);
        QVERIFY(refused.isNull());
        QCOMPARE(HeifImage::read(path).size(), QSize(1024, 1024));
    }

    void aFailedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = SampleFiles::file(dir.path(), "old.heic", "old");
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
