#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The Exif data of a photo (date taken, camera, exposure, place) as cameras and phones write
// it into JPEG and HEIC files, from its TIFF header on, and what an edit changes in it. Every
// offset of the data is checked against its length: a damaged or hostile block gives no data
// rather than a read beyond it.
//
//     const QByteArray exif = ExifData::forEditedPicture(ExifData::ofFile(path), edited.size());
//     jpeg = ExifData::insertedIntoJpeg(jpeg, exif);
class ExifData {
public:
    // The Exif data of a JPEG or HEIC file; empty when it has none.
    static QByteArray ofFile(const QString& path);
    // The Exif data of a JPEG's bytes (its APP1 segment); empty when it has none.
    static QByteArray ofJpeg(const QByteArray& jpeg);
    // The data for the edited picture, which is written upright at the size given: the
    // orientation becomes 1 (as stored), the pixel dimensions the new ones, and the thumbnail of
    // the old picture is no longer referred to. Empty when the data is no valid TIFF block.
    static QByteArray forEditedPicture(const QByteArray& exif, const QSize& size);
    // The JPEG with the data as its APP1 segment after its JFIF header; the JPEG as it is when
    // there is no data, the data is too large for one segment, or the bytes are no JPEG.
    static QByteArray insertedIntoJpeg(const QByteArray& jpeg, const QByteArray& exif);
};
