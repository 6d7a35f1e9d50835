#pragma once

#include "ui/common/Popover.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>

class AAPLImageFile;
class AlbumGridView;
class QAction;
class QMenu;
class QNP_InventoryDocument;
class QWidget;

// The commands of the album's slides: open, reveal, the document's form and the item's editor
// in a popover next to the slide, show the item, delete this document or the selected ones
// after a confirmation, and export the selected ones into a folder. Slides are painted, so the
// album keeps one of these: before each command it is handed the slide's file model and
// rectangle, and the command acts on that slide. Its popovers are made on first use and reused
// as one slide would reuse them.
class AAPLSlide : public QObject {
    Q_OBJECT

public:
    explicit AAPLSlide(AlbumGridView* grid, QObject* parent = nullptr);
    ~AAPLSlide() override;

    // The slide's file model (owned from now on); its preview is asked for.
    void setRepresentedObject(std::unique_ptr<AAPLImageFile> imageFile);
    AAPLImageFile* imageFile() const { return m_imageFile.get(); }
    // Where the slide lies in the grid's viewport: the popovers' anchor.
    void setAnchorRect(const QRect& rect) { m_anchorRect = rect; }

    void openImageFile();
    void revealInFinder();
    void viewDocumentInformation();
    void viewInventoryItemInformation();
    void jumpToItemPage();
    void deleteDocument();
    void deleteSelectedItemsAction();
    void exportSeletedItemsAction();

    // The slide's context menu, titled and enabled for the selection by menuWillOpen().
    QMenu* itemContectMenu() const { return m_menu; }
    void menuWillOpen(QMenu* menu);
    QAction* deleteItemMenu() const { return m_deleteItem; }
    QAction* deleteSelectedItemsMenu() const { return m_deleteSelected; }
    QAction* exportItemMenu() const { return m_exportItem; }

    // The first item document with that ID.
    static std::shared_ptr<QNP_InventoryDocument>
    getDocumentfromID(const std::optional<QString>& documentID);

    Popover* RBLEditDocumentPopover() const;
    Popover* RBLEditCategoryPopover() const;
    Popover* RBLAskDeleteDocumentPopover() const;
    Popover* rblAskExportDocumentPopover() const;

private:
    using Documents = QList<std::shared_ptr<QNP_InventoryDocument>>;

    void buildMenu();
    // Closes and drops the popover when it is shown.
    bool closeIfShown(QPointer<Popover>& popover);
    Popover* makeInformationPopover(QPointer<Popover>& member, QWidget* content,
                                    Popover::Behavior behavior);
    QWidget* anchor() const;
    Documents selectedDocuments() const;
    void makeDeleteConfirmation();
    void showDeleteConfirmation(const QString& name, const QString& shownText,
                                const Documents& documents, bool several);
    void deleteConfirmed();
    void exportConfirmed();
    void finishOverlayStep();
    void reloadAlbumViewForDocumentChange();
    void reloadAlbumViewForInventoryChange();
    QWidget* mainWindow() const;

    AlbumGridView* m_grid;
    std::unique_ptr<AAPLImageFile> m_imageFile;
    QRect m_anchorRect;
    QMenu* m_menu = nullptr;
    QAction* m_deleteItem = nullptr;
    QAction* m_deleteSelected = nullptr;
    QAction* m_exportItem = nullptr;
    QPointer<Popover> m_editDocumentPopover;
    QPointer<Popover> m_editCategoryPopover;
    QPointer<Popover> m_askDeletePopover;
    QPointer<Popover> m_askExportPopover;
    // What the confirmation shown last asks about.
    Documents m_pendingDocuments;
    bool m_pendingSeveral = false;
    Documents m_pendingExport;
    bool m_documentObserved = false;
    bool m_inventoryObserved = false;
};
