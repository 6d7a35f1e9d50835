#pragma once

#include <QPoint>

class QImage;
class QMimeData;
class QMouseEvent;
class QWidget;

// Dragging a picture out of an image view: a left press, then a move of at least the
// platform's drag distance with the button held, begins the drag; the picture is dragged at
// half strength over the whole view, held where the press was.
class ImageDragGesture {
public:
    // Remembers a left press; whether it was one.
    bool press(const QMouseEvent* event);
    // Whether the move begins a drag; the press is then used up.
    bool beginsDrag(const QMouseEvent* event);
    // Ends the press; whether there was one still pending.
    bool release();
    QPoint pressPosition() const { return m_pressPosition; }

    // Runs the drag of mime (taken over) from source.
    void exec(QWidget* source, QMimeData* mime, const QImage& picture) const;

private:
    bool m_pressed = false;
    QPoint m_pressPosition;
};
