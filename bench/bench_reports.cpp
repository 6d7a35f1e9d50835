// How long the report screen takes to refill its six record pop-ups, which it does every time
// it is shown: after a large import that must stay instant (goal: 2,000 records each in under
// 50 ms). The item list report of a large inventory: built on the GUI thread (selection,
// grouping and layout: 10,000 items in under 250 ms, with the newest snapshot's entries within
// 1.5 times of the same without a snapshot), written as PDF (10,000 rows in under 5 s), and with
// 1600 x 1200 photos (1,000 items in under 20 s, adding under 150 MB at its peak). And how long
// the renderer takes to write a long report as PDF (goal: 500 pages of text in under 2 s). The
// warranty report of 10,000 items with a snapshot of 10,000 entries: built in under 250 ms and
// written as PDF in under 5 s.
#include "support/GeneratedInventory.h"
#include "support/NoisyPhoto.h"
#include "support/PeakMemory.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/TextPagesView.h"

#include "reports/ReportsViewController.h"
#include "reports/core/ListReport.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "reports/core/WarrantyReportPrintView.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QApplication>
#include <QBuffer>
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

QString writePdf(ListReport& report)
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

// Every item with a photo of its own file; the peak memory the report adds is a counter.
void BM_ItemListPhotos(benchmark::State& state)
{
    TempInventory home;
    StoreFixture store;
    const int count = int(state.range(0));
    for (int index = 0; index < count; ++index) {
        const QString id = QStringLiteral("I%1").arg(index);
        const QString file = QStringLiteral("p%1.jpg").arg(index);
        NoisyPhoto::make({1600, 1200}, Qt::darkGreen, Qt::yellow, quint32(index), 24)
            .save(StoreFixture::filePath(file), "JPG", 85);
        store.document(QStringLiteral("D%1").arg(index), id, file);
        store.item(id, QStringLiteral("Item %1").arg(index))->PrimaryDocumentID =
            QStringLiteral("D%1").arg(index);
    }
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

} // namespace

BENCHMARK(BM_RefillPopups)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListBuild)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ItemListPhotos)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RenderTextPages)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantyBuild)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WarrantyPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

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
