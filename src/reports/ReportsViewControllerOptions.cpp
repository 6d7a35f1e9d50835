// The option handlers of the report screen, which act on the controls at once and store
// nothing, and the generate actions of the reports whose requests are built.
#include "ReportRequests.h"
#include "ReportsViewController.h"
#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/EstateReport.h"
#include "reports/core/InsuranceReportPrintView.h"
#include "reports/core/ListReport.h"
#include "reports/core/PhotoReport.h"
#include "reports/core/SummaryReportPrintView.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "ui/common/SegmentedControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Looks the control up by object name and type through the whole tree below the screen. A wrong
// name, or a right name on another type of widget, gives null. The callers that use the result at
// once therefore need the form to hold that control.
template <class T> T* control(const QObject& screen, const char* name)
{
    return screen.findChild<T*>(QLatin1String(name));
}

// A missing control gives -1, which matches no segment: a test such as "== 2" is then false, while
// "!= 0" is true.
qint32 segmentOf(const QObject& screen, const char* name)
{
    const auto* segments = control<SegmentedControl>(screen, name);
    return segments ? segments->selectedSegment() : -1;
}

// Looked up as plain widgets, so one list can mix labels, boxes and popups. A name that finds
// nothing is skipped.
void showAll(const QObject& screen, std::initializer_list<const char*> names, bool visible)
{
    for (const char* name : names)
        if (auto* widget = control<QWidget>(screen, name))
            widget->setVisible(visible);
}

void enableTwoPerPage(const QObject& screen, bool enable)
{
    // The box is used unchecked, so it must exist before a handler runs.
    auto* check = control<QCheckBox>(screen, "r2_TwoItemsPerPageCheck");
    check->setEnabled(enable);
    // A disabled box keeps its tick and would still be read as chosen, so the tick is cleared too.
    // It isn't remembered: enabling the box again leaves it unticked.
    if (!enable)
        check->setChecked(false);
}

} // namespace

// Needs the tabs and their controls in place, as the lookups here are used without a test. Run it
// once for a screen: a second call would connect the handlers again, and one click would then run
// them twice.
void ReportsViewController::connectOptionHandlers()
{
    const auto onSegment = [this](const char* name, void (ReportsViewController::*handler)()) {
        connect(control<SegmentedControl>(*this, name), &SegmentedControl::segmentClicked, this,
                handler);
    };
    onSegment("r1_SerialOrValue", &ReportsViewController::r1_fieldSegmentChanged);
    onSegment("r6_documentTypeCtl", &ReportsViewController::heirOptionChanged);
    // The signals of the popup and the check box are also sent when code changes them, not just on
    // a click, so filling in the form runs these handlers as well.
    connect(control<QComboBox>(*this, "r2_NumPhotosCtl"), &QComboBox::currentIndexChanged, this,
            &ReportsViewController::numImagesChanged);
    connect(control<QCheckBox>(*this, "r2_appendInvoice"), &QCheckBox::toggled, this,
            &ReportsViewController::r2_appendInvoiceChanged);
    // The button is searched for inside its tab because the tabs use the same button name; a
    // search from the screen would find one of them for all.
    const auto onGenerate = [this](const char* tab, void (ReportsViewController::*action)()) {
        auto* generate =
            control<QWidget>(*this, tab)->findChild<QPushButton*>(QStringLiteral("generateButton"));
        generate->setEnabled(true);
        connect(generate, &QPushButton::clicked, this, action);
    };
    onGenerate("itemListTab", &ReportsViewController::generateItemReport);
    onGenerate("comprehensiveTab", &ReportsViewController::generateComprehensiveReport);
    onGenerate("warrantyTab", &ReportsViewController::generateWarrantyReport);
    onGenerate("summaryTab", &ReportsViewController::generateSummaryReport);
    onGenerate("photoListTab", &ReportsViewController::generatePhotoReport);
    onGenerate("estateTab", &ReportsViewController::generateEstateReport);
    onGenerate("customTab", &ReportsViewController::generateInsuranceReport);
    onGenerate("loansTab", &ReportsViewController::generateLoanReport);
    onGenerate("packingListTab", &ReportsViewController::generatePackingReport);
}

// The form is read once, at the click, into a request that the lambda copies. The view is then
// made from that copy and the page layout which generateReport passes in. The number is the
// report's ID, which decides its file, its job title and its entry in the date choices.
void ReportsViewController::generateItemReport()
{
    // A click during a run ends here, before the form is read. generateReport tests its own flag
    // again.
    if (isGenerating())
        return;
    const ReportRequests::ItemList request = ReportRequests::itemList(*this);
    generateReport(1, [request](const QPageLayout& pageSetup) {
        return std::make_unique<ListReport>(pageSetup, request.head, request.options);
    });
}

void ReportsViewController::generateComprehensiveReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Comprehensive r = ReportRequests::comprehensive(*this);
    // Filled by position, so the order must follow the declaration of Options. Several neighbours
    // are of one type, and two of them swapped would still compile.
    const ComprehensiveReportPrintView::Options options{
        r.firstSortBy,   r.isAscending,       r.includeImage, r.includeTotals,
        r.appendInvoice, r.includeTwoPerPage, r.numOfPhotos};
    // The value type and the date range travel together as the choices of the report's frame,
    // apart from the options that belong to this report.
    const DetailedReportFrame::Choices choices = ReportRequests::choices(r.valueType, r.dates);
    generateReport(2, [r, options, choices](const QPageLayout& pageSetup) {
        return std::make_unique<ComprehensiveReportPrintView>(pageSetup, r.head, options, choices);
    });
}

void ReportsViewController::generateWarrantyReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Warranty request = ReportRequests::warranty(*this);
    generateReport(3, [request](const QPageLayout& pageSetup) {
        return std::make_unique<WarrantyReportPrintView>(pageSetup, request.head, request.options);
    });
}

// This report has no options of its own: the head and the frame's choices are enough to make the
// view.
void ReportsViewController::generateSummaryReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Summary r = ReportRequests::summary(*this);
    const DetailedReportFrame::Choices choices = ReportRequests::choices(r.valueType, r.dates);
    generateReport(4, [r, choices](const QPageLayout& pageSetup) {
        return std::make_unique<SummaryReportPrintView>(pageSetup, r.head, choices);
    });
}

void ReportsViewController::generatePhotoReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Photo r = ReportRequests::photo(*this);
    // Set by name, so a member of Options that isn't mentioned here keeps its default.
    PhotoReport::Options options;
    options.documentType = r.documentType;
    options.displayPhotoName = r.includePhotoName;
    options.displayQuantity = r.includeQuantity;
    options.pageBreakForRooms = r.includePageBreakForRooms;
    options.photoQuality = r.photoQuality;
    options.groupBy = r.groupBy;
    // The value type is fixed at 0 here; from the form, the choices take just the dates.
    const DetailedReportFrame::Choices choices = ReportRequests::choices(0, r.dates);
    generateReport(5, [r, options, choices](const QPageLayout& pageSetup) {
        return std::make_unique<PhotoReport>(pageSetup, r.head, choices, options);
    });
}

void ReportsViewController::generateEstateReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Estate request = ReportRequests::estate(*this);
    // Form 0 is the list of items and any other form the estate report proper. Both are made as
    // report 6, so they share one file, and making either replaces the other.
    if (request.form == 0) {
        generateReport(6, [request](const QPageLayout& pageSetup) {
            return std::make_unique<EstateListReport>(pageSetup, request.head, request.itemList);
        });
        return;
    }
    const EstateReport::Options options{request.heirID, request.heirName,
                                        request.addInventoryItemList, request.showItemPhoto,
                                        request.valueType};
    generateReport(6, [request, options](const QPageLayout& pageSetup) {
        return std::make_unique<EstateReport>(pageSetup, request.head, options);
    });
}

void ReportsViewController::generateInsuranceReport()
{
    if (isGenerating())
        return;
    // The request covers two reports with one ID. When it isn't the insurance one, the last
    // argument of generateReport marks the run as claims, which changes the job title and, once
    // the report is made, the names proposed for saving and mailing.
    const ReportRequests::Insurance r = ReportRequests::insurance(*this);
    generateReport(
        7,
        [r](const QPageLayout& pageSetup) {
            return std::make_unique<InsuranceReportPrintView>(pageSetup, r.head, r.isInsurance,
                                                              r.dateFrom, r.dateTo);
        },
        !r.isInsurance);
}

void ReportsViewController::generateLoanReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Loans request = ReportRequests::loans(*this);
    generateReport(8, [request](const QPageLayout& pageSetup) {
        return std::make_unique<LoanReport>(pageSetup, request.head, request.options);
    });
}

void ReportsViewController::generatePackingReport()
{
    if (isGenerating())
        return;
    const ReportRequests::Packing request = ReportRequests::packing(*this);
    generateReport(9, [request](const QPageLayout& pageSetup) {
        return std::make_unique<PackingReport>(pageSetup, request.head, request.options);
    });
}

// The custom field's label and segments are shown while the third segment (index 2) is selected
// and hidden for the others, or when the control is missing.
void ReportsViewController::r1_fieldSegmentChanged()
{
    showAll(*this, {"r1_customLabel", "r1_customFieldSegment"},
            segmentOf(*this, "r1_SerialOrValue") == 2);
}

// Two items a page never go with invoice pages: one photo again frees the box only while
// invoices are off.
void ReportsViewController::numImagesChanged()
{
    // An index below 1 is the first entry or no selection at all. Index 0 without invoices enables
    // the box; index 1, or index 0 with invoices ticked, disables and clears it.
    enableTwoPerPage(*this, control<QComboBox>(*this, "r2_NumPhotosCtl")->currentIndex() < 1 &&
                                !control<QCheckBox>(*this, "r2_appendInvoice")->isChecked());
}

// Runs when the tick changes in either direction. Ticking invoices clears two items a page, and
// unticking them frees the box without bringing the old tick back.
void ReportsViewController::r2_appendInvoiceChanged()
{
    enableTwoPerPage(*this, !control<QCheckBox>(*this, "r2_appendInvoice")->isChecked());
}

// Sets the visibility of the form's controls anew from the selected segment, so it doesn't matter
// which form was shown before. Form 0 shows the item box alone, form 1 the heir popup, its label
// and the photo box, and form 2 just the popup and label.
void ReportsViewController::heirOptionChanged()
{
    const qint32 form = segmentOf(*this, "r6_documentTypeCtl");
    showAll(*this, {"heirReportItemCheck"}, form == 0);
    showAll(*this, {"heirNamesPopup", "r6_heirLabel"}, form != 0);
    showAll(*this, {"r6_includeItemPhoto"}, form == 1);
}
