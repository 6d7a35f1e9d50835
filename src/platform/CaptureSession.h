#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

// A camera session: the cameras attached to the computer, one of them as the input, its live
// picture in a video output, and still snapshots. Made through create(), which gives the
// desktop's cameras (Qt Multimedia) unless a test has installed a fake. GUI thread only.
class CaptureSession : public QObject {
    Q_OBJECT

public:
    struct Device {
        QByteArray id;
        QString localizedName;
    };
    using Factory = std::function<std::unique_ptr<CaptureSession>()>;

    static std::unique_ptr<CaptureSession> create();
    // Installs a factory in place of the desktop's cameras; an empty one goes back to them.
    static void setFactory(Factory factory);

    // Every video camera, in the order the desktop lists them.
    virtual QList<Device> devices() const = 0;
    // The desktop's default camera; empty without one.
    virtual QByteArray defaultDeviceId() const = 0;
    // Makes the camera the session's input; false when it cannot be opened.
    virtual bool setInput(const QByteArray& deviceId) = 0;
    virtual void removeInput() = 0;
    // The picture size the session should run at, for this input and the next ones: the
    // camera's format nearest it. False when the session knows of no format to choose.
    virtual bool setSessionPreset(const QSize& /*resolution*/) { return false; }
    // The widget or sink that shows the live picture.
    virtual void setVideoOutput(QObject* output) = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    virtual bool isRunning() const = 0;
    // Asks for a still picture: stillCaptured or captureFailed follows, on the GUI thread.
    virtual void captureStillImage() = 0;

signals:
    void stillCaptured(const QImage& image);
    void captureFailed();
};
