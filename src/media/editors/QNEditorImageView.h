#pragma once

#include "AGImageView.h"
#include "media/core/SCSelectionBorder.h"

// The image editor's picture view with its crop tool: in crop mode a selection frame (its
// crop marker) lies over the picture, takes the view's presses and drags, and crop() cuts the
// picture to it.
class QNEditorImageView : public AGImageView {
    Q_OBJECT

public:
    enum ToolMode { IKToolModeNone, IKToolModeCrop };

    explicit QNEditorImageView(QWidget* parent = nullptr);

    // Made with the frame's defaults and the rectangle (10, 10, 200, 200), in view coordinates.
    SCSelectionBorder& cropMarker() { return m_cropMarker; }
    const SCSelectionBorder& cropMarker() const { return m_cropMarker; }

    ToolMode currentToolMode() const { return m_toolMode; }
    void setCurrentToolMode(ToolMode mode);
    // Cuts the picture as shown (turned, at angle 0 afterwards) to the part under the frame, as
    // one undoable step made on a worker; nothing happens when the frame lies beside the
    // picture or the view is busy.
    void crop();
    // The colour of a colour well becomes the frame's.
    void takeColorFrom(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    SCSelectionBorder m_cropMarker;
    ToolMode m_toolMode = IKToolModeNone;
};
