#pragma once

#include <QLineEdit>

class QAbstractItemView;
class QKeyEvent;

// The common ground of the in-table text fields. A field lies in a table when it is the
// editor a delegate made for a cell, or sits inside a cell widget: the nearest item view whose
// viewport holds it. There, Tab and Return end editing with the movement "TAB", Shift-Tab with
// "SHIFTTAB", and losing the focus otherwise (not to a menu or another window) ends it with no
// movement. After a key, focus goes to the table; either way the table's delegate commits the
// text to the model before the end is reported. A field in no table keeps the normal keys and
// reports nothing.
class TableCellTextField : public QLineEdit {
    Q_OBJECT

public:
    explicit TableCellTextField(QWidget* parent = nullptr);

    QAbstractItemView* enclosingTable() const;

protected:
    // Reported once per editing, after the delegate committed the text. movement is "TAB",
    // "SHIFTTAB" or null; takingOver is the widget that has the focus now.
    virtual void editingEnded(QAbstractItemView* table, const QString& movement,
                              QWidget* takingOver) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool endsEditing(const QKeyEvent* event, QString* movement) const;

    bool m_editing = false;
    QString m_movement;
};
