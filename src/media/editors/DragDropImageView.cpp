#include "DragDropImageView.h"

#include "DragDropImageViewDelegate.h"
#include "media/core/FilePreview.h"
#include "media/core/ImageFileReader.h"
#include "media/core/LatestImageJob.h"
#include "media/core/TypeIcon.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QSaveFile>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>

namespace {

// A dropped picture is shown no larger than this; the well never needs more.
constexpr QSize shownPictureLimit(2048, 2048);
constexpr QSize previewSize(100, 140);
constexpr QSize iconSize(128, 128);

// The path of the drag's first address when it names a local regular file, else empty.
QString localRegularFile(const QMimeData* mime)
{
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isFile() ? path : QString();
}

bool carriesPicture(const QMimeData* mime)
{
    if (mime->hasImage())
        return true;
    const QString path = localRegularFile(mime);
    return !path.isEmpty() && ImageFileReader::canRead(path);
}

// What a worker makes of a dropped file: its picture, else its preview.
QImage pictureOrPreview(const QString& path)
{
    const QImage image = ImageFileReader::read(path, shownPictureLimit);
    return image.isNull() ? FilePreview::of(path, previewSize) : image;
}

// What the well shows for a dropped file of which a worker made nothing: the picture the drag
// carried, else its type icon, else a plain file icon. The icon theme is read on the GUI
// thread only.
QImage standIn(const QString& path, const QImage& dragged)
{
    if (!dragged.isNull())
        return dragged;
    const QImage icon = TypeIcon::of(path, iconSize);
    if (!icon.isNull())
        return icon;
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(iconSize).toImage();
}

// Files offered by drags live below here until the application ends; each drag gets a folder
// of its own, so that a drag never writes over the file of an earlier one still being copied.
QString newDragFolder()
{
    static std::unique_ptr<QTemporaryDir> root;
    if (!root)
        root = std::make_unique<QTemporaryDir>();
    if (!root->isValid())
        return {};
    QTemporaryDir folder(QDir(root->path()).filePath(QStringLiteral("drag-XXXXXX")));
    folder.setAutoRemove(false);
    return folder.isValid() ? folder.path() : QString();
}

} // namespace

DragDropImageView::DragDropImageView(QWidget* parent)
    : ImageView(parent), m_imageJob(new LatestImageJob(this))
{
    setAcceptDrops(true);
}

void DragDropImageView::setImage(const QImage& image)
{
    m_imageJob->cancel();
    ImageView::setImage(image);
}

bool DragDropImageView::isLoading() const
{
    return m_imageJob->isRunning();
}

void DragDropImageView::showFile(const QString& path, const QSize& size)
{
    load([path, size] { return FilePreview::of(path, size); },
         [path, size] { return TypeIcon::of(path, size); });
}

void DragDropImageView::load(const std::function<QImage()>& make,
                             const std::function<QImage()>& instead)
{
    ImageView::setImage({});
    m_imageJob->start<QImage>(make, [this, instead](const QImage& made) {
        ImageView::setImage(made.isNull() ? instead() : made);
    });
    update();
}

void DragDropImageView::setAllowDrop(bool allow)
{
    m_allowDrop = allow;
    if (!allow)
        setHighlight(false);
}

void DragDropImageView::setHighlight(bool highlight)
{
    m_highlight = highlight;
    update();
}

void DragDropImageView::paintEvent(QPaintEvent* event)
{
    ImageView::paintEvent(event);
    QPainter painter(this);
    if (isLoading()) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, tr("Loading..."));
    }
    if (!m_highlight)
        return;
    painter.setPen(QPen(Qt::gray, 5));
    painter.drawRect(rect());
}

void DragDropImageView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_allowDrop) {
        event->ignore();
        return;
    }
    if (carriesPicture(event->mimeData()) && (event->possibleActions() & Qt::CopyAction))
        setHighlight(true);
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void DragDropImageView::dragLeaveEvent(QDragLeaveEvent* event)
{
    ImageView::dragLeaveEvent(event);
    setHighlight(false);
}

void DragDropImageView::dropEvent(QDropEvent* event)
{
    setHighlight(false);
    if (!m_allowDrop) {
        event->ignore();
        return;
    }
    if (performDragOperation(event->mimeData(), event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool DragDropImageView::performDragOperation(const QMimeData* mime, const QObject* source)
{
    if (source == this)
        return true;
    QString path;
    const bool done = takeFile(mime, &path);
    if (m_delegate)
        m_delegate->dropComplete(done ? path : QString());
    return done;
}

bool DragDropImageView::takeFile(const QMimeData* mime, QString* path)
{
    *path = localRegularFile(mime);
    if (path->isEmpty())
        return false;
    // The drag's data lasts only as long as the drop: its picture is taken now.
    const QImage dragged = mime->hasImage() ? qvariant_cast<QImage>(mime->imageData()) : QImage();
    const QString file = *path;
    load([file] { return pictureOrPreview(file); },
         [file, dragged] { return standIn(file, dragged); });
    return true;
}

void DragDropImageView::mousePressEvent(QMouseEvent* event)
{
    if (!m_dragGesture.press(event))
        ImageView::mousePressEvent(event);
}

void DragDropImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_allowDrag || !m_dragGesture.beginsDrag(event))
        return ImageView::mouseMoveEvent(event);
    if (QMimeData* mime = dragData())
        m_dragGesture.exec(this, mime, image());
}

void DragDropImageView::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragGesture.release();
    ImageView::mouseReleaseEvent(event);
}

QStringList DragDropImageView::namesOfPromisedFilesDroppedAtDestination() const
{
    if (image().isNull())
        return {};
    const QString folder = newDragFolder();
    if (folder.isEmpty())
        return {};
    QSaveFile file(QDir(folder).filePath(QStringLiteral("test.png")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&file, "png");
    if (!writer.write(image()) || !file.commit())
        return {};
    return {file.fileName()};
}

QMimeData* DragDropImageView::dragData() const
{
    if (image().isNull())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setImageData(image());
    const QStringList files = namesOfPromisedFilesDroppedAtDestination();
    if (!files.isEmpty())
        mime->setUrls({QUrl::fromLocalFile(files.first())});
    return mime;
}
