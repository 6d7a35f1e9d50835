#pragma once

#include <QCoreApplication>

class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class SegmentedControl;

// The name, description, date and type fields of a document, shared by the document sheet
// and the album's document form: a form of four rows, the date read-only beside its calendar
// button, the type one of photo, document and receipt. The form owns the controls once it is
// laid out; the caller connects the calendar button.
struct DocumentFields {
    Q_DECLARE_TR_FUNCTIONS(DocumentFields)

public:
    QLineEdit* name = nullptr;
    QPlainTextEdit* desc = nullptr;
    QLineEdit* date = nullptr;
    QToolButton* calendarButton = nullptr;
    SegmentedControl* type = nullptr;
    QFormLayout* form = nullptr;

    static DocumentFields build(int descriptionHeight);
};
