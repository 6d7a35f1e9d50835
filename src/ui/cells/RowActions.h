#pragma once

#include <QObject>

class QAbstractItemView;
class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QWidget;

// The two row actions of a list, "Edit ..." and "Delete". A sideways swipe (a horizontal wheel
// event) on a row selects that row alone and shows the two as buttons over the row's edge, the
// edge the swipe uncovers; they hide again after two seconds, or once one is pressed. A
// right-click on a row offers the same two in a menu. Either way the owner hears which list
// asked, through the signals, and acts on the list's selected row.
class RowActions : public QObject {
    Q_OBJECT

public:
    static constexpr int visibleMs = 2000;

    // Made for the list, and owned by it.
    explicit RowActions(QAbstractItemView* table);

    QAction* editAction() const { return m_editAction; }
    QAction* deleteAction() const { return m_deleteAction; }

    // Selects the row and shows the buttons over its leading (left) or trailing (right) edge.
    void showForRow(int row, Qt::Edge edge);
    bool rowActionsVisible() const;
    // false hides the buttons.
    void setRowActionsVisible(bool visible);
    int shownRow() const { return m_row; }
    // The buttons' panel, while shown; its two buttons are named "rowEditAction" and
    // "rowDeleteAction".
    QWidget* panel() const { return m_panel; }

    // The context menu of a row (the caller owns it); none below the last row.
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
    QAction* m_editAction;
    QAction* m_deleteAction;
    QWidget* m_panel;
    QTimer* m_hideTimer;
    int m_row = -1;
    Qt::Edge m_edge = Qt::RightEdge;
};
