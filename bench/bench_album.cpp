// The album's rebuild over a large inventory: every item document walked, its item and room
// looked up, the entries grouped by room and sorted by item name; and the rebuild that a
// keystroke in the search field runs.

#include "support/GeneratedInventory.h"

#include "media/core/AlbumEntries.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int itemCount = 10000;
constexpr int documentsPerItem = 5;
constexpr int roomCount = 200;

// 10,000 items in 200 rooms, each with five documents: 50,000 documents in all.
void installInventory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto model = GeneratedInventory::make(itemCount);
    model->rooms = makeRecordList<QNP_Rooms>();
    for (int i = 0; i < roomCount; ++i) {
        auto room = std::make_shared<QNP_Rooms>();
        room->ID = QStringLiteral("ROOM-%1").arg(i);
        room->name = QStringLiteral("Room %1").arg((i * 7919) % roomCount);
        model->rooms->append(room);
    }
    model->documents = makeRecordList<QNP_InventoryDocument>();
    for (qsizetype i = 0; i < model->assetscat->size(); ++i) {
        const auto& item = model->assetscat->at(i);
        item->roomID = model->rooms->at(i % roomCount)->ID;
        for (int d = 0; d < documentsPerItem; ++d) {
            auto document = std::make_shared<QNP_InventoryDocument>();
            document->ID = QStringLiteral("DOC-%1-%2").arg(i).arg(d);
            document->itemID = item->ID;
            document->name =
                QStringLiteral("Photo %1 of %2").arg(d).arg(item->Name.value_or(QString()));
            document->path = QStringLiteral("/inventory/%1.jpg").arg(*document->ID);
            model->documents->append(document);
        }
    }
    QNData::shared()->setAppData(model);
}

void BM_RebuildGroupedByRoom(benchmark::State& state)
{
    installInventory();
    AlbumEntries entries;
    entries.loadSearchSettings({0, 2, 0, 2});
    for (auto _ : state) {
        entries.loadAllDocumentInformation();
        benchmark::DoNotOptimize(entries.sectionCount());
    }
    if (entries.sectionCount() != roomCount)
        state.SkipWithError("not one section per room");
}

// The search field sends every change: each keystroke rebuilds with the text typed so far.
void BM_SearchKeystroke(benchmark::State& state)
{
    installInventory();
    AlbumEntries entries;
    entries.loadSearchSettings({0, 2, 0, 2});
    const QString typed = QStringLiteral("photo 3");
    int length = 0;
    for (auto _ : state) {
        length = length % int(typed.size()) + 1;
        entries.setSearchText(typed.left(length));
        entries.loadAllDocumentInformation();
        benchmark::DoNotOptimize(entries.sectionCount());
    }
}

} // namespace

BENCHMARK(BM_RebuildGroupedByRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
