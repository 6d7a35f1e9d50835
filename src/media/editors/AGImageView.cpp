#include "AGImageView.h"

#include "media/core/ImageFileReader.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QUndoStack>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <functional>

namespace {

// One step of the history: the picture before and after a crop or a confirmed turn.
class PictureReplacement : public QUndoCommand {
public:
    using Show = std::function<void(const QImage&)>;

    PictureReplacement(QImage before, QImage after, const QString& text, Show show)
        : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
          m_show(std::move(show))
    {
    }
    void undo() override { m_show(m_before); }
    void redo() override { m_show(m_after); }

private:
    QImage m_before;
    QImage m_after;
    Show m_show;
};

} // namespace

AGImageView::AGImageView(QWidget* parent) : QWidget(parent), m_undoStack(new QUndoStack(this))
{
    setMinimumSize(120, 120);
    setFocusPolicy(Qt::StrongFocus);
}

AGImageView::~AGImageView() = default;

void AGImageView::setImage(const QImage& image)
{
    m_undoStack->clear();
    m_picture.setAdjustments({});
    showPicture(image);
    emit adjustmentsChanged();
}

bool AGImageView::setImageWithURL(const QUrl& url)
{
    const QImage picture = url.isLocalFile() ? ImageFileReader::read(url.toLocalFile()) : QImage();
    if (picture.isNull())
        return false;
    setImage(picture);
    return true;
}

void AGImageView::setRotationAngle(double radians)
{
    m_picture.setAngle(radians);
    update();
}

void AGImageView::applyRotation()
{
    if (m_picture.isTurned())
        replacePicture(m_picture.turned(), tr("Rotate"));
}

void AGImageView::setAdjustments(const ImageAdjustments& adjustments)
{
    if (adjustments == m_picture.adjustments())
        return;
    m_picture.setAdjustments(adjustments);
    update();
    emit adjustmentsChanged();
}

void AGImageView::zoomImageToFit()
{
    const QSize shown = m_picture.turnedSize();
    m_zoom = shown.isEmpty()
                 ? 1
                 : std::min(width() / double(shown.width()), height() / double(shown.height()));
    update();
}

QRectF AGImageView::pictureRect() const
{
    QRectF shown(QPointF(), QSizeF(m_picture.turnedSize()) * m_zoom);
    shown.moveCenter(QRectF(rect()).center());
    return shown;
}

void AGImageView::replacePicture(const QImage& picture, const QString& actionText)
{
    m_undoStack->push(new PictureReplacement(m_picture.picture(), picture, actionText,
                                             [this](const QImage& shown) { showPicture(shown); }));
}

void AGImageView::showPicture(const QImage& picture)
{
    const ImageAdjustments kept = m_picture.adjustments();
    m_picture = EditedPicture(picture);
    m_picture.setAdjustments(kept);
    m_scaled = {};
    m_preview = {};
    zoomImageToFit();
    emit pictureChanged();
}

bool AGImageView::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto type = static_cast<QNativeGestureEvent*>(event)->gestureType();
        if (type == Qt::ZoomNativeGesture || type == Qt::RotateNativeGesture ||
            type == Qt::SmartZoomNativeGesture) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

const QImage& AGImageView::preview()
{
    const QImage& picture = m_picture.picture();
    const QSize drawn =
        (QSizeF(picture.size()) * m_zoom * devicePixelRatioF()).toSize().boundedTo(picture.size());
    if (m_scaled.isNull() || m_scaled.size() != drawn) {
        m_scaled = drawn == picture.size() || drawn.isEmpty()
                       ? picture
                       : picture.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_preview = {};
    }
    if (m_preview.isNull() || m_previewAdjustments != m_picture.adjustments()) {
        m_previewAdjustments = m_picture.adjustments();
        m_preview = m_previewAdjustments.applied(m_scaled);
    }
    return m_preview;
}

void AGImageView::paintEvent(QPaintEvent*)
{
    if (m_picture.picture().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(QRectF(rect()).center());
    painter.scale(m_zoom, m_zoom);
    // Qt's y axis points down: a counter-clockwise turn is a negative one.
    painter.rotate(-qRadiansToDegrees(m_picture.angle()));
    const QSizeF size = m_picture.picture().size();
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), preview());
}

void AGImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    zoomImageToFit();
}
