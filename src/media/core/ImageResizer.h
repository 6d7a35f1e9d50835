#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <variant>

// The PNG save failed because the picture gave no PNG data. Its values are all alike.
struct NSImageExtensionError {
    bool operator==(const NSImageExtensionError&) const = default;
};
size_t qHash(NSImageExtensionError, size_t seed = 0) noexcept;

// Resizing and re-encoding pictures for the reports, with a few image utilities beside. Sizes
// are in points, one pixel per point in every new image; computed sizes are floored. Each
// operation renders its result at once and gives a null image (or an error) instead of failing.
class ImageResizer {
public:
    // Scaled to the target's height, keeping the shape; the target's width is not used.
    static QImage resizeMaintainingAspectRatioWithSize(const QSizeF& target, const QImage& image);
    // The picture after a JPEG round trip at the level (0 smallest file, 1 best quality).
    static QImage compressImage(const QImage& image, float compressionLevel);

    // The picture drawn into exactly that size.
    static QImage imageCopyWithSize(const QImage& image, const QSizeF& size);
    // Scaled to cover the size, keeping the shape (the height's scale when the two are equal).
    static QImage resizeFillingSize(const QImage& image, const QSizeF& size);
    // The centre of the picture, once it covers the size, cut to exactly that size.
    static QImage cropToSize(const QImage& image, const QSizeF& size);
    // Empty when the picture cannot be encoded.
    static QByteArray pngRepresentation(const QImage& image);
    // Writes the PNG atomically to a file URL: nothing on success, NSImageExtensionError without
    // PNG data, else the write's reason.
    using SaveError = std::variant<std::monostate, NSImageExtensionError, QString>;
    static SaveError savePNGToURL(const QImage& image, const QUrl& url);
};
