/*
 * Declares the Qt Multimedia form of a capture session, which joins a still-image capture and at
 * most one camera, replaceable while the object lives.
 */
#pragma once

#include "CaptureSession.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>

#include <memory>

// The desktop's cameras through Qt Multimedia (GStreamer's video sources on Linux).
class QtCaptureSession : public CaptureSession {
    Q_OBJECT

public:
    QtCaptureSession();

    QList<Device> devices() const override;
    QByteArray defaultDeviceId() const override;
    bool setInput(const QByteArray& deviceId) override;
    void removeInput() override;
    bool setSessionPreset(const QSize& resolution) override;
    void setVideoOutput(QObject* output) override;
    void startRunning() override;
    void stopRunning() override;
    bool isRunning() const override;
    void captureStillImage() override;

private:
    bool applyPreset();

    // Declared first and so destroyed last, after the image capture and the camera attached to it.
    QMediaCaptureSession m_session;
    QImageCapture m_imageCapture;
    std::unique_ptr<QCamera> m_camera;
    QSize m_preset;
};
