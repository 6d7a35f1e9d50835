/*
 * Puts a search bar above a grid of slides and keeps the grid in step with m_entries, which holds
 * the search text, the settings and the entries found. Every change takes the same path: it is put
 * into m_entries, the entries are loaded again, and the grid is told to reload. Changed settings
 * take it one event loop pass later, the search text at once. A single AAPLSlide serves all
 * slides, so it has to be filled for the slide in question before one of its commands runs.
 */
#include "AlbumViewController.h"

#include "AAPLSlide.h"
#include "AlbumSearchOptions.h"
#include "media/core/AAPLImageFile.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"
#include "ui/common/ScreenRefresh.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

AlbumViewController::AlbumViewController(QWidget* parent) : QWidget(parent)
{
    // The widgets come first: the reloads below, and those started by the notifications, need the
    // grid.
    buildView();
    NotificationCenter* center = NotificationCenter::defaultCenter();
    // Swapped out, the album catches up at its next show (ScreenRefresh).
    ScreenRefresh::follow(this, NotificationNames::dataReFetched,
                          [this] { reloadCollectionViewData(); });
    center->observe(NotificationNames::albumSearchSettingsChanged, this,
                    [this](const NotificationCenter::Notification&) {
                        searchSettingsChangeNotificationHandler();
                    });
    // Settings before entries, the same order as after a settings change, so that the first load
    // already has the stored settings.
    loadSearchSettings();
    loadAllDocumentInformation();
    m_collectionView->reloadData();
}

AlbumViewController::~AlbumViewController() = default;

void AlbumViewController::buildView()
{
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("albumSearchField"));
    m_searchField->setPlaceholderText(tr("Search"));
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &AlbumViewController::searchAction);

    m_mainDocOnlyCtl = new QCheckBox(tr("Main photo or document only"));
    // Set before the signal is connected, so restoring the stored state neither writes it again
    // nor queues a reload. For the same reason the state is passed to m_entries by hand on the
    // next line.
    m_mainDocOnlyCtl->setChecked(UserDefaults::boolForKey(AlbumEntries::mainDocOnlyKey()));
    m_entries.setMainDocOnly(m_mainDocOnlyCtl->isChecked());
    connect(m_mainDocOnlyCtl, &QCheckBox::toggled, this, &AlbumViewController::mainDocChanged);

    m_menuButton = new QToolButton;
    m_menuButton->setObjectName(QStringLiteral("menuButton"));
    m_menuButton->setAutoRaise(true);
    m_menuButton->setIconSize(QSize(23, 23));
    m_menuButton->setIcon(NamedImages::icon(QStringLiteral("MenuN"), QIcon::Active,
                                            QStringLiteral("MenuH"), QSize(23, 23)));
    m_menuButton->setToolTip(tr("Search and sort options"));
    connect(m_menuButton, &QToolButton::clicked, this, &AlbumViewController::filterButtonClick);

    auto* help = new QToolButton;
    help->setObjectName(QStringLiteral("helpButton"));
    help->setText(QStringLiteral("?"));
    help->setAutoRaise(true);
    help->setToolTip(tr("How to use Stowbook"));
    connect(help, &QToolButton::clicked, this, &AlbumViewController::helpButtonCLick);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 8);
    bar->addWidget(m_searchField, 1);
    bar->addWidget(m_menuButton);
    bar->addSpacing(12);
    bar->addWidget(m_mainDocOnlyCtl);
    bar->addStretch();
    bar->addWidget(help);

    m_collectionView = new AlbumGridView;
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    // The grid is given the address of m_entries once. Later loads change that object in place and
    // only call reloadData.
    m_collectionView->setEntries(&m_entries);
    m_collectionView->setDragWriter(
        [this](const QList<AlbumGridView::IndexPath>& paths, QMimeData* data) {
            return writeItemsAtIndexPaths(paths, data);
        });
    m_slide = new AAPLSlide(m_collectionView, this);
    // The shared slide is filled for the clicked path first; otherwise it would open the file of
    // the slide used before.
    connect(m_collectionView, &AlbumGridView::slideDoubleClicked, this,
            [this](const AlbumGridView::IndexPath& path) {
                setimageSlideItemContent(m_slide, path);
                m_slide->openImageFile();
            });
    connect(m_collectionView, &AlbumGridView::contextMenuRequested, this,
            &AlbumViewController::showSlideMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_collectionView, 1);
}

void AlbumViewController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loads on each show, since documents may have changed while the album was hidden.
    reloadCollectionViewData();
}

void AlbumViewController::loadSearchSettings()
{
    m_entries.loadSearchSettings(AlbumEntries::storedSettings());
}

void AlbumViewController::loadAllDocumentInformation()
{
    m_entries.loadAllDocumentInformation();
}

void AlbumViewController::reloadCollectionViewData()
{
    loadAllDocumentInformation();
    m_collectionView->reloadData();
}

void AlbumViewController::searchSettingsChangeNotificationHandler()
{
    // The zero timer lets the click or toggle that made the change finish before the grid is
    // rebuilt. With this as its context, the call is dropped when the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        loadSearchSettings();
        reloadCollectionViewData();
    });
}

void AlbumViewController::searchAction()
{
    // Runs on each edit of the text, the clear button included, so every keystroke loads the
    // entries again.
    m_entries.setSearchText(m_searchField->text());
    reloadCollectionViewData();
}

void AlbumViewController::mainDocChanged()
{
    // Stored for the next time the view is built, and given to m_entries directly for the reload
    // queued below.
    UserDefaults::setValue(AlbumEntries::mainDocOnlyKey(), m_mainDocOnlyCtl->isChecked());
    m_entries.setMainDocOnly(m_mainDocOnlyCtl->isChecked());
    searchSettingsChangeNotificationHandler();
}

void AlbumViewController::filterButtonClick()
{
    // The button works as a switch: with the popover open, a click closes it and forgets it, so
    // the next click builds a new one.
    if (m_filterPopover && m_filterPopover->isShown()) {
        m_filterPopover->close();
        m_filterPopover = nullptr;
        return;
    }
    // A popover that closed by itself, through a click elsewhere for instance, is still held here.
    // It is dropped now that another takes its place.
    if (m_filterPopover)
        m_filterPopover->deleteLater();
    auto* popover = new Popover(this);
    // Built anew each time because the options read the stored settings only in their constructor.
    popover->setContentWidget(new AlbumSearchOptions);
    popover->setDefaultProperties_ItemEdit();
    popover->setBehavior(Popover::Transient);
    popover->setCanBecomeKey(true);
    connect(popover, &Popover::popoverDidClose, popover, [this, popover] {
        if (m_filterPopover != popover)
            popover->deleteLater();
    });
    // Replaced before the new popover is shown, so filterPopover() already returns the one on
    // screen.
    m_filterPopover = popover;
    popover->showRelativeTo({}, m_menuButton, Qt::BottomEdge);
}

Popover* AlbumViewController::filterPopover() const
{
    return m_filterPopover;
}

void AlbumViewController::helpButtonCLick()
{
    DesktopLinks::open(this, MakerLinks::howTo());
}

std::unique_ptr<AAPLImageFile> AlbumViewController::imageFileFor(const DocumentViewItem& entry)
{
    // With a path, the constructor reads type, size, date and tags from the disk. Without one the
    // model keeps an empty URL and reads nothing.
    auto file = entry.Path && !entry.Path->isEmpty()
                    ? std::make_unique<AAPLImageFile>(QUrl::fromLocalFile(*entry.Path))
                    : std::make_unique<AAPLImageFile>();
    // Unset fields become empty text. An empty document name makes displayTitle fall back to the
    // file name.
    file->DocumentName = entry.DocumentName.value_or(QString());
    file->InventoryName = entry.InventoryName.value_or(QString());
    file->InventoryID = entry.InventoryID.value_or(QString());
    file->DocumentID = entry.DocumentID.value_or(QString());
    file->Path = entry.Path.value_or(QString());
    file->Tags = entry.Tags.value_or(QStringList());
    return file;
}

void AlbumViewController::setimageSlideItemContent(AAPLSlide* slide,
                                                   const AlbumGridView::IndexPath& path)
{
    const auto entry = m_collectionView->entryAt(path);
    // A path without an entry gets an empty model instead of being skipped, so the slide's
    // commands can't act on the file shown before. The slide takes the model over.
    slide->setRepresentedObject(entry ? imageFileFor(*entry) : std::make_unique<AAPLImageFile>());
    slide->setAnchorRect(m_collectionView->slideRect(path));
}

void AlbumViewController::showSlideMenu(const AlbumGridView::IndexPath& path,
                                        const QPoint& globalPos)
{
    // Filled before the menu opens. popup returns at once, so the slide must keep this content
    // until a command is chosen.
    setimageSlideItemContent(m_slide, path);
    m_slide->itemContectMenu()->popup(globalPos);
}

bool AlbumViewController::writeItemsAtIndexPaths(const QList<AlbumGridView::IndexPath>& paths,
                                                 QMimeData* pasteboard) const
{
    // Emptied first, so a drag in which no path has an entry leaves no data behind and returns
    // false.
    pasteboard->clear();
    for (const auto& path : paths) {
        // Paths without an entry are passed over: if the first of three has none, the second is
        // written and the third is not looked at.
        const auto entry = m_collectionView->entryAt(path);
        if (!entry)
            continue;
        pasteboard->setUrls({QUrl::fromLocalFile(entry->Path.value_or(QString()))});
        return true;
    }
    return false;
}
