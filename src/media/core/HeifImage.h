#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class QIODevice;

// What a HEIC file the program writes carries besides the picture.
struct HeifExtras {
    static constexpr int defaultThumbnailSide = 320;
    // Exif data starting with its TIFF header; none when empty.
    QByteArray exif;
    // The longer side of the embedded thumbnail, which viewers that list many photos read
    // instead of the whole picture; 0 for none.
    int thumbnailSide = defaultThumbnailSide;
};

// HEIC and other HEIF pictures, which Qt cannot read, over libheif. The picture comes upright
// (libheif applies the file's rotation and mirroring), tagged with the colour space its colour
// profile names. A decode that would need more memory than Qt's image allocation limit is
// refused, as Qt refuses its own formats.
class HeifImage {
public:
    // Whether the file starts as a HEIF file libheif can decode.
    static bool canRead(const QString& path);
    // The upright size of the primary picture; invalid when the file cannot be read.
    static QSize size(const QString& path);
    // The primary picture in 8 bits a channel; with a box, fitted within it (never enlarged),
    // from the file's own thumbnail when that is large enough. Null when the file cannot be
    // read.
    static QImage read(const QString& path, const QSize& fitWithin = {});
    // The primary picture whole and as deep as it is stored: a picture of more than 8 bits a
    // channel comes in 16 (Format_RGBA64), one with transparency keeps its alpha channel.
    static QImage readOriginal(const QString& path);
    // The primary picture of a HEIF file's bytes (a photo inside an address book's card).
    static QImage fromData(const QByteArray& data);
    // The primary picture's Exif data from its TIFF header on; empty when it has none.
    static QByteArray exif(const QString& path);
    // Writes the picture as HEIC (quality 0 to 100) through a temporary file that replaces the
    // target only once complete. A picture of 16 bits a channel is written in 10, a picture's
    // colour space as its colour profile, transparency only where the picture has an alpha
    // channel. Null on success, else the reason.
    static QString write(const QImage& image, const QString& path, int quality,
                         const HeifExtras& extras = {});
    // Writes the picture as HEIC to an open device, for a caller that commits it with others.
    static QString write(const QImage& image, QIODevice& device, int quality,
                         const HeifExtras& extras = {});
};
