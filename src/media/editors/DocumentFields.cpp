/*
 * Builds the rows of a document form and converts between the document's date-time and the day its
 * date field shows. The caller keeps the date-time and passes it in at each call, because the
 * field holds a day without a time. An invalid date-time, an empty field and a missing stored date
 * all stand for no date.
 */
#include "DocumentFields.h"

#include "platform/Clock.h"
#include "ui/common/DateField.h"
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
    fields.date = new DateField;
    fields.date->setObjectName(QStringLiteral("dateField"));
    fields.date->setAllowsNoDate(true);
    // The calendar button beside it is the picker.
    fields.date->setCalendarPopup(false);
    fields.date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    fields.calendarButton = new QToolButton;
    fields.calendarButton->setIcon(NamedImages::icon(QStringLiteral("QNCalendar3")));
    fields.calendarButton->setToolTip(tr("Choose the date"));
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(fields.date, 1);
    dateRow->addWidget(fields.calendarButton);
    fields.type = new SegmentedControl;
    fields.type->setSegmentCount(3);
    // The segment index is the number a form reads and sets as the document's type, so the order
    // matters: 0 photo, 1 document, 2 receipt.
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

void DocumentFields::showDate(DateField* field, const QDateTime& date)
{
    field->setOptionalDate(date.isValid() ? std::optional(date.date()) : std::nullopt);
}

QDateTime DocumentFields::shownDate(const DateField* field, const QDateTime& before)
{
    const std::optional<QDate> day = field->optionalDate();
    if (!day)
        return {};
    // With before at 14:30 on 3 March and the field on 5 March, the result is 14:30 on 5 March.
    return QDateTime(*day, before.isValid() ? before.time() : Clock::now().time());
}

QDate DocumentFields::calendarDay(const QDateTime& date)
{
    return date.isValid() ? date.date() : Clock::now().date();
}

QString DocumentFields::dateRefusal(DateField* field)
{
    // Must come first: the refused text checked next has to reflect what is typed now.
    field->readTypedText();
    if (field->refusedText().isEmpty())
        return {};
    return tr("ERROR: %1 is not a valid date!").arg(field->refusedText());
}

std::optional<QDateTime> DocumentFields::storedDate(const QDateTime& date)
{
    return date.isValid() ? std::optional(date) : std::nullopt;
}
