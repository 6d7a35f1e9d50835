// How long the report screen takes to refill its six record pop-ups, which it does every time
// it is shown: after a large import that must stay instant (goal: 2,000 records each in under
// 50 ms). The item list report of a large inventory: built on the GUI thread (selection,
// grouping and layout: 10,000 items in under 250 ms, with the newest snapshot's entries within
// 1.5 times of the same without a snapshot), written as PDF (10,000 rows in under 5 s), and with
// 1600 x 1200 photos (1,000 items in under 20 s, adding under 150 MB at its peak). And how long
// the renderer takes to write a long report as PDF (goal: 500 pages of text in under 2 s). The
// warranty report of 10,000 items with a snapshot of 10,000 entries: built in under 250 ms and
// written as PDF in under 5 s.
// The detailed reports' frame: its item selection and title page of 50,000 items on the GUI
// thread (goal: under 150 ms).
// The comprehensive report of 1,000 items with a 1600 x 1200 photo each written as PDF: under
// 40 s, adding under 200 MB at its peak whatever the number of items.
// The summary report of 50,000 items built in under 300 ms; the photo report of 1,000 pictures
// of 1600 x 1200 written in under 40 s, adding under 200 MB at its peak whatever the count
// (the whole run of 1,000 under 50 MB resident at its peak).
// The insurance report of 10,000 policies: built in under 250 ms and written in under 5 s; the
// estate report of 500 heirs with 20 items each, built and written in under 5 s.
// The estate list, loan and packing list reports of 10,000 rows each: built in under 250 ms and
// written as a PDF file in under 5 s.
#include "support/GeneratedInventory.h"
#include "support/NoisyPhoto.h"
#include "support/PeakMemory.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/TextPagesView.h"

#include "reports/ReportsViewController.h"
#include "reports/core/ComprehensiveReportPrintView.h"
#include "reports/core/DetailedReportFrame.h"
#include "reports/core/EstateListReport.h"
#include "reports/core/EstateReport.h"
#include "reports/core/InsuranceReportPrintView.h"
#include "reports/core/ListReport.h"
#include "reports/core/LoanReport.h"
#include "reports/core/PackingReport.h"
#include "reports/core/PhotoReport.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/SummaryReportPrintView.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Insurance.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Loan.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

template <class T> void addRecords(StoreFixture& store, RecordList<T> QNP_Model::*list, int count)
{
    for (int index = 0; index < count; ++index)
        store.add(list, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                  QStringLiteral("Record %1").arg(index));
}

void BM_RefillPopups(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    const int count = int(state.range(0));
    addRecords(store, &QNP_Model::locationsArray, count);
    addRecords(store, &QNP_Model::rooms, count);
    addRecords(store, &QNP_Model::contacts, count);
    addRecords(store, &QNP_Model::collections, count);
    addRecords(store, &QNP_Model::tags, count);
    addRecords(store, &QNP_Model::packing, count);
    ReportsViewController screen;
    screen.resize(1300, 800);
    screen.show();
    QCoreApplication::processEvents();
    // The last of each list was the last report's filter, the worst case for the search.
    ReportsViewController::FilterIDs& filters = screen.filterIDs();
    filters.location = store.model().locationsArray->last()->ID;
    filters.tag = store.model().tags->last()->ID;
    filters.packing = store.model().packing->last()->ID;
    for (auto _ : state)
        screen.setFilters();
    QNData::shared()->setAppData(nullptr);
}

ListReportOptions itemListOptions(bool photos)
{
    ListReportOptions options;
    options.includeValue = true;
    options.includeTotalValue = true;
    options.includeQuantities = true;
    options.showColumnNames = true;
    options.valueType = 2;
    options.includeImage = photos;
    options.imageSz = 2;
    return options;
}

ReportHead itemListHead()
{
    ReportHead head;
    head.mainTitle = QStringLiteral("Stowbook Report");
    head.subTitle = QStringLiteral("Item List Report");
    return head;
}

QString writePdf(ReportPrintView& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return ReportRenderer::render(report, QStringLiteral("Stowbook Item List Report"), buffer);
}

// Range 0: items; range 1: 1 keeps the generated snapshots, 0 drops them.
void BM_ItemListBuild(benchmark::State& state)
{
    TempInventory home;
    std::shared_ptr<QNP_Model> model = GeneratedInventory::make(int(state.range(0)));
    if (!state.range(1))
        model->qnLogArray = makeRecordList<QNP_QNLog>();
    QNData::shared()->setAppData(model);
    const QPageLayout letter = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    for (auto _ : state) {
        ListReport report(letter, itemListHead(), itemListOptions(false));
        benchmark::DoNotOptimize(report.totalPages());
    }
    QNData::shared()->setAppData(nullptr);
}

void BM_ItemListPdf(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(int(state.range(0))));
    ListReport report(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")), itemListHead(),
                      itemListOptions(false));
    for (auto _ : state)
        if (!writePdf(report).isNull())
            state.SkipWithError("the PDF was not written");
    state.counters["pages"] = report.totalPages();
    QNData::shared()->setAppData(nullptr);
}

// Items, each with a 1600 x 1200 JPEG main photo of its own file.
void addPhotoItems(StoreFixture& store, int count)
{
    for (int index = 0; index < count; ++index) {
        const QString id = QStringLiteral("I%1").arg(index);
        const QString file = QStringLiteral("p%1.jpg").arg(index);
        NoisyPhoto::make({1600, 1200}, Qt::darkGreen, Qt::yellow, quint32(index), 24)
            .save(StoreFixture::filePath(file), "JPG", 85);
        store.document(QStringLiteral("D%1").arg(index), id, file);
        store.item(id, QStringLiteral("Item %1").arg(index))->PrimaryDocumentID =
            QStringLiteral("D%1").arg(index);
    }
}

// Every item with a photo of its own file; the peak memory the report adds is a counter.
void BM_ItemListPhotos(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    addPhotoItems(store, int(state.range(0)));
    qint64 added = 0;
    for (auto _ : state) {
        PeakMemory::reset();
        const qint64 before = PeakMemory::residentKiB();
        ListReport report(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")),
                          itemListHead(), itemListOptions(true));
        if (!writePdf(report).isNull())
            state.SkipWithError("the PDF was not written");
        added = std::max(added, PeakMemory::peakKiB() - before);
    }
    state.counters["peak_added_MB"] = double(added) / 1024;
}

// The comprehensive report of items with a photo each, one page per item, written into a file
// so that only the report's own memory counts: each photo is read for its page and dropped.
void BM_ComprehensivePhotos(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    addPhotoItems(store, int(state.range(0)));
    ReportHead head = itemListHead();
    head.subTitle = QStringLiteral("Comprehensive Report");
    ComprehensiveReportPrintView::Options options;
    options.includeImage = true;
    options.includeTotals = true;
    qint64 added = 0;
    for (auto _ : state) {
        PeakMemory::reset();
        const qint64 before = PeakMemory::residentKiB();
        ComprehensiveReportPrintView report(
            ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")), head, options, {});
        QSaveFile pdf(home.path(QStringLiteral("ComprehensiveReport.pdf")));
        if (!ReportRenderer::renderToFile(report, QStringLiteral("Stowbook Comprehensive Report"),
                                          pdf)
                 .isNull())
            state.SkipWithError("the PDF was not written");
        added = std::max(added, PeakMemory::peakKiB() - before);
    }
    state.counters["peak_added_MB"] = double(added) / 1024;
}

void BM_SummaryBuild(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(int(state.range(0))));
    DetailedReportFrame::Choices choices;
    choices.valueType = 2;
    const QPageLayout letter = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    for (auto _ : state) {
        SummaryReportPrintView report(letter, itemListHead(), choices);
        benchmark::DoNotOptimize(report.totalPages());
    }
    QNData::shared()->setAppData(nullptr);
}

// Every picture a file of its own, ten items to a room. The PDF goes into a file, as the report
// screen writes it, so that the peak memory the report adds (a counter) leaves out the document
// itself, which grows with the count (about 52 MB at 1,000 pictures, its size a counter too).
void BM_PhotoReport(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    const int count = int(state.range(0));
    for (int index = 0; index < count; ++index) {
        const QString id = QStringLiteral("I%1").arg(index);
        const QString file = QStringLiteral("p%1.jpg").arg(index);
        NoisyPhoto::make({1600, 1200}, Qt::darkBlue, Qt::white, quint32(index), 24)
            .save(StoreFixture::filePath(file), "JPG", 85);
        store.document(QStringLiteral("D%1").arg(index), id, file);
        store.item(id, QStringLiteral("Item %1").arg(index))->roomID =
            QStringLiteral("R%1").arg(index / 10);
    }
    qint64 added = 0;
    int pages = 0;
    for (auto _ : state) {
        PeakMemory::reset();
        const qint64 before = PeakMemory::residentKiB();
        PhotoReport report(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")),
                           itemListHead(), {}, {});
        QSaveFile pdf(home.path(QStringLiteral("PhotoReport.pdf")));
        if (!ReportRenderer::renderToFile(report, QStringLiteral("Stowbook Photo/Document Report"),
                                          pdf)
                 .isNull())
            state.SkipWithError("the PDF was not written");
        pages = report.totalPages();
        added = std::max(added, PeakMemory::peakKiB() - before);
        state.counters["pdf_MB"] = double(QFileInfo(pdf.fileName()).size()) / 1048576;
    }
    state.counters["pages"] = pages;
    state.counters["peak_added_MB"] = double(added) / 1024;
}

void BM_RenderTextPages(benchmark::State& state)
{
    const QPageLayout layout = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    for (auto _ : state) {
        TextPagesView view(layout, int(state.range(0)));
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        if (!ReportRenderer::render(view, QStringLiteral("Stowbook Item List Report"), pdf)
                 .isNull())
            state.SkipWithError("the report could not be written");
        benchmark::DoNotOptimize(pdf.data().size());
    }
}

// Range 0: items, each with one policy ending this year.
void fillPolicies(StoreFixture& store, int count)
{
    const QDateTime end(QDate(QDate::currentDate().year(), 12, 31), QTime(12, 0));
    for (int index = 0; index < count; ++index) {
        const QString id = QStringLiteral("item-%1").arg(index);
        store.item(id, QStringLiteral("Item %1").arg(index))->quantity = 1 + index % 3;
        auto policy = store.add(&QNP_Model::insurance, QStringLiteral("policy-%1").arg(index));
        policy->itemID = id;
        policy->dateTo = end;
        policy->policyNo = QStringLiteral("P-%1").arg(index);
        policy->company = QStringLiteral("Acme Mutual");
        policy->policyLimit = 1000 + index;
    }
}

std::unique_ptr<InsuranceReportPrintView> insuranceReport()
{
    const int year = QDate::currentDate().year();
    return std::make_unique<InsuranceReportPrintView>(
        ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")), itemListHead(), true,
        QDateTime(QDate(year, 1, 1), QTime(0, 0)), QDateTime(QDate(year, 12, 31), QTime(23, 59)));
}

void BM_InsuranceBuild(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    fillPolicies(store, int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(insuranceReport()->totalPages());
}

void BM_InsurancePdf(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    fillPolicies(store, int(state.range(0)));
    const auto report = insuranceReport();
    for (auto _ : state)
        if (!writePdf(*report).isNull())
            state.SkipWithError("the PDF was not written");
    state.counters["pages"] = report->totalPages();
}

// Range 0: heirs; range 1: items of each. Built and written.
void BM_EstateReport(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    for (int heir = 0; heir < state.range(0); ++heir) {
        const QString id = QStringLiteral("heir-%1").arg(heir);
        auto contact = store.add(&QNP_Model::contacts, id, QStringLiteral("Heir %1").arg(heir));
        contact->address = QStringLiteral("%1 Main Street\nSpringfield").arg(heir);
        for (int index = 0; index < state.range(1); ++index) {
            auto item = store.item(QStringLiteral("%1-%2").arg(id).arg(index),
                                   QStringLiteral("Item %1").arg(index));
            item->heirID = id;
            item->purchasePrice = 10 + index;
        }
    }
    EstateReport::Options options;
    options.valueType = 2;
    for (auto _ : state) {
        EstateReport report(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")),
                            itemListHead(), options);
        if (!writePdf(report).isNull())
            state.SkipWithError("the PDF was not written");
        state.counters["pages"] = report.totalPages();
    }
}

// Every generated item with a running warranty, so that each is a row.
std::shared_ptr<QNP_Model> warrantyInventory(int items)
{
    std::shared_ptr<QNP_Model> model = GeneratedInventory::make(items);
    for (const auto& item : std::as_const(*model->assetscat)) {
        item->warrantyTerm = 1200;
        item->warrantyIssuer = QStringLiteral("Acme Appliances");
        item->warrantyContract = QStringLiteral("Gold plan");
        item->archived = false;
    }
    return model;
}

WarrantyReportOptions warrantyOptions()
{
    WarrantyReportOptions options;
    options.columns = {true, true, true, true};
    return options;
}

void BM_WarrantyBuild(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(warrantyInventory(int(state.range(0))));
    const QPageLayout letter = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    for (auto _ : state) {
        WarrantyReportPrintView report(letter, itemListHead(), warrantyOptions());
        benchmark::DoNotOptimize(report.totalPages());
        state.counters["rows"] = double(report.recordsArray().size());
    }
    QNData::shared()->setAppData(nullptr);
}

// The frame with its rows selected and its pages counted, one content page per row.
class SelectedFrame : public DetailedReportFrame {
public:
    SelectedFrame(const QPageLayout& layout, const ReportHead& head)
        : DetailedReportFrame(layout, head, {})
    {
        setRecordsArray(getReportData());
        setTotalValue(0);
        computeEntriesFromTableRecords(int(recordsArray().size()));
    }
};

void BM_DetailedFrameSelection(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(GeneratedInventory::make(int(state.range(0))));
    const QPageLayout letter = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    ReportHead head = itemListHead();
    head.subTitle = QStringLiteral("Comprehensive Report");
    for (auto _ : state) {
        SelectedFrame frame(letter, head);
        benchmark::DoNotOptimize(frame.titlePageElements().size());
        state.counters["rows"] = double(frame.recordsArray().size());
    }
    QNData::shared()->setAppData(nullptr);
}

void BM_WarrantyPdf(benchmark::State& state)
{
    TempInventory home;
    QNData::shared()->setAppData(warrantyInventory(int(state.range(0))));
    WarrantyReportPrintView report(ReportPageSetup::layoutForPaperName(QStringLiteral("Letter")),
                                   itemListHead(), warrantyOptions());
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!ReportRenderer::render(report, QStringLiteral("Warranty Report"), buffer).isNull())
            state.SkipWithError("the PDF was not written");
    }
    state.counters["pages"] = report.totalPages();
    QNData::shared()->setAppData(nullptr);
}

// The whole PDF into a file of the inventory's folder.
void writePdfFile(benchmark::State& state, ReportPrintView& report, const TempInventory& home)
{
    QSaveFile pdf(home.path(QStringLiteral("Report.pdf")));
    if (!ReportRenderer::renderToFile(report, QStringLiteral("Stowbook Report"), pdf).isNull())
        state.SkipWithError("the PDF was not written");
}

// A hundred contacts, their IDs and names the patterns with their number.
void addContacts(QNP_Model& model, const QString& id, const QString& name)
{
    for (int index = 0; index < 100; ++index) {
        auto contact = std::make_shared<QNP_Contact>();
        contact->ID = id.arg(index);
        contact->name = name.arg(index);
        model.contacts->append(contact);
    }
}

// Every generated item with one of a hundred heirs.
struct EstateListBench {
    static void fill(QNP_Model& model)
    {
        addContacts(model, QStringLiteral("heir-%1"), QStringLiteral("Heir %1"));
        for (qsizetype index = 0; index < model.assetscat->size(); ++index)
            model.assetscat->at(index)->heirID = QStringLiteral("heir-%1").arg(index % 100);
    }
    static std::unique_ptr<EstateListReport> make(const QPageLayout& layout)
    {
        EstateListReport::Options options;
        options.valueType = 2;
        return std::make_unique<EstateListReport>(layout, itemListHead(), options);
    }
};

// Every generated item lent to one of a hundred borrowers, each loan with its return date.
struct LoanBench {
    static void fill(QNP_Model& model)
    {
        model.loans = makeRecordList<QNP_Loan>();
        addContacts(model, QStringLiteral("borrower-%1"), QStringLiteral("Borrower %1"));
        const QDateTime lent(QDate(2025, 6, 1), QTime(12, 0));
        for (qsizetype index = 0; index < model.assetscat->size(); ++index) {
            auto loan = std::make_shared<QNP_Loan>();
            loan->ID = QStringLiteral("loan-%1").arg(index);
            loan->itemID = model.assetscat->at(index)->ID;
            loan->loanedToID = QStringLiteral("borrower-%1").arg(index % 100);
            loan->loanDate = lent.addDays(index % 300);
            loan->returnDate = lent.addDays(index % 300 + 30);
            loan->returnDateSet = true;
            model.loans->append(loan);
        }
    }
    static std::unique_ptr<LoanReport> make(const QPageLayout& layout)
    {
        return std::make_unique<LoanReport>(layout, itemListHead(), LoanReport::Options());
    }
};

// One packing list of every generated item, grouped by location with the snapshot values and
// two boxes a line.
struct PackingBench {
    static void fill(QNP_Model& model)
    {
        auto list = std::make_shared<QNP_PackingList>();
        list->ID = QStringLiteral("packing");
        list->name = QStringLiteral("Removal");
        list->itemList = makeIdList();
        for (const auto& item : std::as_const(*model.assetscat))
            list->itemList->append(*item->ID);
        model.packing->append(list);
    }
    static std::unique_ptr<PackingReport> make(const QPageLayout& layout)
    {
        PackingReport::Options options;
        options.groupByLocation = true;
        options.filterByPackingID = QStringLiteral("packing");
        options.includeValue = true;
        options.showTwoBoxes = true;
        options.valueType = 2;
        return std::make_unique<PackingReport>(layout, itemListHead(), options);
    }
};

// Range 0: rows; range 1: 1 writes one report's PDF in each iteration, 0 builds one in each.
template <class Report> void BM_RowReport(benchmark::State& state)
{
    TempInventory home;
    const std::shared_ptr<QNP_Model> model = GeneratedInventory::make(int(state.range(0)));
    Report::fill(*model);
    QNData::shared()->setAppData(model);
    const QPageLayout letter = ReportPageSetup::layoutForPaperName(QStringLiteral("Letter"));
    if (state.range(1)) {
        const auto report = Report::make(letter);
        for (auto _ : state)
            writePdfFile(state, *report, home);
        state.counters["pages"] = report->totalPages();
    } else {
        for (auto _ : state)
            benchmark::DoNotOptimize(Report::make(letter)->totalPages());
    }
    QNData::shared()->setAppData(nullptr);
}

} // namespace

BENCHMARK(BM_RefillPopups)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListBuild)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ItemListPhotos)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ComprehensivePhotos)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_SummaryBuild)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhotoReport)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RenderTextPages)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsuranceBuild)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsurancePdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EstateReport)->Args({500, 20})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DetailedFrameSelection)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantyBuild)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantyPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_TEMPLATE(BM_RowReport, EstateListBench)->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RowReport, LoanBench)->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RowReport, PackingBench)->Args({10000, 0})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_RowReport, EstateListBench)
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_RowReport, LoanBench)
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_TEMPLATE(BM_RowReport, PackingBench)
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The screen needs a widget application; without a display it draws off screen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
