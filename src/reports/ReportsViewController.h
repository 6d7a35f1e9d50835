#pragma once

#include "ReportImageView.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class MonthCalendarView;
class DateField;
class Popover;
class ProgressHud;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QToolButton;
class QPageLayout;
class QSaveFile;
class QNPAssetLocation;
class QNP_Collections;
class QNP_Contact;
class QNP_PackingList;
class QNP_Rooms;
class QNP_Tags;
class ReportPrintView;
class ReportViewer;
class SegmentedControl;

// The report screen: the nine report tiles, the filter panel (record pop-ups, value basis and
// date range), the option pages of the reports and, below, the viewer's pane. Every choice
// lives in the screen for as long as the process runs. The filters are each report's own: the
// pop-ups and the purchase-date range show those the chosen report was last generated with, so
// that a filter chosen for one report never applies unseen to another. Controls carry the names
// report generation finds them by (locNamesPopup, r1_SortCtl ...).
class ReportsViewController : public QWidget, public ReportImageViewDelegate {
    Q_OBJECT

public:
    using Text = std::optional<QString>;
    // The record IDs a report was last generated with; report generation writes them.
    struct FilterIDs {
        Text location, room, collection, tag, heir, packing;
    };
    // The purchase-date range a report was last generated with.
    struct DateChoice {
        bool on = false;
        QDateTime from, to;
    };
    enum DatePicker { FilterFrom, FilterTo, From, To };

    static constexpr int kReportCount = 9;
    static constexpr int kExpandedBarHeight = 170;

    explicit ReportsViewController(QWidget* parent = nullptr);

    int selectedReportID() const { return m_selectedReportID; }
    int reportBarHeight() const { return m_reportBarHeight; }
    bool isDeviderCollapsed() const { return m_isDeviderCollapsed; }
    // Width of the strip at the window's left that the generation overlay leaves uncovered.
    int xOffsetHud() const { return m_xOffsetHud; }
    // The chosen report's.
    FilterIDs& filterIDs() { return m_filterIDs[reportIndex()]; }
    const DateChoice& dateChoice(int reportID) const { return m_dateChoices.at(reportID - 1); }
    QDateTime date(DatePicker picker) const { return m_dates[picker]; }
    Popover* datePopover(DatePicker picker) const { return m_pickers[picker].popover; }
    MonthCalendarView* calendarView(DatePicker picker) const { return m_pickers[picker].calendar; }
    ReportImageView* tile(int reportID) const { return m_tiles.value(reportID - 1); }
    QLabel* tileLabel(int reportID) const { return m_tileLabels.value(reportID - 1); }
    QString tagImageName() const { return m_tagImageName; }
    QString collapseImageName() const { return m_collapseImageName; }

    // The records chosen in the pop-ups, looked up in the store: none for a pop-up's first row
    // and for a record the store no longer holds.
    std::shared_ptr<QNPAssetLocation> selectedLocationRow() const;
    std::shared_ptr<QNP_Rooms> selectedRoomRow() const;
    std::shared_ptr<QNP_Collections> selectedCollectionRow() const;
    std::shared_ptr<QNP_Tags> selectedTagRow() const;
    std::shared_ptr<QNP_Contact> selectedHeirRow() const;
    std::shared_ptr<QNP_PackingList> selectedPackingRow() const;

    // Builds the screen's controls and sets the defaults; runs once, at the first showing.
    void loadView();
    // Refills the pop-ups, places the divider and labels the custom-field segments.
    void viewWillAppear();
    // Refills the six record pop-ups from the open inventory.
    void setFilters();
    void reportChanged(int reportID) override;
    void collapsFilterView();
    void filterByDateCheckCHandler();
    void Filter_FromDateSelect();
    void Filter_ToDateSelect();
    void R8_FromDateSelect();
    void R8_ToDateSelect();
    // A day picked in one of the four calendars; from-pickers take its start, to-pickers its
    // end, so that the range holds the whole day. Another sender changes nothing.
    void didSelectDate(const QDate& date, QObject* sender);
    void R8_typeChanged();
    void tagChangeAction();
    void r1_showImageChanged();
    // The option handlers: each keeps the controls of an options page consistent at once.
    void r1_fieldSegmentChanged();
    void numImagesChanged();
    void r2_appendInvoiceChanged();
    void heirOptionChanged();
    // The item list tile's generate action: the request is read from the controls here, on the
    // GUI thread, and the report laid out from it.
    void generateItemReport();
    // The generate actions of the other reports, each from its request.
    void generateComprehensiveReport();
    void generateWarrantyReport();
    void generateSummaryReport();
    void generatePhotoReport();
    void generateEstateReport();
    void generateInsuranceReport();
    void generateLoanReport();
    void generatePackingReport();
    // Shows the date filter row for the pages of the reports that read it.
    void tabView(int page);
    void enableFilterByDate(bool enable);
    void helpButtonCLick();

    // Report generation: the view is made here, on the GUI thread, from the page set-up, and
    // drawn on a worker into the report's file under the HUD "Making report ...", which offers
    // Cancel; the viewer shows nothing meanwhile, then the new file from its first page. A
    // failed or cancelled run keeps the old file and brings the viewer back as it was; a
    // failure says why. One run at a time.
    using ViewFactory =
        std::function<std::unique_ptr<ReportPrintView>(const QPageLayout& pageSetup)>;
    // The insurance report of claims (claims) is named as the claims report.
    void generateReport(int reportID, ViewFactory makeView, bool claims = false);
    bool isGenerating() const { return m_generating; }
    // The last progress a run reported, from 0 to 1.
    double lastProgress() const { return m_lastProgress; }
    // The report page set-up, installed in the application's print settings.
    static QPageLayout getPrinterInfo();
    // The paper name of the default printer, else that of the locale.
    static QString currentPaperName();
    // Shows the last file of the report at index (report ID - 1; any other index: the item
    // list), or the blank page with the viewer's controls disabled when there is none.
    void setDefaultPDFViewForReportType(int index);
    void printReport();
    void savePdfToFileClick();
    void emailreportClick();
    ReportViewer* pdfViewer() const { return m_viewer; }

    // Test seams: the paper name getPrinterInfo starts from, and the file a run writes into
    // (empty functions: the real ones).
    static void setPaperNameSource(std::function<QString()> source);
    static void setReportFileFactory(std::function<std::unique_ptr<QSaveFile>(const QString&)>);

    // The image of a tag colour name; "whiteBtnN" for any other name.
    static QString tagImage(const Text& colourName);
    // The how-to address: the user's setting, else the build's.
    static QString helpAddress();
    static QString helpAddressKey();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Picker {
        Popover* popover = nullptr;
        MonthCalendarView* calendar = nullptr;
    };

    QWidget* makeTileStrip();
    QWidget* makeFilterScroll();
    QWidget* makeFilterPanel();
    QWidget* makeDateRow();
    QStackedWidget* makeOptionPages();
    QWidget* makeItemListPage();
    QWidget* makeComprehensivePage();
    QWidget* makeWarrantyPage();
    QWidget* makeSummaryPage();
    QWidget* makePhotoListPage();
    QWidget* makeEstatePage();
    QWidget* makeInsurancePage();
    QWidget* makeLoansPage();
    QWidget* makePackingListPage();
    QCheckBox* checkBox(const QString& name, const QString& text);
    SegmentedControl* segments(const QString& name, const QStringList& labels);
    QLineEdit* titleField(const QString& name);
    QComboBox* popup(const QString& name);
    using OptionRows = std::initializer_list<std::initializer_list<QWidget*>>;
    QWidget* page(const QString& name, OptionRows rows);

    QWidget* makeViewer();
    void showReportFile(const QString& path);
    void showEmptyReport();
    // Installing another inventory removes the report files: the one shown goes with its file.
    void dropReportWhenGone();
    void showProgress(double fraction);
    // The HUD of the run being made, none between runs.
    ProgressHud* hud() const;
    void reportGenerated(int reportID, const QString& error, bool cancelled, bool claims);
    int reportIndex() const;
    // Keeps the filters and the date range shown as the chosen report's.
    void keepChoices();
    // Shows the chosen report's purchase-date range.
    void showDateChoice();
    // Whether the report shown is the claims report.
    bool showsClaims() const;

    void refillPackingLists();
    void placeDivider();
    void labelCustomFieldSegments();
    void openPicker(DatePicker picker, QWidget* button);
    Picker& picker(DatePicker which);
    void showDates();
    void dateTyped(DatePicker which, const QDate& date);
    void showTagImage(const QString& name);
    void refillWhenShown();
    void connectOptionHandlers();

    bool m_loaded = false;
    bool m_generating = false;
    double m_lastProgress = 0;
    ReportViewer* m_viewer = nullptr;
    QString m_shownReport; // the file shown, empty for the blank page
    int m_selectedReportID = 1;
    int m_reportBarHeight = kExpandedBarHeight;
    bool m_isDeviderCollapsed = false;
    int m_xOffsetHud = 0;
    std::array<FilterIDs, kReportCount> m_filterIDs;
    std::array<DateChoice, kReportCount> m_dateChoices;
    // The insurance report's file holds claims.
    bool m_claimsReport = false;
    std::array<QDateTime, 4> m_dates;
    std::array<Picker, 4> m_pickers;
    QString m_tagImageName;
    QString m_collapseImageName;

    QList<ReportImageView*> m_tiles;
    QList<QLabel*> m_tileLabels;
    QSplitter* m_horizontalSplitView = nullptr;
    QWidget* m_filterView = nullptr;
    // Holds the filter panel: a window narrower than the panel scrolls it sideways.
    QScrollArea* m_filterScroll = nullptr;
    QToolButton* m_collapseFilterBtn = nullptr;
    QStackedWidget* m_reportParamsTabView = nullptr;
    QComboBox* m_locNamesPopup = nullptr;
    QComboBox* m_roomNamesPopup = nullptr;
    QComboBox* m_collectionNamesPopup = nullptr;
    QComboBox* m_tagNamesPopup = nullptr;
    QComboBox* m_heirNamesPopup = nullptr;
    QComboBox* m_packingListsPopup = nullptr;
    QLabel* m_tagImage = nullptr;
    QCheckBox* m_filterByDateCtl = nullptr;
    QLabel* m_filterByDateLabel = nullptr;
    DateField* m_filterFromDateCtl = nullptr;
    DateField* m_filterToDateCtl = nullptr;
    QToolButton* m_filterFromBtn = nullptr;
    QToolButton* m_filterToBtn = nullptr;
    QCheckBox* m_r1_includeImage = nullptr;
    QWidget* m_r1_imageSzSeg = nullptr;
    QLabel* m_r1_imageSzLabel = nullptr;
    SegmentedControl* m_r1_customFieldSegment = nullptr;
    SegmentedControl* m_R8_typeCtl = nullptr;
    QLabel* m_R8_dateLabel = nullptr;
    DateField* m_R8_dateFromField = nullptr;
    DateField* m_R8_dateToField = nullptr;
};
