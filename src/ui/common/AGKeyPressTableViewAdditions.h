#pragma once

#include "AGTableViewDelegate.h"

#include <QKeyEvent>
#include <QMetaMethod>

class QAbstractItemView;

// Key routing shared by the key-routing tables.
class AGKeyPressTableViewAdditions {
public:
    // Hands the key to the delegate and returns true when it did: space previews (only with a
    // selected row; without one nothing happens), Delete deletes the selection (without one a
    // beep sounds), the left and right arrows are passed on as they are. A key whose operation
    // the delegate does not implement, and any other key, returns false: the table handles it.
    // Modifiers do not change which key it is.
    static bool performKeyPress(QAbstractItemView* table, const QKeyEvent* event,
                                const AGTableViewDelegate& delegate);

    // A table's keyPressEvent: routes the key to the table's connected signals and accepts it,
    // or returns false for the table's normal handling. isConnected is the table's own
    // isSignalConnected, which only the table may call.
    template <class Table, class IsConnected>
    static bool handleKeyPress(Table* table, QKeyEvent* event, IsConnected isConnected)
    {
        if (!performKeyPress(table, event, connectedDelegate(table, isConnected)))
            return false;
        event->accept();
        return true;
    }

    // The operations of a table whose signals a screen has connected.
    template <class Table, class IsConnected>
    static AGTableViewDelegate connectedDelegate(Table* table, IsConnected isConnected)
    {
        AGTableViewDelegate delegate;
        const auto connected = [&isConnected](auto signal) {
            return isConnected(QMetaMethod::fromSignal(signal));
        };
        if (connected(&Table::previewFromTableView))
            delegate.previewFromTableView = [table] { emit table->previewFromTableView(table); };
        if (connected(&Table::deleteSelectionFromTableView))
            delegate.deleteSelectionFromTableView = [table] {
                emit table->deleteSelectionFromTableView(table);
            };
        if (connected(&Table::goLeftFromTableView))
            delegate.goLeftFromTableView = [table] { emit table->goLeftFromTableView(table); };
        if (connected(&Table::goRightFromTableView))
            delegate.goRightFromTableView = [table] { emit table->goRightFromTableView(table); };
        return delegate;
    }
};
