#pragma once

#include "media/core/EditedPicture.h"

#include <QImage>
#include <QWidget>

#include <functional>

class LatestImageJob;
class QUndoStack;
class QUrl;

// The image editor's picture view: the picture scaled to fit the view, turned about its centre
// and adjusted, with an undo history of the steps that replace the picture (crops and confirmed
// turns). A turn or an adjustment only changes how the picture is drawn until then; image()
// gives the picture with everything applied. Trackpad pinch and rotate gestures neither zoom
// nor turn it.
//
// The picture is kept whole, as the file stores it, for writing back; what is drawn is a copy
// no larger than the screen, in the screen's colours. Reading a file and each step that replaces
// the picture run on a worker, as they take long for a large photo: the view is busy meanwhile
// (drawing "Loading..." until a first picture is there), takes no other step, and drops the
// step's result when the picture is replaced in between (shown anew, undone).
class AGImageView : public QWidget {
    Q_OBJECT

public:
    // A picture and the copy of it that is drawn.
    struct Shown {
        QImage picture;
        QImage screen;
    };

    explicit AGImageView(QWidget* parent = nullptr);
    ~AGImageView() override;

    // Shows a new picture, at angle 0 and without adjustments, and empties the history.
    void setImage(const QImage& image);
    // Shows the picture of a local file in any format the application reads, upright, as
    // stored (ImageFileReader::readOriginal), once a worker has read it; the view is empty
    // until then. loaded tells whether the file gave a picture; without one the view stays
    // empty.
    void setImageWithURL(const QUrl& url, std::function<void(bool)> loaded);
    // Whether a file is being read or a step is being made.
    bool isBusy() const;
    // The picture as shown: turned and adjusted, at full size.
    QImage image() const { return m_picture.rendered(); }
    const EditedPicture& editedPicture() const { return m_picture; }
    // The size of the picture before it is turned.
    QSize imageSize() const { return m_picture.picture().size(); }

    // Radians, counter-clockwise, about the picture's centre. Call zoomImageToFit() after.
    double rotationAngle() const { return m_picture.angle(); }
    void setRotationAngle(double radians);
    // The turn becomes part of the picture, which is then shown at angle 0. Undoable.
    void applyRotation();

    const ImageAdjustments& adjustments() const { return m_picture.adjustments(); }
    void setAdjustments(const ImageAdjustments& adjustments);

    // Scales the turned picture to fit the view; the view refits itself when resized.
    void zoomImageToFit();
    double zoomFactor() const { return m_zoom; }
    // Where the turned picture lies in the view.
    QRectF pictureRect() const;

    QUndoStack* undoStack() const { return m_undoStack; }

signals:
    // The picture was replaced: shown anew, cropped, turned for good, undone or redone. It is
    // always at angle 0 afterwards.
    void pictureChanged();
    void adjustmentsChanged();
    void busyChanged(bool busy);

protected:
    // Replaces the picture by what make gives, on a worker, at angle 0 and keeping the
    // adjustments, as one undoable step. Refused (false) while the view is busy.
    bool replacePicture(std::function<QImage()> make, const QString& actionText);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The most the drawn copy of a picture needs: the screen's size in pixels.
    QSize screenBox() const;
    void showPicture(const Shown& shown);
    void setBusy(bool busy);
    // The picture at the size it is drawn, adjusted: adjusting the full picture at every
    // slider step would be far too slow for a photo.
    const QImage& preview();

    EditedPicture m_picture;
    QImage m_screen;
    double m_zoom = 1;
    QUndoStack* m_undoStack;
    LatestImageJob* m_job;
    bool m_busy = false;
    QImage m_scaled;
    QImage m_preview;
    ImageAdjustments m_previewAdjustments;
};
