#include "DragDropImageView.h"

#include "DragDropImageViewDelegate.h"
#include "media/core/FilePreview.h"
#include "media/core/TypeIcon.h"
#include "util/ImageUtils.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QImageReader>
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
    return !path.isEmpty() && QImageReader(path).canRead();
}

// What the well shows for a dropped file: its picture, else its preview, else its type icon.
QImage shownImage(const QString& path, const QMimeData* mime)
{
    QImage image = ImageUtils::imageWithContentsOfFile(path, shownPictureLimit);
    if (image.isNull() && mime->hasImage())
        image = qvariant_cast<QImage>(mime->imageData());
    if (image.isNull())
        image = FilePreview::of(path, previewSize);
    if (image.isNull())
        image = TypeIcon::of(path, iconSize);
    if (image.isNull())
        image = QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(iconSize).toImage();
    return image;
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

DragDropImageView::DragDropImageView(QWidget* parent) : ImageView(parent)
{
    setAcceptDrops(true);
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
    if (!m_highlight)
        return;
    QPainter painter(this);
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
    setImage(shownImage(*path, mime));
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
