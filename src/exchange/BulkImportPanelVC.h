#pragma once

#include "BulkImportItem.h"
#include "ui/common/GenericSelectionRecord.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <memory>

class BulkCellView;
class BulkImportJob;
class BulkImportModel;
class GenericImagePreviewVC;
class GenericSelectionVC;
class HoverEditTableView3;
class Popover;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SegmentedControl;

// The bulk image import: the user picks a folder, the panel lists its image files (subfolders
// included), one row each with the picture and an item name to type or pick; on Import every
// named row becomes a photo of an existing item or of a new one. The owner shows the panel in
// a popover and closes it when the panel posts "BULKImporterClose" (cancelled) or
// "BULKImporterImport" (imported and saved, with the image list as object).
class BulkImportPanelVC : public QWidget {
    Q_OBJECT

public:
    explicit BulkImportPanelVC(QWidget* parent = nullptr);
    ~BulkImportPanelVC() override;

    HoverEditTableView3* mainTableView() const { return m_mainTableView; }
    BulkImportModel* model() const { return m_model; }
    QPushButton* selectFolderBtn() const { return m_selectFolderBtn; }
    QLineEdit* selectedFolderPath() const { return m_selectedFolderPath; }
    QCheckBox* automaticNamingBtn() const { return m_automaticNamingBtn; }
    QLabel* namingTypeLabel() const { return m_namingTypeLabel; }
    SegmentedControl* namingTypeSegCtl() const { return m_namingTypeSegCtl; }
    QPushButton* importBtn() const { return m_importBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }
    QLineEdit* emptyTxtField() const { return m_emptyTxtField; }

    const BulkImportItemList& imageArray() const;
    qint64 inventorySelectionRowIndex() const { return m_inventorySelectionRowIndex; }
    qint64 currentlySelectedRow() const { return m_currentlySelectedRow; }
    Popover* RBLSelectColumnPopover() const;
    GenericSelectionVC* itemPicker() const;
    Popover* RBLImagePreviewPopover() const;
    GenericImagePreviewVC* imagePreview() const;

    // The actions.
    void selectImportFolderBtnClick();
    // Replaces the list with the images of the folder, read on a worker.
    void listFolder(const QString& folder);
    void importTYpeChanged();
    void selectInventoryItemButtonClick(int row);
    void imageViewMouseClicked(int row);
    void textViewFinishedEditing(const QString& movement, const QString& text);
    void scrollViewDidScroll();
    void importClick();
    void cancelClick();

    // What the item picker offers: every item in store order with its description and the
    // thumbnail of its main photo, else of its first document that has one.
    static GenericSelectionRecordList itemRecords();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void observe();
    void tableViewSelectionDidChange();
    void updatePlaceholder();
    // The open editor of a row's name, if any.
    QWidget* nameEditor() const;
    // Ends the editing of a name, keeping the text typed so far.
    void endEditing();
    void finishImport(const std::shared_ptr<BulkImportJob>& job);
    void showAccount(const BulkImportJob& job, const QStringList& leftOut);
    void itemSelected(const GenericSelectionRecordList& records);
    void closePicker();
    void closePreview();

    HoverEditTableView3* m_mainTableView;
    BulkImportModel* m_model;
    BulkCellView* m_cellView;
    QPushButton* m_selectFolderBtn;
    QLineEdit* m_selectedFolderPath;
    QCheckBox* m_automaticNamingBtn;
    QLabel* m_namingTypeLabel;
    SegmentedControl* m_namingTypeSegCtl;
    QPushButton* m_importBtn;
    QPushButton* m_cancelBtn;
    QLineEdit* m_emptyTxtField;

    qint64 m_inventorySelectionRowIndex = -1;
    qint64 m_currentlySelectedRow = -1;
    QPointer<Popover> m_selectPopover;
    QPointer<GenericSelectionVC> m_itemPicker;
    QPointer<Popover> m_previewPopover;
    QPointer<GenericImagePreviewVC> m_imagePreview;
};
