/*
 * Makes a preview of a file from the first of three sources that gives one: the image reader, the
 * first page of a PDF, then the desktop's thumbnail cache. Each later source is tried only while
 * the result is still null, and a null image comes out when all fail.
 */
#include "FilePreview.h"

#include "ImageFileReader.h"
#include "util/ImageGeometry.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>

namespace {

QImage fitted(const QImage& image, const QSize& size)
{
    const QSize within = ImageGeometry::fitWithin(image.size(), size);
    if (image.isNull() || within == image.size())
        return image;
    return image.scaled(within, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A thumbnail the desktop made for the file, as long as the file has not changed since.
QImage cachedPreview(const QFileInfo& file)
{
    // The cache names a thumbnail by the MD5 of the file's encoded URI, so another spelling of the
    // same path would miss it.
    const QByteArray uri = QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded();
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) +
        QStringLiteral(".png");
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                     QStringLiteral("/thumbnails"));
    const QString modified = QString::number(file.lastModified().toSecsSinceEpoch());
    // Largest first, so that scaling down starts from the most detail. A missing or outdated
    // thumbnail only moves the search to the next size.
    for (const char* size : {"xx-large", "x-large", "large", "normal"}) {
        QImage preview(cache.filePath(QLatin1String(size) + QLatin1Char('/') + name));
        if (!preview.isNull() && preview.text(QStringLiteral("Thumb::MTime")) == modified)
            return preview;
    }
    return {};
}

} // namespace

QImage FilePreview::of(const QString& path, const QSize& size)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile() || size.isEmpty())
        return {};
    QImage preview = ImageFileReader::read(path, size);
    if (preview.isNull() && isPdf(path))
        preview = firstPdfPage(path, size);
    if (preview.isNull())
        preview = fitted(cachedPreview(file), size);
    return preview;
}

// The first page on white paper: the page itself is drawn transparent, and a JPEG thumbnail
// would turn that black.
QImage FilePreview::firstPdfPage(const QString& path, const QSize& size)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None || document.pageCount() < 1)
        return {};
    const QSizeF points = document.pagePointSize(0);
    // Rounded up: a page of 595.3 by 841.9 points counts as 596 by 842, and a side below one point
    // does not become zero.
    const QSize page(int(std::ceil(points.width())), int(std::ceil(points.height())));
    if (page.isEmpty())
        return {};
    const QImage rendered = document.render(0, ImageGeometry::fitWithin(page, size));
    if (rendered.isNull())
        return {};
    QImage paper(rendered.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    // The temporary painter ends with this statement, before the paper is returned.
    QPainter(&paper).drawImage(0, 0, rendered);
    return paper;
}

bool FilePreview::isPdf(const QString& path)
{
    QFile file(path);
    // Told by the first bytes, whatever the file's name; a shorter file compares unequal.
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}
