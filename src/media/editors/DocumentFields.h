#pragma once

#include <QCoreApplication>
#include <QDateTime>

#include <optional>

class DateField;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class SegmentedControl;

// The name, description, date and type fields of a document, shared by the document sheet
// and the album's document form: a form of four rows, the date typed or picked beside its
// calendar button and empty while the document has none, the type one of photo, document and
// receipt. The form owns the controls once it is laid out; the caller connects the calendar
// button. A form keeps the document's date as a date-time, invalid for none.
struct DocumentFields {
    Q_DECLARE_TR_FUNCTIONS(DocumentFields)

public:
    QLineEdit* name = nullptr;
    QPlainTextEdit* desc = nullptr;
    DateField* date = nullptr;
    QToolButton* calendarButton = nullptr;
    SegmentedControl* type = nullptr;
    QFormLayout* form = nullptr;

    static DocumentFields build(int descriptionHeight);

    // The field shows the day of date, nothing for an invalid one.
    static void showDate(DateField* field, const QDateTime& date);
    // The day the field shows at the time of day of before (of now when before is invalid);
    // invalid when the field is empty.
    static QDateTime shownDate(const DateField* field, const QDateTime& before);
    // The day the calendar opens on: the date's, today for none.
    static QDate calendarDay(const QDateTime& date);
    // Reads the date still being typed; the message that stops Save when it reads as no date,
    // null otherwise.
    static QString dateRefusal(DateField* field);
    // As the document stores it.
    static std::optional<QDateTime> storedDate(const QDateTime& date);
};
