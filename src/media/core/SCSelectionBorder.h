#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// A selection rectangle over a view, the image editor's crop frame: a dashed border, the area
// outside it tinted, and eight square handles. Dragging inside moves it; dragging a handle
// resizes it, and a handle pulled across the opposite edge flips the rectangle and takes the
// mirrored handle's role. It can keep a fixed aspect ratio and, unless it may draw off the
// view, stays inside the view's bounds.
//
// Not a widget: the host view draws it from its paint event and hands it its presses, moves
// and releases, each with the point and the view's bounds (an empty rectangle: no view).
//
// Handles are numbered 1 to 8, 0 meaning none; in the view's coordinates (y downwards):
//
//     1   2   3        1 (x, y)       3 (x + w, y)
//     4       5        4 (x, y + h/2) 5 (x + w, y + h/2)
//     6   7   8        6 (x, y + h)   8 (x + w, y + h), 2 and 7 halfway along x
//
// Main thread only.
class SCSelectionBorder {
public:
    // The defaults, in the palette's highlight colour.
    SCSelectionBorder();

    // Border in the colour, the outside tinted with it at alpha 0.2.
    void setColors(const QColor& colour);

    void drawContentInView(QPainter& painter, const QRectF& bounds) const;
    void drawHandlesInView(QPainter& painter) const;
    void drawHandleInView(QPainter& painter, const QPointF& point) const;
    void drawGridsInRect(QPainter& painter, const QRectF& rect, quint32 lineNumber) const;
    // The lines drawGridsInRect draws: n evenly spaced lines across and n down.
    static QList<QLineF> gridLinesInRect(const QRectF& rect, quint32 lineNumber);

    // The border: the rectangle's outline, and the pen of the dash style and border width.
    QPainterPath bezierPathForDrawing() const;
    QPen borderPen() const;

    // Whether the point lies in the selection (left and top edges in, right and bottom out);
    // the handle under the point, 0 for none, goes to handle when given.
    bool mouseIsInFrame(const QPointF& point, int* handle = nullptr) const;
    // The first of the handles 1 to 8 whose square holds the point; 0 when none does.
    static int handleAtPoint(const QPointF& point, const QRectF& frame);
    static bool isPointWithinHandle(const QPointF& point, int handle, const QRectF& frame);
    // An unknown handle logs "Unknown handle" and gives (0, 0).
    static QPointF locationOfHandle(int handle, const QRectF& frame);
    // Within the 10 x 10 square centred on the handle point, right and bottom edges out.
    static bool isPointWithinHandleAtPoint(const QPointF& point, const QPointF& handlePoint);

    // Tracking a drag: inside and on no handle the press moves the rectangle, otherwise it
    // resizes it by the handle pressed (0 when none). The release is the drag's last point.
    void mousePressed(const QPointF& point, const QRectF& bounds);
    void mouseDragged(const QPointF& point, const QRectF& bounds);
    void mouseReleased(const QPointF& point, const QRectF& bounds);
    bool isTracking() const { return m_tracking != Tracking::None; }

    // Moves the selection, kept inside the view unless it may draw off it (the right and
    // bottom clamps win over the left and top ones).
    void translateBy(qreal dx, qreal dy, const QRectF& bounds);
    // One resize step: the handle's edges follow the point (clamped to the view unless it may
    // draw off it); answers the handle now under the pointer, mirrored where the rectangle
    // flipped.
    int resizeByMovingHandle(int handle, const QPointF& point, const QRectF& bounds);
    // With the lock, the width follows the height at the aspect ratio; else the rectangle.
    QRectF frameRectForGraphicBounds(const QRectF& rect, bool lockedAspect) const;
    // The aspect rule of one resize step by the handle.
    QRectF frameRectForGraphicBounds(const QRectF& rect, bool lockedAspect, int handle,
                                     const QRectF& bounds) const;

    // 1: dashes 5 on, 5 off; 2: the pattern 8, 3, 8; anything else: a solid line.
    qint64 dashStyle() const { return m_dashStyle; }
    void setDashStyle(qint64 style) { m_dashStyle = style; }
    bool isDrawingFill() const { return m_drawingFill; }
    void setDrawingFill(bool drawing) { m_drawingFill = drawing; }
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width) { m_borderWidth = width; }
    // Width to height, kept while the lock is on.
    QSizeF aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(const QSizeF& ratio) { m_aspectRatio = ratio; }
    bool canLockAspectRatio() const { return m_lockAspectRatio; }
    // Switching the lock on makes the width follow the height at once.
    void setLockAspectRatio(bool lock);
    // Kept for the host; no operation consults it.
    QSizeF minSize() const { return m_minSize; }
    void setMinSize(const QSizeF& size) { m_minSize = size; }
    QRectF selectedRect() const { return m_selectedRect; }
    void setSelectedRect(const QRectF& rect) { m_selectedRect = rect; }
    bool isDrawingHandles() const { return m_drawingHandles; }
    void setDrawingHandles(bool drawing) { m_drawingHandles = drawing; }
    // Kept for the host; the frame's drawing does not consult it, nor gridLineNumber.
    bool isDrawingGrids() const { return m_drawingGrids; }
    void setDrawingGrids(bool drawing) { m_drawingGrids = drawing; }
    bool canDrawOffView() const { return m_drawingOffView; }
    void setDrawingOffView(bool drawing) { m_drawingOffView = drawing; }
    quint32 gridLineNumber() const { return m_gridLineNumber; }
    void setGridLineNumber(quint32 number) { m_gridLineNumber = number; }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor& colour) { m_borderColor = colour; }
    QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor& colour) { m_fillColor = colour; }

private:
    enum class Tracking { None, Moving, Resizing };

    void track(const QPointF& point, const QRectF& bounds);

    qint64 m_dashStyle = 1;
    bool m_drawingFill = true;
    qreal m_borderWidth = 1.0;
    QSizeF m_aspectRatio{1, 1};
    bool m_lockAspectRatio = false;
    QSizeF m_minSize{100, 100};
    QRectF m_selectedRect;
    bool m_drawingHandles = true;
    bool m_drawingGrids = true;
    bool m_drawingOffView = false;
    quint32 m_gridLineNumber = 2;
    QColor m_borderColor;
    QColor m_fillColor;

    Tracking m_tracking = Tracking::None;
    int m_trackedHandle = 0;
    QPointF m_lastPoint;
};
