#pragma once

#include "media/core/EditedPicture.h"

#include <QImage>
#include <QWidget>

class QUndoStack;
class QUrl;

// The image editor's picture view: the picture scaled to fit the view, turned about its centre
// and adjusted, with an undo history of the steps that replace the picture (crops and confirmed
// turns). A turn or an adjustment only changes how the picture is drawn until then; image()
// gives the picture with everything applied. Trackpad pinch and rotate gestures neither zoom
// nor turn it.
class AGImageView : public QWidget {
    Q_OBJECT

public:
    explicit AGImageView(QWidget* parent = nullptr);
    ~AGImageView() override;

    // Shows a new picture, at angle 0 and without adjustments, and empties the history.
    void setImage(const QImage& image);
    // The picture of a local file in any format the application reads, upright, within Qt's
    // allocation limit. False, with the view unchanged, when the file gives no picture.
    bool setImageWithURL(const QUrl& url);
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

protected:
    // Replaces the picture, at angle 0 and keeping the adjustments, as one undoable step.
    void replacePicture(const QImage& picture, const QString& actionText);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPicture(const QImage& picture);
    // The picture at the size it is drawn, adjusted: adjusting the full picture at every
    // slider step would be far too slow for a photo.
    const QImage& preview();

    EditedPicture m_picture;
    double m_zoom = 1;
    QUndoStack* m_undoStack;
    QImage m_scaled;
    QImage m_preview;
    ImageAdjustments m_previewAdjustments;
};
