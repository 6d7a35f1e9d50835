#include "HeifImage.h"

#include "util/ImageGeometry.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>

#include <libheif/heif.h>

#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct Messages {
    Q_DECLARE_TR_FUNCTIONS(HeifImage)
};

// Plugins (the decoders and encoders) are registered once per process.
void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageRelease {
    void operator()(const heif_image* image) const { heif_image_release(image); }
};
struct EncoderRelease {
    void operator()(heif_encoder* encoder) const { heif_encoder_release(encoder); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<const heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<const heif_image, ImageRelease>;

bool ok(const heif_error& error)
{
    return error.code == heif_error_Ok;
}

Context openFile(const QString& path)
{
    initialise();
    Context context(heif_context_alloc());
    if (!context || !ok(heif_context_read_from_file(context.get(),
                                                    QFile::encodeName(path).constData(), nullptr)))
        return {};
    return context;
}

// The context reads straight from data, which must outlive it.
Context openData(const QByteArray& data)
{
    initialise();
    Context context(heif_context_alloc());
    if (!context || !ok(heif_context_read_from_memory_without_copy(context.get(), data.constData(),
                                                                   size_t(data.size()), nullptr)))
        return {};
    return context;
}

// Whether the bytes start as a HEIF file libheif can decode.
bool isHeif(const QByteArray& bytes)
{
    initialise();
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.constData()),
                               int(qMin(bytes.size(), qsizetype(64)))) ==
           heif_filetype_yes_supported;
}

Handle primaryImage(heif_context* context)
{
    heif_image_handle* handle = nullptr;
    if (!ok(heif_context_get_primary_image_handle(context, &handle)))
        return {};
    return Handle(handle);
}

QSize sizeOf(const heif_image_handle* handle)
{
    return {heif_image_handle_get_width(handle), heif_image_handle_get_height(handle)};
}

// Within Qt's allocation limit for a 32-bit image of that size, as QImageReader counts it.
bool withinAllocationLimit(const QSize& size)
{
    if (size.isEmpty())
        return false;
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit == 0 || qint64(size.width()) * size.height() * 4 <= limit;
}

// The embedded thumbnail when it covers the box, so that the full picture need not be decoded.
Handle thumbnailCovering(const heif_image_handle* primary, const QSize& box)
{
    const QSize wanted = ImageGeometry::fitWithin(sizeOf(primary), box);
    heif_item_id ids[4];
    const int count = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids, 4);
    for (int i = 0; i < count; ++i) {
        heif_image_handle* thumbnail = nullptr;
        if (!ok(heif_image_handle_get_thumbnail(primary, ids[i], &thumbnail)))
            continue;
        Handle handle(thumbnail);
        const QSize size = sizeOf(thumbnail);
        if (size.width() >= wanted.width() && size.height() >= wanted.height())
            return handle;
    }
    return {};
}

QImage decode(const heif_image_handle* handle)
{
    if (!withinAllocationLimit(sizeOf(handle)))
        return {};
    heif_image* decoded = nullptr;
    if (!ok(heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                              nullptr)))
        return {};
    const Image image(decoded);
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    // The wrapper does not own the pixels; copy() makes the image that outlives them.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

// The primary picture, fitted within the box when there is one, from an embedded thumbnail
// where that covers it.
QImage readPrimary(heif_context* context, const QSize& fitWithin)
{
    const Handle primary = primaryImage(context);
    if (!primary)
        return {};
    if (fitWithin.isEmpty())
        return decode(primary.get());
    const Handle thumbnail = thumbnailCovering(primary.get(), fitWithin);
    const QImage image = decode(thumbnail ? thumbnail.get() : primary.get());
    const QSize fitted = ImageGeometry::fitWithin(image.size(), fitWithin);
    if (image.isNull() || fitted == image.size())
        return image;
    return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

heif_error writeTo(heif_context*, const void* data, size_t size, void* device)
{
    auto* target = static_cast<QIODevice*>(device);
    if (target->write(static_cast<const char*>(data), qint64(size)) != qint64(size))
        return {heif_error_Encoding_error, heif_suberror_Cannot_write_output_data, "cannot write"};
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// The picture as one interleaved RGBA plane of a new libheif image.
heif_image* toHeif(const QImage& source)
{
    const QImage rgba = source.convertToFormat(QImage::Format_RGBA8888);
    heif_image* image = nullptr;
    if (!ok(heif_image_create(rgba.width(), rgba.height(), heif_colorspace_RGB,
                              heif_chroma_interleaved_RGBA, &image)))
        return nullptr;
    if (!ok(heif_image_add_plane(image, heif_channel_interleaved, rgba.width(), rgba.height(),
                                 8))) {
        heif_image_release(image);
        return nullptr;
    }
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < rgba.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgba.constScanLine(y), size_t(rgba.width()) * 4);
    return image;
}

QString encode(const QImage& picture, int quality, QIODevice& device)
{
    if (picture.isNull())
        return Messages::tr("There is no picture to write.");
    initialise();
    const Context context(heif_context_alloc());
    heif_encoder* rawEncoder = nullptr;
    if (!context ||
        !ok(heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &rawEncoder)))
        return Messages::tr("No HEIC encoder is available.");
    const std::unique_ptr<heif_encoder, EncoderRelease> encoder(rawEncoder);
    heif_encoder_set_lossy_quality(encoder.get(), quality);
    const Image image(toHeif(picture));
    if (!image)
        return Messages::tr("The picture cannot be converted for HEIC.");
    heif_error error =
        heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, nullptr);
    if (!ok(error))
        return QString::fromUtf8(error.message);
    heif_writer writer{1, writeTo};
    error = heif_context_write(context.get(), &writer, &device);
    if (!ok(error)) {
        const auto* file = qobject_cast<const QFileDevice*>(&device);
        return file && file->error() != QFileDevice::NoError ? file->errorString()
                                                             : QString::fromUtf8(error.message);
    }
    return {};
}

} // namespace

bool HeifImage::canRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && isHeif(file.read(64));
}

QSize HeifImage::size(const QString& path)
{
    if (!canRead(path))
        return {};
    const Context context = openFile(path);
    const Handle handle = context ? primaryImage(context.get()) : Handle();
    return handle ? sizeOf(handle.get()) : QSize();
}

QImage HeifImage::read(const QString& path, const QSize& fitWithin)
{
    if (!canRead(path))
        return {};
    const Context context = openFile(path);
    return context ? readPrimary(context.get(), fitWithin) : QImage();
}

QImage HeifImage::fromData(const QByteArray& data)
{
    if (!isHeif(data))
        return {};
    const Context context = openData(data);
    return context ? readPrimary(context.get(), {}) : QImage();
}

QString HeifImage::write(const QImage& image, const QString& path, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString error = encode(image, quality, file);
    if (!error.isNull())
        return error;
    if (!file.commit())
        return file.errorString();
    return {};
}

QString HeifImage::write(const QImage& image, QIODevice& device, int quality)
{
    return encode(image, quality, device);
}
