#include "DateField.h"

#include "MonthCalendarView.h"
#include "SystemBeep.h"
#include "platform/Clock.h"
#include "util/ColorUtils.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cstdlib>

namespace {

// A section of a date pattern: its letter and how many times it is written.
struct PatternSection {
    QChar letter;
    qsizetype count;
};

QList<PatternSection> sectionsOf(const QString& format)
{
    QList<PatternSection> sections;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        qsizetype end = i + 1;
        if (c == u'\'') {
            end = format.indexOf(u'\'', end);
            i = end < 0 ? format.size() : end + 1;
            continue;
        }
        while (end < format.size() && format.at(end) == c)
            ++end;
        if (c == u'd' || c == u'M' || c == u'y')
            sections.append({c, end - i});
        i = end;
    }
    return sections;
}

// The runs of digits and the runs of letters of a text; everything else only separates them.
QStringList fieldsOf(const QString& text)
{
    QStringList fields;
    QString field;
    const auto end = [&] {
        if (!field.isEmpty())
            fields.append(field);
        field.clear();
    };
    for (const QChar c : text) {
        if (!c.isLetterOrNumber() || (!field.isEmpty() && c.isDigit() != field.back().isDigit()))
            end();
        if (c.isLetterOrNumber())
            field += c;
    }
    end();
    return fields;
}

std::optional<int> numberOf(const QString& digits, qsizetype minSize, qsizetype maxSize)
{
    if (digits.size() < minSize || digits.size() > maxSize || !digits.front().isDigit())
        return std::nullopt;
    int number = 0;
    for (const QChar c : digits)
        number = number * 10 + c.digitValue();
    return number;
}

// A month by number, or in a pattern that names months, by a name the locale writes for it
// (or the unique start of one).
std::optional<int> monthOf(const QString& field, const QLocale& locale, bool byName)
{
    if (field.front().isDigit())
        return numberOf(field, 1, 2);
    if (!byName)
        return std::nullopt;
    std::optional<int> found;
    for (int month = 1; month <= 12; ++month) {
        for (const auto form : {QLocale::LongFormat, QLocale::ShortFormat}) {
            const QString name = locale.monthName(month, form).remove(u'.');
            if (name.compare(field, Qt::CaseInsensitive) == 0)
                return month;
            if (name.startsWith(field, Qt::CaseInsensitive)) {
                if (found && *found != month)
                    return std::nullopt;
                found = month;
            }
        }
    }
    return found;
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(displayFormatFor(locale()));
    // The date changes when typing is done, not with each key.
    setKeyboardTracking(false);
    setCalendarPopup(true);
    auto* calendar = new MonthCalendarView;
    calendar->setSelectionColor(ColorUtils::colorFromHex(QStringLiteral("fea71dc0")));
    calendar->setTodayColor(ColorUtils::colorFromHex(QStringLiteral("b4f0fd50")));
    setCalendarWidget(calendar);
    calendar->installEventFilter(this);
    // A date picked, even the one shown, answers a refused text.
    connect(this, &QDateEdit::dateChanged, this, [this] { m_refusedText.clear(); });
    connect(calendar, &QCalendarWidget::clicked, this, [this] { m_refusedText.clear(); });
    connect(calendar, &QCalendarWidget::activated, this, [this] { m_refusedText.clear(); });
}

QString DateField::displayFormatFor(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

std::optional<QDate> DateField::readText(const QString& text, const QString& format,
                                         const QLocale& locale, const QDate& today,
                                         const QDate& fallback)
{
    const QList<PatternSection> sections = sectionsOf(format);
    const QStringList fields = fieldsOf(text);
    if (fields.isEmpty() || fields.size() > sections.size())
        return std::nullopt;
    int year = fallback.year();
    int month = fallback.month();
    int day = fallback.day();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const PatternSection& section = sections.at(i);
        const QChar letter = section.letter;
        std::optional<int> value;
        if (letter == u'd') {
            value = numberOf(fields.at(i), 1, 2);
            day = value.value_or(0);
        } else if (letter == u'M') {
            value = monthOf(fields.at(i), locale, section.count >= 3);
            month = value.value_or(0);
        } else if (fields.at(i).size() == 2) {
            value = numberOf(fields.at(i), 2, 2);
            year = value ? nearestYear(*value, today.year()) : 0;
        } else {
            value = numberOf(fields.at(i), 4, 4);
            year = value.value_or(0);
        }
        if (!value)
            return std::nullopt;
    }
    const QDate date(year, month, day);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

void DateField::setAllowsNoDate(bool allows)
{
    m_allowsNoDate = allows;
    // The earliest date of the range stands for none and shows as the special text.
    setMinimumDate(allows ? QDate(100, 1, 1) : QDate(1752, 9, 14));
    setSpecialValueText(allows ? QStringLiteral(" ") : QString());
    if (allows)
        setOptionalDate(std::nullopt);
}

bool DateField::isEmpty() const
{
    return m_allowsNoDate && date() == minimumDate();
}

std::optional<QDate> DateField::optionalDate() const
{
    return isEmpty() ? std::nullopt : std::optional(date());
}

void DateField::setOptionalDate(const std::optional<QDate>& date)
{
    m_typing = false;
    setDate(date.value_or(minimumDate()));
    showDateText();
}

// An empty field steps to today first.
void DateField::stepBy(int steps)
{
    if (isEmpty()) {
        setDate(Clock::now().date());
        return;
    }
    QDateEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DateField::stepEnabled() const
{
    if (isEmpty())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

// The calendar of an empty field opens on today, which it picks only when clicked.
bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QSignalBlocker blocker(calendarWidget());
        calendarWidget()->setSelectedDate(Clock::now().date());
    }
    return QDateEdit::eventFilter(watched, event);
}

int DateField::nearestYear(int twoDigits, int todaysYear)
{
    const int century = todaysYear - todaysYear % 100;
    int nearest = century - 100 + twoDigits;
    for (const int candidate : {century + twoDigits, century + 100 + twoDigits})
        if (std::abs(candidate - todaysYear) < std::abs(nearest - todaysYear))
            nearest = candidate;
    return nearest;
}

bool DateField::readTypedText()
{
    if (!m_typing)
        return true;
    m_typing = false;
    // A whole date typed from a later section (the year, when Shift+Tab came in) is the date.
    const bool whole = fieldsOf(m_typed).size() == sectionsOf(displayFormat()).size();
    const QString text = whole ? m_typed : m_kept + m_typed;
    if (m_allowsNoDate && text.trimmed().isEmpty()) {
        setDate(minimumDate());
        showDateText();
        return true;
    }
    const QDate today = Clock::now().date();
    const auto read = readText(text, displayFormat(), locale(), today, isEmpty() ? today : date());
    if (read && *read >= minimumDate() && *read <= maximumDate()) {
        setDate(*read);
        showDateText();
        return true;
    }
    showDateText();
    // Whatever is typed next starts the date afresh.
    if (hasFocus())
        lineEdit()->selectAll();
    m_refusedText = text.trimmed();
    SystemBeep::beep();
    return false;
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain =
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && !text.isEmpty() && text.front().isPrint()) {
        type(text);
        event->accept();
        return;
    }
    if (m_typing && event->key() == Qt::Key_Backspace) {
        m_typed.chop(1);
        showTyped();
        event->accept();
        return;
    }
    // A date that may be none is erased from the section the cursor is in, all of it when
    // selected whole.
    if (m_allowsNoDate && !m_typing &&
        (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) && plain) {
        type(QString());
        event->accept();
        return;
    }
    if (m_typing && event->key() == Qt::Key_Escape) {
        m_typing = false;
        showDateText();
    }
    // Enter, the arrows and the rest work on the date typed so far.
    readTypedText();
    QDateEdit::keyPressEvent(event);
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    readTypedText();
    QDateEdit::focusOutEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    readTypedText();
    QDateEdit::mousePressEvent(event);
}

// The wheel steps the date typed so far, and typing does not undo the step afterwards.
void DateField::wheelEvent(QWheelEvent* event)
{
    readTypedText();
    QDateEdit::wheelEvent(event);
}

void DateField::type(const QString& text)
{
    if (!m_typing) {
        m_typing = true;
        m_kept = isEmpty() ? QString() : lineEdit()->text().left(currentSectionStart());
        m_typed.clear();
        m_refusedText.clear();
    }
    m_typed += text;
    showTyped();
}

void DateField::showTyped()
{
    // Neither the spin box's validator nor its handlers of the edit's signals may see the text
    // before it is done: they would correct it section by section (a typed "30.0" becoming
    // "28.02" while February is shown) and even take such a correction as the date.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(m_kept + m_typed);
    edit->setCursorPosition(int(edit->text().size()));
    edit->setValidator(validator);
}

void DateField::showDateText()
{
    lineEdit()->setText(isEmpty() ? specialValueText() : textFromDateTime(dateTime()));
}

// Where the section holding the cursor, or the start of the selection, begins.
qsizetype DateField::currentSectionStart() const
{
    const QLineEdit* edit = lineEdit();
    const QString shown = edit->text();
    qsizetype start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    while (start > 0 && shown.at(start - 1).isLetterOrNumber())
        --start;
    return start;
}
