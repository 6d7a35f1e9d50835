#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// Files of the kinds users attach, made on the spot in a folder of the test.
class SampleFiles {
public:
    // A picture of one colour in the format ("jpeg", "png", "tiff", "heic"...).
    static QString picture(const QString& folder, const QString& name, const QSize& size,
                           const QColor& colour, const char* format);
    // A one-page PDF whose page, of that size in points, is filled with the colour.
    static QString pdf(const QString& folder, const QString& name, const QSizeF& page,
                       const QColor& colour);
    static QString file(const QString& folder, const QString& name, const QByteArray& bytes);
    // A JPEG cut short after its header: it announces a picture but does not decode.
    static QString corruptJpeg(const QString& folder, const QString& name);
    // A PNG announcing side x side pixels, far too many to decode.
    static QString hugePng(const QString& folder, const QString& name, quint32 side = 200000);
    // Red on the left half, blue on the right: shows which part a crop or a turn keeps.
    static QImage halves(const QSize& size);

    // Exif data as a phone writes it, from its TIFF header on, in either byte order: the
    // camera's make, the orientation, the date taken and the pixel dimensions (width as a
    // LONG, height as a SHORT), then a directory of a thumbnail, linked or not.
    static QByteArray phoneExif(bool bigEndian, quint16 orientation, const QSize& pixels,
                                bool thumbnailLinked = true);
    static constexpr const char* dateTaken = "2023:07:14 18:30:05";
    // A JPEG as a phone writes it: the upright picture stored a quarter turn counter-clockwise,
    // with orientation 6 (turn it clockwise to show it) in its Exif data (phoneExif).
    static QString phoneJpeg(const QString& folder, const QString& name, const QImage& upright);
};
