/*
 * Turns image files into small cached previews without blocking the GUI thread. A request is
 * answered from the cache, or its key is marked pending and a pool thread decodes the file; the
 * result is then posted back to the GUI thread, stored and announced. The cache and the pending
 * set are touched on the GUI thread only, so they need no lock.
 */
#include "PreviewImageLoader.h"

#include "media/core/ImageFileReader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

namespace {

// In bytes: some hundreds of previews.
constexpr qsizetype cacheCost = 24 * 1024 * 1024;

qsizetype costOf(const QImage& preview)
{
    // A null preview has zero bytes but is still charged 1. A full 160 by 160 preview costs
    // 102400, so about 245 of them fill the cache.
    return qMax<qsizetype>(1, preview.sizeInBytes());
}

} // namespace

PreviewImageLoader::PreviewImageLoader(QObject* parent) : QObject(parent), m_previews(cacheCost) {}

QThreadPool* PreviewImageLoader::previewLoadingOperationQueue()
{
    // Owned by the application, so it finishes its work before the application goes.
    static QPointer<QThreadPool> pool;
    // The pointer clears itself when the application deletes the pool.
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setObjectName(QStringLiteral("IItemImageFile Preview Loading Queue"));
    }
    return pool;
}

QImage PreviewImageLoader::makePreview(const QString& path)
{
    QImage preview = ImageFileReader::read(path, QSize(maxPixelSize, maxPixelSize));
    if (preview.isNull())
        return {};
    return preview.convertToFormat(preview.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

QImage PreviewImageLoader::preview(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    if (!file.isFile())
        return {};
    const QString key =
        path + QLatin1Char('\n') + QString::number(file.lastModified().toMSecsSinceEpoch());
    if (const QImage* made = m_previews.object(key))
        return *made;
    if (m_pending.contains(key))
        return {};
    m_pending.insert(key);
    // The loader may be gone by the time the preview is made; the pointer is read on the GUI
    // thread only.
    const QPointer<PreviewImageLoader> loader(this);
    QObject* application = QCoreApplication::instance();
    previewLoadingOperationQueue()->start([loader, application, path, key] {
        const QImage preview = makePreview(path);
        // Posted to the application object because the loader may be destroyed while the worker
        // runs.
        QMetaObject::invokeMethod(
            application,
            [loader, path, key, preview] {
                if (loader)
                    loader->deliver(path, key, preview);
            },
            Qt::QueuedConnection);
    });
    return {};
}

void PreviewImageLoader::deliver(const QString& path, const QString& key, const QImage& preview)
{
    m_pending.remove(key);
    // The cache owns the copy and may evict it later; null previews are stored too.
    m_previews.insert(key, new QImage(preview), costOf(preview));
    emit previewArrived(path);
}
