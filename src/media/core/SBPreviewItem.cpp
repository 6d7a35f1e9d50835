/*
 * Pairs a document's source address with its local file and supplies the icon shown for it. The
 * first icon request stores a type icon and queues a thumbnail job; the job's result comes back
 * through the application's event loop and overwrites the stored icon. Saving turns the local file
 * into a bookmark, and loading resolves that bookmark to a path again. Items must be owned by a
 * shared_ptr, which the factory functions see to.
 */
#include "SBPreviewItem.h"

#include "FileBookmark.h"
#include "FilePreview.h"
#include "TypeIcon.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QThreadPool>

#include <atomic>

namespace {

// Shared by all items and counted when a job is queued, so requests that end without a thumbnail
// are included.
std::atomic_int thumbnailRequestCount{0};

// An address as text, percent-escaped: "file:///home/ann/My%20scan.pdf".
QString absoluteString(const QUrl& url)
{
    return QString::fromUtf8(url.toEncoded());
}

// The icon theme's icon for the file's MIME type, else the drawn page of its type, else a
// plain page: there is always an icon to open from.
QImage typeIconOf(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    QImage image = icon.pixmap(SBPreviewItem::iconSize).toImage();
    // The theme may have neither icon, which leaves a null image here.
    if (image.isNull())
        image = TypeIcon::of(path, SBPreviewItem::iconSize);
    if (image.isNull()) {
        image = QImage(SBPreviewItem::iconSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::gray);
        painter.setBrush(Qt::white);
        // In the 48 x 48 image this rectangle is 31 x 43, and the 1-pixel outline makes it 32 x
        // 44: columns 8 to 39 and rows 2 to 45, centred.
        painter.drawRect(image.rect().adjusted(8, 2, -9, -3));
    }
    // A theme icon can come smaller than asked for, or larger on a high-density screen. Scaling
    // keeps its shape, so one side may stay under 48.
    return image.size() == SBPreviewItem::iconSize
               ? image
               : image.scaled(SBPreviewItem::iconSize, Qt::KeepAspectRatio,
                              Qt::SmoothTransformation);
}

} // namespace

SBPreviewItem::SBPreviewItem(const QUrl& originalURL, const QUrl& fileURL)
    : m_originalURL(originalURL), m_resolvedFileURL(fileURL)
{
}

std::shared_ptr<SBPreviewItem> SBPreviewItem::initWithOriginalURL(const QUrl& originalURL,
                                                                  const QUrl& fileURL)
{
    // The constructor is private, which rules out make_shared. The shared_ptr is required:
    // shared_from_this() in requestThumbnail() throws without one.
    return std::shared_ptr<SBPreviewItem>(new SBPreviewItem(originalURL, fileURL));
}

std::shared_ptr<SBPreviewItem> SBPreviewItem::initWithSavedPropertyList(const QVariant& list)
{
    if (list.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariantMap map = list.toMap();
    const QVariant download = map.value(QStringLiteral("downloadURL"));
    const QVariant bookmark = map.value(QStringLiteral("bookmark"));
    // The stored types are checked before converting, as QVariant would otherwise turn a number
    // into text without complaint.
    if (download.typeId() != QMetaType::QString || bookmark.typeId() != QMetaType::QByteArray)
        return {};
    const QUrl original(download.toString());
    if (original.isEmpty() || !original.isValid())
        return {};
    const QString file = FileBookmark::resolve(bookmark.toByteArray());
    if (file.isNull())
        return {};
    return initWithOriginalURL(original, QUrl::fromLocalFile(file));
}

std::optional<QVariantMap> SBPreviewItem::propertyListForSaving() const
{
    const QByteArray bookmark = FileBookmark::create(m_resolvedFileURL.toLocalFile());
    if (bookmark.isEmpty())
        return std::nullopt;
    return QVariantMap{{QStringLiteral("downloadURL"), absoluteString(m_originalURL)},
                       {QStringLiteral("bookmark"), bookmark}};
}

QImage SBPreviewItem::iconImage()
{
    // An image set earlier through setIconImage() also ends here, and then no thumbnail is
    // requested.
    if (!m_iconImage.isNull())
        return m_iconImage;
    m_iconImage = typeIconOf(m_resolvedFileURL.toLocalFile());
    requestThumbnail();
    return m_iconImage;
}

void SBPreviewItem::setIconImage(const QImage& image)
{
    m_iconImage = image;
}

void SBPreviewItem::requestThumbnail()
{
    ++thumbnailRequestCount;
    // The job keeps the item until it has run, so a late thumbnail still reaches it.
    std::shared_ptr<SBPreviewItem> self = shared_from_this();
    thumbnailQueue().start([self] {
        // Runs on a pool thread and reads only the const URL, which needs no lock.
        const QImage thumbnail = FilePreview::of(self->m_resolvedFileURL.toLocalFile(), iconSize);
        if (thumbnail.isNull())
            return;
        // m_iconImage belongs to the GUI thread, so the worker posts the change there instead of
        // making it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, thumbnail] { self->setIconImage(thumbnail); },
            Qt::QueuedConnection);
    });
}

QString SBPreviewItem::displayName() const
{
    return QFileInfo(m_resolvedFileURL.path()).fileName();
}

QString SBPreviewItem::previewItemTitle() const
{
    return absoluteString(m_originalURL);
}

QString SBPreviewItem::description() const
{
    // The three texts go into one arg() call, which replaces all the markers in a single pass.
    // With chained calls, an escape such as %20 inside an address could be taken for a marker.
    return QStringLiteral("<%1 %2 (from %3)>")
        .arg(QStringLiteral("SBPreviewItem"), absoluteString(m_resolvedFileURL),
             absoluteString(m_originalURL));
}

QThreadPool& SBPreviewItem::thumbnailQueue()
{
    // Created on first use and never deleted, so no pool destructor waits for running thumbnails
    // at exit.
    static QThreadPool* queue = [] {
        auto* pool = new QThreadPool;
        pool->setMaxThreadCount(2);
        return pool;
    }();
    return *queue;
}

int SBPreviewItem::thumbnailRequests()
{
    return thumbnailRequestCount;
}
