#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

class QThreadPool;

// Small previews of image files for list cells, made off the GUI thread. A cell asks for the
// preview of its file each time it is painted: a preview already made for the file as it is
// now comes back at once; otherwise the preview is queued once (a repeated ask while it is being
// made queues nothing more) and previewArrived follows on the GUI thread, when the owner repaints.
// A file that gives no preview is remembered as such until it changes, so it is not read again.
class PreviewImageLoader : public QObject {
    Q_OBJECT

public:
    // The longer side of a preview, in pixels.
    static constexpr int maxPixelSize = 160;

    explicit PreviewImageLoader(QObject* parent = nullptr);

    // Null while the preview is being made, and for a missing file or one that is no image.
    QImage preview(const QString& path);

    // The one pool that makes the previews of every loader.
    static QThreadPool* previewLoadingOperationQueue();
    // The preview made at once on the calling thread: the picture upright, in the screen's
    // colours, decoded straight to at most maxPixelSize on its longer side (never enlarged), in
    // any format ImageFileReader reads. Null when it cannot be read.
    static QImage makePreview(const QString& path);

signals:
    void previewArrived(const QString& path);

private:
    void deliver(const QString& path, const QString& key, const QImage& preview);

    // Keyed by path and modification time, so an edited file is read again.
    QCache<QString, QImage> m_previews;
    QSet<QString> m_pending;
};
