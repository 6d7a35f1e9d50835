/*
 * Keeps a selection rectangle, draws it and changes it as the mouse is dragged. A press picks
 * moving or resizing, each drag point goes through track() to translateBy() or
 * resizeByMovingHandle(), and the release applies its own point before tracking ends. Resizing may
 * change which handle is being dragged, so the handle it returns is stored for the next step. The
 * view's origin is taken to be (0, 0), and the aspect ratio needs a height other than 0 while the
 * lock is on.
 */
#include "SCSelectionBorder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// Half the side of a handle's square, used both for drawing and for hit testing, so what is seen
// is what can be grabbed.
constexpr qreal handleHalf = 5;
constexpr qreal fillAlpha = 0.2;

bool movesMinX(int handle)
{
    return handle == 1 || handle == 4 || handle == 6;
}

bool movesMaxX(int handle)
{
    return handle == 3 || handle == 5 || handle == 8;
}

bool movesMinY(int handle)
{
    return handle == 1 || handle == 2 || handle == 3;
}

bool movesMaxY(int handle)
{
    return handle == 6 || handle == 7 || handle == 8;
}

// By handle number, 0 (none) to 8.
constexpr int horizontalMirror[] = {0, 3, 2, 1, 5, 4, 8, 7, 6};
// Applied after the horizontal table when both directions flip: handle 1 becomes 3, then 8.
constexpr int verticalMirror[] = {0, 6, 7, 8, 4, 5, 1, 2, 3};
// Where on the rectangle each handle lies, as fractions of its width and height.
constexpr QPointF handleSpots[] = {{0, 0},   {0.5, 0}, {1, 0},   {0, 0.5},
                                   {1, 0.5}, {0, 1},   {0.5, 1}, {1, 1}};

bool isHandle(int handle)
{
    return handle >= 1 && handle <= 8;
}

int mirrored(const int (&mirror)[9], int handle)
{
    // The tables could take 0, but a number outside 0 to 8 would read past their end, so anything
    // that is no handle comes back unchanged.
    return isHandle(handle) ? mirror[handle] : handle;
}

QColor paletteColour(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

} // namespace

SCSelectionBorder::SCSelectionBorder()
{
    setColors(paletteColour(QPalette::Highlight));
}

void SCSelectionBorder::setColors(const QColor& colour)
{
    m_borderColor = colour;
    m_fillColor = colour;
    m_fillColor.setAlphaF(fillAlpha);
}

void SCSelectionBorder::drawContentInView(QPainter& painter, const QRectF& bounds) const
{
    painter.save();
    // With no selection there is no hole to cut, so the tint is left out altogether; the border
    // below is still stroked.
    if (m_drawingFill && !m_selectedRect.isEmpty()) {
        // Even-odd: the selection cuts a hole in the tint, then a 1-point frame edges it.
        QPainterPath outside;
        outside.setFillRule(Qt::OddEvenFill);
        outside.addRect(bounds.adjusted(1, 1, -1, -1));
        outside.addRect(m_selectedRect);
        painter.fillPath(outside, m_fillColor);
        QPainterPath frame;
        frame.setFillRule(Qt::OddEvenFill);
        frame.addRect(m_selectedRect);
        frame.addRect(m_selectedRect.adjusted(1, 1, -1, -1));
        painter.fillPath(frame, m_fillColor);
    }
    painter.strokePath(bezierPathForDrawing(), borderPen());
    if (m_drawingHandles)
        drawHandlesInView(painter);
    painter.restore();
}

void SCSelectionBorder::drawHandlesInView(QPainter& painter) const
{
    // With the ratio locked only the corners are drawn.
    static constexpr int corners[] = {1, 3, 6, 8};
    static constexpr int all[] = {1, 2, 3, 4, 5, 6, 7, 8};
    if (m_lockAspectRatio) {
        for (int handle : corners)
            drawHandleInView(painter, locationOfHandle(handle, m_selectedRect));
    } else {
        for (int handle : all)
            drawHandleInView(painter, locationOfHandle(handle, m_selectedRect));
    }
}

void SCSelectionBorder::drawHandleInView(QPainter& painter, const QPointF& point) const
{
    // On whole pixels, so that the square stays sharp.
    const QRectF square(std::round(point.x() - handleHalf), std::round(point.y() - handleHalf),
                        2 * handleHalf, 2 * handleHalf);
    // The shadow goes first, one point down and right, so that the light square covers all but its
    // edge.
    painter.fillRect(square.translated(1, 1), paletteColour(QPalette::Shadow));
    painter.fillRect(square, paletteColour(QPalette::Light));
}

void SCSelectionBorder::drawGridsInRect(QPainter& painter, const QRectF& rect,
                                        quint32 lineNumber) const
{
    painter.save();
    painter.setPen(QPen(paletteColour(QPalette::Mid), 1));
    painter.drawLines(gridLinesInRect(rect, lineNumber));
    painter.restore();
}

QList<QLineF> SCSelectionBorder::gridLinesInRect(const QRectF& rect, quint32 lineNumber)
{
    QList<QLineF> lines;
    if (lineNumber == 0)
        return lines;
    // n lines make n + 1 equal parts: a 300 x 150 rectangle at the origin with 2 lines gets
    // verticals at x 100 and 200 and horizontals at y 50 and 100, ending at 299 and 149.
    const float stepX = float(rect.width()) / float(lineNumber + 1);
    const float stepY = float(rect.height()) / float(lineNumber + 1);
    // Only the lines' starts take the rectangle's origin, as the frame always drew them.
    for (quint32 i = 1; i <= lineNumber; ++i) {
        lines.append(QLineF(rect.x(), i * stepY, rect.width() - 1, i * stepY));
        lines.append(QLineF(i * stepX, rect.y(), i * stepX, rect.height() - 1));
    }
    return lines;
}

QPainterPath SCSelectionBorder::bezierPathForDrawing() const
{
    QPainterPath path;
    path.addRect(m_selectedRect);
    return path;
}

QPen SCSelectionBorder::borderPen() const
{
    QPen pen(m_borderColor, m_borderWidth);
    // A flat cap keeps the dashes at their stated length; a square one would lengthen each by half
    // the pen's width at both ends.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Qt counts dashes in pen widths; the frame's are in points. An odd pattern repeats
    // alternating, as it does written out twice.
    const qreal unit = m_borderWidth > 0 ? m_borderWidth : 1;
    // With a width of 2, 5 points become 2.5 pen widths. A width of 0 uses a unit of 1, which
    // avoids dividing by zero.
    if (m_dashStyle == 1)
        pen.setDashPattern({5 / unit, 5 / unit});
    else if (m_dashStyle == 2)
        pen.setDashPattern({8 / unit, 3 / unit, 8 / unit, 8 / unit, 3 / unit, 8 / unit});
    return pen;
}

bool SCSelectionBorder::mouseIsInFrame(const QPointF& point, int* handle) const
{
    const QRectF& r = m_selectedRect;
    const bool inside = point.x() >= r.x() && point.x() < r.x() + r.width() && point.y() >= r.y() &&
                        point.y() < r.y() + r.height();
    // Asked for even when the point is outside, since the handle squares reach 5 points beyond the
    // rectangle.
    if (handle)
        *handle = handleAtPoint(point, r);
    return inside;
}

int SCSelectionBorder::handleAtPoint(const QPointF& point, const QRectF& frame)
{
    // On a small frame the squares overlap and the lowest number wins: the point (4, 4) in an 8 x
    // 8 frame at the origin lies in all eight and gives 1.
    for (int handle = 1; handle <= 8; ++handle) {
        if (isPointWithinHandle(point, handle, frame))
            return handle;
    }
    return 0;
}

bool SCSelectionBorder::isPointWithinHandle(const QPointF& point, int handle, const QRectF& frame)
{
    return isPointWithinHandleAtPoint(point, locationOfHandle(handle, frame));
}

QPointF SCSelectionBorder::locationOfHandle(int handle, const QRectF& frame)
{
    if (!isHandle(handle)) {
        qWarning("Unknown handle");
        return {0, 0};
    }
    // Handle 5 has the spot (1, 0.5): in a frame at (10, 20) of 100 x 60 that is (110, 50).
    const QPointF spot = handleSpots[handle - 1];
    return {frame.x() + frame.width() * spot.x(), frame.y() + frame.height() * spot.y()};
}

bool SCSelectionBorder::isPointWithinHandleAtPoint(const QPointF& point, const QPointF& handlePoint)
{
    return point.x() >= handlePoint.x() - handleHalf && point.x() < handlePoint.x() + handleHalf &&
           point.y() >= handlePoint.y() - handleHalf && point.y() < handlePoint.y() + handleHalf;
}

void SCSelectionBorder::mousePressed(const QPointF& point, const QRectF& /*bounds*/)
{
    int handle = 0;
    const bool inside = mouseIsInFrame(point, &handle);
    // A handle takes precedence over the inside, so the inner quarter of a corner square resizes
    // rather than moves.
    if (inside && handle == 0) {
        m_tracking = Tracking::Moving;
        // The handles are hidden during a move, and mouseReleased() shows them again.
        m_drawingHandles = false;
        m_lastPoint = point;
    } else {
        m_tracking = Tracking::Resizing;
        m_trackedHandle = handle;
    }
}

void SCSelectionBorder::mouseDragged(const QPointF& point, const QRectF& bounds)
{
    track(point, bounds);
}

void SCSelectionBorder::mouseReleased(const QPointF& point, const QRectF& bounds)
{
    // This must come before the state is reset, as track() does nothing once tracking is None.
    track(point, bounds);
    if (m_tracking == Tracking::Moving)
        m_drawingHandles = true;
    m_tracking = Tracking::None;
}

void SCSelectionBorder::track(const QPointF& point, const QRectF& bounds)
{
    if (m_tracking == Tracking::Moving && point != m_lastPoint) {
        translateBy(point.x() - m_lastPoint.x(), point.y() - m_lastPoint.y(), bounds);
        // The last point advances even when the view's edge held the rectangle back, so the
        // rectangle follows as soon as the pointer turns round.
        m_lastPoint = point;
    } else if (m_tracking == Tracking::Resizing) {
        m_trackedHandle = resizeByMovingHandle(m_trackedHandle, point, bounds);
    }
}

void SCSelectionBorder::translateBy(qreal dx, qreal dy, const QRectF& bounds)
{
    QRectF r = m_selectedRect.translated(dx, dy);
    if (!m_drawingOffView) {
        if (r.x() < 0)
            r.moveLeft(0);
        if (r.y() < 0)
            r.moveTop(0);
        // Runs after the left clamp and so overrules it: a rectangle 120 wide in a view of 100 is
        // first put at 0, then at -20.
        if (r.x() + r.width() > bounds.width())
            r.moveLeft(bounds.width() - r.width());
        if (r.y() + r.height() > bounds.height())
            r.moveTop(bounds.height() - r.height());
    }
    m_selectedRect = r;
}

int SCSelectionBorder::resizeByMovingHandle(int handle, const QPointF& point, const QRectF& bounds)
{
    qreal x = m_selectedRect.x(), y = m_selectedRect.y();
    qreal w = m_selectedRect.width(), h = m_selectedRect.height();
    QPointF p = point;
    if (!m_drawingOffView) {
        p.setX(std::min(bounds.x() + bounds.width(), std::max<qreal>(0, p.x())));
        p.setY(std::min(bounds.y() + bounds.height(), std::max<qreal>(0, p.y())));
    }
    int answer = handle;
    // The edge opposite the handle stays put. With x 10 and width 50, dragging handle 4 to 80
    // gives width -20; the flip below makes that x 60, width 20 and handle 5, with the old right
    // edge now on the left. Handles 2 and 7 leave x and the width alone.
    if (movesMinX(handle)) {
        w = x + w - p.x();
        x = p.x();
    } else if (movesMaxX(handle)) {
        w = p.x() - x;
    }
    if (w < 0) {
        answer = mirrored(horizontalMirror, handle);
        w = -w;
        x -= w;
    }
    if (movesMinY(handle)) {
        h = y + h - p.y();
        y = p.y();
    } else if (movesMaxY(handle)) {
        h = p.y() - y;
    }
    if (h < 0) {
        // Past both opposite edges in one step: the diagonally opposite handle.
        answer = mirrored(verticalMirror, answer);
        h = -h;
        y -= h;
    }
    // The aspect rule still reads the old m_selectedRect for handle 1, so the member may change
    // only once the result is known.
    m_selectedRect =
        frameRectForGraphicBounds(QRectF(x, y, w, h), m_lockAspectRatio, answer, bounds);
    return answer;
}

QRectF SCSelectionBorder::frameRectForGraphicBounds(const QRectF& rect, bool lockedAspect) const
{
    if (!lockedAspect)
        return rect;
    QRectF r = rect;
    // At a ratio of 16 to 9 a height of 90 gives a width of 160.
    r.setWidth(m_aspectRatio.width() / m_aspectRatio.height() * r.height());
    return r;
}

QRectF SCSelectionBorder::frameRectForGraphicBounds(const QRectF& rect, bool lockedAspect,
                                                    int handle, const QRectF& bounds) const
{
    if (!lockedAspect)
        return rect;
    const qreal ratio = m_aspectRatio.width() / m_aspectRatio.height();
    qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (handle == 6) {
        h = w / ratio;
    } else if (handle == 1) {
        // The far edge stays where it was.
        h = w / ratio;
        // With ratio 2 and an old rectangle of 100 x 50 at the origin, dragging handle 1 to (20,
        // 30) gives width 80, height 40 and y 10, so the bottom remains at 50.
        y = m_selectedRect.y() + m_selectedRect.height() - h;
    } else {
        w = ratio * h;
    }
    if (!m_drawingOffView) {
        // Whichever side is cut, the other is worked out again to keep the ratio: at ratio 2, y 80
        // and height 40 in a view 100 high become height 20 and width 40. The cut at the right
        // comes last and only shrinks the height further, so it does not undo this one.
        if (y + h > bounds.height()) {
            h -= y + h - bounds.height();
            w = h * ratio;
        }
        if (y < 0)
            y = 0;
        if (x + w > bounds.width()) {
            w -= x + w - bounds.width();
            h = w / ratio;
        }
    }
    return {x, y, w, h};
}

void SCSelectionBorder::setLockAspectRatio(bool lock)
{
    m_lockAspectRatio = lock;
    // Uses the ratio as it is now and keeps the top left corner, without clamping to the view.
    // Setting a ratio later does not reshape the rectangle until the next resize step or the next
    // call here.
    if (lock)
        m_selectedRect = frameRectForGraphicBounds(m_selectedRect, true);
}
