/*
 * Checks how Exif data is read from a JPEG, corrected for an edited picture and put into a newly
 * written JPEG. SampleFiles::phoneExif builds both the input and the expected bytes, so whole
 * blocks are compared and a stray change anywhere shows. Damaged input is made by cutting a good
 * block or overwriting single bytes in it. Functions that cannot do their work return empty data
 * or the JPEG as it was, and the tests rely on that instead of an error code.
 */
#include "SampleFiles.h"

#include "media/core/ExifData.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QByteArray jpegOf(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray jpeg;
    // The buffer writes straight into the array, so the array is complete once save returns.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "jpeg");
    return jpeg;
}

// The caller owns the reader returned. The reader keeps only a pointer to the buffer, which
// therefore has to outlive it.
QImageReader* readerOf(QBuffer& buffer, const QByteArray& bytes)
{
    // Must come before open, as QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return new QImageReader(&buffer);
}

} // namespace

class TestExifData : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anEditedPictureIsUprightAtItsNewSize_data()
    {
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("Motorola order") << true;
        QTest::newRow("Intel order") << false;
    }

    // Orientation 1, the new pixel dimensions, no thumbnail directory; the rest, the date
    // taken and the camera among it, byte for byte as it was.
    void anEditedPictureIsUprightAtItsNewSize()
    {
        QFETCH(bool, bigEndian);
        // Orientation 6 means the stored picture has to be turned by 90 degrees to be seen
        // upright.
        const QByteArray phone = SampleFiles::phoneExif(bigEndian, 6, {4032, 3024});
        QCOMPARE(ExifData::forEditedPicture(phone, {1500, 1200}),
                 SampleFiles::phoneExif(bigEndian, 1, {1500, 1200}, false));
    }

    // A height too large for the SHORT the phone wrote it in stays as it was.
    void aDimensionItsFieldCannotHoldIsLeft()
    {
        // A SHORT ends at 65535, so 70000 does not fit and 3024 stays, while the width is still
        // updated to 90000.
        const QByteArray edited = ExifData::forEditedPicture(
            SampleFiles::phoneExif(true, 6, {4032, 3024}), {90000, 70000});
        QCOMPARE(edited, SampleFiles::phoneExif(true, 1, {90000, 3024}, false));
    }

    void damagedDataGivesNoneOrIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("exif");
        QTest::addColumn<bool>("valid");
        const QByteArray phone = SampleFiles::phoneExif(true, 6, {40, 30});
        QByteArray farFirst = phone;
        // Bytes 4 to 7 hold the offset of the first directory, highest byte first here, so this
        // changes it from 8 to 240.
        farFirst[7] = char(0xf0); // the first directory beyond the end
        QByteArray manyEntries = phone;
        // The high byte of the entry count that opens the directory: the count becomes at least
        // 32512, at 12 bytes an entry.
        manyEntries[8] = char(0x7f); // more entries than the data holds
        QByteArray farExif = phone;
        // Skips the 8-byte header, the 2-byte count and two 12-byte entries, then goes 8 bytes
        // into the third entry, where its value starts: position 42.
        farExif[8 + 2 + 2 * 12 + 8] = char(0x7f); // the Exif directory beyond the end
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("no TIFF header") << QByteArray("JFIF and more bytes") << false;
        QTest::newRow("header only") << phone.left(8) << false;
        // 30 bytes leave 20 after header and count, which is one whole entry and part of the next.
        QTest::newRow("cut in the first directory") << phone.left(30) << false;
        QTest::newRow("first directory beyond the end") << farFirst << false;
        QTest::newRow("more entries than there is data") << manyEntries << false;
        // Damage further in does not discard the block, since the first directory can still be
        // read and corrected.
        QTest::newRow("Exif directory beyond the end") << farExif << true;
    }

    void damagedDataGivesNoneOrIsLeftAlone()
    {
        QFETCH(QByteArray, exif);
        QFETCH(bool, valid);
        const QByteArray edited = ExifData::forEditedPicture(exif, {20, 10});
        QCOMPARE(!edited.isEmpty(), valid);
        // Data that is kept must come back at its old length, because the offsets inside it count
        // from its start.
        QCOMPARE(edited.size(), valid ? exif.size() : 0);
    }

    // Qt's reader finds the data where a phone puts it: the picture is turned as it says.
    void goesIntoAJpegAfterItsHeader()
    {
        const QByteArray jpeg = jpegOf({40, 30});
        const QByteArray exif = SampleFiles::phoneExif(false, 6, {40, 30});
        const QByteArray tagged = ExifData::insertedIntoJpeg(jpeg, exif);
        QVERIFY(tagged.startsWith("\xff\xd8\xff\xe0")); // the JFIF header stays first
        QCOMPARE(ExifData::ofJpeg(tagged), exif);
        QBuffer buffer;
        // Declared after the buffer and so destroyed before it, as the reader still points to it.
        const std::unique_ptr<QImageReader> reader(readerOf(buffer, tagged));
        QCOMPARE(reader->transformation(), QImageIOHandler::TransformationRotate90);
        // The reader reports the turn but does not apply it unless told to, so the size is still
        // the stored one.
        QCOMPARE(reader->read().size(), QSize(40, 30));
    }

    void whatCannotGoInLeavesTheJpeg_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<QByteArray>("exif");
        const QByteArray jpeg = jpegOf({8, 8});
        QTest::newRow("no data") << jpeg << QByteArray();
        // A segment's length is a 16-bit number, so 70000 bytes cannot be described by it.
        QTest::newRow("more than a segment holds") << jpeg << QByteArray(70000, 'x');
        QTest::newRow("no JPEG") << QByteArray("\x89PNG\r\n")
                                 << SampleFiles::phoneExif(true, 1, {8, 8});
    }

    void whatCannotGoInLeavesTheJpeg()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(QByteArray, exif);
        QCOMPARE(ExifData::insertedIntoJpeg(jpeg, exif), jpeg);
    }

    void aJpegWithoutOrWithBrokenSegmentsHasNone_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        const QByteArray plain = jpegOf({8, 8});
        const QByteArray tagged =
            ExifData::insertedIntoJpeg(plain, SampleFiles::phoneExif(true, 6, {8, 8}));
        QByteArray tooLong = tagged;
        // Byte 4 follows the start marker and the segment's own marker and is the high byte of its
        // length, which becomes at least 65280.
        tooLong[4] = char(0xff); // the JFIF segment claims more than the file holds
        QTest::newRow("none written") << plain;
        QTest::newRow("cut inside the Exif segment") << tagged.left(40);
        QTest::newRow("a segment longer than the file") << tooLong;
        QTest::newRow("no JPEG") << QByteArray("GIF89a");
    }

    void aJpegWithoutOrWithBrokenSegmentsHasNone()
    {
        QFETCH(QByteArray, jpeg);
        QVERIFY(ExifData::ofJpeg(jpeg).isEmpty());
    }

    void aPhoneFileGivesItsData()
    {
        QTemporaryDir dir;
        QImage upright(30, 40, QImage::Format_RGB32);
        upright.fill(Qt::blue);
        const QString path = SampleFiles::phoneJpeg(dir.path(), "IMG_0001.JPG", upright);
        // Compares the whole block, so the data must come out without the segment's marker and
        // length.
        QCOMPARE(ExifData::ofFile(path), SampleFiles::phoneExif(true, 6, {30, 40}));
        QVERIFY(ExifData::ofFile(dir.filePath("missing.jpg")).isEmpty());
    }
};

QTEST_MAIN(TestExifData)
#include "tst_exifdata.moc"
