// The document sheet's photo browser: the Pictures folder as the Photos source and its "Webcam"
// folder as the Photo Booth source, each an image collection the sheet owns.

#include "ImageBrowserVC.h"

#include "DragDropImageView.h"
#include "ImageBrowserItem.h"
#include "ImageBrowserModel.h"
#include "MediaSourceButton.h"
#include "media/core/AAPLImageCollection.h"
#include "media/core/AAPLImageFile.h"
#include "platform/UserDefaults.h"
#include "ui/common/Dialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QSlider>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QString zoomKey = QStringLiteral("mediaImageZoomFactor");
const QString useLibraryKey = QStringLiteral("mediaUsePhotoLibrary");
constexpr double defaultZoom = 0.35;
// The icon side at zoom 0 and the growth up to zoom 1 (the previews' own size).
constexpr int smallestIcon = 48;
constexpr int iconGrowth = AAPLImageFile::previewPixelSize - smallestIcon;

// The icons follow the zoom; the grid leaves a line for the title below each.
void applyZoom(QListView* browser, double zoom)
{
    const int side = smallestIcon + qRound(std::clamp(zoom, 0.0, 1.0) * iconGrowth);
    browser->setIconSize({side, side});
    browser->setGridSize({side + 24, side + browser->fontMetrics().height() + 12});
}

bool readableFolder(const QFileInfo& folder)
{
    return folder.isDir() && folder.isReadable() && folder.isExecutable();
}

} // namespace

QWidget* ImageBrowserVC::buildImageBrowser()
{
    m_browserModel = new ImageBrowserModel(this);
    m_imageBrowserView = new QListView;
    m_imageBrowserView->setViewMode(QListView::IconMode);
    m_imageBrowserView->setResizeMode(QListView::Adjust);
    m_imageBrowserView->setMovement(QListView::Static);
    m_imageBrowserView->setTextElideMode(Qt::ElideMiddle);
    m_imageBrowserView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_imageBrowserView->setMinimumHeight(150);
    m_imageBrowserView->setModel(m_browserModel);
    // A preview of another shape than its placeholder's square is drawn smaller than the
    // square; the list repaints whole, so that the square's title is not left below it.
    connect(m_browserModel, &QAbstractItemModel::dataChanged, m_imageBrowserView->viewport(),
            qOverload<>(&QWidget::update));
    connect(m_imageBrowserView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { imageBrowserSelectionDidChange(); });

    m_usePhotosLibrary = new QCheckBox(tr("Don't use Photos library"));
    connect(m_usePhotosLibrary, &QCheckBox::clicked, this, [this] { usePhotosLibraryChanged(); });
    m_progressIndicator = new QProgressBar;
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setTextVisible(false);
    m_progressIndicator->setFixedWidth(60);
    m_progressIndicator->hide();
    m_zoomSlider = new QSlider(Qt::Horizontal);
    m_zoomSlider->setRange(0, 100);
    m_zoomSlider->setFixedWidth(140);
    m_zoomSlider->setToolTip(tr("Thumbnail size"));
    connect(m_zoomSlider, &QSlider::valueChanged, this, [this](int value) {
        setZoomFactor(value, m_zoomSlider->minimum(), m_zoomSlider->maximum());
    });

    auto* controls = new QHBoxLayout;
    controls->addWidget(m_usePhotosLibrary);
    controls->addWidget(m_progressIndicator);
    controls->addStretch();
    controls->addWidget(m_zoomSlider);
    auto* browser = new QWidget;
    auto* layout = new QVBoxLayout(browser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_imageBrowserView, 1);
    layout->addLayout(controls);
    return browser;
}

QString ImageBrowserVC::sourceFolder(int source)
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    switch (source) {
    case PhotosSource:
        return pictures;
    case BoothSource:
        return pictures + QStringLiteral("/Webcam");
    default:
        return {};
    }
}

void ImageBrowserVC::startMedia()
{
    const double zoom =
        UserDefaults::contains(zoomKey) ? UserDefaults::value(zoomKey).toDouble() : defaultZoom;
    {
        const QSignalBlocker quiet(m_zoomSlider);
        m_zoomSlider->setValue(qRound(m_zoomSlider->minimum() +
                                      zoom * (m_zoomSlider->maximum() - m_zoomSlider->minimum())));
    }
    m_zoomFactor = zoom;
    applyZoom(m_imageBrowserView, zoom);
    m_mediaLibraryUsed =
        UserDefaults::contains(useLibraryKey) ? UserDefaults::boolForKey(useLibraryKey) : true;
    m_photosButton->setEnabled(m_mediaLibraryUsed);
    m_usePhotosLibrary->setChecked(!m_mediaLibraryUsed);
    photosClick();
    if (m_mediaLibraryUsed)
        loadMedia();
}

AAPLImageCollection* ImageBrowserVC::mediaCollection(int source) const
{
    for (const auto& [kept, collection] : m_mediaCollections)
        if (kept == source)
            return collection;
    return nullptr;
}

void ImageBrowserVC::loadMedia()
{
    if (m_mediaLibraryInitStarted)
        return;
    QStringList unreadable;
    for (const int source : {int(PhotosSource), int(BoothSource)}) {
        const QFileInfo folder(sourceFolder(source));
        // A folder that is not there offers no photos; one that cannot be read is told.
        if (mediaCollection(source) || !folder.exists())
            continue;
        if (!readableFolder(folder)) {
            unreadable.append(QDir::toNativeSeparators(folder.filePath()));
            continue;
        }
        auto* collection =
            new AAPLImageCollection(QUrl::fromLocalFile(folder.absoluteFilePath()), this);
        m_mediaCollections.append({source, collection});
        // Only scans change the collection: the browser reloads once per scan, not per file.
        connect(collection, &AAPLImageCollection::fileTreeScanFinished, this,
                [this] { mediaObjectsLoaded(); });
        collection->startOrRestartFileTreeScan();
        m_observing = true;
        m_progressIndicator->show();
    }
    // A folder that could not be read is asked for again when the library is turned on again.
    m_mediaLibraryInitStarted = unreadable.isEmpty();
    for (const QString& folder : std::as_const(unreadable))
        QMetaObject::invokeMethod(
            this,
            [this, folder] {
                Dialogs::information(
                    this, tr("The folder \"%1\" could not be read.").arg(folder),
                    tr("To stop displaying this message, check the 'Don't use Photos library' "
                       "box of the 'Add/Edit Documents' form"));
            },
            Qt::QueuedConnection);
}

void ImageBrowserVC::mediaObjectsLoaded()
{
    m_progressIndicator->hide();
    reloadBrowser();
}

void ImageBrowserVC::reloadBrowser()
{
    m_browserModel->reload(mediaObjectsForSelection());
}

void ImageBrowserVC::removeAllObservers()
{
    addLog(QStringLiteral("    removeAllObservers:1"));
    if (!m_observing) {
        // Nothing is followed (any more): the first removal has nothing to remove.
        addLog(QStringLiteral("    removeAllObservers:7"));
        return;
    }
    m_observing = false;
    for (const auto& [source, collection] : std::as_const(m_mediaCollections)) {
        disconnect(collection, nullptr, this, nullptr);
        collection->stopFileTreeScan();
        addLog(QStringLiteral("    removeAllObservers:2"));
    }
    for (const auto& [source, collection] : std::as_const(m_mediaCollections)) {
        collection->stopWatchingFolder();
        addLog(QStringLiteral("    removeAllObservers:4"));
    }
    m_progressIndicator->hide();
    addLog(QStringLiteral("    removeAllObservers:6"));
}

QList<AAPLImageFile*> ImageBrowserVC::mediaObjectsForSelection() const
{
    if (!m_mediaLibraryUsed)
        return {};
    AAPLImageCollection* collection = mediaCollection(m_mediaSource);
    return collection ? collection->imageFiles() : QList<AAPLImageFile*>();
}

int ImageBrowserVC::numberOfItemsInImageBrowser() const
{
    return int(mediaObjectsForSelection().size());
}

ImageBrowserItem ImageBrowserVC::imageBrowserItemAtIndex(int index) const
{
    return ImageBrowserItem(m_browserModel->photoAt(index));
}

void ImageBrowserVC::imageBrowserSelectionDidChange()
{
    const QModelIndexList selected = m_imageBrowserView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    choosePhoto(imageBrowserItemAtIndex(selected.first().row()));
}

// The photo's file is what is stored, byte for byte, as a file chosen in the dialog is: a
// picture decoded and written again would lose its metadata, colour profile and depth.
void ImageBrowserVC::choosePhoto(const ImageBrowserItem& item)
{
    const QString path = item.URL().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        addLog(QStringLiteral("imageBrowserSelectionDidChange: no file at %1")
                   .arg(item.URL().toString()));
        return;
    }
    if (refusedAsUnreadable(path))
        return;
    choose([this, &path] { m_mediaLibraryFile = path; });
    showFilePreview(path);
}

void ImageBrowserVC::usePhotosLibraryChanged()
{
    m_mediaLibraryUsed = !m_usePhotosLibrary->isChecked();
    UserDefaults::setValue(useLibraryKey, m_mediaLibraryUsed);
    m_photosButton->setEnabled(m_mediaLibraryUsed);
    if (m_mediaLibraryUsed)
        loadMedia();
    reloadBrowser();
}

void ImageBrowserVC::setZoomFactor(double value, double minimum, double maximum)
{
    if (maximum <= minimum)
        return;
    m_zoomFactor = (value - minimum) / (maximum - minimum);
    applyZoom(m_imageBrowserView, m_zoomFactor);
    UserDefaults::setValue(zoomKey, m_zoomFactor);
}

void ImageBrowserVC::changeMediaSource()
{
    reloadBrowser();
}
