#include "TableCellTextField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>

TableCellTextField::TableCellTextField(QWidget* parent) : QLineEdit(parent) {}

QAbstractItemView* TableCellTextField::enclosingTable() const
{
    for (QWidget* inner = parentWidget(); inner; inner = inner->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(inner->parentWidget());
        if (view && view->viewport() == inner)
            return view;
    }
    return nullptr;
}

bool TableCellTextField::endsEditing(const QKeyEvent* event, QString* movement) const
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
        *movement = event->modifiers() & Qt::ShiftModifier ? QStringLiteral("SHIFTTAB")
                                                           : QStringLiteral("TAB");
        return true;
    case Qt::Key_Backtab:
        *movement = QStringLiteral("SHIFTTAB");
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        *movement = QStringLiteral("TAB");
        return true;
    default:
        return false;
    }
}

bool TableCellTextField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || event->type() != QEvent::KeyPress)
        return QLineEdit::eventFilter(watched, event);
    QAbstractItemView* table = enclosingTable();
    QString movement;
    if (!table || !endsEditing(static_cast<QKeyEvent*>(event), &movement))
        return false;
    m_movement = movement;
    // Leaving the field ends the editing; the delegate commits on the focus change.
    if (table->focusPolicy() != Qt::NoFocus)
        table->setFocus(Qt::OtherFocusReason);
    else
        clearFocus();
    return true;
}

void TableCellTextField::focusInEvent(QFocusEvent* event)
{
    // A delegate filters its editor's keys itself and would take Tab and Return before the
    // field sees them; filtering here again puts the field's own filter first.
    installEventFilter(this);
    m_editing = true;
    m_movement.clear();
    QLineEdit::focusInEvent(event);
}

void TableCellTextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a while does not end the editing.
    if (!m_editing || event->reason() == Qt::PopupFocusReason ||
        event->reason() == Qt::ActiveWindowFocusReason)
        return;
    m_editing = false;
    const QString movement = std::exchange(m_movement, QString());
    if (QAbstractItemView* table = enclosingTable())
        editingEnded(table, movement, QApplication::focusWidget());
}
