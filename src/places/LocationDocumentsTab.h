#pragma once

#include "platform/NotificationCenter.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

class AGImageEditor;
class CommandBarButton;
class CommandBarView;
class DocumentDetailArea;
class HoverTableView;
class LocationsViewController;
class Popover;
class QAbstractItemView;
class QAction;
class QMenu;
class QMimeData;
class QNP_InventoryDocument;
class QToolButton;
class QWidget;
class RBLAskDeleteDocumentViewController;
class RBLAskDeleteFileViewController;
template <class T> class RecordTableModel;

// The photos and documents tab of the locations screen: the selected location's documents
// from the store's "locdocs", in name or date-added order, with the preview and file buttons
// beside them and the command bar of Delete, Add from camera, Add and Edit under them. From
// here documents are added from files, the camera or a drop, edited in the document sheet,
// their files replaced, edited as images, opened, shown in their folder or removed, and the
// documents deleted. Records change on the GUI thread only; the saves run under the screen's
// progress HUD.
//
// The list keeps its selection across rebuilds: the document selected before, while it still
// belongs to the selected location, or else the first one, is selected again shortly after the
// rows are made.
class LocationDocumentsTab : public QObject {
    Q_OBJECT

public:
    static constexpr const char* sortByKey = "sortLocDocumentBy";
    static constexpr int selectionDelayMs = 50;
    // The document preview's light grey frame.
    static constexpr qreal previewBorderWidth = 1.0;
    static constexpr qreal previewCornerRadius = 5.0;

    explicit LocationDocumentsTab(LocationsViewController* screen);

    // The tab's page: the table with the preview beside it and the command bar below.
    QWidget* page() const { return m_page; }
    // The stored direction (written when absent), the sort menu's check, the confirmation
    // before a deletion and the observers. Once, when the screen's view loads.
    void loadView();

    // The rows again: the store's documents sorted in place, then the selected location's.
    void reloadDocuments();
    // No document selected: no preview, the file buttons and Edit and Delete off.
    void clearLocDocs();
    void clearPreviewImage();

    // ---- Sorting --------------------------------------------------------------------------
    void documentSortByNameMenuHandler(QAction* sender);
    void documentSortByDateMenuHandler(QAction* sender);
    void setDocumentSortMenuCheckmark();
    void documentSortOrderChangeHandler();
    int sortDocumentBy() const { return m_sortDocumentBy; }
    bool documentSortOrderAscending() const { return m_documentSortOrderAscending; }
    QString documentsSortOrderKey() const;

    // ---- Picking --------------------------------------------------------------------------
    // The document of the first selected row, else of the last clicked one.
    std::shared_ptr<QNP_InventoryDocument> getSelectedInventoryDocument(int* row = nullptr) const;
    const std::shared_ptr<QNP_InventoryDocument>& selectedDocumentRecord() const
    {
        return m_selectedDocumentRecord;
    }
    const QList<std::shared_ptr<QNP_InventoryDocument>>& documentIncSearchResultArray() const;

    // ---- The document sheet and the camera ---------------------------------------------------
    void addDOCFileMenuHandler();
    void addDOCFromCameraMenuHandler();
    // Pops the add menu up over the Add button.
    void addNewDOCHandler();
    void editDOCHandler(QWidget* sender);
    void documentDoubleClickHandler(QObject* sender);
    // Opens the sheet for a new document, or for the selected one; closes it when it is open.
    void addOrEditDocument(QWidget* sender, const QUrl& fileURL, const QImage& image,
                           bool isAdding);
    void imageCaptureNotifHandler(const QImage& picture);
    void imageCaptureModifyNotifHandler(const QImage& picture);

    // ---- The selected document's file ------------------------------------------------------
    void retakeMenuAddFromFileCommand();
    void retakeMenuAddFromCameraCommand();
    void retakeMenuDeleteCommand();
    void editImageHandler();
    void revealInFinderMenuHandler();
    void openDocumentMenuHandler();
    void imageDoubleClick();

    // ---- Deleting, dropping, refreshing -------------------------------------------------------
    void deleteDOCHandler(QWidget* sender);
    // "LocDocDelete" from this tab's own shown confirmation.
    void documentDeleteNotifHandler(const NotificationCenter::Notification& notification);
    // "LocDocRecordSave": the sheet saved a location document.
    void documentSavedNotifHandler();
    // Files dropped on the documents table while a location is selected: attached, saved once.
    bool acceptDrop(QAbstractItemView* table, const QMimeData* data);
    void refreshAfterLocationDocumentSaved();

    // ---- Controls -----------------------------------------------------------------------------
    HoverTableView* documentListTable() const { return m_documentListTable; }
    CommandBarView* docButtonView() const { return m_docButtonView; }
    CommandBarButton* deleteButtonD() const { return m_deleteButtonD; }
    CommandBarButton* addCameraButtonD() const { return m_addCameraButtonD; }
    CommandBarButton* addButtonD() const { return m_addButtonD; }
    CommandBarButton* editButtonD() const { return m_editButtonD; }
    DocumentDetailArea* details() const { return m_details; }
    QToolButton* documentSortOrderButton() const { return m_documentSortOrderButton; }
    QMenu* documentSortMenu() const { return m_documentSortMenu; }
    QMenu* addDocumentMenu() const { return m_addDocumentMenu; }
    Popover* RBLImportMediaPopover() const { return m_importMediaPopover; }
    Popover* RBLCameraCapturePopover() const { return m_cameraCapturePopover; }
    Popover* RBLAskDeleteDocumentPopover() const { return m_askDeleteDocumentPopover; }
    Popover* RBLAskDeleteFilePopover() const { return m_askDeleteFilePopover; }
    RBLAskDeleteDocumentViewController* askDeleteDocument() const { return m_askDeleteDocument; }
    RBLAskDeleteFileViewController* askDeleteFile() const { return m_askDeleteFile; }
    AGImageEditor* editImageVC() const { return m_editImageVC; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTable();
    void buildSortControls();
    void initDocumentsTableButtons();
    void connectFileButtons();
    void initNotificationHandlers();
    void sortStoreDocuments();
    void selectLater(const std::shared_ptr<QNP_InventoryDocument>& document);
    void tableViewSelectionDidChange();
    void setSortField(QAction* sender, int field);
    void showDocumentSheet(const std::shared_ptr<QNP_InventoryDocument>& document,
                           const QUrl& fileURL, const QImage& image, QWidget* sender);
    void toggleCamera(bool updating, QWidget* anchor);
    void removeRetakenFile();
    // The anchor of a popover: a command button itself, else the row's cell.
    void showAt(Popover* popover, QWidget* sender, int row);
    QString selectedFile() const;

    LocationsViewController* m_screen;
    int m_sortDocumentBy = 0;
    bool m_documentSortOrderAscending = false;
    int m_clickedRow = -1;
    std::shared_ptr<QNP_InventoryDocument> m_selectedDocumentRecord;
    std::shared_ptr<QNP_InventoryDocument> m_deleteDocumentItem;
    std::shared_ptr<QNP_InventoryDocument> m_retakeDocumentItem;

    QWidget* m_page = nullptr;
    HoverTableView* m_documentListTable = nullptr;
    RecordTableModel<QNP_InventoryDocument>* m_model = nullptr;
    DocumentDetailArea* m_details = nullptr;
    CommandBarView* m_docButtonView = nullptr;
    CommandBarButton* m_deleteButtonD = nullptr;
    CommandBarButton* m_addCameraButtonD = nullptr;
    CommandBarButton* m_addButtonD = nullptr;
    CommandBarButton* m_editButtonD = nullptr;
    QToolButton* m_documentSortOrderButton = nullptr;
    QMenu* m_documentSortMenu = nullptr;
    QMenu* m_addDocumentMenu = nullptr;
    QPointer<Popover> m_importMediaPopover;
    QPointer<Popover> m_cameraCapturePopover;
    Popover* m_askDeleteDocumentPopover = nullptr;
    RBLAskDeleteDocumentViewController* m_askDeleteDocument = nullptr;
    Popover* m_askDeleteFilePopover = nullptr;
    RBLAskDeleteFileViewController* m_askDeleteFile = nullptr;
    AGImageEditor* m_editImageVC = nullptr;
};
