/*
 * Lets the user crop, turn and adjust a document's picture and save it over the document's file.
 * setDocument() comes first, then showImage() loads the picture into m_IKV, which holds it and its
 * undo stack; the buttons, the slider and the shared adjustment panel act on that view.
 * m_imageChanged decides whether closing asks first, and m_pictureLoaded whether there is anything
 * to save. Saving runs on a worker and comes back through saveFinished(). Saving, discarding and
 * closing unchanged all end in leave(), which puts the empty image back and dismisses the editor.
 */
#include "AGImageEditor.h"

#include "ImageEditAskClose.h"
#include "ImageEditPanel.h"
#include "ImageEditorAnimator.h"
#include "QNEditorImageView.h"
#include "media/core/EditedImageWriter.h"
#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/SaveRunner.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QVBoxLayout>
#include <QtMath>

#include <cmath>

namespace {

constexpr int panelOffsetX = 20;
constexpr int panelOffsetY = 450;
constexpr int panelWatchInterval = 400; // milliseconds
constexpr double quickTurn = 5;         // degrees
constexpr double rotationThreshold = 1; // degrees
constexpr qreal cornerRadius = 5;
constexpr int sliderRange = 180; // degrees either way

} // namespace

AGImageEditor::AGImageEditor(QWidget* parent)
    : QWidget(parent), m_IKV(new QNEditorImageView), m_background(palette().color(QPalette::Window))
{
    // Shown only while presented.
    hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 12);
    layout->addWidget(makeTitleBar());
    layout->addWidget(m_IKV, 1);
    layout->addWidget(makeToolBar());
    connect(m_IKV, &AGImageView::pictureChanged, this, [this] { imageDidChange(); });
    connect(m_IKV, &AGImageView::busyChanged, this,
            [this](bool busy) { setEditingEnabled(!busy); });
    // The actions come from the view's own stack, so they follow what it can undo. Added to the
    // editor with this shortcut context, they answer while the focus is in the editor or one of
    // its children.
    m_undoAction = m_IKV->undoStack()->createUndoAction(this);
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = m_IKV->undoStack()->createRedoAction(this);
    m_redoAction->setShortcut(QKeySequence::Redo);
    for (QAction* action : {m_undoAction, m_redoAction}) {
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
    }

    m_askClose = new ImageEditAskClose;
    m_RBLAskClosePopover = new Popover(this);
    m_RBLAskClosePopover->setContentWidget(m_askClose);
    m_RBLAskClosePopover->setCanBecomeKey(true);
    NotificationCenter::defaultCenter()->observe(
        NotificationNames::ImageCLoseConfirm, this,
        [this](const NotificationCenter::Notification& n) { imageCloseConfirmNotifHandler(n); });
    // Comes last, when the buttons, slider and actions that the handlers connected above use
    // exist.
    showEmptyImage();
}

AGImageEditor::~AGImageEditor() = default;

QWidget* AGImageEditor::makeTitleBar()
{
    m_closeBtn = makeButton(tr("Close"), false, &AGImageEditor::closeButtonHandler);
    m_saveBtn = makeButton(tr("Save"), false, &AGImageEditor::saveButtonHandler);
    m_saveBtn->setDefault(true);
    m_documentTitle = new QLabel;
    // The name is the user's text: shown as it is, never as markup.
    m_documentTitle->setTextFormat(Qt::PlainText);
    m_documentTitle->setAlignment(Qt::AlignCenter);
    QFont bold = m_documentTitle->font();
    bold.setBold(true);
    m_documentTitle->setFont(bold);
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_closeBtn);
    layout->addWidget(m_documentTitle, 1);
    layout->addWidget(m_saveBtn);
    return bar;
}

QWidget* AGImageEditor::makeToolBar()
{
    m_cropButton = makeButton(tr("Crop"), true, &AGImageEditor::cropStartAction);
    m_rotateBtn = makeButton(tr("Rotate"), true, &AGImageEditor::rotateBtnAction);
    m_editPanelButton = makeButton(tr("Adjust"), true, &AGImageEditor::editPanelAction);
    m_cropCancelButton = makeButton(tr("Cancel"), false, &AGImageEditor::cropCancelAction);
    m_cropConfirmButton = makeButton(tr("Apply"), false, &AGImageEditor::cropConfirmAction);
    m_sliderCtl = new QSlider(Qt::Horizontal);
    m_sliderCtl->setRange(-sliderRange * sliderStepsPerDegree, sliderRange * sliderStepsPerDegree);
    m_sliderCtl->setMinimumWidth(280);
    // The slider counts whole steps, and the division turns them back into degrees, fractions
    // included: 90 * sliderStepsPerDegree is an angle of 90.
    connect(m_sliderCtl, &QSlider::valueChanged, this,
            [this](int steps) { rotateAction(double(steps) / sliderStepsPerDegree); });
    auto* bar = new QWidget;
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cropButton, m_rotateBtn, m_editPanelButton, m_sliderCtl})
        layout->addWidget(control);
    layout->addStretch();
    layout->addWidget(m_cropCancelButton);
    layout->addWidget(m_cropConfirmButton);
    hideRunningControls();
    return bar;
}

QPushButton* AGImageEditor::makeButton(const QString& title, bool checkable,
                                       void (AGImageEditor::*action)())
{
    auto* button = new QPushButton(title);
    button->setCheckable(checkable);
    button->setAutoDefault(false);
    // A checkable button has already flipped its check mark when the action runs. An action that
    // ends a mode therefore sets the mark itself, which does not emit clicked again.
    connect(button, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
    return button;
}

void AGImageEditor::setDocument(std::shared_ptr<QNP_InventoryDocument> document)
{
    // Only remembers the document; the view keeps its picture until showImage() is called.
    m_document = std::move(document);
}

void AGImageEditor::editPanelAction()
{
    if (!m_editPanelDisplayed) {
        showEditPanel();
        return;
    }
    ImageEditPanel::sharedImageEditPanel()->close();
    m_editPanelDisplayed = false;
}

void AGImageEditor::cropStartAction()
{
    // A second press of the button leaves the mode and drops the frame, as Cancel does.
    if (m_isCropping) {
        cropCancelAction();
        return;
    }
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeCrop);
    m_isCropping = true;
    showRunningControls(false);
}

void AGImageEditor::rotateBtnAction()
{
    if (m_isRotating) {
        cropCancelAction();
        return;
    }
    m_isRotating = true;
    showRunningControls(true);
}

void AGImageEditor::rotateAction(double angle)
{
    // The slider reports its whole angle, so only the difference from its last one is added. From
    // 0, moves to 0.4 and 0.9 redraw nothing; a move to 1.2 passes the threshold and turns the
    // view to 1.2. The next redraw then comes once the angle is at least a degree away from 1.2.
    const double delta = angle - m_sliderAngle;
    m_sliderAngle = angle;
    m_currentRotationAngle += delta;
    // Smaller movements only add up, so that the picture is not redrawn at every step.
    if (std::abs(m_currentRotationAngle - m_oldCurrentRotationAngle) < rotationThreshold)
        return;
    m_oldCurrentRotationAngle = m_currentRotationAngle;
    turnView();
    m_imageChanged = true;
}

void AGImageEditor::cropConfirmAction()
{
    m_imageChanged = true;
    if (m_isCropping) {
        // The crop must be made while the view is still in crop mode. Should the view report the
        // new picture at once, imageDidChange() has already ended the mode, and ending it again
        // here changes nothing.
        m_IKV->crop();
        endCrop();
    } else if (m_isRotating) {
        // Ends the mode but keeps the angle, which rotateFinalize() still needs.
        endRotation();
        rotateFinalize();
    }
}

void AGImageEditor::cropCancelAction()
{
    if (m_isCropping) {
        endCrop();
    } else if (m_isRotating) {
        undoSliderTurn();
        endRotation();
    }
}

void AGImageEditor::endCrop()
{
    // The slider needs no hiding here, as starting a crop has hidden it already.
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeNone);
    m_cropButton->setChecked(false);
    m_isCropping = false;
    m_cropConfirmButton->hide();
    m_cropCancelButton->hide();
}

void AGImageEditor::endRotation()
{
    m_isRotating = false;
    m_rotateBtn->setChecked(false);
    hideRunningControls();
}

void AGImageEditor::cancelRotateAction()
{
    undoSliderTurn();
    hideRunningControls();
}

void AGImageEditor::test()
{
    m_currentRotationAngle += quickTurn;
    turnView();
    // Keeps the stored angle below a full circle: a turn from 358 shows 363, which is the same
    // position, and stores 3.
    m_currentRotationAngle = std::fmod(m_currentRotationAngle, 360);
}

void AGImageEditor::turnView()
{
    // The view gets the whole angle, not the last change, and in radians: 90 degrees go over as
    // about 1.571.
    m_IKV->setRotationAngle(qDegreesToRadians(m_currentRotationAngle));
    resizeImageView();
}

void AGImageEditor::undoSliderTurn()
{
    const double turned = m_sliderAngle;
    m_sliderAngle = 0;
    // Takes back the slider's share alone: with 5 degrees from elsewhere and 30 from the slider,
    // the angle goes from 35 to 5.
    m_currentRotationAngle -= turned;
    // The slider goes back with the picture, or its next move would add its old angle again.
    const QSignalBlocker blocker(m_sliderCtl);
    m_sliderCtl->setValue(0);
    turnView();
}

void AGImageEditor::rotateFinalize()
{
    m_IKV->applyRotation();
    // The turn now belongs to the picture, so counting starts from 0 again; an angle kept here
    // would be added to the next turn.
    restartAngles();
    resizeImageView();
}

void AGImageEditor::restartAngles()
{
    // The three angles and the slider go back together, as rotateAction() works with the
    // differences between them. Unlike undoSliderTurn(), this leaves the view as it is.
    m_sliderAngle = 0;
    m_currentRotationAngle = 0;
    m_oldCurrentRotationAngle = 0;
    const QSignalBlocker blocker(m_sliderCtl);
    m_sliderCtl->setValue(0);
}

void AGImageEditor::resizeImageView()
{
    m_IKV->zoomImageToFit();
}

void AGImageEditor::showRunningControls(bool slider)
{
    m_cropConfirmButton->show();
    m_cropCancelButton->show();
    // A crop is confirmed or cancelled with the same two buttons as a turn, but has no use for the
    // slider.
    m_sliderCtl->setVisible(slider);
}

void AGImageEditor::hideRunningControls()
{
    m_cropConfirmButton->hide();
    m_cropCancelButton->hide();
    m_sliderCtl->hide();
}

void AGImageEditor::imageDidChange()
{
    // The picture is at angle 0 again, and a crop frame drawn on the old one means nothing.
    resizeImageView();
    if (m_isCropping)
        cropCancelAction();
    restartAngles();
}

void AGImageEditor::showImage()
{
    // Without a document or a path the view keeps what it shows.
    if (!m_document || !m_document->path)
        return;
    // Stays false until the view reports that the picture has loaded, so a save pressed before
    // then is refused.
    m_pictureLoaded = false;
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeNone);
    m_IKV->setImageWithURL(QUrl::fromLocalFile(*m_document->path),
                           [this](bool loaded) { pictureLoaded(loaded); });
    m_documentTitle->setText(m_document->name.value_or(QString()));
    m_IKV->setFocus();
}

void AGImageEditor::pictureLoaded(bool loaded)
{
    if (!loaded) {
        showEmptyImage();
        return;
    }
    m_pictureLoaded = true;
    resizeImageView();
}

void AGImageEditor::setEditingEnabled(bool enabled)
{
    // Close and Adjust are not in the list and stay usable while the view is busy.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_saveBtn, m_cropButton, m_rotateBtn, m_cropConfirmButton,
                                         m_cropCancelButton, m_sliderCtl})
        control->setEnabled(enabled);
    // A step undone while another is being made would be lost with it.
    m_undoAction->setEnabled(enabled && m_IKV->undoStack()->canUndo());
    m_redoAction->setEnabled(enabled && m_IKV->undoStack()->canRedo());
}

void AGImageEditor::showEmptyImage()
{
    m_IKV->setImage(NamedImages::image(QStringLiteral("Empty")));
    m_IKV->setCurrentToolMode(QNEditorImageView::IKToolModeNone);
    // Keeps saveButtonHandler() from writing the placeholder over the user's file.
    m_pictureLoaded = false;
}

void AGImageEditor::showEditPanel()
{
    // Opening the panel counts as a change, whether or not anything is adjusted.
    m_editPanelDisplayed = true;
    m_imageChanged = true;
    ImageEditPanel* panel = ImageEditPanel::sharedImageEditPanel();
    if (panel->isVisible())
        return;
    panel->setDataSource(m_IKV);
    // Its lower edge the editor's height less 450 points above the window's lower edge.
    const QRect frame = window()->frameGeometry();
    // With a window from y = 100 to 900, an editor 700 high and a panel 200 high, the origin is
    // 100 + 800 - 250 - 200 = 450. The panel then ends at 650, 250 above the window's lower edge.
    panel->setFrameOrigin(QPoint(frame.x() + panelOffsetX, frame.y() + frame.height() -
                                                               (height() - panelOffsetY) -
                                                               panel->frameGeometry().height()));
    panel->makeKeyAndOrderFront();
    panel->setHidesOnDeactivate(true);
    // Made at the first need and left running when the panel closes, so later openings find it at
    // work.
    if (!m_editViewTimer) {
        // Keeps the button in step when the panel is closed by its own close box.
        m_editViewTimer = new QTimer(this);
        m_editViewTimer->setInterval(panelWatchInterval);
        connect(m_editViewTimer, &QTimer::timeout, this, [this] { watchEditPanel(); });
        m_editViewTimer->start();
    }
}

void AGImageEditor::watchEditPanel()
{
    // Asks for the panel without creating one, so a null here counts as closed. When the flag
    // already agrees with the panel, as after a press of the button, nothing is done; otherwise
    // the button follows within about 400 milliseconds.
    const ImageEditPanel* panel = ImageEditPanel::existingPanel();
    const bool open = panel && (panel->isKeyWindow() || panel->isVisible());
    if (open && !m_editPanelDisplayed) {
        m_editPanelDisplayed = true;
        m_editPanelButton->setChecked(true);
    } else if (!open && m_editPanelDisplayed) {
        m_editPanelButton->setChecked(false);
        m_editPanelDisplayed = false;
    }
}

void AGImageEditor::closeEditPanelIfDisplayed()
{
    // The flag and the button's check mark are left as they are; watchEditPanel() corrects both
    // once it sees the panel closed.
    if (m_editPanelDisplayed)
        if (ImageEditPanel* panel = ImageEditPanel::existingPanel())
            panel->close();
}

void AGImageEditor::saveButtonHandler()
{
    // An edit still being made would be missing from the picture taken below.
    if (m_IKV->isBusy())
        return;
    if (!m_document || !m_document->path || !m_pictureLoaded) {
        showSaveError();
        return;
    }
    // Rendered and written on a worker: a copy of the picture, the paths and the folder.
    const EditedPicture picture = m_IKV->editedPicture();
    const QString path = *m_document->path;
    const std::optional<QString> thumbnail = m_document->thumbnail;
    const QString folder = QNData::shared()->inventoryFolder();
    // The view leaves the corners a turn uncovers clear, over the editor's own background.
    const QColor backdrop = m_background;
    // The editor may be destroyed before the worker is done; the pointer is then null and the
    // result is dropped. The worker's own function holds copies only and touches no widget.
    QPointer<AGImageEditor> editor = this;
    SaveRunner::run<QString>(
        this, SaveRunner::savingLabel(),
        [picture, path, thumbnail, folder, backdrop] {
            return EditedImageWriter::save(picture, path, thumbnail, folder, backdrop);
        },
        [editor](QString error) {
            if (editor)
                editor->saveFinished(error);
        });
}

void AGImageEditor::saveFinished(const QString& error)
{
    // On failure the editor stays open with its picture, and m_imageChanged is not cleared, so the
    // user can save again and closing still asks.
    if (!error.isNull()) {
        qWarning("The picture could not be saved: %s", qUtf8Printable(error));
        showSaveError();
        return;
    }
    closeEditPanelIfDisplayed();
    // Posted only once the file has been written, so that those who listen can read the new
    // picture.
    NotificationCenter::defaultCenter()->post(NotificationNames::DocRecordSave);
    m_imageChanged = false;
    leave();
}

void AGImageEditor::showSaveError()
{
    Dialogs::critical(this, tr("Error saving the file."),
                      tr("An error happened while trying to save your image! Your image "
                         "changes have not been saved."));
}

void AGImageEditor::closeButtonHandler()
{
    // With nothing changed there is nothing to ask. Otherwise the editor stays until the answer
    // arrives as a notification in imageCloseConfirmNotifHandler().
    if (!m_imageChanged) {
        leave();
        return;
    }
    // A second press of close takes the question back.
    if (m_RBLAskClosePopover->isShown()) {
        m_RBLAskClosePopover->close();
        return;
    }
    m_RBLAskClosePopover->setBehavior(Popover::ApplicationDefined);
    m_RBLAskClosePopover->showRelativeTo({}, m_closeBtn, Qt::BottomEdge);
}

void AGImageEditor::imageCloseConfirmNotifHandler(const NotificationCenter::Notification& n)
{
    // Another editor's question, or one no longer shown.
    if (!m_askClose->isShownConfirmation(n))
        return;
    m_imageChanged = false;
    // Waits for the event loop, so that the popover is not closed while the notification from its
    // own content is still being delivered. With the editor as context, the call is dropped if the
    // editor goes first.
    QTimer::singleShot(0, this, [this] { discardAndDismiss(); });
}

bool AGImageEditor::hasUnsavedChanges() const
{
    // A dismissed editor has nothing left to lose, so a hidden one does not count, whatever the
    // flag says.
    return m_imageChanged && isVisible();
}

void AGImageEditor::closeDiscarding()
{
    // For callers that have already settled the matter: no question is asked, and one still on
    // screen is closed along with the editor.
    m_imageChanged = false;
    discardAndDismiss();
}

void AGImageEditor::discardAndDismiss()
{
    if (m_RBLAskClosePopover->isShown())
        m_RBLAskClosePopover->close();
    leave();
}

void AGImageEditor::leave()
{
    // The panel works on this editor's view, so it goes before the picture does. m_imageChanged is
    // not touched here: the callers get here with it already false.
    closeEditPanelIfDisplayed();
    showEmptyImage();
    dismissController();
}

void AGImageEditor::dismissController()
{
    // An editor put up by an animator goes back through it; one shown without an animator is just
    // hidden.
    if (ImageEditorAnimator* animator = ImageEditorAnimator::presenting(this))
        animator->animateDismissalOfViewController(this, animator->presentingWidget());
    else
        hide();
}

void AGImageEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The same colour is handed to the writer as backdrop, so the corners uncovered by a turn are
    // saved as they look here.
    painter.setBrush(m_background);
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

void AGImageEditor::mousePressEvent(QMouseEvent* event)
{
    // An accepted press stops here; left to QWidget, it would travel on to the widget behind the
    // editor.
    if (event->button() == Qt::RightButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void AGImageEditor::contextMenuEvent(QContextMenuEvent* event)
{
    // Stops the request as well, so that no menu of a parent widget opens over the editor.
    event->accept();
}
