// The CSV import of a large export: reading the file into lines beside a bare libcsv split of
// the same bytes in memory into lines of texts, and applying the lines (replacing everything, with
// the save) beside loading the data file that the import saved. BM_ReadBesideBareSplit and
// BM_ApplyBesideLoad report the ratios.

#include "support/GeneratedInventory.h"
#include "support/TempInventory.h"

#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_Rooms.h"
#include "store/records/QNP_Tags.h"
#include "store/records/SB_InventoryItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <csv.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace {

constexpr int kItems = 50000;
constexpr int kRooms = 200;
constexpr int kTags = 50;

// The generated items spread over more rooms and tags, as a large household file would be.
std::shared_ptr<QNP_Model> inventory()
{
    auto model = GeneratedInventory::make(kItems);
    for (qsizetype i = model->rooms->size(); i < kRooms; ++i) {
        auto room = std::make_shared<QNP_Rooms>();
        room->ID = QNData::GetUUID();
        room->name = QStringLiteral("Room %1").arg(i);
        model->rooms->append(room);
    }
    for (qsizetype i = model->tags->size(); i < kTags; ++i) {
        auto tag = std::make_shared<QNP_Tags>();
        tag->ID = QNData::GetUUID();
        tag->name = QStringLiteral("Tag %1").arg(i);
        model->tags->append(tag);
    }
    for (qsizetype i = 0; i < model->assetscat->size(); ++i) {
        SB_InventoryItem& item = *model->assetscat->at(i);
        item.roomID = model->rooms->at(i % kRooms)->ID;
        item.tags = makeIdList({*model->tags->at(i % kTags)->ID});
    }
    return model;
}

// The export of the inventory in a temporary home, with its lines as the import reads them.
struct ExportFile {
    TempInventory home;
    QString path = home.path(QStringLiteral("export.csv"));
    QByteArray bytes;
    QList<QStringList> lines;
    QStringList mapping;

    ExportFile()
    {
        QNData::shared()->setAppData(inventory());
        QString error;
        if (!QNData::shared()->exportToCSV(path, &error))
            std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        QNData::importCSVFromFilePath(path, &lines);
        mapping = lines.value(0);
    }

    QString apply() const
    {
        return QNData::shared()
            ->importFromCSV(lines, lines.value(0), mapping, {}, {}, true, {})
            .message;
    }
};

// libcsv alone over the bytes in memory, as a plain reader would use it: each field a text of
// its line, each line kept; no file, no check of the encoding.
struct BareLines {
    QList<QStringList> lines;
    QStringList line;
};

void bareField(void* data, size_t size, void* context)
{
    static_cast<BareLines*>(context)->line.append(
        QString::fromUtf8(static_cast<const char*>(data), qsizetype(size)));
}

void bareLine(int /*terminator*/, void* context)
{
    auto* bare = static_cast<BareLines*>(context);
    bare->lines.append(std::exchange(bare->line, {}));
}

void countField(void* /*data*/, size_t /*size*/, void* count)
{
    ++*static_cast<qsizetype*>(count);
}

void countLine(int /*terminator*/, void* /*count*/) {}

template <class Context>
void split(const QByteArray& bytes, void (*field)(void*, size_t, void*), void (*line)(int, void*),
           Context* context)
{
    csv_parser parser;
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_parse(&parser, bytes.constData(), size_t(bytes.size()), field, line, context);
    csv_fini(&parser, field, line, context);
    csv_free(&parser);
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_ReadBesideBareSplit(benchmark::State& state)
{
    const ExportFile file;
    double read = 0, bare = 0, counted = 0;
    for (auto _ : state) {
        read += secondsOf([&file] {
            QList<QStringList> lines;
            benchmark::DoNotOptimize(QNData::importCSVFromFilePath(file.path, &lines));
        });
        bare += secondsOf([&file] {
            BareLines bareLines;
            split(file.bytes, bareField, bareLine, &bareLines);
            benchmark::DoNotOptimize(bareLines.lines);
        });
        counted += secondsOf([&file] {
            qsizetype fields = 0;
            split(file.bytes, countField, countLine, &fields);
            benchmark::DoNotOptimize(fields);
        });
    }
    const double runs = double(state.iterations());
    state.counters["read_ms"] = read / runs * 1000;
    state.counters["bare_split_ms"] = bare / runs * 1000;
    state.counters["read_ratio"] = read / bare;
    // libcsv without keeping anything, for scale.
    state.counters["count_only_ms"] = counted / runs * 1000;
    state.counters["file_MiB"] = double(file.bytes.size()) / (1024 * 1024);
}

// Both the import and the load free the inventory they replace on a worker; each waits for that
// outside its time, so that neither is charged with the other's freeing.
void BM_ApplyBesideLoad(benchmark::State& state)
{
    const ExportFile file;
    double apply = 0, load = 0;
    for (auto _ : state) {
        apply += secondsOf([&file] {
            if (const QString error = file.apply(); !error.isNull())
                std::fprintf(stderr, "import failed: %s\n", qPrintable(error));
        });
        QThreadPool::globalInstance()->waitForDone();
        load += secondsOf([] {
            benchmark::DoNotOptimize(QNData::shared()->getApplicationData());
            QCoreApplication::sendPostedEvents();
        });
        QThreadPool::globalInstance()->waitForDone();
    }
    const double runs = double(state.iterations());
    state.counters["apply_ms"] = apply / runs * 1000;
    state.counters["load_ms"] = load / runs * 1000;
    state.counters["apply_ratio"] = apply / load;
    state.counters["items"] = double(QNData::shared()->appData()->assetscat->size());
}

} // namespace

BENCHMARK(BM_ReadBesideBareSplit)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ApplyBesideLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Money with a symbol and grouping, as most users see it.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
