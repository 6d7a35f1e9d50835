// The tags screen's work over a large inventory with monthly snapshots: filling the tag rows
// as a paint pass does (count and total of every shown tag), rebuilding the master list at a
// search keystroke (the in-place name sort and the search), and refilling the items of a tag
// beside filling them the first time.
// The contacts screen's paint pass of contact rows (photo, heir count and total), and the
// reading of a large vCard address book beside reading its lines alone.
// The packing lists screen's refill of a list's items with their total weight.

#include "support/GeneratedInventory.h"

#include "lists/editors/PackingItems.h"
#include "lists/editors/QNTagCellView.h"
#include "lists/screens/TagItems.h"
#include "people/screens/HeirItems.h"
#include "people/screens/QNContactCellView.h"
#include "platform/VCardReader.h"
#include "store/data/CategoryRowCache.h"
#include "store/data/ItemValues.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Contact.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/lists/RecordListEngine.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <optional>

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

// The items of the tag that every item carries, wrapped as the detail list's rows; the rows of
// the fill before are kept, as the screen keeps them from one refill to the next.
void BM_RefillTagItems(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)), 30);
    ItemValues values(*model);
    CategoryRowCache rowCache;
    for (auto _ : state) {
        const TagItems items = TagItems::of(*model, model->tags->first()->ID, values);
        const auto rows = rowCache.rowsFor(items.items, true);
        benchmark::DoNotOptimize(rows.size());
        if (rows.size() != state.range(0))
            state.SkipWithError("the tag is not on every item");
    }
}

// The same as the screen's first fill: every row built anew.
void BM_FirstFillTagItems(benchmark::State& state)
{
    const auto model = inventory(int(state.range(0)), 30);
    ItemValues values(*model);
    for (auto _ : state) {
        const TagItems items = TagItems::of(*model, model->tags->first()->ID, values);
        const auto rows = CategoryRowCache().rowsFor(items.items, true);
        benchmark::DoNotOptimize(rows.size());
        if (rows.size() != state.range(0))
            state.SkipWithError("the tag is not on every item");
    }
}

// A list of 1,000 items, every seventh weighed, refilled as a selection does: the IDs looked
// up in the store, the rows sorted by name and wrapped (the rows of the fill before kept), and
// the total weight written.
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
    CategoryRowCache rowCache;
    for (auto _ : state) {
        const PackingItems::Items items = PackingItems::itemsOf(itemList, true);
        const auto rows = rowCache.rowsFor(items, true);
        benchmark::DoNotOptimize(PackingItems::totalWeight(items, model->weightUnit));
        if (rows.size() != 1000)
            state.SkipWithError("an item of the list is missing");
    }
}

} // namespace

// 30 contacts, each with a 100 x 100 TIFF photo and heir to every 30th item.
std::shared_ptr<QNP_Model> contactInventory(int items)
{
    auto model = GeneratedInventory::make(items);
    QImage photo(QSize(100, 100), QImage::Format_ARGB32);
    photo.fill(Qt::darkCyan);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "tiff").write(photo);
    model->contacts = makeRecordList<QNP_Contact>();
    for (int i = 0; i < 30; ++i) {
        auto contact = std::make_shared<QNP_Contact>();
        contact->ID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        contact->name = QStringLiteral("Contact %1").arg(i);
        contact->notes = QStringLiteral("Notes of contact %1").arg(i);
        contact->photo = QString::fromLatin1(tiff.toBase64());
        model->contacts->append(contact);
    }
    for (qsizetype i = 0; i < model->assetscat->size(); ++i)
        model->assetscat->at(i)->heirID = model->contacts->at(i % 30)->ID;
    return model;
}

// 30 contact rows as one paint pass fills them; goal under 16 ms at 10,000 items.
void BM_PaintContactRows(benchmark::State& state)
{
    const auto model = contactInventory(int(state.range(0)));
    ItemValues values(*model);
    for (auto _ : state) {
        const auto tallies = HeirItems::tallies(*model, values);
        for (const auto& contact : std::as_const(*model->contacts)) {
            QNContactCellView cell = QNContactCellView::forContact(*contact);
            cell.countField.text = QString::number(tallies.value(*contact->ID).count);
            benchmark::DoNotOptimize(cell);
        }
    }
}

// A vCard file of count people with two phones, an e-mail, an address and a folded note.
QString writeVCards(const QTemporaryDir& dir, int count)
{
    const QString path = dir.filePath(QStringLiteral("book.vcf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QTextStream out(&file);
    for (int i = 0; i < count; ++i)
        out << "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Family" << i << ";Given" << i << ";;;\r\n"
            << "FN:Given" << i << " Family" << i << "\r\nTEL;TYPE=HOME:+49 30 " << i
            << "\r\nTEL;TYPE=WORK:(555) 01-" << i << "\r\nEMAIL:person" << i
            << "@example.org\r\nADR;TYPE=HOME:;;Street " << i
            << "\\, Rear;Berlin;;10115;Germany\r\nNOTE:A longer note about this person that "
               "goes on\r\n  past the fold\\nand a break\r\nEND:VCARD\r\n";
    return path;
}

// Goal: within 2x of BM_ReadVCardLines on the same 5,000-entry file. The book read is freed
// outside the time, as the line split keeps nothing to free, and only once the next one is
// read: freed before, its memory could go back to the system, and the next read would time the
// page faults of taking it again.
void BM_ReadVCardFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeVCards(dir, int(state.range(0)));
    std::optional<VCardReader::Result> before;
    for (auto _ : state) {
        std::optional<VCardReader::Result> book = VCardReader::readFile(path);
        benchmark::DoNotOptimize(book);
        state.PauseTiming();
        before = std::move(book);
        state.ResumeTiming();
    }
}

void BM_ReadVCardLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeVCards(dir, int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextStream in(&file);
        qsizetype total = 0;
        QString line;
        while (in.readLineInto(&line))
            total += line.size();
        benchmark::DoNotOptimize(total);
    }
}

BENCHMARK(BM_PaintTagRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchTags)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillTagItems)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstFillTagItems)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintContactRows)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVCardFile)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadVCardLines)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefillPackingList)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
