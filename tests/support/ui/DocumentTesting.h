#pragma once

#include "platform/CaptureSession.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QMimeData;
class TempInventory;

// What the tests of the documents tabs share: pictures to attach, drags of files and a camera.
namespace DocumentTesting {

// A red picture of the size outside the inventory folder, to be attached.
QString sourcePicture(const TempInventory& home, const QString& name, const QSize& size = {60, 40});
// A drag of the local files.
QMimeData* filesMime(const QStringList& paths);

// One camera that shows nothing, in place of the desktop's.
class StillCamera : public CaptureSession {
public:
    QList<Device> devices() const override { return {{"cam", "Camera"}}; }
    QByteArray defaultDeviceId() const override { return "cam"; }
    bool setInput(const QByteArray&) override { return true; }
    void removeInput() override {}
    void setVideoOutput(QObject*) override {}
    void startRunning() override {}
    void stopRunning() override {}
    bool isRunning() const override { return false; }
    void captureStillImage() override {}
};

} // namespace DocumentTesting
