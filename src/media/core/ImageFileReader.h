#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The one reader of picture files of every format the application shows: Qt's own and its
// plugins' (JPEG, PNG, TIFF, WebP and more) and HEIC. Pictures come upright. Decoding stays
// within the image allocation limit, which the application raises to what the machine can hold
// (ImageUtils::decodeAllocationLimit), and a picture to be shown small is decoded straight to
// that size where the format allows. Safe on any thread; a large picture takes long, so the
// screens read on a worker (LatestImageJob).
class ImageFileReader {
public:
    // Whether the file's content is a picture of a readable format.
    static bool canRead(const QString& path);
    // The picture's size as stored; invalid when it cannot be read.
    static QSize size(const QString& path);
    // The picture to be shown: in the screen's colours (converted from the file's colour
    // profile to sRGB), fitted within the box (never enlarged), decoded straight to that size
    // where the format allows; with no box at its own size. Null when it cannot be read.
    static QImage read(const QString& path, const QSize& fitWithin = {});
    // The picture as stored, for the image editor to write back: whole, in the file's own
    // colour space (the image's, for the writer to embed) and depth (16 bits a channel for a
    // picture of more than 8). Null when it cannot be read.
    static QImage readOriginal(const QString& path);
    // A picture file's bytes (a photo inside an address book's card) at its own size, in the
    // screen's colours; null when they are no picture of a readable format.
    static QImage fromData(const QByteArray& data);
    // The picture converted from its colour space to sRGB, as screens show it; one without a
    // colour space, or in one Qt cannot convert from, is given back as it is.
    static QImage inScreenColours(const QImage& image);
};
