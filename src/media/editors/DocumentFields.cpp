#include "DocumentFields.h"

#include "ui/common/NamedImages.h"
#include "ui/common/SegmentedControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

DocumentFields DocumentFields::build(int descriptionHeight)
{
    DocumentFields fields;
    fields.name = new QLineEdit;
    fields.desc = new QPlainTextEdit;
    fields.desc->setTabChangesFocus(true);
    fields.desc->setFixedHeight(descriptionHeight);
    fields.date = new QLineEdit;
    fields.date->setReadOnly(true);
    fields.calendarButton = new QToolButton;
    fields.calendarButton->setIcon(NamedImages::icon(QStringLiteral("QNCalendar3")));
    fields.calendarButton->setToolTip(tr("Choose the date"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(fields.date, 1);
    dateRow->addWidget(fields.calendarButton);
    fields.type = new SegmentedControl;
    fields.type->setSegmentCount(3);
    fields.type->setLabel(tr("Photo"), 0);
    fields.type->setLabel(tr("Document"), 1);
    fields.type->setLabel(tr("Receipt"), 2);

    fields.form = new QFormLayout;
    fields.form->addRow(tr("Name:"), fields.name);
    fields.form->addRow(tr("Description:"), fields.desc);
    fields.form->addRow(tr("Date:"), dateRow);
    fields.form->addRow(tr("Type:"), fields.type);
    return fields;
}
