#pragma once

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "items/InventoryViewController.h"
#include "store/records/SB_InventoryItem.h"
#include "ui/common/Popover.h"

#include <QAbstractButton>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include <algorithm>

// The item screen over an inventory built in memory, in a temporary home, with popovers that
// show and close at once.
namespace ItemScreenTesting {

using Screen = InventoryViewController;

template <class T = QWidget> T* control(const QWidget& screen, const char* name)
{
    auto* found = screen.findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

inline QTableView* table(const QWidget& screen, const char* name)
{
    return control<QTableView>(screen, name);
}

inline QTableView* itemTable(const QWidget& screen)
{
    return table(screen, "tableViewA");
}

inline QList<int> selectedRows(const QTableView* view)
{
    QList<int> rows;
    for (const auto& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

inline void selectRows(QTableView* view, const QList<int>& rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(view->model()->index(row, 0), view->model()->index(row, 0));
    view->selectionModel()->select(selection,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

inline bool enabled(const QWidget& screen, const char* name)
{
    return control(screen, name)->isEnabled();
}

inline QString idOf(const std::shared_ptr<SB_InventoryItem>& item)
{
    return item ? item->ID.value_or(QString()) : QString();
}

// Apple, Bee and Cat, listed in that order.
struct Inventory {
    Inventory()
    {
        Popover::setAnimationDuration(0);
        store.item("C", "Cat");
        store.item("A", "Apple");
        store.item("B", "Bee");
    }
    TempInventory home;
    StoreFixture store;
};

// A screen in a window, so that popovers have somewhere to open.
struct ShownScreen {
    Screen screen;
    ShownScreen()
    {
        screen.resize(1200, 700);
        screen.show();
        if (!QTest::qWaitForWindowExposed(&screen))
            qFatal("the screen did not appear");
    }
};

} // namespace ItemScreenTesting
