// The longest time the window does not answer while large pictures are chosen and selected: a
// 48-megapixel camera JPEG and a 12-megapixel phone HEIC (without an embedded thumbnail, so
// that nothing shortens its decode) picked in the sheet's photo browser, dropped on its image
// well, selected in a documents list, opened in the preview panel, and opened and turned in
// the image editor. The event loop is watched by a 1 ms heartbeat from the moment the action
// starts until its picture is shown and drawn; the time reported is the longest gap between two
// beats, the action's own time on the GUI thread included. The image editor's save of a turned
// HEIC is measured as well for the time the user waits for it.

#include "support/NoisyPhoto.h"
#include "support/StallWatch.h"
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "media/core/AAPLImageFile.h"
#include "media/core/HeifImage.h"
#include "media/core/SBPreviewItem.h"
#include "media/editors/AGImageEditor.h"
#include "media/editors/DocumentDetailArea.h"
#include "media/editors/DragDropImageView.h"
#include "media/editors/ImageBrowserVC.h"
#include "media/editors/ImageEditorAnimator.h"
#include "media/editors/PreviewPanel.h"
#include "media/editors/PreviewPanelController.h"
#include "media/editors/QNEditorImageView.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageWriter>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The two pictures, made once in a folder of their own.
struct Pictures {
    QTemporaryDir dir;
    QString jpeg = dir.filePath(QStringLiteral("camera.jpg"));
    QString heic = dir.filePath(QStringLiteral("phone.heic"));
    // The same photo in 10 bits a channel, as phones write HDR ones.
    QString deepHeic = dir.filePath(QStringLiteral("phone10.heic"));

    Pictures()
    {
        QImageWriter writer(jpeg, "jpeg");
        writer.setQuality(90);
        if (!writer.write(
                NoisyPhoto::make({8000, 6000}, QColor(30, 90, 160), QColor(220, 180, 90), 7, 20)))
            qFatal("the JPEG was not written");
        const QImage phone =
            NoisyPhoto::make({4000, 3000}, QColor(160, 60, 40), QColor(90, 200, 220), 11, 20);
        if (!HeifImage::write(phone, heic, 80, {{}, 0}).isNull() ||
            !HeifImage::write(phone.convertToFormat(QImage::Format_RGBX64), deepHeic, 80, {{}, 0})
                 .isNull())
            qFatal("the HEIC was not written");
    }

    QString at(qint64 i) const { return i % 2 == 0 ? jpeg : heic; }
};

const Pictures& pictures()
{
    static const Pictures made;
    return made;
}

// Runs the event loop from the action until done() holds and a further 100 ms have passed for
// what the result draws, and gives the longest time between two turns of the loop in seconds;
// doneAfter, when given, gets the seconds from the action until done() held.
double longestStall(const std::function<void()>& act, const std::function<bool()>& done,
                    double* doneAfter = nullptr)
{
    const StallWatch::Result result = StallWatch::watch(act, done);
    if (doneAfter)
        *doneAfter = result.untilDone;
    return result.longestStall;
}

// The longest stalls so far: of all, of the JPEG's iterations and of the HEIC's.
struct Worst {
    double all = 0;
    double of[2] = {0, 0};
};

void report(benchmark::State& state, double stall, Worst& worst, qint64 i)
{
    worst.all = std::max(worst.all, stall);
    worst.of[i % 2] = std::max(worst.of[i % 2], stall);
    if (qEnvironmentVariableIsSet("SB_BENCH_EACH"))
        fprintf(stderr, "iteration %lld: %.1f ms\n", i, stall * 1000);
    state.SetIterationTime(stall);
}

void count(benchmark::State& state, const Worst& worst)
{
    state.counters["worst_ms"] = worst.all * 1000;
    state.counters["jpeg_worst_ms"] = worst.of[0] * 1000;
    state.counters["heic_worst_ms"] = worst.of[1] * 1000;
}

// An open inventory with an item, a window to show the views in, and both pictures as the
// item's documents.
struct Screen {
    TempInventory home;
    StoreFixture fixture;
    std::shared_ptr<SB_InventoryItem> item = fixture.item("ITEM-1", "Lamp");
    std::shared_ptr<QNP_InventoryDocument> documents[2];
    QWidget window;

    Screen()
    {
        Popover::setAnimationDuration(0);
        ImageEditorAnimator::setAnimationDuration(0);
        for (int i = 0; i < 2; ++i) {
            const QString path = pictures().at(i);
            const QString stored = home.path(QFileInfo(path).fileName());
            QFile::copy(path, stored);
            documents[i] = fixture.document(QStringLiteral("DOC-%1").arg(i + 1), *item->ID, stored);
        }
        window.resize(1200, 800);
        window.show();
    }
};

void BM_StallChoosingInThePhotoBrowser(benchmark::State& state)
{
    TempInventory home;
    const QString photos = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    QDir().mkpath(photos);
    QFile::copy(pictures().jpeg, photos + "/camera.jpg");
    QFile::copy(pictures().heic, photos + "/phone.heic");
    StoreFixture fixture;
    const auto item = fixture.item("ITEM-1", "Lamp");
    Popover::setAnimationDuration(0);
    QWidget window;
    window.resize(800, 700);
    auto* sheet = new ImageBrowserVC(&window);
    window.show();
    sheet->setInventoryItemID(item->ID);
    sheet->setInventoryItemName(item->Name);
    sheet->setValues();
    QElapsedTimer waited;
    waited.start();
    while (sheet->numberOfItemsInImageBrowser() < 2 && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (sheet->numberOfItemsInImageBrowser() < 2) {
        state.SkipWithError("the photo browser never listed the photos");
        return;
    }
    // The browser's own thumbnails are made before the measure starts.
    AAPLImageFile::previewLoadingOperationQueue()->waitForDone();
    QCoreApplication::processEvents();
    QListView* view = sheet->imageBrowserView();
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        const QModelIndex index = view->model()->index(int(++i % 2), 0);
        report(state,
               longestStall([&] { view->setCurrentIndex(index); },
                            [&] { return !sheet->imageView()->isLoading(); }),
               worst, i);
    }
    count(state, worst);
}

void BM_StallDroppingOnTheImageWell(benchmark::State& state)
{
    TempInventory home;
    QWidget window;
    auto* well = new DragDropImageView(&window);
    well->resize(300, 300);
    window.resize(400, 400);
    window.show();
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(pictures().at(++i))});
        report(state,
               longestStall([&] { well->performDragOperation(&mime, nullptr); },
                            [&] { return !well->isLoading() && !well->image().isNull(); }),
               worst, i);
    }
    count(state, worst);
}

void BM_StallSelectingInTheDocumentsList(benchmark::State& state)
{
    Screen screen;
    auto* area = new DocumentDetailArea(DocumentDetailArea::Owner::Item, &screen.window);
    area->resize(400, 700);
    area->show();
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        const QNP_InventoryDocument* document = screen.documents[++i % 2].get();
        report(state,
               longestStall([&] { area->showDocument(document, screen.item.get(), false); },
                            [&] { return !area->isLoadingPreview(); }),
               worst, i);
    }
    count(state, worst);
}

// The documents tab as the preview panel's controller.
class Owner : public PreviewPanelController {
public:
    std::shared_ptr<SBPreviewItem> item;
    std::shared_ptr<SBPreviewItem> previewItem() override { return item; }
    bool previewPanelHandleKeyPress(QKeyEvent*) override { return false; }
    QRect sourceFrameOnScreen() override { return {}; }
    QImage transitionImage() override { return {}; }
};

void BM_StallInThePreviewPanel(benchmark::State& state)
{
    TempInventory home;
    Owner owner;
    PreviewPanel* panel = PreviewPanel::sharedPreviewPanel();
    panel->setController(&owner);
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        const QUrl url = QUrl::fromLocalFile(pictures().at(++i));
        owner.item = SBPreviewItem::initWithOriginalURL(url, url);
        report(state,
               longestStall([&] { panel->makeKeyAndOrderFront(); },
                            [&] { return !panel->isLoading(); }),
               worst, i);
    }
    panel->orderOut();
    PreviewPanel::controllerGone(&owner);
    count(state, worst);
}

// The editor opens the picture and turns it a quarter.
void BM_StallInTheImageEditor(benchmark::State& state)
{
    Screen screen;
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        auto* editor = new AGImageEditor(&screen.window);
        const qint64 which = ++i % 2;
        const auto document = screen.documents[which];
        const QSize size = which == 0 ? QSize(8000, 6000) : QSize(4000, 3000);
        double stall = longestStall(
            [&] {
                editor->setDocument(document);
                (new ImageEditorAnimator)
                    ->animatePresentationOfViewController(editor, &screen.window);
            },
            [&] { return !editor->IKV()->isBusy() && editor->IKV()->imageSize() == size; });
        stall = std::max(stall, longestStall(
                                    [&] {
                                        editor->rotateBtn()->click();
                                        editor->sliderCtl()->setValue(
                                            90 * AGImageEditor::sliderStepsPerDegree);
                                        editor->cropConfirmButton()->click();
                                    },
                                    [&] {
                                        return !editor->IKV()->isBusy() &&
                                               editor->IKV()->imageSize() == size.transposed();
                                    }));
        report(state, stall, worst, i);
        ImageEditorAnimator::presenting(editor)->animateDismissalOfViewController(editor,
                                                                                  &screen.window);
        QCoreApplication::processEvents();
        delete editor;
    }
    count(state, worst);
}

// The editor saves a turned 12-megapixel HEIC of 8 or 10 bits a channel: turned a quarter and
// confirmed, or turned 3 degrees and saved while turning, so that the turn is made by the save.
// The time is the user's wait, from the press on Save until the editor has gone with the
// picture and its thumbnail written (goal: 3 s); stall_ms is the longest the window did not
// answer meanwhile.
void BM_SaveInTheImageEditor(benchmark::State& state)
{
    const bool deep = state.range(0) == 10;
    const int degrees = int(state.range(1));
    TempInventory home;
    StoreFixture fixture;
    const auto item = fixture.item("ITEM-1", "Lamp");
    const QString path = home.path(QStringLiteral("DOC-1.heic"));
    const auto document = fixture.document(QStringLiteral("DOC-1"), *item->ID, path,
                                           home.path(QStringLiteral("DOC-1_t.jpg")));
    Popover::setAnimationDuration(0);
    ImageEditorAnimator::setAnimationDuration(0);
    QWidget window;
    window.resize(1200, 800);
    window.show();
    auto* editor = new AGImageEditor(&window);
    const auto idle = [editor] { return !editor->IKV()->isBusy(); };
    double worst = 0;
    for (auto _ : state) {
        QFile::remove(path);
        QFile::copy(deep ? pictures().deepHeic : pictures().heic, path);
        longestStall(
            [&] {
                editor->setDocument(document);
                (new ImageEditorAnimator)->animatePresentationOfViewController(editor, &window);
            },
            [&] { return idle() && editor->IKV()->imageSize() == QSize(4000, 3000); });
        editor->rotateBtn()->click();
        editor->sliderCtl()->setValue(degrees * AGImageEditor::sliderStepsPerDegree);
        if (degrees % 90 == 0)
            longestStall([&] { editor->cropConfirmButton()->click(); }, idle);
        double waited = 0;
        const double stall = longestStall(
            [&] { editor->saveBtn()->click(); },
            [&] { return ImageEditorAnimator::presenting(editor) == nullptr; }, &waited);
        if (!HeifImage::canRead(path) || HeifImage::size(path) == QSize(4000, 3000)) {
            state.SkipWithError("the turned picture was not saved");
            break;
        }
        worst = std::max(worst, stall);
        state.SetIterationTime(waited);
    }
    state.counters["stall_ms"] = worst * 1000;
}

// Nothing happens for a second: the stalls the machine causes by itself, for comparison.
void BM_StallWhileIdle(benchmark::State& state)
{
    TempInventory home;
    Worst worst;
    qint64 i = -1;
    for (auto _ : state) {
        QElapsedTimer idle;
        report(state, longestStall([&] { idle.start(); }, [&] { return idle.elapsed() > 1000; }),
               worst, ++i);
    }
    count(state, worst);
}

void stallArgs(benchmark::internal::Benchmark* bench)
{
    // Alternately the JPEG and the HEIC; the time is the mean of the longest stalls, worst_ms
    // the longest of all. SB_BENCH_EACH set prints each iteration's.
    bench->Iterations(6)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_StallWhileIdle)->Apply(stallArgs);
BENCHMARK(BM_StallChoosingInThePhotoBrowser)->Apply(stallArgs);
BENCHMARK(BM_StallDroppingOnTheImageWell)->Apply(stallArgs);
BENCHMARK(BM_StallSelectingInTheDocumentsList)->Apply(stallArgs);
BENCHMARK(BM_StallInThePreviewPanel)->Apply(stallArgs);
BENCHMARK(BM_StallInTheImageEditor)->Apply(stallArgs);
// 8 or 10 bits; turned 90 degrees and confirmed, or 3 degrees and saved while turning.
BENCHMARK(BM_SaveInTheImageEditor)
    ->ArgsProduct({{8, 10}, {90, 3}})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The views need a widget application; without a display they draw off screen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
