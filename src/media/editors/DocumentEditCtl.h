#pragma once

#include "DragDropImageViewDelegate.h"
#include "media/core/AttachRequest.h"
#include "media/core/DocumentFileHandler.h"
#include "ui/common/Popover.h"

#include <QDateTime>
#include <QImage>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class DateField;
class DragDropImageView;
class DocumentCalendar;
class MonthCalendarView;
class QLabel;
class QLineEdit;
class QNP_InventoryDocument;
class ReplacedFileBackup;
class UnsavedChangeQuestion;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class SegmentedControl;
struct AttachResult;

// The small form in which the user changes an item document's name, description, type and date,
// and gives it a new file by dropping one on its well; shown in a popover made for each opening.
// It can also add a document for an item, with a file or picture handed in by the opener. Save
// goes through the attach service, saves the inventory and posts "DocRecordSave" once saved;
// the opener closes the form then. A failure shows in the error label, nothing is posted and
// the old file stays. A close the user starts (Escape, the command again) asks first while the
// form holds typing or a dropped file (UnsavedChangeQuestion), as the way out of the inventory
// does.
//
//     auto* form = new DocumentEditCtl;
//     form->setDocumentRecord(document);            // none for a new document
//     form->setInventoryItemID(item->ID); form->setInventoryItemName(item->Name);
//     form->setValues();
class DocumentEditCtl : public QWidget, public DragDropImageViewDelegate, public PopoverContent {
    Q_OBJECT

public:
    static constexpr QSize thumbNailDimension = DocumentFileHandler::thumbNailDimension;

    explicit DocumentEditCtl(QWidget* parent = nullptr);
    ~DocumentEditCtl() override;

    void setDocumentRecord(const std::shared_ptr<QNP_InventoryDocument>& document);
    std::shared_ptr<QNP_InventoryDocument> documentRecord() const { return m_documentRecord; }
    void setInventoryItemID(const std::optional<QString>& id);
    void setInventoryItemName(const std::optional<QString>& name);
    // Only local files count.
    void setFileURL(const QUrl& url);
    void setImageSnapshot(const QImage& image);
    void setValues();

    void saveButtonClick();
    void cancelButtonClick();

    // Closes at once while the form shows what it was filled with and no file was dropped,
    // else asks.
    bool popoverShouldClose(Popover* popover) override;
    bool hasUnsavedChanges() const override;
    // The document's and its item's.
    QStringList editedRecordIDs() const override;
    void calendarBtnClick();
    void didSelectDate(const QDate& date);
    // A dropped file's path, or a null text for a drop that did not count (which changes no
    // source).
    void dropComplete(const QString& path) override;

    bool isReplacingOldFile() const { return m_isReplacingOldFile; }
    bool isSaving() const { return m_saving; }
    QDateTime documentTSB() const { return m_documentTSB; }
    QString inputImagePathName() const { return m_inputImagePathName; }

    QLabel* titleLabel() const { return m_titleLabel; }
    QLineEdit* tagNameCtl() const { return m_tagNameCtl; }
    QPlainTextEdit* tagDescCtl() const { return m_tagDescCtl; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QLabel* dropLabel() const { return m_dropLabel; }
    DateField* dateField() const { return m_dateField; }
    DragDropImageView* imageView() const { return m_imageView; }
    SegmentedControl* documentTypeCtl() const { return m_documentTypeCtl; }
    QPushButton* saveButton() const { return m_saveButton; }
    Popover* calendarPopover() const;
    MonthCalendarView* calendarView() const;

private:
    void buildLayout();
    void fillExisting(QNP_InventoryDocument& document);
    void showHandedInSource();
    void showPicture(const QImage& image);
    void showDate();
    void showError(const QString& text);

    // Whether the document is still in the open inventory, looked up by its ID; when it is not,
    // the user is told and asked (RecordGoneOffer).
    bool documentIsThere();
    AttachSource pendingSource() const;
    AttachRequest attachRequest() const;
    void runAttach();
    void attachRefused(const QString& reason);
    void attachFinished(const AttachResult& result);
    void applyFields();
    void saveStore();

    std::shared_ptr<QNP_InventoryDocument> m_documentRecord;
    QString m_inventoryItemID;
    QString m_inventoryItemName;
    QString m_fileURL;
    QImage m_imageSnapshot;
    QString m_inputImagePathName;
    DocumentFileHandler m_docHandler;
    QDateTime m_documentTSB;
    bool m_isReplacingOldFile = false;
    bool m_saving = false;
    // A document recorded by this save, removed again when the inventory's save fails.
    std::shared_ptr<QNP_InventoryDocument> m_newDocument;
    std::optional<QString> m_primaryBefore;
    // The files a replacement took the place of, put back when the inventory's save fails.
    std::shared_ptr<ReplacedFileBackup> m_backup;
    // Thumbnails that could not be written, shown once the inventory is saved.
    QStringList m_attachErrors;

    UnsavedChangeQuestion* m_closeQuestion = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLineEdit* m_tagNameCtl = nullptr;
    QPlainTextEdit* m_tagDescCtl = nullptr;
    QLabel* m_errorLabel = nullptr;
    QLabel* m_dropLabel = nullptr;
    DateField* m_dateField = nullptr;
    DragDropImageView* m_imageView = nullptr;
    SegmentedControl* m_documentTypeCtl = nullptr;
    QPushButton* m_saveButton = nullptr;
    DocumentCalendar* m_calendar = nullptr;
};
