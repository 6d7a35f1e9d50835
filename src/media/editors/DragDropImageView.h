#pragma once

#include "ui/common/ImageDragGesture.h"
#include "ui/common/ImageView.h"

#include <QStringList>

#include <functional>

class DragDropImageViewDelegate;
class LatestImageJob;
class QMimeData;

// The image well of the document sheet and of the album's document form: a local file dropped
// on it is shown (its picture, else its preview, else its type icon) and its path is handed to
// the delegate, which attaches it. What a file shows is made on a worker, "Loading..." showing
// meanwhile; the well shows what it was given last, so a picture still being decoded never
// replaces a later one. Only local regular files count: a picture without a file
// behind it, a folder, a device or a remote address changes nothing and reports a null path.
//
// Any drag is accepted as a copy while drops are allowed; only a picture drag whose source
// allows copying draws the drop frame. A drag keeps the picture its source gave it: Qt lets no
// drop target reshape it.
//
// Dragging out offers the well's picture as image data and as "test.png", written into a
// private temporary folder of its own for each drag, from where the drop target copies it.
class DragDropImageView : public ImageView {
    Q_OBJECT

public:
    explicit DragDropImageView(QWidget* parent = nullptr);

    // Shows the picture at once, dropping a file's that is still being made.
    void setImage(const QImage& image);
    // Shows the file's preview no larger than the size (DocumentImages::
    // imageWithPreviewOfFileAtPath), made on a worker; nothing until then.
    void showFile(const QString& path, const QSize& size);
    // Whether what the well is to show is still being made; image() is null meanwhile.
    bool isLoading() const;

    bool highlight() const { return m_highlight; }
    bool allowDrag() const { return m_allowDrag; }
    void setAllowDrag(bool allow) { m_allowDrag = allow; }
    bool allowDrop() const { return m_allowDrop; }
    void setAllowDrop(bool allow);
    // Not owned; told the outcome of each drop.
    DragDropImageViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(DragDropImageViewDelegate* delegate) { m_delegate = delegate; }

    // Takes a drop's data as a drop on the well does: whether it counted. A drop from the well
    // itself counts and changes nothing, telling the delegate nothing.
    bool performDragOperation(const QMimeData* mime, const QObject* source);
    // The data a drag out of the well carries, with the PNG written into a new private folder;
    // null when the well shows nothing.
    QMimeData* dragData() const;
    // Writes the well's picture as "test.png" into a new private temporary folder and gives its
    // path; empty when there is no picture or it cannot be written.
    QStringList namesOfPromisedFilesDroppedAtDestination() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool takeFile(const QMimeData* mime, QString* path);
    // Shows what the worker makes, else what instead gives on the GUI thread.
    void load(const std::function<QImage()>& make, const std::function<QImage()>& instead);
    void setHighlight(bool highlight);

    LatestImageJob* m_imageJob;
    DragDropImageViewDelegate* m_delegate = nullptr;
    bool m_highlight = false;
    bool m_allowDrag = true;
    bool m_allowDrop = true;
    ImageDragGesture m_dragGesture;
};
