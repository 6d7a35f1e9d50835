// Opens the monthly value snapshot editor over a stand-in dashboard of a few items, in a
// throwaway inventory, so that it can be tried by hand until a screen opens it:
//
//     entry_editor_opener
//
// "Add" starts a new snapshot from the newest one; "Edit" changes the selected snapshot. The
// inventory lives under a temporary home and is removed on exit; nothing of the user's is
// touched.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/views/QNEntryViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/records/QNP_Model.h"
#include "store/records/QNP_QNLog.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Fills a throwaway store with three items and one snapshot, lists the snapshots in a small window
// and runs the editor in popovers beside its two buttons. Both buttons go through `open`, with no
// record for a new snapshot and the listed one for a change. The editor's save comes back as a
// notification, which closes the popover, and a data-refetched notification rebuilds the list. The
// lambdas hold the store and the window by reference, so both have to outlive the event loop.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TempInventory home;
    StoreFixture store;
    const struct {
        const char* name;
        double price;
        double quantity;
    } items[] = {{"Piano", 4200, 1}, {"Sofa", 900, 1}, {"Dining chair", 120, 6}};
    // Raised before use, so the IDs run ITEM-1 to ITEM-3: ITEM-1 and ITEM-2 in the snapshot below
    // are the piano and the sofa, and the dining chair starts without a recorded value.
    int n = 0;
    for (const auto& sample : items) {
        auto item = store.item(QStringLiteral("ITEM-%1").arg(++n), QLatin1String(sample.name));
        item->trackValues = true;
        item->purchasePrice = sample.price;
        item->quantity = sample.quantity;
        item->isDepreciable = true;
        item->depreciationRate = 0.1;
        item->purchaseTS = QDateTime(QDate(2021, 3, 10), QTime(12, 0));
    }
    store.model().unitPrice = true;
    // Year and month are both taken from the shifted date: in January it is December of the year
    // before.
    const QDate lastMonth = QDate::currentDate().addMonths(-1);
    store.snapshot(lastMonth.year(), lastMonth.month(), {{"ITEM-1", 4000}, {"ITEM-2", 800}});

    QWidget screen;
    screen.setWindowTitle(QStringLiteral("Monthly values"));
    auto* snapshots = new QListWidget;
    auto* add = new QPushButton(QStringLiteral("Add"));
    auto* edit = new QPushButton(QStringLiteral("Edit"));
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(snapshots);
    layout->addWidget(add);
    layout->addWidget(edit);
    const auto reload = [&] {
        snapshots->clear();
        for (const auto& log : *store.model().qnLogArray)
            snapshots->addItem(QStringLiteral("%1-%2: %3 %4")
                                   .arg(log->year.value_or(0))
                                   .arg(log->month.value_or(0))
                                   .arg(log->qn.value_or(0))
                                   .arg(log->note.value_or(QString())));
    };
    reload();
    NotificationCenter::defaultCenter()->observe(NotificationNames::dataReFetched, &screen,
                                                 [&](const auto&) { reload(); });

    // A new popover with a new editor for each opening, closed on "qnRecordSave".
    const auto open = [&](QWidget* anchor, std::shared_ptr<QNP_QNLog> record) {
        auto* popover = new Popover(&screen);
        auto* editor = new QNEntryViewController;
        popover->setContentWidget(editor);
        // Connected before showRelativeTo below, or the popover would show an editor nobody has
        // filled. The record is captured by value, which keeps it alive as long as the connection.
        QObject::connect(popover, &Popover::popoverWillShow, editor, [&, editor, record] {
            if (!record) {
                const auto& logs = *store.model().qnLogArray;
                // With no snapshots there is nothing to start from, and first() on an empty list
                // is not allowed.
                editor->setPreviousEntry(logs.isEmpty() ? nullptr : logs.first());
            }
            const QDate today = QDate::currentDate();
            editor->setValuesForQNLog(record, today.year(), today.month());
        });
        QObject::connect(popover, &Popover::popoverWillClose, editor, [editor] {
            NotificationCenter::defaultCenter()->removeObservers(editor);
        });
        // Deleted from the event loop, not inside the popover's own signal.
        QObject::connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
        NotificationCenter::defaultCenter()->observe(NotificationNames::qnRecordSave, popover,
                                                     [popover](const auto&) { popover->close(); });
        popover->showRelativeTo({}, anchor, Qt::RightEdge);
    };
    QObject::connect(add, &QPushButton::clicked, &screen, [&] { open(add, nullptr); });
    QObject::connect(edit, &QPushButton::clicked, &screen, [&] {
        // -1 when no row is current, which the test below turns away. Rows stand in the array's
        // order, so the row is also the array index.
        const int row = snapshots->currentRow();
        if (row >= 0 && row < store.model().qnLogArray->size())
            open(edit, store.model().qnLogArray->at(row));
    });
    screen.resize(360, 320);
    screen.show();
    return app.exec();
}
