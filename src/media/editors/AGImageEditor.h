#pragma once

#include "platform/NotificationCenter.h"
#include "ui/common/Popover.h"

#include <QColor>
#include <QWidget>

#include <memory>

class ImageEditAskClose;
class QAction;
class QLabel;
class QNEditorImageView;
class QNP_InventoryDocument;
class QPushButton;
class QSlider;
class QTimer;

// The image editor: crops, turns and adjusts the picture of one document of an item or a
// location, and writes the result over the document's file with a fresh thumbnail. A screen
// makes one the first time it is asked to edit a picture, keeps it, hands it the document and
// presents it with a new ImageEditorAnimator, which shows the picture once the editor is in
// place. Nothing on disk changes until Save; closing with changes asks first. The editor never
// touches the store: the record keeps its paths, and a save posts "DocRecordSave".
//
// Modes: idle, cropping (the view's crop tool) and rotating (the angle slider); confirm and
// cancel act on the crop first when both are on. Opening the adjustment panel, a turn of at
// least 1 degree and any confirm count as changes, which the way out of the inventory (quitting,
// opening another inventory, a restore) asks about as it asks about the editors' typing.
class AGImageEditor : public QWidget, public PopoverContent {
    Q_OBJECT

public:
    explicit AGImageEditor(QWidget* parent = nullptr);
    ~AGImageEditor() override;

    std::shared_ptr<QNP_InventoryDocument> document() const { return m_document; }
    // The document shown at the next presentation.
    void setDocument(std::shared_ptr<QNP_InventoryDocument> document);

    // The buttons' actions.
    void editPanelAction();
    void cropStartAction();
    void rotateBtnAction();
    // The slider's angle in degrees.
    void rotateAction(double angle);
    void cropConfirmAction();
    void cropCancelAction();
    void saveButtonHandler();
    void closeButtonHandler();

    // Shown over its screen, never in a popover: its close button asks itself.
    bool popoverShouldClose(Popover*) override { return true; }
    bool hasUnsavedChanges() const override;
    void closeDiscarding() override;
    // No control sends these two: a quick 5-degree turn that counts as no change, and the
    // undoing of the running slider turn that leaves the rotate mode on.
    void test();
    void cancelRotateAction();

    // Loads the document's picture on a worker, the editing controls off meanwhile; the
    // placeholder "Empty" when it gives none, which cannot be saved.
    void showImage();
    void showEmptyImage();
    void showEditPanel();
    // The confirmed turn becomes part of the picture, in memory; the angles start again at 0.
    void rotateFinalize();
    void resizeImageView();

    QNEditorImageView* IKV() const { return m_IKV; }
    QLabel* documentTitle() const { return m_documentTitle; }
    QPushButton* closeBtn() const { return m_closeBtn; }
    QPushButton* saveBtn() const { return m_saveBtn; }
    QPushButton* cropButton() const { return m_cropButton; }
    QPushButton* cropConfirmButton() const { return m_cropConfirmButton; }
    QPushButton* cropCancelButton() const { return m_cropCancelButton; }
    QPushButton* editPanelButton() const { return m_editPanelButton; }
    QPushButton* rotateBtn() const { return m_rotateBtn; }
    QSlider* sliderCtl() const { return m_sliderCtl; }
    Popover* RBLAskClosePopover() const { return m_RBLAskClosePopover; }
    ImageEditAskClose* askClose() const { return m_askClose; }
    QTimer* editViewTimer() const { return m_editViewTimer; }

    bool editPanelDisplayed() const { return m_editPanelDisplayed; }
    bool isCropping() const { return m_isCropping; }
    bool isRotating() const { return m_isRotating; }
    bool imageChanged() const { return m_imageChanged; }
    double currentRotationAngle() const { return m_currentRotationAngle; }
    double oldCurrentRotationAngle() const { return m_oldCurrentRotationAngle; }
    double sliderAngle() const { return m_sliderAngle; }

    // The slider's steps per degree.
    static constexpr int sliderStepsPerDegree = 10;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QWidget* makeTitleBar();
    QWidget* makeToolBar();
    QPushButton* makeButton(const QString& title, bool checkable, void (AGImageEditor::*action)());
    void imageDidChange();
    void pictureLoaded(bool loaded);
    // Off while the view reads the picture or makes a step.
    void setEditingEnabled(bool enabled);
    void imageCloseConfirmNotifHandler(const NotificationCenter::Notification& notification);
    void discardAndDismiss();
    // Closes the panel when it is open, leaves the placeholder and dismisses the editor.
    void leave();
    void saveFinished(const QString& error);
    void showSaveError();
    void dismissController();
    void closeEditPanelIfDisplayed();
    void watchEditPanel();
    void turnView();
    void undoSliderTurn();
    void restartAngles();
    void endCrop();
    void endRotation();
    void showRunningControls(bool slider);
    void hideRunningControls();

    std::shared_ptr<QNP_InventoryDocument> m_document;
    QNEditorImageView* m_IKV;
    QLabel* m_documentTitle;
    QPushButton* m_closeBtn;
    QPushButton* m_saveBtn;
    QPushButton* m_cropButton;
    QPushButton* m_cropConfirmButton;
    QPushButton* m_cropCancelButton;
    QPushButton* m_editPanelButton;
    QPushButton* m_rotateBtn;
    QSlider* m_sliderCtl;
    QAction* m_undoAction;
    QAction* m_redoAction;
    Popover* m_RBLAskClosePopover;
    ImageEditAskClose* m_askClose;
    QTimer* m_editViewTimer = nullptr;
    QColor m_background;

    bool m_editPanelDisplayed = false;
    bool m_isCropping = false;
    bool m_isRotating = false;
    bool m_imageChanged = false;
    bool m_pictureLoaded = false;
    double m_currentRotationAngle = 0;
    double m_oldCurrentRotationAngle = 0;
    double m_sliderAngle = 0;
};
