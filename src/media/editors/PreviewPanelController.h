#pragma once

#include <QImage>
#include <QRect>

#include <memory>

class QKeyEvent;
class SBPreviewItem;

// The owner of the preview panel while it shows the owner's item: it gives the item, the
// rectangle the panel opens from, and takes the key presses the panel gets. A controller that
// goes away leaves the panel.
class PreviewPanelController {
public:
    virtual ~PreviewPanelController();

    // The one item the panel shows; it keeps it until it is opened again.
    virtual std::shared_ptr<SBPreviewItem> previewItem() = 0;
    // Whether the owner took the key press (the arrows move its table's selection).
    virtual bool previewPanelHandleKeyPress(QKeyEvent* event) = 0;
    // Where on the screen the item is shown (its row), or an empty rectangle when it is not in
    // view: the panel then opens without growing from it.
    virtual QRect sourceFrameOnScreen() = 0;
    // The picture the panel grows from.
    virtual QImage transitionImage() = 0;
};
