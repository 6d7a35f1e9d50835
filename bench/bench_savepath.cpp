// The whole path a user waits for after a command that saves, at 50,000 items with every screen
// made: the command as the item screen runs it, the HUD, the save, and each screen's reload on
// "dataReFetched". Four commands: an item edited in the item editor, a phone photo dropped on
// the item's documents, a tag given to 1,000 items and 1,000 items deleted. A 1 ms heartbeat
// watches the event loop from the click until the item list is usable again (no HUD over it,
// the change shown, the loop turning) and a second after that, so that work spread over later
// turns counts too. stall_ms is the longest time the window did not answer (goal 50 ms),
// usable_ms the time until the list is usable (goal 1 s), each the worst of the iterations;
// the time column is the mean of usable_ms. SB_BENCH_EACH set prints each iteration's figures.

#include "support/GeneratedInventory.h"
#include "support/NoisyPhoto.h"
#include "support/StallWatch.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/SettingKeys.h"
#include "items/InventoryViewController.h"
#include "items/editor/EditAssetCategoryViewController.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_InventoryDocument.h"
#include "store/records/QNP_Model.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"
#include "ui/common/ProgressHud.h"

#include <QApplication>
#include <QImageWriter>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr int kItems = 50'000;
constexpr int kMany = 1'000;
constexpr int kTailMs = 1'000;

// The application as main() starts it, over the generated inventory, with every section's
// screen made and the item list shown.
class Shell {
public:
    Shell()
    {
        Popover::setAnimationDuration(0);
        // No service on the network for a benchmark.
        UserDefaults::setValue(SettingKeys::CompanionExchange, false);
        QString error;
        m_home.write(QStringLiteral("Stowbook.json"),
                     GeneratedInventory::make(kItems)->toData(&error));
        m_delegate.applicationWillFinishLaunching();
        m_delegate.applicationDidFinishLaunching();
        if (!QTest::qWaitFor([this] { return !m_delegate.isStartupLoadRunning(); }, 120'000))
            qFatal("the inventory did not load");
        for (const SectionInfo& info : allSections()) {
            m_delegate.showSection(info.section);
            QTest::qWait(100);
        }
        m_delegate.showSection(Section::InventoryItems);
        m_items =
            qobject_cast<InventoryViewController*>(m_delegate.screen(Section::InventoryItems));
        if (!m_items || itemRows() < kItems)
            qFatal("the item list did not show the inventory");
        m_photo = m_pictures.filePath(QStringLiteral("phone.jpg"));
        QImageWriter writer(m_photo, "jpeg");
        writer.setQuality(90);
        if (!writer.write(
                NoisyPhoto::make({4032, 3024}, QColor(40, 110, 150), QColor(210, 170, 80), 5, 20)))
            qFatal("the photo was not written");
        settle();
    }

    InventoryViewController& items() const { return *m_items; }
    QTableView* table(const char* name) const
    {
        return m_items->findChild<QTableView*>(QLatin1String(name));
    }
    int itemRows() const { return table("tableViewA")->model()->rowCount(); }
    const QString& photo() const { return m_photo; }

    // The rows selected as a user selects them, the item screen following.
    void selectRows(int first, int count) const
    {
        QTableView* list = table("tableViewA");
        const QItemSelection rows(list->model()->index(first, 0),
                                  list->model()->index(first + count - 1, 0));
        list->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
        settle();
    }
    // No HUD over the item screen, and no save reading the records.
    bool idle() const
    {
        return !m_items->findChild<ProgressHud*>(QString(), Qt::FindDirectChildrenOnly) &&
               !QNData::shared()->recordsHeld();
    }
    // What the last command left to do is done.
    static void settle() { QTest::qWait(300); }

private:
    TempInventory m_home;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_pictures;
    QString m_photo;
    AppDelegate m_delegate{standardSections()};
    InventoryViewController* m_items = nullptr;
};

Shell* theShell = nullptr;

Shell& shell()
{
    if (!theShell)
        theShell = new Shell;
    return *theShell;
}

QPushButton* buttonWithText(const QWidget& parent, const QString& text)
{
    for (auto* button : parent.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

struct Worst {
    double stall = 0;
    double usable = 0;
};

void report(benchmark::State& state, const StallWatch::Result& result, Worst& worst)
{
    if (result.untilDone < 0) {
        state.SkipWithError("the item list did not become usable");
        return;
    }
    worst.stall = std::max(worst.stall, result.longestStall);
    worst.usable = std::max(worst.usable, result.untilDone);
    if (qEnvironmentVariableIsSet("SB_BENCH_EACH"))
        std::fprintf(stderr, "stall %.1f ms, usable after %.1f ms\n", result.longestStall * 1000,
                     result.untilDone * 1000);
    state.SetIterationTime(result.untilDone);
    state.counters["stall_ms"] = worst.stall * 1000;
    state.counters["usable_ms"] = worst.usable * 1000;
}

StallWatch::Result watch(const std::function<void()>& act, const std::function<bool()>& done)
{
    const StallWatch::Result result = StallWatch::watch(act, done, kTailMs);
    Shell::settle();
    return result;
}

// The editor of an item opened from the list, its name changed, and Save clicked.
void BM_EditItem(benchmark::State& state)
{
    Shell& app = shell();
    Worst worst;
    int row = 10;
    for (auto _ : state) {
        app.selectRows(row, 1);
        app.items().categoryEditClickHandler();
        Popover* popover = app.items().RBLEditCategoryPopover();
        if (!popover || !QTest::qWaitFor([popover] { return popover->isShown(); }))
            return state.SkipWithError("the editor did not open");
        auto* editor = qobject_cast<EditAssetCategoryViewController*>(popover->contentWidget());
        auto* name = editor->findChild<QLineEdit*>(QStringLiteral("categoryNameCtl"));
        const QString renamed = name->text() + QStringLiteral(" (edited)");
        name->setText(renamed);
        const auto item = app.items().selectedInventoryItem();
        QPushButton* save = editor->findChild<QPushButton*>(QStringLiteral("saveButton"));
        const QPointer<Popover> shown = popover;
        report(state,
               watch([save] { QTest::mouseClick(save, Qt::LeftButton); },
                     [&] {
                         return (!shown || !shown->isShown()) && app.idle() &&
                                item->Name == renamed;
                     }),
               worst);
        row += 7;
    }
}

// A photo from the phone dropped on the selected item's documents: copied, given a thumbnail
// and saved.
void BM_AttachPhoto(benchmark::State& state)
{
    Shell& app = shell();
    Worst worst;
    int row = 20;
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(app.photo())});
    for (auto _ : state) {
        app.selectRows(row, 1);
        QTableView* documents = app.table("documentListTable");
        const int before = documents->model()->rowCount();
        report(state,
               watch([&] { app.items().acceptDrop(documents, &mime); },
                     [&] { return app.idle() && documents->model()->rowCount() == before + 1; }),
               worst);
        row += 7;
    }
}

// 1,000 items selected, the tag picker opened on them, a tag checked and Select clicked.
void BM_TagThousandItems(benchmark::State& state)
{
    Shell& app = shell();
    Worst worst;
    int tag = 0;
    for (auto _ : state) {
        app.selectRows(100, kMany);
        app.items().assignTagsToItemHandler(nullptr);
        Popover* popover = app.items().RBLSelectionPopover();
        if (!popover || !QTest::qWaitFor([popover] { return popover->isShown(); }))
            return state.SkipWithError("the tag picker did not open");
        auto* picker = qobject_cast<GenericSelectionVC*>(popover->contentWidget());
        picker->selectionCheckBoxHandler(tag++);
        QPushButton* select = picker->selectBtn();
        report(state,
               watch([select] { QTest::mouseClick(select, Qt::LeftButton); },
                     [&] { return app.idle() && !app.items().RBLSelectionPopover(); }),
               worst);
    }
}

// 1,000 items selected, Delete clicked and the question answered OK.
void BM_DeleteThousandItems(benchmark::State& state)
{
    Shell& app = shell();
    Worst worst;
    for (auto _ : state) {
        app.selectRows(200, kMany);
        const int before = app.itemRows();
        app.items().deleteInventoryItemHandler(nullptr);
        Popover* popover = app.items().RBLAskDeletePopover();
        if (!QTest::qWaitFor([popover] { return popover->isShown(); }))
            return state.SkipWithError("the question did not open");
        QPushButton* ok = buttonWithText(*popover->contentWidget(), QStringLiteral("OK"));
        report(state,
               watch([ok] { QTest::mouseClick(ok, Qt::LeftButton); },
                     [&] { return app.idle() && app.itemRows() == before - kMany; }),
               worst);
    }
}

void commandArgs(benchmark::internal::Benchmark* bench)
{
    bench->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_EditItem)->Apply(commandArgs);
BENCHMARK(BM_AttachPhoto)->Apply(commandArgs);
BENCHMARK(BM_TagThousandItems)->Apply(commandArgs);
BENCHMARK(BM_DeleteThousandItems)->Apply(commandArgs);

// The screens need a widget application; without a display they draw off screen.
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
    delete theShell;
    return 0;
}
