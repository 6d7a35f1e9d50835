/*
 * Shows one local file in a window shared by the process, on the page of a stacked layout that
 * suits what the file turns out to be. Opening reads the item from the controller, clears what the
 * last item left, then tries picture, PDF and text in turn and falls back to an icon with the
 * name. A picture arrives later through a callback, which can still send the file on to the PDF
 * and text tries. The controller is held as a plain pointer, so its destructor has to take it out
 * of the panel.
 */
#include "PreviewPanel.h"

#include "PreviewPanelController.h"
#include "media/core/ImageFileReader.h"
#include "media/core/LatestImageJob.h"
#include "media/core/SBPreviewItem.h"
#include "media/core/TypeIcon.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The QPointer becomes null by itself when the panel is deleted, so the existence checks hold even
// after the deletion at quit.
QPointer<PreviewPanel>& sharedPanel()
{
    static QPointer<PreviewPanel> panel;
    return panel;
}

constexpr QSize panelSize(720, 560);
constexpr QSize iconSide(128, 128);

// inherits() also accepts types derived from text/plain, so a C++ source file counts as text too.
bool isText(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("text/plain"));
}

bool isPdf(const QString& path)
{
    return QMimeDatabase().mimeTypeForFile(path).inherits(QStringLiteral("application/pdf"));
}

// The panel is never larger than its screen: a picture is decoded to no more than that.
QSize pictureBox(const QWidget* panel)
{
    const QScreen* screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return panelSize;
    // The available size is in device-independent pixels: 1920 x 1080 at a ratio of 2 allows a
    // picture of 3840 x 2160 real pixels.
    return (QSizeF(screen->availableSize()) * screen->devicePixelRatio()).toSize();
}

} // namespace

// The derived controller is already destroyed when this runs, so the panel may only compare the
// pointer, not call the controller through it.
PreviewPanelController::~PreviewPanelController()
{
    PreviewPanel::controllerGone(this);
}

PreviewPanel::PreviewPanel() : QWidget(nullptr, Qt::Window), m_imageJob(new LatestImageJob(this))
{
    // Closing the window only hides it: the shared panel and its pages stay for the next opening.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_imageLabel = new QLabel;
    m_imageLabel->setAlignment(Qt::AlignCenter);
    // A label's minimum size otherwise follows its pixmap, and the window could not be made
    // smaller than the picture last fitted into it.
    m_imageLabel->setMinimumSize(1, 1);
    m_textView = new QPlainTextEdit;
    m_textView->setReadOnly(true);
    m_textView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pdfDocument = new QPdfDocument(this);
    m_pdfView = new QPdfView;
    m_pdfView->setDocument(m_pdfDocument);
    m_pdfView->setPageMode(QPdfView::PageMode::MultiPage);
    m_pdfView->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_iconPage = new QWidget;
    m_iconLabel = new QLabel;
    m_iconLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel = new QLabel;
    // Keeps a file name that looks like markup from being laid out as rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    m_nameLabel->setWordWrap(true);
    auto* iconLayout = new QVBoxLayout(m_iconPage);
    iconLayout->addStretch();
    iconLayout->addWidget(m_iconLabel);
    iconLayout->addWidget(m_nameLabel);
    iconLayout->addStretch();

    m_stack = new QStackedLayout(this);
    m_stack->addWidget(m_imageLabel);
    m_stack->addWidget(m_textView);
    m_stack->addWidget(m_pdfView);
    m_stack->addWidget(m_iconPage);
    // The panel takes the keys itself, to hand them to its controller.
    for (QWidget* page : {static_cast<QWidget*>(m_textView), static_cast<QWidget*>(m_pdfView)})
        page->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    // Each step that changes the size brings a resizeEvent(), so a loaded picture is fitted anew
    // while the panel grows.
    m_grow = new QPropertyAnimation(this, "geometry", this);
    m_grow->setDuration(180);
    m_grow->setEasingCurve(QEasingCurve::OutCubic);
    resize(panelSize);
}

PreviewPanel* PreviewPanel::sharedPreviewPanel()
{
    QPointer<PreviewPanel>& panel = sharedPanel();
    if (!panel) {
        panel = new PreviewPanel;
        // The panel has no parent to delete it, and as a widget it must go before the application
        // object does.
        connect(qApp, &QCoreApplication::aboutToQuit, panel, &QObject::deleteLater);
    }
    return panel;
}

bool PreviewPanel::sharedPreviewPanelExists()
{
    return !sharedPanel().isNull();
}

// Visibility alone decides: a toggle from a second controller while the panel shows hides it and
// leaves the first controller set.
void PreviewPanel::toggle(PreviewPanelController* controller)
{
    if (sharedPreviewPanelExists() && sharedPanel()->isVisible()) {
        sharedPanel()->orderOut();
        return;
    }
    PreviewPanel* panel = sharedPreviewPanel();
    panel->setController(controller);
    panel->makeKeyAndOrderFront();
}

void PreviewPanel::controllerGone(PreviewPanelController* controller)
{
    // A controller that was already replaced must not clear its successor. The item is kept, so
    // the panel goes on showing it, without a controller for its keys.
    if (sharedPreviewPanelExists() && sharedPanel()->m_controller == controller)
        sharedPanel()->m_controller = nullptr;
}

void PreviewPanel::setController(PreviewPanelController* controller)
{
    m_controller = controller;
}

void PreviewPanel::makeKeyAndOrderFront()
{
    // The item is read only here, so setController() alone changes nothing on view. Without a
    // controller there is no item, and the icon page shows with an empty name.
    m_item = m_controller ? m_controller->previewItem() : nullptr;
    showItem();
    const QRect source = m_controller ? m_controller->sourceFrameOnScreen() : QRect();
    growFrom(source);
    raise();
    activateWindow();
    setFocus();
}

void PreviewPanel::orderOut()
{
    m_grow->stop();
    hide();
}

// A hidden panel gets its standard size in the middle of the primary screen: with 1920 x 1080
// available from (0, 0), its corner lies at (600, 260). A visible panel takes the geometry it has
// now as the target.
void PreviewPanel::growFrom(const QRect& source)
{
    // An empty rectangle need not be a null one (100 wide and 0 high, say), so it is made null
    // here for the isNull() test below.
    m_openedFrom = source.isEmpty() ? QRect() : source;
    QRect target(QPoint(), panelSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        target.moveCenter(screen->availableGeometry().center());
    if (isVisible())
        target = geometry();
    m_grow->stop();
    if (m_openedFrom.isNull()) {
        setGeometry(target);
        show();
        return;
    }
    // Set before show(), so that the panel first appears at the source and not at its former
    // place.
    setGeometry(m_openedFrom);
    show();
    m_grow->setStartValue(m_openedFrom);
    m_grow->setEndValue(target);
    m_grow->start();
}

// ---- What shows ------------------------------------------------------------------------------

void PreviewPanel::showItem()
{
    // The decode still running belongs to the previous item. The old picture is dropped too,
    // because a resize while "Loading..." shows would otherwise put it back on the label.
    m_imageJob->cancel();
    m_pdfDocument->close();
    m_textView->clear();
    m_image = QImage();
    const QString path = m_item ? m_item->previewItemURL().toLocalFile() : QString();
    setWindowTitle(m_item ? m_item->previewItemTitle() : QString());
    // No item, a URL that is not a local file, a missing file and a folder all end at the icon.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        showIcon(path);
        return;
    }
    if (!showImage(path))
        showOtherContent(path);
}

void PreviewPanel::showOtherContent(const QString& path)
{
    if (!showPdf(path) && !showText(path))
        showIcon(path);
}

// True means that decoding has begun, not that it worked: imageArrived() deals with a picture that
// fails.
bool PreviewPanel::showImage(const QString& path)
{
    if (!ImageFileReader::canRead(path))
        return false;
    m_content = Content::Image;
    m_imageLabel->setPixmap({});
    m_imageLabel->setText(tr("Loading..."));
    m_stack->setCurrentWidget(m_imageLabel);
    // Worked out before the job starts, since the reading function runs on a worker and must not
    // touch the widget.
    const QSize box = pictureBox(this);
    m_imageJob->start<QImage>([path, box] { return ImageFileReader::read(path, box); },
                              [this, path](const QImage& image) { imageArrived(path, image); });
    return true;
}

void PreviewPanel::imageArrived(const QString& path, const QImage& image)
{
    // A file that announces a picture but does not decode may still be a document.
    if (image.isNull()) {
        showOtherContent(path);
        return;
    }
    m_image = image;
    // A label holds either text or a pixmap, so the text has to go before fitImage() sets the
    // picture.
    m_imageLabel->setText({});
    fitImage();
}

bool PreviewPanel::isLoading() const
{
    return m_imageJob->isRunning();
}

bool PreviewPanel::showPdf(const QString& path)
{
    // The type is tested first, so other files are never loaded as PDF. A document without pages
    // counts as a failure and is closed again.
    if (!isPdf(path) || m_pdfDocument->load(path) != QPdfDocument::Error::None ||
        m_pdfDocument->pageCount() < 1) {
        m_pdfDocument->close();
        return false;
    }
    m_content = Content::Pdf;
    m_stack->setCurrentWidget(m_pdfView);
    return true;
}

// The type is tested before the file is opened. A 5 MiB file shows its first 1,048,576 bytes, and
// bytes that are not valid UTF-8 appear as replacement characters instead of making the call fail.
bool PreviewPanel::showText(const QString& path)
{
    QFile file(path);
    if (!isText(path) || !file.open(QIODevice::ReadOnly))
        return false;
    // Only the beginning of a large file: the panel is a glance, not an editor.
    m_textView->setPlainText(QString::fromUtf8(file.read(textLimit)));
    m_content = Content::Text;
    m_stack->setCurrentWidget(m_textView);
    return true;
}

void PreviewPanel::showIcon(const QString& path)
{
    QImage icon = TypeIcon::of(path, iconSide);
    // The item's own image is used only when the type gives no icon.
    if (icon.isNull() && m_item)
        icon = m_item->iconImage();
    m_iconLabel->setPixmap(QPixmap::fromImage(icon));
    m_nameLabel->setText(m_item ? m_item->displayName() : QString());
    m_content = Content::Icon;
    m_stack->setCurrentWidget(m_iconPage);
}

// Only shrinks: 1600 x 1200 in a 720 x 560 label becomes 720 x 540, while 300 x 200 stays as it
// is. Scaling starts from m_image each time, not from the shown pixmap, so repeated resizing does
// not blur the picture further.
void PreviewPanel::fitImage()
{
    if (m_image.isNull())
        return;
    const QSize box = m_imageLabel->size();
    const QImage shown = m_image.width() > box.width() || m_image.height() > box.height()
                             ? m_image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                             : m_image;
    m_imageLabel->setPixmap(QPixmap::fromImage(shown));
}

void PreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content == Content::Image)
        fitImage();
}

void PreviewPanel::keyPressEvent(QKeyEvent* event)
{
    if (m_controller && m_controller->previewPanelHandleKeyPress(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
