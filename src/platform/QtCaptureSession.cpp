/*
 * Drives one camera through a Qt capture session that has a still-image capture attached from
 * construction on. The wanted resolution is remembered apart from the camera, so it can be set
 * before or after setInput() and is applied either way. Without a camera, starting and stopping do
 * nothing and a capture reports failure. Pictures and failures arrive as the signals stillCaptured
 * and captureFailed. CaptureSession::create() makes this class unless a factory is installed.
 */
#include "QtCaptureSession.h"

#include "CaptureFormatChoice.h"

#include <QMediaDevices>

namespace {

CaptureSession::Factory& installedFactory()
{
    static CaptureSession::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<CaptureSession> CaptureSession::create()
{
    if (installedFactory())
        return installedFactory()();
    return std::make_unique<QtCaptureSession>();
}

void CaptureSession::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

QtCaptureSession::QtCaptureSession()
{
    m_imageCapture.setFileFormat(QImageCapture::JPEG);
    m_session.setImageCapture(&m_imageCapture);
    connect(&m_imageCapture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& image) { emit stillCaptured(image); });
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this, [this] { emit captureFailed(); });
}

QList<CaptureSession::Device> QtCaptureSession::devices() const
{
    QList<Device> devices;
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        devices.append({camera.id(), camera.description()});
    return devices;
}

QByteArray QtCaptureSession::defaultDeviceId() const
{
    return QMediaDevices::defaultVideoInput().id();
}

// The former camera goes first, so a false return leaves no camera at all rather than the old one.
bool QtCaptureSession::setInput(const QByteArray& deviceId)
{
    removeInput();
    for (const QCameraDevice& camera : QMediaDevices::videoInputs())
        if (camera.id() == deviceId) {
            m_camera = std::make_unique<QCamera>(camera);
            if (m_camera->error() != QCamera::NoError) {
                m_camera.reset();
                return false;
            }
            // The result is ignored on purpose of the order: without a preset or a matching format
            // the camera keeps its own format and is still used.
            applyPreset();
            m_session.setCamera(m_camera.get());
            return true;
        }
    return false;
}

void QtCaptureSession::removeInput()
{
    // Detached before it is destroyed, so that the session never points at a deleted camera.
    m_session.setCamera(nullptr);
    m_camera.reset();
}

bool QtCaptureSession::setSessionPreset(const QSize& resolution)
{
    m_preset = resolution;
    return applyPreset();
}

bool QtCaptureSession::applyPreset()
{
    // An unset QSize is -1 by -1 and counts as empty, so no format is forced before a preset is
    // given.
    if (!m_camera || m_preset.isEmpty())
        return false;
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    // Filled in the order of formats, so that the index nearest() returns picks the same entry
    // there.
    QList<CaptureFormatChoice::Format> offered;
    for (const QCameraFormat& format : formats)
        offered.append({format.resolution(), format.maxFrameRate()});
    const qsizetype nearest = CaptureFormatChoice::nearest(offered, m_preset);
    if (nearest < 0)
        return false;
    m_camera->setCameraFormat(formats.at(nearest));
    return true;
}

void QtCaptureSession::setVideoOutput(QObject* output)
{
    m_session.setVideoOutput(output);
}

void QtCaptureSession::startRunning()
{
    if (m_camera)
        m_camera->start();
}

void QtCaptureSession::stopRunning()
{
    if (m_camera)
        m_camera->stop();
}

bool QtCaptureSession::isRunning() const
{
    return m_camera && m_camera->isActive();
}

void QtCaptureSession::captureStillImage()
{
    if (!m_camera || !m_imageCapture.isReadyForCapture()) {
        emit captureFailed();
        return;
    }
    m_imageCapture.capture();
}
