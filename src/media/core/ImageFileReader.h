#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Reads picture files of every format the application shows: Qt's own and its plugins' (JPEG,
// PNG, TIFF, WebP and more) and HEIC. Pictures come upright, and decoding stays within Qt's
// image allocation limit. Safe on any thread.
class ImageFileReader {
public:
    // Whether the file's content is a picture of a readable format.
    static bool canRead(const QString& path);
    // The picture's size as stored; invalid when it cannot be read.
    static QSize size(const QString& path);
    // The picture fitted within the box (never enlarged), decoded straight to that size where
    // the format allows; with no box at its own size. Null when it cannot be read.
    static QImage read(const QString& path, const QSize& fitWithin = {});
    // A picture file's bytes (a photo inside an address book's card) at its own size; null when
    // they are no picture of a readable format.
    static QImage fromData(const QByteArray& data);
};
