#pragma once

#include "DragDropImageViewDelegate.h"
#include "media/core/AttachRequest.h"
#include "media/core/DocumentFileHandler.h"
#include "ui/common/Popover.h"

#include <QDateTime>
#include <QImage>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class AAPLImageCollection;
class AAPLImageFile;
class DateField;
class DragDropImageView;
class ImageBrowserItem;
class ImageBrowserModel;
class MediaSourceButton;
class DocumentCalendar;
class MonthCalendarView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QSlider;
class QMimeData;
class QNPAssetLocation;
class QNP_InventoryDocument;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class ReplacedFileBackup;
class SB_InventoryItem;
class SegmentedControl;
class UnsavedChangeQuestion;
struct AttachResult;

// The add and edit document sheet of an item or a location, shown in a popover made for each
// opening. The user picks one source (a file from the dialog, a file dropped on the well, a
// pasted picture, or a file or picture handed in by the opener), names and dates the document,
// picks its type and ticks the main-document and purchase-invoice boxes. Save stores the file
// through the attach service, saves the inventory and posts "DocRecordSave" or
// "LocDocRecordSave" with no object once saved; the opener then closes the sheet. The Photos
// source browses the Pictures folder, the Photo Booth source its "Webcam" folder; a chosen photo
// is stored as its file, as the file source stores one. A new document needs a file or a
// picture: Save stays off until one is chosen. A failure is shown in the error label, nothing is
// posted and the sheet stays open; a new document whose file or save failed is not kept. A
// close the user starts (Escape, the command again) asks first while the sheet holds typing or
// a source the user chose (UnsavedChangeQuestion), as the way out of the inventory does.
//
//     auto* sheet = new ImageBrowserVC;
//     sheet->setDocumentRecord(document);      // none for a new document
//     sheet->setInventoryItemID(item->ID); sheet->setInventoryItemName(item->Name);
//     sheet->setValues();                      // setValuesForLocation() for a location
class ImageBrowserVC : public QWidget, public DragDropImageViewDelegate, public PopoverContent {
    Q_OBJECT

public:
    enum MediaSource { FolderSource = 0, PhotosSource = 1, ContinuityCamera = 2, BoothSource = 3 };

    explicit ImageBrowserVC(QWidget* parent = nullptr);
    ~ImageBrowserVC() override;

    // ---- Inputs, set before setValues() or setValuesForLocation() ----------------------------
    void setDocumentRecord(const std::shared_ptr<QNP_InventoryDocument>& document);
    std::shared_ptr<QNP_InventoryDocument> documentRecord() const { return m_documentRecord; }
    void setInventoryItemID(const std::optional<QString>& id);
    void setInventoryItemName(const std::optional<QString>& name);
    void setLocationID(const std::optional<QString>& id);
    void setLocationName(const std::optional<QString>& name);
    void setIsLocationDocument(bool location) { m_isLocationDocument = location; }
    bool isLocationDocument() const { return m_isLocationDocument; }
    // A file to attach (the replacement the opener's command chose); only local files count.
    void setFileURL(const QUrl& url);
    // A picture to attach (a camera snapshot), stored as PNG.
    void setImageSnapshot(const QImage& image);

    void setValues();
    void setValuesForLocation();
    // The item's or location's ID the sheet saves for.
    QString ownerID() const { return m_isLocationDocument ? m_locationID : m_inventoryItemID; }
    // Names the owner under the title, for a sheet left open while its screen shows another
    // item, so that its Save is not taken for the one shown.
    void nameOwner();
    bool namesOwner() const;

    // ---- Actions ------------------------------------------------------------------------------
    void folderClick();
    void photosClick();
    void photoBoothClick();
    void calendarButtonClick();
    void didSelectDate(const QDate& date);
    void saveClick();
    void cancelClick();

    // Closes at once while the sheet shows what it was filled with, else asks.
    bool popoverShouldClose(Popover* popover) override;
    bool hasUnsavedChanges() const override;
    // The document's and its item's or location's.
    QStringList editedRecordIDs() const override;
    // Puts the step log on the clipboard, each line followed by a line break.
    void logBtnClick();
    // A picture on the clipboard becomes the pending source.
    void pasteClick();
    // Whether the data gave a picture, which then is the pending source. Data that claims a
    // picture but does not decode is refused with an alert.
    bool readSelectionFromPasteboard(const QMimeData* pasteboard);
    void dropComplete(const QString& path) override;

    // ---- Photo browser (ImageBrowserVCMedia.cpp) ----------------------------------------------
    // The folder a source browses; empty for the others.
    static QString sourceFolder(int source);
    // Starts reading the source folders, once per sheet; a folder that cannot be read is told.
    void loadMedia();
    // Stops following the folders, each step written to the log.
    void removeAllObservers();
    // The photos of the selected source; none while the library is not used.
    QList<AAPLImageFile*> mediaObjectsForSelection() const;
    int numberOfItemsInImageBrowser() const;
    ImageBrowserItem imageBrowserItemAtIndex(int index) const;
    // The first selected photo's file becomes the pending file, when it reads as a picture.
    void imageBrowserSelectionDidChange();
    void usePhotosLibraryChanged();
    // The zoom is the value's place between minimum and maximum.
    void setZoomFactor(double value, double minimum, double maximum);
    void changeMediaSource();

    // ---- State --------------------------------------------------------------------------------
    const QStringList& logArray() const { return m_logArray; }
    QDateTime documentTSB() const { return m_documentTSB; }
    int mediaSource() const { return m_mediaSource; }
    bool isReplacingOldFile() const { return m_isReplacingOldFile; }
    // The pending source as the save would attach it.
    AttachSource pendingSource() const;
    bool isSaving() const { return m_saving; }

    bool mediaLibraryUsed() const { return m_mediaLibraryUsed; }
    bool mediaLibraryInitStarted() const { return m_mediaLibraryInitStarted; }
    double zoomFactor() const { return m_zoomFactor; }
    AAPLImageCollection* mediaCollection(int source) const;
    QListView* imageBrowserView() const { return m_imageBrowserView; }
    QProgressBar* progressIndicator() const { return m_progressIndicator; }
    QSlider* zoomSlider() const { return m_zoomSlider; }
    QCheckBox* usePhotosLibrary() const { return m_usePhotosLibrary; }

    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* ownerLabel() const { return m_ownerLabel; }
    QLineEdit* tagNameCtl() const { return m_tagNameCtl; }
    QPlainTextEdit* tagDescCtl() const { return m_tagDescCtl; }
    QLabel* errorLabel() const { return m_errorLabel; }
    DragDropImageView* imageView() const { return m_imageView; }
    QLabel* dropLabel() const { return m_dropLabel; }
    DateField* dateField() const { return m_dateField; }
    SegmentedControl* documentTypeCtl() const { return m_documentTypeCtl; }
    QCheckBox* mainDocument() const { return m_mainDocument; }
    QCheckBox* purchaseInvoice() const { return m_purchaseInvoice; }
    MediaSourceButton* folderButton() const { return m_folderButton; }
    MediaSourceButton* photosButton() const { return m_photosButton; }
    MediaSourceButton* iPhotoButton() const { return m_iPhotoButton; }
    MediaSourceButton* photoBoothButton() const { return m_photoBoothButton; }
    QPushButton* logBtn() const { return m_logBtn; }
    QPushButton* saveButton() const { return m_saveButton; }
    Popover* calendarPopover() const;
    MonthCalendarView* calendarView() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the owner pointed at before a new document was recorded, to put back when its save
    // fails.
    struct OwnerPointers {
        std::optional<QString> primary;
        std::optional<QString> invoice;
    };

    void buildLayout();
    QWidget* buildImageBrowser();
    void startMedia();
    void mediaObjectsLoaded();
    void reloadBrowser();
    QWidget* buildSourceBar();
    void viewDidLoad();
    void setUp(bool location);
    void showHandedInSource();
    void showDate();
    void addLog(const QString& line);

    void clearPendingSource();
    void choose(const std::function<void()>& setSource);
    // Save takes a new document only with a file or a picture.
    void updateSaveButton();
    // A file named as a picture that no reader opens is no source; the error label names it.
    bool refusedAsUnreadable(const QString& path);
    void choosePhoto(const ImageBrowserItem& item);
    void showPicture(const QImage& image);
    // The file's preview in the well, made on a worker.
    void showFilePreview(const QString& path);
    void refuseSource();
    void deselectButton();
    void animateClickSelect(MediaSourceButton* button, const QString& imageName, bool isSelected,
                            QLabel* selectedLabel, QLabel* normalLabel);

    // Saving (ImageBrowserVCSave.cpp).
    bool ownerExists();
    // Whether the document is still in the open inventory, looked up by its ID; when it is not,
    // the user is told and asked (RecordGoneOffer).
    bool documentIsThere();
    OwnerPointers ownerPointers() const;
    void restoreOwnerPointers(const OwnerPointers& pointers);
    void logFolder();
    void logSource();
    void logStored(const QNP_InventoryDocument& document);
    AttachRequest attachRequest() const;
    void runAttach();
    void attachFinished(const AttachResult& result);
    void applyFields();
    void saveStore();
    void saveFinished(bool saved);
    void rollBackNewDocument();
    void showError(const QString& text);

    // Inputs and owners.
    std::shared_ptr<QNP_InventoryDocument> m_documentRecord;
    QString m_inventoryItemID;
    QString m_inventoryItemName;
    QString m_locationID;
    QString m_locationName;
    bool m_isLocationDocument = false;
    std::shared_ptr<SB_InventoryItem> m_parentItem;
    std::shared_ptr<QNPAssetLocation> m_parentLocation;

    // The pending source: at most one is set.
    QString m_fileURL;            // handed in or chosen in the dialog
    QString m_inputImagePathName; // dropped on the well
    QImage m_imageSnapshot;       // handed in or pasted
    QString m_mediaLibraryFile;   // chosen in the photo browser

    DocumentFileHandler m_docHandler;
    QDateTime m_documentTSB;
    bool m_isReplacingOldFile = false;
    int m_mediaSource = PhotosSource;
    QStringList m_logArray;

    // The photo browser: one collection per source folder that could be read.
    QList<QPair<int, AAPLImageCollection*>> m_mediaCollections;
    bool m_mediaLibraryUsed = true;
    bool m_mediaLibraryInitStarted = false;
    bool m_initReloadFinished = false;
    bool m_observing = false;
    double m_zoomFactor = 0.35;
    ImageBrowserModel* m_browserModel = nullptr;
    bool m_saving = false;
    // The user chose a source since the sheet was filled.
    bool m_sourceChosen = false;
    UnsavedChangeQuestion* m_closeQuestion = nullptr;
    // A document recorded by this save, removed again when the save fails.
    std::shared_ptr<QNP_InventoryDocument> m_newDocument;
    // The replaced file and thumbnail, kept until the inventory naming the new ones is saved.
    std::shared_ptr<ReplacedFileBackup> m_backup;
    OwnerPointers m_pointersBefore;
    // Thumbnails that could not be written, shown once the inventory is saved.
    QStringList m_attachErrors;

    QLabel* m_titleLabel = nullptr;
    QLabel* m_ownerLabel = nullptr;
    QLineEdit* m_tagNameCtl = nullptr;
    QPlainTextEdit* m_tagDescCtl = nullptr;
    QLabel* m_errorLabel = nullptr;
    DragDropImageView* m_imageView = nullptr;
    QLabel* m_dropLabel = nullptr;
    DateField* m_dateField = nullptr;
    SegmentedControl* m_documentTypeCtl = nullptr;
    QCheckBox* m_mainDocument = nullptr;
    QCheckBox* m_purchaseInvoice = nullptr;
    MediaSourceButton* m_folderButton = nullptr;
    MediaSourceButton* m_photosButton = nullptr;
    MediaSourceButton* m_iPhotoButton = nullptr;
    MediaSourceButton* m_photoBoothButton = nullptr;
    QLabel* m_folderLabel = nullptr;
    QLabel* m_folderLabelB = nullptr;
    QLabel* m_photosLabel = nullptr;
    QLabel* m_photosLabelB = nullptr;
    QLabel* m_iPHotoLabel = nullptr;
    QLabel* m_iPHotoLabelB = nullptr;
    QLabel* m_photoBoothLabel = nullptr;
    QLabel* m_photoBoothLabelB = nullptr;
    QListView* m_imageBrowserView = nullptr;
    QProgressBar* m_progressIndicator = nullptr;
    QSlider* m_zoomSlider = nullptr;
    QCheckBox* m_usePhotosLibrary = nullptr;
    QPushButton* m_logBtn = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    DocumentCalendar* m_calendar = nullptr;
};
