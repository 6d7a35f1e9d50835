#pragma once

#include "ImageDragGesture.h"
#include "ImageView.h"

#include <QColor>
#include <QList>
#include <QStringList>

// A round picture (a contact's photo): what it shows are the pictures given to setAVImage(),
// each laid over the ones before and clipped to a circle (to a rounded rectangle of radius half
// the width when not square), with an optional border.
//
// The view's own image() is a second picture, not shown: a drop sets it and dragging out
// carries it (or, while it is unset, the shown avImage()).
//
// Dropping: with allowDrop, pictures and local files may be dropped. A picture (image data, or
// a file that reads as one) becomes image(); any other file gives its icon at 128 x 128. Then
// dropComplete() tells the path of the dropped file (empty for dropped image data).
//
// Dragging out: with allowDrag, dragging the view offers the picture as image data and as a
// PNG file, named "test.png" or, where that exists, "test 2.png", "test 3.png" ...
//
// A left click released inside the view emits clicked(); released outside, nothing.
class AGAvatarImageView : public ImageView {
    Q_OBJECT

public:
    explicit AGAvatarImageView(QWidget* parent = nullptr);

    bool highlight() const { return m_highlight; }
    bool allowDrag() const { return m_allowDrag; }
    void setAllowDrag(bool allow) { m_allowDrag = allow; }
    bool allowDrop() const { return m_allowDrop; }
    void setAllowDrop(bool allow);

    void setBorderColor(const QColor& color);
    void setBorderWidth(float width);

    // Keeps image in avImage(), or nothing when clear, and lays image (the "EmptyImage"
    // picture when null) over what the view shows: clear decides only what avImage() keeps.
    void setAVImage(const QImage& image, bool clear);
    QImage avImage() const { return m_avImage; }
    // The pictures shown, lowest first. Pictures wholly covered by an opaque one above them
    // are let go, since nothing of them can show.
    const QList<QImage>& layers() const { return m_layers; }

    // Writes the picture that a drag carries into folder as a PNG under a name no file there
    // has yet, and returns that name; empty when there is no picture or it cannot be written.
    QStringList namesOfPromisedFilesDroppedAtDestination(const QString& folder) const;

    // Draws pictures over each other clipped to the view's round shape in rect, then the
    // border. Table cells draw their round images with it.
    static void paintAvatar(QPainter& painter, const QRectF& rect, const QList<QImage>& layers,
                            const QColor& borderColor, qreal borderWidth);

signals:
    void clicked();
    void dropComplete(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QImage dragPicture() const;
    void startDrag();
    void setHighlight(bool highlight);

    QList<QImage> m_layers;
    QImage m_avImage;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    bool m_highlight = false;
    bool m_allowDrag = true;
    bool m_allowDrop = true;
    ImageDragGesture m_dragGesture;
};
