/*
 * Paints a stack of pictures in a round shape and turns mouse and drag events into clicks,
 * outgoing drags and drops. setAVImage() fills the stack that paintEvent() hands to paintAvatar(),
 * while a drop goes to the inherited image(), which dragPicture() prefers when a drag starts.
 * Press, move and release all pass through m_dragGesture, so one press can become a click or a
 * drag. A drag's PNG is written to a temporary folder before the drag begins.
 */
#include "AGAvatarImageView.h"

#include "NamedImages.h"
#include "util/ImageUtils.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>

namespace {

// A format with an alpha channel still counts as opaque when each pixel's alpha is 255. A null
// image has no alpha channel, so it counts as opaque too.
bool isOpaque(const QImage& image)
{
    if (!image.hasAlphaChannel())
        return true;
    // One known 32-bit layout, whatever the source format, so that the scan lines can be read as
    // QRgb.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

QString firstLocalFile(const QMimeData* mime)
{
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return {};
}

// For a file, canRead() looks for a format it recognises without decoding the whole picture, so a
// true answer does not promise that loading will succeed.
bool isPicture(const QMimeData* mime)
{
    if (mime->hasImage())
        return true;
    const QString path = firstLocalFile(mime);
    return !path.isEmpty() && QImageReader(path).canRead();
}

// The file's icon; the style's plain file icon where the desktop has none.
QImage fileIcon(const QString& path)
{
    const QSize size(128, 128);
    QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QImage image = icon.pixmap(size).toImage();
    // pixmap() may return another size than the one asked for, so the result is stretched to
    // exactly 128 x 128.
    return image.isNull() ? image
                          : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Files offered by drags live here until the application ends; the drop target copies them.
QString dragFolder()
{
    // Made on the first drag and shared by later ones; its destruction at normal exit removes the
    // folder and the files in it.
    static std::unique_ptr<QTemporaryDir> folder;
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    // An empty path makes namesOfPromisedFilesDroppedAtDestination() return no name, and the drag
    // then carries image data alone.
    return folder->isValid() ? folder->path() : QString();
}

} // namespace

AGAvatarImageView::AGAvatarImageView(QWidget* parent) : ImageView(parent)
{
    setAcceptDrops(m_allowDrop);
}

void AGAvatarImageView::setAllowDrop(bool allow)
{
    m_allowDrop = allow;
    setAcceptDrops(allow);
}

void AGAvatarImageView::setBorderColor(const QColor& color)
{
    m_borderColor = color;
    update();
}

void AGAvatarImageView::setBorderWidth(float width)
{
    m_borderWidth = width;
    update();
}

void AGAvatarImageView::setAVImage(const QImage& image, bool clear)
{
    m_avImage = clear ? QImage() : image;
    const QImage shown =
        image.isNull() ? NamedImages::image(QStringLiteral("EmptyImage"), size()) : image;
    // paintAvatar() stretches each layer over the same rectangle, so an opaque one hides all below
    // it. The list must be emptied before the append: opaque A then translucent B gives [A, B],
    // and opaque C after them leaves [C].
    if (isOpaque(shown))
        m_layers.clear();
    m_layers.append(shown);
    update();
}

void AGAvatarImageView::paintAvatar(QPainter& painter, const QRectF& rect,
                                    const QList<QImage>& layers, const QColor& borderColor,
                                    qreal borderWidth)
{
    const qreal radius = rect.width() / 2;
    QPainterPath shape;
    shape.addRoundedRect(rect, radius, radius);
    // Saved here and restored at the end, so that the clip and render hints do not affect what the
    // caller draws next, such as the highlight in paintEvent().
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape);
    for (const QImage& layer : layers)
        painter.drawImage(rect, layer);
    if (borderWidth > 0 && borderColor.isValid()) {
        // Drawn inside the edge, as a layer's border is.
        const qreal inset = borderWidth / 2;
        // The stroke is centred on its path, and the clip would cut off the outer half if the path
        // ran along the edge. With a 40 wide rect and a border of 4, the inset is 2 and the inner
        // radius 18, so the stroke covers radii 16 to 20.
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        QPainterPath border;
        border.addRoundedRect(inner, inner.width() / 2, inner.width() / 2);
        painter.strokePath(border, QPen(borderColor, borderWidth));
    }
    painter.restore();
}

void AGAvatarImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintAvatar(painter, QRectF(rect()), m_layers, m_borderColor, m_borderWidth);
    // A rectangular frame, drawn after paintAvatar() has lifted the round clip. The pen is centred
    // on the widget's edge, so only about half of its width of 5 shows.
    if (m_highlight) {
        painter.setPen(QPen(palette().color(QPalette::Mid), 5));
        painter.drawRect(rect());
    }
}

void AGAvatarImageView::setHighlight(bool highlight)
{
    m_highlight = highlight;
    update();
}

void AGAvatarImageView::mousePressEvent(QMouseEvent* event)
{
    if (!m_dragGesture.press(event))
        ImageView::mousePressEvent(event);
}

void AGAvatarImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_allowDrag || !m_dragGesture.beginsDrag(event))
        return ImageView::mouseMoveEvent(event);
    startDrag();
}

void AGAvatarImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return ImageView::mouseReleaseEvent(event);
    // release() comes first so that the gesture hears of each left release, including one outside
    // the view; with the operands swapped it would miss those.
    if (m_dragGesture.release() && rect().contains(event->position().toPoint()))
        emit clicked();
}

QImage AGAvatarImageView::dragPicture() const
{
    return image().isNull() ? m_avImage : image();
}

QStringList AGAvatarImageView::namesOfPromisedFilesDroppedAtDestination(const QString& folder) const
{
    const QImage picture = dragPicture();
    if (picture.isNull() || folder.isEmpty())
        return {};
    const QDir dir(folder);
    // Tries "test.png", then "test 2.png" up to "test 9999.png", and gives up with an empty list
    // when all are taken.
    for (int n = 1; n < 10000; ++n) {
        const QString name =
            n == 1 ? QStringLiteral("test.png") : QStringLiteral("test %1.png").arg(n);
        QFile file(dir.filePath(name));
        // NewOnly takes the name only if no file has it, even one made a moment ago.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // An existing file only means the name is taken, so the next number is tried. Any
            // other failure, such as a folder that cannot be written, would meet the next names as
            // well and ends the search.
            if (file.exists())
                continue;
            return {};
        }
        QImageWriter writer(&file, "png");
        // flush() pushes buffered bytes out, so that a write error such as a full disk is noticed
        // before the name is returned.
        if (writer.write(picture) && file.flush()) {
            file.close();
            return {name};
        }
        // Closes and deletes the partly written file, so that a failed attempt leaves nothing
        // behind under that name.
        file.remove();
        return {};
    }
    return {};
}

void AGAvatarImageView::startDrag()
{
    const QImage picture = dragPicture();
    if (picture.isNull())
        return;
    // Created only after the null check, so the early return has nothing to free. Each drag adds a
    // file to the shared folder: the first is "test.png", the next "test 2.png".
    auto* mime = new QMimeData;
    mime->setImageData(picture);
    const QString folder = dragFolder();
    const QStringList names = namesOfPromisedFilesDroppedAtDestination(folder);
    if (!names.isEmpty())
        mime->setUrls({QUrl::fromLocalFile(QDir(folder).filePath(names.first()))});

    m_dragGesture.exec(this, mime, picture);
}

void AGAvatarImageView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    // Any local file is accepted, picture or not, but the view refuses its own drags. The
    // highlight below is narrower: it needs a picture and a source that allows copying.
    if (!m_allowDrop || event->source() == this ||
        (!mime->hasImage() && firstLocalFile(mime).isEmpty())) {
        event->ignore();
        return;
    }
    if (isPicture(mime) && (event->possibleActions() & Qt::CopyAction))
        setHighlight(true);
    // Copy is set explicitly instead of accepting the proposed action, so that a source proposing
    // a move is not told to remove its original.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void AGAvatarImageView::dragLeaveEvent(QDragLeaveEvent* event)
{
    ImageView::dragLeaveEvent(event);
    setHighlight(false);
}

void AGAvatarImageView::dropEvent(QDropEvent* event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here as well as in
    // dragLeaveEvent().
    setHighlight(false);
    const QMimeData* mime = event->mimeData();
    if (event->source() == this)
        return;
    const QString path = firstLocalFile(mime);
    // Image data wins over a file when the drop carries both; dropComplete() still gets the file's
    // path then. The picture is set before the signal, so receivers can already read it from
    // image().
    if (mime->hasImage()) {
        setImage(qvariant_cast<QImage>(mime->imageData()));
    } else if (!path.isEmpty()) {
        const QImage picture = ImageUtils::imageWithContentsOfFile(path);
        setImage(picture.isNull() ? fileIcon(path) : picture);
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit dropComplete(path);
}
