// The album's rebuild over a large inventory, its entries grouped by room and sorted by item
// name: with nothing changed, after a document was renamed, and the rebuilds that the search
// field runs for a typed character, one taken back and the text cleared. Goal: a keystroke
// under 16 ms.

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

// Each rebuild after a document took another name, as the document form saves it.
void BM_RebuildAfterRename(benchmark::State& state)
{
    installInventory();
    AlbumEntries entries;
    entries.loadSearchSettings({0, 2, 0, 2});
    entries.loadAllDocumentInformation();
    const auto& documents = *QNData::shared()->appData()->documents;
    int renamed = 0;
    for (auto _ : state) {
        auto& document = *documents.at((renamed * 7919) % documents.size());
        document.name = QStringLiteral("Renamed %1").arg(renamed++);
        entries.loadAllDocumentInformation();
        benchmark::DoNotOptimize(entries.sectionCount());
    }
}

// The text typed in full, then taken back a character at a time.
void BM_SearchTakeBack(benchmark::State& state)
{
    installInventory();
    AlbumEntries entries;
    entries.loadSearchSettings({0, 2, 0, 2});
    const QString typed = QStringLiteral("photo 3");
    int length = int(typed.size());
    for (auto _ : state) {
        length = length > 1 ? length - 1 : int(typed.size());
        entries.setSearchText(typed.left(length));
        entries.loadAllDocumentInformation();
        benchmark::DoNotOptimize(entries.sectionCount());
    }
}

// The search field cleared after a search that found a fifth of the documents.
void BM_SearchCleared(benchmark::State& state)
{
    installInventory();
    AlbumEntries entries;
    entries.loadSearchSettings({0, 2, 0, 2});
    for (auto _ : state) {
        state.PauseTiming();
        entries.setSearchText(QStringLiteral("photo 3"));
        entries.loadAllDocumentInformation();
        state.ResumeTiming();
        entries.setSearchText(QString());
        entries.loadAllDocumentInformation();
        benchmark::DoNotOptimize(entries.sectionCount());
    }
}

} // namespace

BENCHMARK(BM_RebuildGroupedByRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildAfterRename)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTakeBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchCleared)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
