#pragma once

#include "platform/CaptureSession.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <memory>

class AVCaptureVideoPreviewView;
class QComboBox;
class QLabel;
class QPushButton;

// The camera sheet: the live picture of a camera, a still snapshot at one of three sizes, and
// Use, which posts the snapshot as "imageCaptureDone", "imageCaptureModifyDone",
// "imageLocCaptureDone" or "imageLocCaptureModifyDone" (as the two flags say); the observer
// closes the sheet. Cancel closes it and posts nothing, and so does the alert that no camera is
// there. Made for each opening:
//
//     auto* camera = new CameraCaptureVC;
//     camera->IsUpdatingExistingImage = true;   // a retake of the selected document
//     popover->setContentWidget(camera);
class CameraCaptureVC : public QWidget {
    Q_OBJECT

public:
    // The sizes a snapshot is fitted into, by resolution choice; the last keeps its own size.
    static constexpr QSize smallSnapshot{320, 240};
    static constexpr QSize mediumSnapshot{640, 480};

    explicit CameraCaptureVC(QWidget* parent = nullptr);
    ~CameraCaptureVC() override;

    bool IsUpdatingExistingImage = false;
    bool IsForLocationImages = false;

    void cameraChangeAction();
    void resolutionChangeAction();
    void takeSnapAction();
    void useImageAction();
    void cancelAction();

    // The snapshot as the resolution choice sizes it.
    static QImage sizedSnapshot(const QImage& captured, int resolution);

    CaptureSession* session() const { return m_session.get(); }
    const QImage& snapshot() const { return m_snapshot; }
    AVCaptureVideoPreviewView* videoPreview() const { return m_videoPreview; }
    QLabel* snapImageView() const { return m_snapImageView; }
    QPushButton* takeSnapBtn() const { return m_takeSnapBtn; }
    QPushButton* useImageBtn() const { return m_useImageBtn; }
    QComboBox* cameraCombo() const { return m_cameraCombo; }
    QComboBox* resolutionCombo() const { return m_resolutionCombo; }
    QLabel* errorStringCtl() const { return m_errorStringCtl; }

private:
    void buildLayout();
    void viewDidLoad();
    void setupPreview();
    void withoutCamera();
    void showInputError();
    void stopSession();
    void stillCaptured(const QImage& image);

    std::unique_ptr<CaptureSession> m_session;
    QList<CaptureSession::Device> m_devices;
    // Whether a still output is there: none without a camera.
    bool m_hasOutput = false;
    QImage m_snapshot;

    AVCaptureVideoPreviewView* m_videoPreview = nullptr;
    QLabel* m_snapImageView = nullptr;
    QPushButton* m_takeSnapBtn = nullptr;
    QPushButton* m_useImageBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
    QComboBox* m_cameraCombo = nullptr;
    QComboBox* m_resolutionCombo = nullptr;
    QLabel* m_errorStringCtl = nullptr;
};
