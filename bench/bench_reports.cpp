// How long the report screen takes to refill its six record pop-ups, which it does every time
// it is shown: after a large import that must stay instant (goal: 2,000 records each in under
// 50 ms). And how long the renderer takes to write a long report as PDF (goal: 500 pages of
// text in under 2 s).
#include "support/StoreFixture.h"
#include "support/TempInventory.h"
#include "support/TextPagesView.h"

#include "reports/ReportsViewController.h"
#include "reports/core/ReportPageSetup.h"
#include "reports/core/ReportRenderer.h"
#include "store/data/QNData.h"
#include "store/records/QNPAssetLocation.h"
#include "store/records/QNP_Collections.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_PackingList.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"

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

} // namespace

BENCHMARK(BM_RefillPopups)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextPages)->Arg(500)->Unit(benchmark::kMillisecond);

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
