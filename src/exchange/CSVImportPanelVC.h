#pragma once

#include "store/data/QNData.h"
#include "ui/common/GenericSelectionRecord.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <memory>

class CSVCellView;
class ChromeTableView;
class CsvImportJob;
class GenericSelectionVC;
class Popover;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// The CSV import: the user picks a CSV file and, optionally, a folder of its images, checks the
// field each column is imported into (mapped at once from the titles), sets the date pattern
// and whether the import replaces all data, and imports. The owner shows the panel in a
// popover and closes it when the panel posts "CSVImporterClose" (cancelled) or
// "CSVImporterImport" (imported and saved).
class CSVImportPanelVC : public QWidget {
    Q_OBJECT

public:
    explicit CSVImportPanelVC(QWidget* parent = nullptr);
    ~CSVImportPanelVC() override;

    // The page that the help button opens; none: the button does nothing.
    void setHelpUrl(const QUrl& url) { m_helpUrl = url; }
    QUrl helpUrl() const { return m_helpUrl; }

    ChromeTableView* mainTableView() const { return m_mainTableView; }
    QPushButton* selectFileBtn() const { return m_selectFileBtn; }
    QLineEdit* csvFileLabel() const { return m_csvFileLabel; }
    QLineEdit* imageFOlderLabel() const { return m_imageFOlderLabel; }
    QLineEdit* dateFormatLabel() const { return m_dateFormatLabel; }
    QCheckBox* overwriteAllData() const { return m_overwriteAllData; }
    QLabel* messageLabel() const { return m_messageLabel; }
    QPushButton* importBtn() const { return m_importBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }
    QPushButton* helpBtn() const { return m_helpBtn; }

    const QList<QStringList>& dataLines() const { return m_dataLines; }
    const QStringList& inputColumns() const { return m_inputColumns; }
    const QStringList& mappedArray() const { return m_mappedArray; }
    QString imageFolderURL() const { return m_imageFolderURL; }
    Popover* selectColumnPopover() const;
    GenericSelectionVC* fieldPicker() const;
    bool isImporting() const { return m_importing; }

    // The actions.
    void selectImportCSVFileBtnClick();
    void selectImportFolderBtnClick();
    void overwriteDataHandler();
    void importClick();
    void cancelClick();
    void helpButtonCLick();
    // Selects the row and opens the field choice beside it, closing one still shown.
    void chooseFieldForRow(int row);

    // Takes the lines of a file, its title line first, and maps each column to a field.
    void setImportedArray(const QList<QStringList>& lines);
    // What the field choice offers: the CSV field titles, then the seven custom fields by their
    // labels ("CustomA" to "CustomG" for one without a label).
    static GenericSelectionRecordList prepareSBColumnList();
    // The date pattern the panel starts with: the locale's short one, else "yyyy-MM-dd".
    static QString defaultDateFormat();

private:
    void buildLayout();
    void observe();
    void reloadTable();
    // The pattern that reads the dates of the file just taken, when one does.
    void proposeDateFormat();
    void showMessage(const QString& message);
    void updateMessageLine();
    void finishImport(const std::shared_ptr<CsvImportJob>& job);
    void showClosingMessage(const QNData::CsvImportResult& result);
    // Asks before an import replaces all data; true to go on.
    bool replaceAllDataAsked();
    // Asks, when amounts of the planned import do not read, whether to import without them.
    bool importWithoutUnreadAmounts(const QNData::CsvValuesLeftOut& leftOut);
    QChar askDecimalMark(const QNData::CsvValuesLeftOut& leftOut);
    void genericSelect_Selected(const GenericSelectionRecordList& records);
    void closePicker();

    ChromeTableView* m_mainTableView;
    QStandardItemModel* m_model;
    CSVCellView* m_cellView;
    QPushButton* m_selectFileBtn;
    QLineEdit* m_csvFileLabel;
    QPushButton* m_selectFolderBtn;
    QLineEdit* m_imageFOlderLabel;
    QLineEdit* m_dateFormatLabel;
    QCheckBox* m_overwriteAllData;
    QLabel* m_messageLabel;
    QPushButton* m_helpBtn;
    QPushButton* m_cancelBtn;
    QPushButton* m_importBtn;

    QList<QStringList> m_dataLines;
    QStringList m_inputColumns;
    QStringList m_mappedArray;
    QString m_imageFolderURL;
    QString m_importMessage;
    // The NUL characters dropped from the file read.
    qsizetype m_droppedNuls = 0;
    QUrl m_helpUrl;
    bool m_importing = false;
    int m_pickerRow = -1;
    QPointer<Popover> m_selectPopover;
    QPointer<GenericSelectionVC> m_fieldPicker;
};
