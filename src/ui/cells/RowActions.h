#pragma once

#include <QObject>

class QAbstractItemView;
class QColor;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

// The row actions of a list, "Edit ..." and "Delete", "Edit ..." and "Remove" (taking an item
// off a list without deleting it), or "Edit ..." alone. A sideways swipe (a
// horizontal wheel event) on a row selects that row alone and shows them as buttons over the
// row's edge, the edge the swipe uncovers; they hide again after two seconds, or once one is
// pressed. A right-click on a row offers the same in a menu, unless the list's owner keeps the
// context menu for its own. Either way the owner hears which list asked, through the signals,
// and acts on the list's selected row.
class RowActions : public QObject {
    Q_OBJECT

public:
    static constexpr int visibleMs = 2000;

    enum class Commands { EditAndDelete, EditAndRemove, EditOnly };
    enum class ContextMenu { Offered, LeftToOwner };

    // Made for the list, and owned by it.
    explicit RowActions(QAbstractItemView* table, Commands commands = Commands::EditAndDelete,
                        ContextMenu contextMenu = ContextMenu::Offered);

    QAction* editAction() const { return m_editAction; }
    // The buttons' background colours in place of the translucent defaults.
    void setColors(const QColor& edit, const QColor& remove);
    // "Delete" or "Remove"; none in the edit-only form.
    QAction* deleteAction() const { return m_deleteAction; }

    // Selects the row and shows the buttons over its leading (left) or trailing (right) edge.
    void showForRow(int row, Qt::Edge edge);
    bool rowActionsVisible() const;
    // false hides the buttons.
    void setRowActionsVisible(bool visible);
    int shownRow() const { return m_row; }
    // The buttons' panel, while shown; its buttons are named "rowEditAction" and
    // "rowDeleteAction".
    QWidget* panel() const { return m_panel; }

    // The context menu of a row (the caller owns it); none below the last row. Offered on a
    // right-click unless the context menu is left to the owner.
    QMenu* menuForRow(int row) const;

signals:
    void editRequested(QAbstractItemView* table);
    void deleteRequested(QAbstractItemView* table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeButton(QAction* action, const char* name, const QColor& color);
    void placePanel();
    void contextMenuRequested(const QPoint& position);

    QAbstractItemView* m_table;
    QWidget* m_viewport;
    QAction* m_editAction;
    QAction* m_deleteAction = nullptr;
    QWidget* m_panel;
    QTimer* m_hideTimer;
    int m_row = -1;
    Qt::Edge m_edge = Qt::RightEdge;
};
