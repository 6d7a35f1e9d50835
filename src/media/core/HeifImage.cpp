#include "HeifImage.h"

#include "util/ImageGeometry.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>
#include <QtEndian>

#include <libheif/heif.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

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

// 16-bit channels are what Qt holds a deeper picture in, in the machine's byte order.
constexpr heif_chroma deepChroma = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                       ? heif_chroma_interleaved_RRGGBBAA_LE
                                       : heif_chroma_interleaved_RRGGBBAA_BE;
constexpr heif_chroma deepOpaqueChroma = QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                             ? heif_chroma_interleaved_RRGGBB_LE
                                             : heif_chroma_interleaved_RRGGBB_BE;

bool isDeep(const heif_image_handle* handle)
{
    return heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
}

// Within Qt's allocation limit for an image of that size, as QImageReader counts it.
bool withinAllocationLimit(const QSize& size, int bytesPerPixel)
{
    if (size.isEmpty())
        return false;
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    return limit == 0 || qint64(size.width()) * size.height() * bytesPerPixel <= limit;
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

// Transfer characteristics of the colour description: the curves Qt knows. HDR curves (PQ,
// HLG) have none, and such a picture is shown as it is stored.
std::optional<QColorSpace::TransferFunction> transferOf(heif_transfer_characteristics transfer,
                                                        float* gamma)
{
    switch (transfer) {
    case heif_transfer_characteristic_IEC_61966_2_1:
    // The BT.709 family is close enough to sRGB's curve to show the same.
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit:
    case heif_transfer_characteristic_unspecified:
        return QColorSpace::TransferFunction::SRgb;
    case heif_transfer_characteristic_linear:
        return QColorSpace::TransferFunction::Linear;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M:
        *gamma = 2.2f;
        return QColorSpace::TransferFunction::Gamma;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G:
        *gamma = 2.8f;
        return QColorSpace::TransferFunction::Gamma;
    default:
        return std::nullopt;
    }
}

QColorSpace fromNclx(const heif_color_profile_nclx& nclx)
{
    float gamma = 0;
    const auto transfer = transferOf(nclx.transfer_characteristics, &gamma);
    if (!transfer)
        return {};
    const auto point = [](float x, float y) { return QPointF(x, y); };
    return QColorSpace(point(nclx.color_primary_white_x, nclx.color_primary_white_y),
                       point(nclx.color_primary_red_x, nclx.color_primary_red_y),
                       point(nclx.color_primary_green_x, nclx.color_primary_green_y),
                       point(nclx.color_primary_blue_x, nclx.color_primary_blue_y), *transfer,
                       gamma);
}

// The colour space the picture's colour profile names: its ICC profile, else its colour
// description; invalid (taken as sRGB) when it has neither or one Qt cannot use.
QColorSpace colourSpaceOf(const heif_image_handle* handle)
{
    const size_t iccSize = heif_image_handle_get_raw_color_profile_size(handle);
    if (iccSize > 0) {
        QByteArray icc(qsizetype(iccSize), Qt::Uninitialized);
        if (ok(heif_image_handle_get_raw_color_profile(handle, icc.data())))
            return QColorSpace::fromIccProfile(icc);
        return {};
    }
    heif_color_profile_nclx* nclx = nullptr;
    if (!ok(heif_image_handle_get_nclx_color_profile(handle, &nclx)) || !nclx)
        return {};
    const QColorSpace space = fromNclx(*nclx);
    heif_nclx_color_profile_free(nclx);
    return space;
}

// A decoded plane of 16-bit channels holding values of the given depth, spread to 16 bits.
QImage deepImage(const uint8_t* pixels, int width, int height, int stride, int bits, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    if (image.isNull())
        return {};
    const int channels = alpha ? 4 : 3;
    const int up = 16 - bits;
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const quint16*>(pixels + qsizetype(y) * stride);
        auto* to = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const quint16 value = from[x * channels + c];
                to[x * 4 + c] = up > 0 ? quint16(value << up | value >> (bits - up)) : value;
            }
            const quint16 opacity = alpha ? from[x * channels + 3] : quint16(0xffff);
            to[x * 4 + 3] =
                alpha && up > 0 ? quint16(opacity << up | opacity >> (bits - up)) : opacity;
        }
    }
    return image;
}

// The picture in 8 bits a channel, or, with deep, as deep as it is stored; transparent only
// where it has an alpha channel.
QImage decode(const heif_image_handle* handle, bool deep)
{
    deep = deep && isDeep(handle);
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    if (!withinAllocationLimit(sizeOf(handle), deep ? 8 : 4))
        return {};
    const heif_chroma chroma =
        deep ? (alpha ? deepChroma : deepOpaqueChroma)
             : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* decoded = nullptr;
    if (!ok(heif_decode_image(handle, &decoded, heif_colorspace_RGB, chroma, nullptr)))
        return {};
    const Image image(decoded);
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    QImage result;
    if (deep) {
        const int bits = heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved);
        result = deepImage(pixels, width, height, stride, std::clamp(bits, 9, 16), alpha);
    } else {
        // In the 32-bit formats Qt converts, scales and draws fastest. The wrapper does not own
        // the pixels; the conversion makes the image that outlives them.
        result = QImage(pixels, width, height, stride,
                        alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
                     .convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    result.setColorSpace(colourSpaceOf(handle));
    return result;
}

// The primary picture, fitted within the box when there is one, from an embedded thumbnail
// where that covers it.
QImage readPrimary(heif_context* context, const QSize& fitWithin, bool deep = false)
{
    const Handle primary = primaryImage(context);
    if (!primary)
        return {};
    if (fitWithin.isEmpty())
        return decode(primary.get(), deep);
    const Handle thumbnail = thumbnailCovering(primary.get(), fitWithin);
    QImage image = decode(thumbnail ? thumbnail.get() : primary.get(), false);
    const QSize fitted = ImageGeometry::fitWithin(image.size(), fitWithin);
    if (image.isNull() || fitted == image.size())
        return image;
    const QColorSpace space = image.colorSpace();
    image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setColorSpace(space);
    return image;
}

QByteArray exifOf(const heif_image_handle* handle)
{
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return {};
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    // The block starts with the offset of the TIFF header after its own four bytes.
    if (size < 4 || size > size_t(std::numeric_limits<int>::max()))
        return {};
    QByteArray block(qsizetype(size), Qt::Uninitialized);
    if (!ok(heif_image_handle_get_metadata(handle, id, block.data())))
        return {};
    const quint32 offset = qFromBigEndian<quint32>(block.constData());
    if (offset > quint32(block.size() - 4))
        return {};
    return block.mid(4 + qsizetype(offset));
}

heif_error writeTo(heif_context*, const void* data, size_t size, void* device)
{
    auto* target = static_cast<QIODevice*>(device);
    if (target->write(static_cast<const char*>(data), qint64(size)) != qint64(size))
        return {heif_error_Encoding_error, heif_suberror_Cannot_write_output_data, "cannot write"};
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// A new libheif image of one interleaved plane: 10 bits a channel for a picture of 16, else 8;
// with alpha only where the picture has an alpha channel.
heif_image* toHeif(const QImage& source)
{
    const bool deep = source.depth() == 64;
    const bool alpha = source.hasAlphaChannel();
    const QImage pixels =
        source.convertToFormat(deep ? (alpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64)
                                    : (alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888));
    const heif_chroma chroma =
        deep ? (alpha ? deepChroma : deepOpaqueChroma)
             : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* image = nullptr;
    if (!ok(heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB, chroma,
                              &image)))
        return nullptr;
    if (!ok(heif_image_add_plane(image, heif_channel_interleaved, pixels.width(), pixels.height(),
                                 deep ? 10 : 8))) {
        heif_image_release(image);
        return nullptr;
    }
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < pixels.height(); ++y) {
        uint8_t* line = plane + qsizetype(y) * stride;
        if (!deep) {
            std::memcpy(line, pixels.constScanLine(y), size_t(pixels.width()) * channels);
            continue;
        }
        const auto* from = reinterpret_cast<const quint16*>(pixels.constScanLine(y));
        auto* to = reinterpret_cast<quint16*>(line);
        for (int x = 0; x < pixels.width(); ++x)
            for (int c = 0; c < channels; ++c)
                to[x * channels + c] = quint16(from[x * 4 + c] >> 6);
    }
    if (source.colorSpace().isValid()) {
        const QByteArray icc = source.colorSpace().iccProfile();
        if (!icc.isEmpty())
            heif_image_set_raw_color_profile(image, "prof", icc.constData(), size_t(icc.size()));
    }
    return image;
}

// No coding blocks below 32 pixels where the picture leaves room for them: at a high quality
// they barely make the file smaller (1 %) or truer (under 1 dB) and take a third of the time.
// A picture under 32 pixels a side, which libheif codes in smaller blocks, and one of no size
// given keep x265's 8.
void setSmallestBlock(heif_encoder* encoder, const QSize& picture)
{
    const bool roomy = std::min(picture.width(), picture.height()) >= 32;
    heif_encoder_set_parameter_string(encoder, "x265:min-cu-size", roomy ? "32" : "8");
}

QString encode(const QImage& picture, int quality, const HeifExtras& extras, QIODevice& device)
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
    // x265's default preset, slow, spends 20 s and more on a 12-megapixel photo at a high
    // quality; ultrafast takes a fifth of the time for a file of the same size, and at this
    // quality (about 55 dB) the decibel or two it gives up does not show. An encoder without
    // presets keeps its own way.
    heif_encoder_set_parameter_string(encoder.get(), "preset", "ultrafast");
    // That preset's own depth of intra transform splits, which libheif otherwise raises to 2
    // at a fifth more time.
    heif_encoder_set_parameter_integer(encoder.get(), "tu-intra-depth", 1);
    // As many workers as processors the application may run on (all of them, unless it was
    // pinned to some): x265 would start one for each processor of the machine and let them run
    // on every one, past the set the system gave the process.
    heif_encoder_set_parameter_string(encoder.get(), "x265:pools",
                                      QByteArray::number(QThread::idealThreadCount()).constData());
    setSmallestBlock(encoder.get(), picture.size());
    const Image image(toHeif(picture));
    if (!image)
        return Messages::tr("The picture cannot be converted for HEIC.");
    heif_image_handle* rawHandle = nullptr;
    heif_error error =
        heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &rawHandle);
    if (!ok(error))
        return QString::fromUtf8(error.message);
    const Handle handle(rawHandle);
    // A picture that fits the thumbnail's size is its own (libheif refuses to make one).
    if (extras.thumbnailSide > 0 &&
        std::max(picture.width(), picture.height()) > extras.thumbnailSide) {
        heif_image_handle* thumbnail = nullptr;
        setSmallestBlock(encoder.get(), {});
        error =
            heif_context_encode_thumbnail(context.get(), image.get(), handle.get(), encoder.get(),
                                          nullptr, extras.thumbnailSide, &thumbnail);
        if (!ok(error))
            return QString::fromUtf8(error.message);
        heif_image_handle_release(thumbnail);
    }
    if (!extras.exif.isEmpty()) {
        error = heif_context_add_exif_metadata(context.get(), handle.get(), extras.exif.constData(),
                                               int(extras.exif.size()));
        if (!ok(error))
            return QString::fromUtf8(error.message);
    }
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

QImage HeifImage::readOriginal(const QString& path)
{
    if (!canRead(path))
        return {};
    const Context context = openFile(path);
    return context ? readPrimary(context.get(), {}, true) : QImage();
}

QImage HeifImage::fromData(const QByteArray& data)
{
    if (!isHeif(data))
        return {};
    const Context context = openData(data);
    return context ? readPrimary(context.get(), {}) : QImage();
}

QByteArray HeifImage::exif(const QString& path)
{
    if (!canRead(path))
        return {};
    const Context context = openFile(path);
    const Handle handle = context ? primaryImage(context.get()) : Handle();
    return handle ? exifOf(handle.get()) : QByteArray();
}

QString HeifImage::write(const QImage& image, const QString& path, int quality,
                         const HeifExtras& extras)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QString error = encode(image, quality, extras, file);
    if (!error.isNull())
        return error;
    if (!file.commit())
        return file.errorString();
    return {};
}

QString HeifImage::write(const QImage& image, QIODevice& device, int quality,
                         const HeifExtras& extras)
{
    return encode(image, quality, extras, device);
}
