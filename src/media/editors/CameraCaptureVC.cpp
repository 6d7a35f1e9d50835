/*
 * Runs a capture session from the moment the widget is constructed and turns its still frames into
 * a snapshot for the rest of the application. The constructor builds the controls, then lists the
 * cameras, picks one and starts the live picture. A snapshot request returns nothing itself: the
 * frame comes back through the session's stillCaptured signal, is sized and kept in m_snapshot,
 * and enables Use. Use and Cancel both stop the session before anything else happens, and
 * m_hasOutput records whether the video output was ever attached.
 */
#include "CameraCaptureVC.h"

#include "AVCaptureVideoPreviewView.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedColors.h"
#include "ui/common/Popover.h"
#include "util/ImageUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

// Stores the index of the size choice, not a size, so reordering the choices would change what a
// saved value means.
const QString captureSizeKey = QStringLiteral("captureImageSize");
constexpr QSize previewSize(320, 240);

} // namespace

CameraCaptureVC::CameraCaptureVC(QWidget* parent) : QWidget(parent)
{
    // Has to come first: setupPreview() fills the combo boxes and attaches the video widget made
    // here.
    buildLayout();
    viewDidLoad();
}

CameraCaptureVC::~CameraCaptureVC()
{
    // The preview's video widget, a child, still exists at this point, so the session stops
    // drawing before its target goes.
    stopSession();
}

void CameraCaptureVC::buildLayout()
{
    m_videoPreview = new AVCaptureVideoPreviewView;
    // Two more each way than the preview size, one for the border on each side.
    m_videoPreview->setFixedSize(previewSize + QSize(2, 2));
    m_snapImageView = new QLabel;
    m_snapImageView->setFixedSize(previewSize);
    m_snapImageView->setAlignment(Qt::AlignCenter);
    m_snapImageView->setFrameShape(QFrame::StyledPanel);
    m_cameraCombo = new QComboBox;
    m_resolutionCombo = new QComboBox;
    // The order is tied to sizedSnapshot(), which takes the index: 0 and 1 are the fixed sizes,
    // the last is the camera's own.
    m_resolutionCombo->addItems({tr("320 x 240"), tr("640 x 480"), tr("Camera's own size")});
    m_errorStringCtl = new QLabel;
    m_errorStringCtl->setStyleSheet(NamedColors::alertStyleSheet(palette()));
    m_takeSnapBtn = new QPushButton(tr("Take Snapshot"));
    m_useImageBtn = new QPushButton(tr("Use"));
    m_useImageBtn->setDefault(true);
    // Nothing to use before the first snapshot.
    m_useImageBtn->setEnabled(false);
    m_cancelBtn = new QPushButton(tr("Cancel"));

    auto* pictures = new QHBoxLayout;
    pictures->addWidget(m_videoPreview);
    pictures->addWidget(m_snapImageView);
    auto* choices = new QGridLayout;
    choices->addWidget(new QLabel(tr("Camera:")), 0, 0);
    choices->addWidget(m_cameraCombo, 0, 1);
    choices->addWidget(new QLabel(tr("Size:")), 1, 0);
    choices->addWidget(m_resolutionCombo, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_takeSnapBtn);
    buttons->addStretch();
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_useImageBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(choices);
    layout->addWidget(m_errorStringCtl);
    layout->addLayout(buttons);

    // activated is sent for the user's choices only, so the setCurrentIndex() calls in
    // setupPreview() neither restart the camera nor write the setting back.
    connect(m_cameraCombo, &QComboBox::activated, this, [this] { cameraChangeAction(); });
    connect(m_resolutionCombo, &QComboBox::activated, this, [this] { resolutionChangeAction(); });
    connect(m_takeSnapBtn, &QPushButton::clicked, this, [this] { takeSnapAction(); });
    connect(m_useImageBtn, &QPushButton::clicked, this, [this] { useImageAction(); });
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { cancelAction(); });
}

void CameraCaptureVC::viewDidLoad()
{
    setupPreview();
}

void CameraCaptureVC::setupPreview()
{
    m_session = CaptureSession::create();
    connect(m_session.get(), &CaptureSession::stillCaptured, this,
            [this](const QImage& image) { stillCaptured(image); });
    m_devices = m_session->devices();
    for (const CaptureSession::Device& device : std::as_const(m_devices))
        m_cameraCombo->addItem(device.localizedName);
    if (m_devices.isEmpty()) {
        withoutCamera();
        return;
    }
    // The first camera stands in when the default device is not in the list.
    int selected = 0;
    for (qsizetype i = 0; i < m_devices.size(); ++i)
        if (m_devices.at(i).id == m_session->defaultDeviceId())
            selected = int(i);
    m_cameraCombo->setCurrentIndex(selected);
    const int resolution = int(UserDefaults::integerForKey(captureSizeKey));
    // A stored value outside the choices is pulled to the nearest one: with three entries, 7
    // becomes 2 and -1 becomes 0.
    m_resolutionCombo->setCurrentIndex(std::clamp(resolution, 0, m_resolutionCombo->count() - 1));
    // A failure leaves m_hasOutput false, so Take Snapshot does nothing, but the camera box stays
    // usable and cameraChangeAction() can attach the output later.
    if (!m_session->setInput(m_devices.at(selected).id)) {
        showInputError();
        return;
    }
    // The preview's own size, where the camera offers a format near it; a camera chosen later
    // runs at it too.
    m_session->setSessionPreset(previewSize);
    m_session->setVideoOutput(m_videoPreview->videoWidget());
    m_hasOutput = true;
    m_session->startRunning();
}

// Nothing here can take a snapshot; once the user has read why, the sheet goes with the alert.
// Queued, so that the alert opens over the sheet its opener shows, not before it.
void CameraCaptureVC::withoutCamera()
{
    m_takeSnapBtn->setEnabled(false);
    m_cameraCombo->setEnabled(false);
    m_resolutionCombo->setEnabled(false);
    // With this widget as its context, the queued call is dropped if the sheet is destroyed before
    // it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Dialogs::information(this, tr("Camera not found"),
                                 tr("The application wasn't able to detect a valid device. "
                                    "Please make sure your computer has a valid camera attached "
                                    "to it."));
            cancelAction();
        },
        Qt::QueuedConnection);
}

void CameraCaptureVC::showInputError()
{
    m_errorStringCtl->setText(tr("Error: Couldn't initialize the capture input"));
}

// Can run more than once in a sheet's life, for example on Use and again in the destructor, so it
// must stay harmless on a stopped session.
void CameraCaptureVC::stopSession()
{
    if (!m_session)
        return;
    m_session->stopRunning();
    m_session->removeInput();
}

void CameraCaptureVC::cameraChangeAction()
{
    const int index = m_cameraCombo->currentIndex();
    if (index < 0 || index >= m_devices.size())
        return;
    // The old camera is stopped and removed before the new one is set. If the new one fails, the
    // session stays stopped and the error text stays up until a later choice works.
    stopSession();
    if (!m_session->setInput(m_devices.at(index).id)) {
        showInputError();
        return;
    }
    m_errorStringCtl->clear();
    // True here only if no camera could be opened so far; otherwise the output attached earlier
    // serves the new camera too.
    if (!m_hasOutput) {
        m_session->setVideoOutput(m_videoPreview->videoWidget());
        m_hasOutput = true;
    }
    m_session->startRunning();
}

// Applies from the next snapshot on; one already taken keeps its size. The saved index preselects
// the choice when a sheet is next made.
void CameraCaptureVC::resolutionChangeAction()
{
    UserDefaults::setValue(captureSizeKey, m_resolutionCombo->currentIndex());
}

// The running check also covers a failed change of camera, after which the output is attached but
// the session stands still.
void CameraCaptureVC::takeSnapAction()
{
    // Without a camera there is no output to take a snapshot from.
    if (m_hasOutput && m_session->isRunning())
        m_session->captureStillImage();
}

QImage CameraCaptureVC::sizedSnapshot(const QImage& captured, int resolution)
{
    switch (resolution) {
    case 0:
        return ImageUtils::imageByScalingProportionallyToSize(captured, smallSnapshot);
    case 1:
        return ImageUtils::imageByScalingProportionallyToSize(captured, mediumSnapshot);
    // Also reached by an index of -1, an empty choice, which leaves the frame as captured.
    default:
        return captured;
    }
}

void CameraCaptureVC::stillCaptured(const QImage& image)
{
    // A frame that did not decode changes nothing.
    if (image.isNull())
        return;
    m_snapshot = sizedSnapshot(image, m_resolutionCombo->currentIndex());
    // Only the label's copy is scaled: a 1280 x 720 snapshot at the camera's own size shows as 320
    // x 180, while m_snapshot keeps all its pixels for Use.
    m_snapImageView->setPixmap(
        QPixmap::fromImage(m_snapshot)
            .scaled(m_snapImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_useImageBtn->setEnabled(true);
}

void CameraCaptureVC::useImageAction()
{
    if (m_snapshot.isNull())
        return;
    stopSession();
    QLatin1String name = NotificationNames::imageCaptureDone;
    // The flags are read only now, so the opener can set them after construction. Both set gives
    // imageLocCaptureModifyDone, neither gives imageCaptureDone.
    if (IsForLocationImages)
        name = IsUpdatingExistingImage ? NotificationNames::imageLocCaptureModifyDone
                                       : NotificationNames::imageLocCaptureDone;
    else if (IsUpdatingExistingImage)
        name = NotificationNames::imageCaptureModifyDone;
    // Kept as the last statement because the observer closes the sheet; nothing after it should
    // rely on the widget.
    NotificationCenter::defaultCenter()->post(name, QVariant::fromValue(m_snapshot));
}

void CameraCaptureVC::cancelAction()
{
    stopSession();
    // Inside a popover only the popover closes; window() could be reached only when the sheet
    // stands in a window of its own.
    if (Popover* popover = Popover::enclosing(this))
        popover->close();
    else
        window()->close();
}
