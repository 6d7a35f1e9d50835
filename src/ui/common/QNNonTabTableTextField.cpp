/*
 * Reports each end of editing as one notification and takes no account of what ended it, which is
 * why the last two parameters stay unnamed.
 */
#include "QNNonTabTableTextField.h"

#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

#include <QAbstractItemView>

QNNonTabTableTextField::QNNonTabTableTextField(QWidget* parent) : TableCellTextField(parent) {}

void QNNonTabTableTextField::editingEnded(QAbstractItemView* table, const QString&, QWidget*)
{
    NotificationCenter::defaultCenter()->post(
        NotificationNames::TableTextFieldEditFinished, QVariant::fromValue<QObject*>(table),
        {{QStringLiteral("OBJ"), QVariant::fromValue<QObject*>(this)}});
}
