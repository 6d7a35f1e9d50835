#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;
class QIODevice;

// HEIC and other HEIF pictures, which Qt cannot read, over libheif. The picture comes upright
// (libheif applies the file's rotation and mirroring). A decode that would need more memory
// than Qt's image allocation limit is refused, as Qt refuses its own formats.
class HeifImage {
public:
    // Whether the file starts as a HEIF file libheif can decode.
    static bool canRead(const QString& path);
    // The upright size of the primary picture; invalid when the file cannot be read.
    static QSize size(const QString& path);
    // The primary picture; with a box, fitted within it (never enlarged), from the file's own
    // thumbnail when that is large enough. Null when the file cannot be read.
    static QImage read(const QString& path, const QSize& fitWithin = {});
    // The primary picture of a HEIF file's bytes (a photo inside an address book's card).
    static QImage fromData(const QByteArray& data);
    // Writes the picture as HEIC (quality 0 to 100) through a temporary file that replaces the
    // target only once complete. Null on success, else the reason.
    static QString write(const QImage& image, const QString& path, int quality);
    // Writes the picture as HEIC to an open device, for a caller that commits it with others.
    static QString write(const QImage& image, QIODevice& device, int quality);
};
