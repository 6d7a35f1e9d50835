#pragma once

#include "AlbumGridView.h"
#include "media/core/AlbumEntries.h"

#include <QPointer>
#include <QWidget>

class AAPLSlide;
class Popover;
class QCheckBox;
class QLineEdit;
class QMimeData;
class QToolButton;

// The photo and document album: every document attached to an item as a grid of slides with
// their previews, narrowed by a search on document or item names, sorted, grouped by the item's
// location, room or collection, or limited to each item's main document. The slides' commands
// make the changes; the screen itself only reads the store.
class AlbumViewController : public QWidget {
    Q_OBJECT

public:
    explicit AlbumViewController(QWidget* parent = nullptr);
    ~AlbumViewController() override;

    void loadSearchSettings();
    void loadAllDocumentInformation();
    void reloadCollectionViewData();
    // Applies changed settings after the event that changed them.
    void searchSettingsChangeNotificationHandler();
    void searchAction();
    void mainDocChanged();
    void filterButtonClick();
    void helpButtonCLick();

    // The slide's file model for an entry; an empty model for an entry without a path.
    static std::unique_ptr<AAPLImageFile> imageFileFor(const DocumentViewItem& entry);
    void setimageSlideItemContent(AAPLSlide* slide, const AlbumGridView::IndexPath& path);
    // Writes the first dragged slide that has an entry as a file URL; false when none has.
    bool writeItemsAtIndexPaths(const QList<AlbumGridView::IndexPath>& paths,
                                QMimeData* pasteboard) const;

    const AlbumEntries& entries() const { return m_entries; }
    AlbumGridView* collectionView() const { return m_collectionView; }
    QToolButton* menuButton() const { return m_menuButton; }
    QCheckBox* mainDocOnlyCtl() const { return m_mainDocOnlyCtl; }
    QLineEdit* searchField() const { return m_searchField; }
    Popover* filterPopover() const;
    // The one command object of the slides.
    AAPLSlide* slide() const { return m_slide; }
    // Readies the slide's commands for a slide and shows its menu.
    void showSlideMenu(const AlbumGridView::IndexPath& path, const QPoint& globalPos);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildView();

    AlbumEntries m_entries;
    AlbumGridView* m_collectionView = nullptr;
    QToolButton* m_menuButton = nullptr;
    QCheckBox* m_mainDocOnlyCtl = nullptr;
    QLineEdit* m_searchField = nullptr;
    QPointer<Popover> m_filterPopover;
    AAPLSlide* m_slide = nullptr;
};
