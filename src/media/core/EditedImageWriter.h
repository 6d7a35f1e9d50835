#pragma once

#include "EditedPicture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

// Writes an edited picture back over its document's file, in the format the file's name
// promises and as richly as the format holds it: the picture's colour space as its colour
// profile, 16 bits a channel as 16 in a PNG and 10 in a HEIC, and the original's Exif data
// (date taken, camera) with the orientation reset, the picture being upright. A fresh thumbnail
// follows the attach rule (DocumentFileHandler::thumbnailToStore, JPEG at 0.5, in sRGB). Where
// the picture is clear (the corners a turn uncovers) a JPEG or HEIC gets the backdrop the editor
// draws it on, as a PNG keeps it clear. Only a regular file inside the inventory's folder is
// written over. Both files are written completely before either takes its place, so a failure
// leaves the picture as it was. Reads no record; any thread.
class EditedImageWriter {
public:
    enum class Format { Unsupported, Jpeg, Png, Heic };

    // By the file's own extension, in any letter case: jpg and jpeg JPEG, png PNG, heic and
    // heif HEIC; any other is unsupported.
    static Format formatOf(const QString& path);

    // Writes the picture as the editor shows it over the file at path and its thumbnail at
    // thumbnailPath (none: no thumbnail). Null on success, else the reason, with the picture's
    // file unchanged.
    static QString save(const EditedPicture& picture, const QString& path,
                        const std::optional<QString>& thumbnailPath, const QString& folder,
                        const QColor& backdrop);

private:
    static QString refusal(const QString& path, const std::optional<QString>& thumbnailPath,
                           const QString& folder);
    static QString encode(const QImage& picture, Format format, const QByteArray& exif,
                          QIODevice& device);
};
