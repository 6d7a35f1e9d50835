// The tags screen's work over a large inventory with monthly snapshots: filling the tag rows
// as a paint pass does (count and total of every shown tag), rebuilding the master list at a
// search keystroke (the in-place name sort and the search) and refilling the items of a tag.
// The packing lists screen's refill of a list's items with their total weight.

#include "support/GeneratedInventory.h"

#include "lists/PackingItems.h"
#include "lists/QNTagCellView.h"
#include "lists/screens/RecordListEngine.h"
#include "lists/screens/TagItems.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_CategoryEx.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QUuid>

#include <benchmark/benchmark.h>

namespace {

// The generated inventory with tagCount tags; every item carries the first tag and two more.
std::shared_ptr<QNP_Model> inventory(int items, int tagCount)
{
    auto model = GeneratedInventory::make(items);
    model->tags = makeRecordList<QNP_Tags>();
    for (int i = 0; i < tagCount; ++i) {
        auto tag = std::make_shared<QNP_Tags>();
        tag->ID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        tag->name = QStringLiteral("Tag %1").arg((i * 7919) % tagCount);
        tag->desc = QStringLiteral("Description of tag %1").arg(i);
        tag->hexColorString = QStringLiteral("GREEN");
        model->tags->append(tag);
    }
    for (qsizetype i = 0; i < model->assetscat->size(); ++i)
        model->assetscat->at(i)->tags =
            makeIdList({*model->tags->at(0)->ID, *model->tags->at((i + 1) % tagCount)->ID,
                        *model->tags->at((i * 7 + 2) % tagCount)->ID});
    return model;
}

// 30 rows as one paint pass fills them, the snapshot's index kept from the pass before.
void BM_PaintTagRows(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)), 30);
    ItemValues values(*model);
    for (auto _ : state)
        for (const auto& tag : std::as_const(*model->tags)) {
            QNTagCellView cell = QNTagCellView::forTag(*tag);
            const TagItems items = TagItems::of(*model, tag->ID, values, TagItems::Keep::Totals);
            cell.countField.text = QString::number(items.count);
            benchmark::DoNotOptimize(cell);
        }
}

// A keystroke with search-all on: the sort of the store's tags and the search of every field.
void BM_SearchTags(benchmark::State& state)
{
    const auto model = inventory(1000, int(state.range(0)));
    RecordListEngine<QNP_Tags> engine;
    bool ascending = true;
    for (auto _ : state) {
        ascending = !ascending;
        engine.rebuild(model->tags, ascending, QStringLiteral("tag 1"), true);
        benchmark::DoNotOptimize(engine.rows().size());
    }
}

// The items of the tag that every item carries, wrapped as the detail list's rows.
void BM_RefillTagItems(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)), 30);
    ItemValues values(*model);
    for (auto _ : state) {
        const TagItems items = TagItems::of(*model, model->tags->first()->ID, values);
        QList<std::shared_ptr<QNP_CategoryEx>> rows;
        rows.reserve(items.items.size());
        for (const auto& item : items.items)
            rows.append(QNP_CategoryEx::initFrom(item, true));
        benchmark::DoNotOptimize(rows.size());
        if (rows.size() != state.range(0))
            state.SkipWithError("the tag is not on every item");
    }
}

// A list of 1,000 items, every seventh weighed, refilled as a selection does: the IDs looked
// up in the store, the rows sorted by name and wrapped, and the total weight written.
void BM_RefillPackingList(benchmark::State& state)
{
    const auto model = GeneratedInventory::make(int(state.range(0)));
    model->weightUnit = QStringLiteral("kg");
    QStringList ids;
    for (qsizetype i = 0; i < 1000; ++i) {
        const auto& item = model->assetscat->at((i * 37) % model->assetscat->size());
        item->weight = i % 7 ? std::optional<double>() : 0.25 * double(i % 40);
        ids.append(*item->ID);
    }
    const IdList itemList = makeIdList(ids);
    QNData::shared()->setAppData(model);
    for (auto _ : state) {
        const PackingItems::Items items = PackingItems::itemsOf(itemList, true);
        QList<std::shared_ptr<QNP_CategoryEx>> rows;
        rows.reserve(items.size());
        for (const auto& item : items)
            rows.append(QNP_CategoryEx::initFrom(item, true));
        benchmark::DoNotOptimize(PackingItems::totalWeight(items, model->weightUnit));
        if (rows.size() != 1000)
            state.SkipWithError("an item of the list is missing");
    }
}

} // namespace

BENCHMARK(BM_PaintTagRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTags)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillTagItems)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillPackingList)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
