#pragma once

#include <QDateEdit>
#include <QLocale>

#include <optional>

// The date field of the record editors, with its own month calendar, in the locale's short
// pattern with a four-digit year. Typing does not go section by section, where a section that
// fills up moves on by itself and a day is checked against the month shown before the month
// is typed: what is typed replaces the text from the section it starts in, and is read as a
// whole when the user is done (Enter, leaving the field, or readTypedText()). Days and months
// may have one digit, a two-digit year is the year with those digits nearest to today, and
// sections left untyped keep their value. A text that reads as no date leaves the date as it
// was, sounds the alert and is kept in refusedText() for the editor to report.
//
// A field that allows no date (setAllowsNoDate()) shows an empty text for none: typing starts
// a date afresh, the arrows and the calendar start at today, and a text emptied (Backspace
// over the selected date) reads as none. Its value is optionalDate().
class DateField : public QDateEdit {
    Q_OBJECT

public:
    explicit DateField(QWidget* parent = nullptr);

    // The locale's short date pattern, with a four-digit year where it has a two-digit one.
    static QString displayFormatFor(const QLocale& locale);
    // Text in the pattern, any run of other characters between the sections: days and months
    // of one or two digits (or a month's name where the pattern names months), years of four
    // digits or of two (nearestYear()). Sections missing at the end come from the fallback.
    // None for anything else.
    static std::optional<QDate> readText(const QString& text, const QString& format,
                                         const QLocale& locale, const QDate& today,
                                         const QDate& fallback);
    // The year ending in the two digits that lies nearest to today's year; of two equally
    // near, the earlier.
    static int nearestYear(int twoDigits, int todaysYear);

    // Reads what is being typed into the date, as leaving the field does; false when it reads
    // as no date in the field's range.
    bool readTypedText();
    // The last typed text that read as no date; empty once a date is typed or picked.
    const QString& refusedText() const { return m_refusedText; }

    // Lets the field hold no date, starting with none. Its dates lie after the year 100.
    void setAllowsNoDate(bool allows);
    // The date shown, none for an empty field.
    std::optional<QDate> optionalDate() const;
    void setOptionalDate(const std::optional<QDate>& date);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void type(const QString& text);
    void showTyped();
    void showDateText();
    qsizetype currentSectionStart() const;

    bool isEmpty() const;

    bool m_allowsNoDate = false;
    bool m_typing = false;
    // The text before the section typing started in, and what has been typed since.
    QString m_kept;
    QString m_typed;
    QString m_refusedText;
};
