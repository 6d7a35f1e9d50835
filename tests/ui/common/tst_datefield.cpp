// The editors' date field, typed into as a person types: every separator typed, one-digit days
// and months, four- and two-digit years, days the month shown lacks, in day-first, month-first
// and year-first locales.

#include "support/FakeClock.h"

#include "ui/common/DateField.h"
#include "ui/common/SystemBeep.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Today for every case: a February day, so a typed March day 31 needs the month typed after it.
const QDate kToday(2026, 2, 10);

// A field showing today beside another field to leave it for, in a shown window.
struct Form {
    QWidget window;
    DateField* field;
    QLineEdit* other;

    explicit Form(const QLocale& locale)
    {
        QLocale::setDefault(locale);
        field = new DateField;
        other = new QLineEdit;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        field->setDate(kToday);
        window.show();
        window.activateWindow();
    }
    // Tabbing in selects the first section, where typing starts.
    bool typeIn(const QString& text)
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(field, text);
        return true;
    }
};

} // namespace

class TestDateField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void theTypedDateIsRead_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("byEnter");
        const struct {
            const char* locale;
            const char* typed;
            QDate date;
        } cases[] = {
            {"de_DE", "15.03.2030", {2030, 3, 15}},  {"de_DE", "1.2.2031", {2031, 2, 1}},
            {"de_DE", "31.03.2030", {2030, 3, 31}},  {"de_DE", "15.03.30", {2030, 3, 15}},
            {"de_DE", "24.12.99", {1999, 12, 24}},   {"en_US", "3/15/2030", {2030, 3, 15}},
            {"en_US", "12/31/2027", {2027, 12, 31}}, {"en_US", "2/29/2028", {2028, 2, 29}},
            {"en_US", "7/4/76", {1976, 7, 4}},       {"en_US", "7/4/75", {2075, 7, 4}},
            {"en_GB", "15/03/2030", {2030, 3, 15}},  {"en_GB", "1/2/31", {2031, 2, 1}},
            {"C", "15 Mar 2030", {2030, 3, 15}},     {"C", "1 dec 30", {2030, 12, 1}},
            {"sv_SE", "2030-03-15", {2030, 3, 15}},  {"sv_SE", "2031-2-1", {2031, 2, 1}},
            {"sv_SE", "2030-12-31", {2030, 12, 31}},
        };
        for (const auto& row : cases) {
            for (const bool byEnter : {false, true})
                QTest::addRow("%s %s, %s", row.locale, row.typed, byEnter ? "Enter" : "left")
                    << QString::fromLatin1(row.locale) << QString::fromLatin1(row.typed) << row.date
                    << byEnter;
        }
    }
    // What the field shows once the user is done is the date it holds, written in full.
    void theTypedDateIsRead()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, byEnter);
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        Form form{QLocale(locale)};
        QSignalSpy finished(form.field, &QDateEdit::editingFinished);
        QSignalSpy changed(form.field, &QDateEdit::dateChanged);
        QVERIFY(form.typeIn(typed));
        if (byEnter)
            QTest::keyClick(form.field, Qt::Key_Return);
        else
            form.other->setFocus(Qt::TabFocusReason);

        QCOMPARE(finished.size(), 1);
        QCOMPARE(form.field->date(), date);
        // Only with the whole date: no section read on its own passes for the date.
        QVERIFY(!changed.isEmpty());
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.first().toDate(), date);
        QCOMPARE(form.field->text(), QLocale(locale).toString(date, form.field->displayFormat()));
        QVERIFY(form.field->displayFormat().contains("yyyy"));
    }

    // Typing starts in the section the user put the cursor in and keeps what lies before it,
    // unless a whole date is typed; sections left untyped keep their value; Backspace takes
    // back a key, Escape the typing.
    void typingFromASectionKeepsTheRest_data()
    {
        QTest::addColumn<QDateTimeEdit::Section>("section");
        QTest::addColumn<QString>("keys"); // '<' is Backspace, '^' Escape
        QTest::addColumn<QDate>("date");
        QTest::newRow("the year alone")
            << QDateTimeEdit::YearSection << "2031" << QDate(2031, 2, 10);
        QTest::newRow("the month and year")
            << QDateTimeEdit::MonthSection << "3.27" << QDate(2027, 3, 10);
        QTest::newRow("the day alone") << QDateTimeEdit::DaySection << "28" << QDate(2026, 2, 28);
        QTest::newRow("a typo taken back")
            << QDateTimeEdit::DaySection << "15.03.2039<0" << QDate(2030, 3, 15);
        QTest::newRow("back over a separator")
            << QDateTimeEdit::DaySection << "15.04<<3.2030" << QDate(2030, 3, 15);
        QTest::newRow("a whole date from the year")
            << QDateTimeEdit::YearSection << "15.03.2030" << QDate(2030, 3, 15);
        QTest::newRow("typing called off") << QDateTimeEdit::DaySection << "15.03.20^" << kToday;
    }
    void typingFromASectionKeepsTheRest()
    {
        QFETCH(QDateTimeEdit::Section, section);
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        Form form{QLocale(QStringLiteral("de_DE"))};
        QVERIFY(form.typeIn({}));
        form.field->setSelectedSection(section);
        for (const QChar key : keys) {
            if (key == u'<')
                QTest::keyClick(form.field, Qt::Key_Backspace);
            else if (key == u'^')
                QTest::keyClick(form.field, Qt::Key_Escape);
            else
                QTest::keyClicks(form.field, key);
        }
        form.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(form.field->date(), date);
        QVERIFY(form.field->refusedText().isEmpty());
    }

    // A year neither of four digits nor of two, a day the month lacks, a section too many: the
    // field keeps its date rather than a guess, sounds the alert and keeps the text for the
    // editor to name.
    void textThatIsNoDateKeepsTheDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("three-digit year") << "15.03.203";
        QTest::newRow("one-digit year") << "15.03.3";
        QTest::newRow("year before the range") << "15.03.0030";
        QTest::newRow("30 February") << "30.02.2030";
        QTest::newRow("month 13") << "15.13.2030";
        QTest::newRow("a section too many") << "15.03.2030.1";
        QTest::newRow("a month name in a numeric month") << "15.Mar.2030";
    }
    void textThatIsNoDateKeepsTheDate()
    {
        QFETCH(QString, typed);
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        int beeps = 0;
        SystemBeep::setHandler([&beeps] { ++beeps; });
        Form form{QLocale(QStringLiteral("de_DE"))};
        QSignalSpy changed(form.field, &QDateEdit::dateChanged);
        QVERIFY(form.typeIn(typed));
        form.other->setFocus(Qt::TabFocusReason);
        SystemBeep::setHandler({});

        QCOMPARE(form.field->date(), kToday);
        QCOMPARE(form.field->text(), QStringLiteral("10.02.2026"));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(beeps, 1);
        QCOMPARE(form.field->refusedText(), typed);

        // Typing again starts afresh.
        QVERIFY(form.typeIn("1.3.2030"));
        form.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(form.field->date(), QDate(2030, 3, 1));
        QVERIFY(form.field->refusedText().isEmpty());
    }

    // The wheel over the field steps from the date being typed, and leaving the field keeps
    // the step.
    void theWheelStepsTheTypedDate()
    {
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        Form form{QLocale(QStringLiteral("de_DE"))};
        QVERIFY(form.typeIn("15.03.2030"));
        const QPoint middle = form.field->rect().center();
        QWheelEvent wheel(middle, form.field->mapToGlobal(middle), {}, QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.field, &wheel);
        const QDate stepped = form.field->date();
        QCOMPARE(stepped.year(), 2030);
        QVERIFY(stepped != QDate(2030, 3, 15));
        form.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(form.field->date(), stepped);
    }

    // Picking the date shown from the calendar is an answer too, though the date stays.
    void aDatePickedAfterARefusalAnswersIt()
    {
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        SystemBeep::setHandler([] {});
        Form form{QLocale(QStringLiteral("de_DE"))};
        QVERIFY(form.typeIn("15.03.203"));
        form.other->setFocus(Qt::TabFocusReason);
        SystemBeep::setHandler({});
        QVERIFY(!form.field->refusedText().isEmpty());
        emit form.field->calendarWidget()->clicked(kToday);
        QVERIFY(form.field->refusedText().isEmpty());
        QCOMPARE(form.field->date(), kToday);
    }

    void aTwoDigitYearIsTheNearestToToday_data()
    {
        QTest::addColumn<int>("twoDigits");
        QTest::addColumn<int>("todaysYear");
        QTest::addColumn<int>("year");
        QTest::newRow("a few years ahead") << 30 << 2026 << 2030;
        QTest::newRow("a few years back") << 99 << 2026 << 1999;
        QTest::newRow("49 ahead") << 75 << 2026 << 2075;
        QTest::newRow("50 either way: the earlier") << 76 << 2026 << 1976;
        QTest::newRow("into the next century") << 1 << 2099 << 2101;
        QTest::newRow("into the last century") << 98 << 2001 << 1998;
        QTest::newRow("this very year") << 26 << 2026 << 2026;
    }
    void aTwoDigitYearIsTheNearestToToday()
    {
        QFETCH(int, twoDigits);
        QFETCH(int, todaysYear);
        QFETCH(int, year);
        QCOMPARE(DateField::nearestYear(twoDigits, todaysYear), year);
    }

    // A field that allows no date starts empty; typed, it holds the date, a partial date
    // taking today's missing sections; emptied, it holds none again; an unreadable text keeps
    // what it held.
    void aFieldWithoutDateIsTypedAndEmptied_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a whole date") << "3.4.1998" << QDate(1998, 4, 3) << false;
        QTest::newRow("day and month") << "3.4" << QDate(2026, 4, 3) << false;
        QTest::newRow("no date") << "31.2" << QDate() << true;
        QTest::newRow("nothing") << "" << QDate() << false;
    }
    void aFieldWithoutDateIsTypedAndEmptied()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(bool, refused);
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        SystemBeep::setHandler([] {});
        const auto sound = qScopeGuard([] { SystemBeep::setHandler({}); });
        Form form{QLocale(QStringLiteral("de_DE"))};
        form.field->setAllowsNoDate(true);
        QCOMPARE(form.field->optionalDate(), std::nullopt);
        QCOMPARE(form.field->text().trimmed(), QString());
        QVERIFY(form.typeIn(typed));
        form.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(form.field->optionalDate().value_or(QDate()), date);
        QCOMPARE(!form.field->refusedText().isEmpty(), refused);
        if (!date.isValid()) {
            QCOMPARE(form.field->text().trimmed(), QString());
            return;
        }
        QCOMPARE(form.field->text(), QLocale().toString(date, form.field->displayFormat()));
        // Backspace over the date selected whole takes it away.
        form.field->setFocus(Qt::TabFocusReason);
        QVERIFY(form.field->findChild<QLineEdit*>()->hasSelectedText());
        QTest::keyClick(form.field, Qt::Key_Backspace);
        form.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(form.field->optionalDate(), std::nullopt);
        QCOMPARE(form.field->text().trimmed(), QString());
        QVERIFY(form.field->refusedText().isEmpty());
    }

    // The arrows and the calendar of an empty field start at today; the calendar opened and
    // left without a click keeps the field empty.
    void anEmptyFieldStartsAtToday()
    {
        FakeClock clock(QDateTime(kToday, QTime(9, 0), Qt::LocalTime));
        Form form{QLocale(QStringLiteral("de_DE"))};
        form.field->setAllowsNoDate(true);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.field, Qt::Key_Up);
        QCOMPARE(form.field->optionalDate(), kToday);

        form.field->setOptionalDate(std::nullopt);
        QCOMPARE(form.field->optionalDate(), std::nullopt);
        QTest::keyClick(form.field, Qt::Key_Down);
        QCOMPARE(form.field->optionalDate(), kToday);

        form.field->setOptionalDate(std::nullopt);
        // The arrow at the right end opens the calendar.
        const QPoint arrow(form.field->width() - 6, form.field->height() / 2);
        QTest::mouseClick(form.field, Qt::LeftButton, {}, arrow);
        QCalendarWidget* calendar = form.field->calendarWidget();
        QTRY_VERIFY(calendar->isVisible());
        QCOMPARE(calendar->selectedDate(), kToday);
        QCOMPARE(calendar->yearShown(), kToday.year());
        QCOMPARE(form.field->optionalDate(), std::nullopt);
        calendar->window()->hide();
        QCOMPARE(form.field->optionalDate(), std::nullopt);
        QTest::mouseClick(form.field, Qt::LeftButton, {}, arrow);
        QTRY_VERIFY(calendar->isVisible());
        emit calendar->clicked(kToday.addDays(3));
        QTRY_COMPARE(form.field->optionalDate(), kToday.addDays(3));
    }
};

QTEST_MAIN(TestDateField)
#include "tst_datefield.moc"
