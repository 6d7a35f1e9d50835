#pragma once

#include "TableCellTextField.h"

#include <QPointer>

#include <functional>

// The editable field of table rows whose screen moves editing from row to row. When editing
// ends in a table (see TableCellTextField) it posts "CategoryValueEditFinished" with the table
// (as QObject*) for object and the user info {"TAB": "TAB"} for Tab and Return,
// {"SHIFTTAB": "SHIFTTAB"} for Shift-Tab, and none when editing ended otherwise; the screen
// answers with startEditModeForRow() on the next or previous row. An end caused by a click
// into a HoverEditTableView3 reports nothing. With an edit delegate the report goes to it
// instead of the notification centre.
class QNTableTextField : public TableCellTextField {
    Q_OBJECT

public:
    // movement is "TAB", "SHIFTTAB" or null; text is the field's text.
    using EditHandler = std::function<void(const QString& movement, const QString& text)>;

    explicit QNTableTextField(QWidget* parent = nullptr);

    // The handler is dropped when owner is destroyed; a null owner or empty handler removes it.
    void setEditDelegate(QObject* owner, EditHandler handler);

protected:
    void editingEnded(QAbstractItemView* table, const QString& movement,
                      QWidget* takingOver) override;

private:
    QPointer<QObject> m_editOwner;
    EditHandler m_editHandler;
};
