/*
 * Draws one picture, turned and adjusted, and replaces it through an undo stack. New pictures go
 * through shownOf(), which pairs the full picture with a smaller drawn copy, and then through
 * showPicture(), the one place that swaps them in. A crop or confirmed turn goes from
 * replacePicture() to a worker, and its result is pushed on the stack, whose first redo() shows
 * it. Painting uses preview(), which caches a scaled copy and an adjusted one so that turning the
 * picture recomputes neither.
 */
#include "AGImageView.h"

#include "media/core/ImageFileReader.h"
#include "media/core/LatestImageJob.h"
#include "util/ImageGeometry.h"
#include "util/ImageUtils.h"

#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <QUndoStack>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <utility>

namespace {

// One step of the history: the picture before and after a crop or a confirmed turn.
class PictureReplacement : public QUndoCommand {
public:
    using Show = std::function<void(const AGImageView::Shown&)>;

    PictureReplacement(AGImageView::Shown before, AGImageView::Shown after, const QString& text,
                       Show show)
        : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)),
          m_show(std::move(show))
    {
    }
    ~PictureReplacement() override
    {
        // Dropping a step can free two full-size pictures, so both are handed to LatestImageJob
        // instead of dying with the members.
        LatestImageJob::release(std::move(m_before));
        LatestImageJob::release(std::move(m_after));
    }
    void undo() override { m_show(m_before); }
    void redo() override { m_show(m_after); }

private:
    AGImageView::Shown m_before;
    AGImageView::Shown m_after;
    Show m_show;
};

// The picture with its drawn copy, fitted within the box and in the screen's colours. Painting
// that copy costs the same whatever the photo's size.
AGImageView::Shown shownOf(const QImage& picture, const QSize& box)
{
    // With an empty box, or a picture already of the fitted size, the copy starts as the picture
    // itself, sharing its pixels.
    QImage screen = picture;
    const QSize fitted =
        box.isEmpty() ? picture.size() : ImageGeometry::fitWithin(picture.size(), box);
    if (!picture.isNull() && fitted != picture.size())
        screen = ImageUtils::drawable(picture).scaled(fitted, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
    // The format follows the alpha channel, so transparent pictures stay transparent while opaque
    // ones skip blending.
    screen = ImageFileReader::inScreenColours(screen).convertToFormat(
        screen.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return {picture, screen};
}

} // namespace

AGImageView::AGImageView(QWidget* parent)
    : QWidget(parent), m_undoStack(new QUndoStack(this)), m_job(new LatestImageJob(this))
{
    setMinimumSize(120, 120);
    setFocusPolicy(Qt::StrongFocus);
}

AGImageView::~AGImageView()
{
    // Emptied first, so that the steps hand over their pictures while the view's members still
    // exist; the stack itself, a child, goes later.
    m_undoStack->clear();
    LatestImageJob::release(std::move(m_picture));
    LatestImageJob::release(Shown{std::move(m_screen), std::move(m_scaled)});
}

void AGImageView::setImage(const QImage& image)
{
    m_undoStack->clear();
    // Reset before showPicture(), which carries the current adjustments over to the next picture.
    m_picture.setAdjustments({});
    showPicture(shownOf(image, screenBox()));
    emit adjustmentsChanged();
}

void AGImageView::setImageWithURL(const QUrl& url, std::function<void(bool)> loaded)
{
    // Clears the view and cancels a running job. This has to come before setBusy(true), because
    // showPicture() ends the busy state.
    setImage({});
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    // Read here and captured by value, as the worker must not touch the widget.
    const QSize box = screenBox();
    setBusy(true);
    m_job->start<Shown>(
        [path, box] {
            return shownOf(path.isEmpty() ? QImage() : ImageFileReader::readOriginal(path), box);
        },
        [this, loaded](const Shown& shown) {
            setBusy(false);
            if (!shown.picture.isNull()) {
                m_undoStack->clear();
                showPicture(shown);
            }
            // Called last, so the receiver finds the view no longer busy and the picture in place.
            // A URL that is not a local file has an empty path, reads as a null picture and
            // reports false.
            loaded(!shown.picture.isNull());
        });
}

bool AGImageView::isBusy() const
{
    return m_busy;
}

void AGImageView::setBusy(bool busy)
{
    // busyChanged goes out on a real change only, so callers may clear the state twice, as a
    // finished step does here and again in showPicture().
    if (busy == m_busy)
        return;
    m_busy = busy;
    update();
    emit busyChanged(busy);
}

QSize AGImageView::screenBox() const
{
    const QScreen* shownOn = screen();
    if (!shownOn)
        return {};
    // In device pixels: a 1920 x 1080 screen at ratio 2 gives a box of 3840 x 2160.
    return (QSizeF(shownOn->size()) * shownOn->devicePixelRatio()).toSize();
}

void AGImageView::setRotationAngle(double radians)
{
    m_picture.setAngle(radians);
    update();
}

void AGImageView::applyRotation()
{
    // Without a turn there is nothing to bake in, and no empty step enters the history.
    if (!m_picture.isTurned())
        return;
    // The worker gets its own copy, so later changes of the angle or adjustments in the view do
    // not reach the step being made.
    const EditedPicture picture = m_picture;
    replacePicture([picture] { return picture.turned(); }, tr("Rotate"));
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
    // The tighter side decides: a turned size of 4000 x 3000 in an 800 x 800 view gives min(0.2,
    // 0.267) = 0.2. An empty picture gets 1, which avoids a division by zero.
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

// The function passed as make runs on the worker, so it must own what it reads and leave widgets
// alone.
bool AGImageView::replacePicture(std::function<QImage()> make, const QString& actionText)
{
    if (m_busy)
        return false;
    // Holds the picture without its pending angle, so undoing a confirmed turn shows the unturned
    // picture at angle 0. The drawn copy is kept with it, and undo needs no new scaling.
    const Shown before{m_picture.picture(), m_screen};
    const QSize box = screenBox();
    setBusy(true);
    m_job->start<Shown>(
        [make, box] { return shownOf(make(), box); },
        [this, before, actionText](const Shown& after) {
            setBusy(false);
            // push() calls redo() at once, and that is what shows the result; calling
            // showPicture() here as well would show it twice.
            m_undoStack->push(new PictureReplacement(
                before, after, actionText, [this](const Shown& shown) { showPicture(shown); }));
        });
    return true;
}

void AGImageView::showPicture(const Shown& shown)
{
    // A step still being made started from a picture no longer shown.
    m_job->cancel();
    // The cancelled step will not report back, so the busy state it set has to end here.
    setBusy(false);
    EditedPicture next(shown.picture);
    next.setAdjustments(m_picture.adjustments());
    // The picture before is freed on a worker, unless the history still holds it.
    LatestImageJob::release(std::exchange(m_picture, std::move(next)));
    // m_scaled must be emptied with the copy it came from: preview() compares sizes only and would
    // take a new picture of equal size for the old one.
    LatestImageJob::release(
        Shown{std::exchange(m_screen, shown.screen), std::exchange(m_scaled, {})});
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

// Two caches in a row: m_scaled depends on the drawn size, m_preview on that and the adjustments.
// A 4000 x 3000 picture at zoom 0.2 on a ratio 2 screen is drawn from 1600 x 1200 pixels, or from
// the whole screen copy if that is smaller, so it is never scaled up here.
const QImage& AGImageView::preview()
{
    const QSize drawn = (QSizeF(m_picture.picture().size()) * m_zoom * devicePixelRatioF())
                            .toSize()
                            .boundedTo(m_screen.size());
    if (m_scaled.isNull() || m_scaled.size() != drawn) {
        m_scaled = drawn == m_screen.size() || drawn.isEmpty()
                       ? m_screen
                       : m_screen.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // The adjusted copy was made from the old scaled one, so unchanged adjustments must not
        // keep it alive.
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
    QPainter painter(this);
    if (m_picture.picture().isNull()) {
        if (m_busy) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(rect(), Qt::AlignCenter, tr("Loading..."));
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the view's centre first, so that both the zoom and the turn happen about
    // the middle of the picture.
    painter.translate(QRectF(rect()).center());
    painter.scale(m_zoom, m_zoom);
    // Qt's y axis points down: a counter-clockwise turn is a negative one.
    painter.rotate(-qRadiansToDegrees(m_picture.angle()));
    const QSizeF size = m_picture.picture().size();
    // The target is in full-picture units although preview() is smaller; the painter's scale
    // brings it down to the view.
    painter.drawImage(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), preview());
}

void AGImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    zoomImageToFit();
}
