/*
 * Settles who hears that editing has ended: nobody when a click moved the focus into a bulk table,
 * otherwise the edit delegate if one is set, and failing that the notification centre.
 */
#include "QNTableTextField.h"

#include "HoverEditTableView3.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QAbstractItemView>

namespace {

// The table itself (or its viewport) takes the focus when one of its rows is clicked.
bool takenOverByBulkTable(QWidget* takingOver)
{
    if (!takingOver)
        return false;
    if (qobject_cast<HoverEditTableView3*>(takingOver))
        return true;
    // Comparing with viewport() rules out the table's other child widgets, such as its headers.
    auto* table = qobject_cast<HoverEditTableView3*>(takingOver->parentWidget());
    return table && table->viewport() == takingOver;
}

} // namespace

QNTableTextField::QNTableTextField(QWidget* parent) : TableCellTextField(parent) {}

void QNTableTextField::setEditDelegate(QObject* owner, EditHandler handler)
{
    m_editOwner = owner;
    // Without an owner the handler could not be called, so it is dropped along with whatever it
    // captured.
    m_editHandler = owner ? std::move(handler) : EditHandler();
}

void QNTableTextField::editingEnded(QAbstractItemView* table, const QString& movement,
                                    QWidget* takingOver)
{
    // Only an end without a movement is dropped; Tab or Return is reported even if the table takes
    // the focus.
    if (movement.isNull() && takenOverByBulkTable(takingOver))
        return;
    if (m_editOwner && m_editHandler) {
        m_editHandler(movement, text());
        return;
    }
    QVariantMap userInfo;
    if (!movement.isNull())
        userInfo.insert(movement, movement);
    NotificationCenter::defaultCenter()->post(NotificationNames::CategoryValueEditFinished,
                                              QVariant::fromValue<QObject*>(table), userInfo);
}
