#include "util/DateForm.h"
#include "util/LocalTimeRules.h"

#include <QFileInfo>
#include <QTest>
#include <QTimeZone>

#include <ctime>

// Runs once per time zone (see CMakeLists.txt): the text is the local wall-clock time, whatever
// the zone, and the "Z" is only a letter.
class TestDateForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatsLocalWallClock_data();
    void formatsLocalWallClock();
    void formatsOddDatesAsBefore_data();
    void formatsOddDatesAsBefore();
    void refusesOtherForms_data();
    void refusesOtherForms();
    void skippedLocalTimeStillReads();
    void settledRulesReadTheSameInstants();
};

void TestDateForm::formatsLocalWallClock_data()
{
    QTest::addColumn<QDateTime>("local");
    QTest::addColumn<QString>("text");
    QTest::newRow("winter") << QDateTime(QDate(2021, 3, 3), QTime(14, 5, 9, 250), Qt::LocalTime)
                            << "2021-03-03T14:05:09.250Z";
    QTest::newRow("summer") << QDateTime(QDate(2021, 7, 4), QTime(23, 59, 59, 999), Qt::LocalTime)
                            << "2021-07-04T23:59:59.999Z";
    QTest::newRow("midnight") << QDateTime(QDate(1999, 12, 31), QTime(0, 0), Qt::LocalTime)
                              << "1999-12-31T00:00:00.000Z";
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(6, 7, 8, 9), Qt::LocalTime)
                              << "2024-02-29T06:07:08.009Z";
}

void TestDateForm::formatsLocalWallClock()
{
    QFETCH(QDateTime, local);
    QFETCH(QString, text);
    QCOMPARE(DateForm::format(local), text);
    QCOMPARE(DateForm::format(local.toUTC()), text); // the instant, shown in local time
    const auto parsed = DateForm::parse(text);
    QVERIFY(parsed);
    QCOMPARE(*parsed, local);
    QCOMPARE(parsed->timeSpec(), Qt::LocalTime);
}

namespace {

// The text as it was made before the numbers were written in place: each number padded by
// QString::rightJustified.
QString paddedByQt(const QDateTime& dateTime)
{
    const QDateTime local = dateTime.toLocalTime();
    const auto padded = [](int value, int width) {
        return QString::number(value).rightJustified(width, u'0');
    };
    const QDate d = local.date();
    const QTime t = local.time();
    return padded(d.year(), 4) + u'-' + padded(d.month(), 2) + u'-' + padded(d.day(), 2) + u'T' +
           padded(t.hour(), 2) + u':' + padded(t.minute(), 2) + u':' + padded(t.second(), 2) +
           u'.' + padded(t.msec(), 3) + u'Z';
}

} // namespace

// Years outside four digits and a date that is no date are written as they always were.
void TestDateForm::formatsOddDatesAsBefore_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    const QTime noon(12, 0, 1, 2);
    QTest::newRow("ordinary") << QDateTime(QDate(2021, 3, 3), noon, Qt::LocalTime);
    QTest::newRow("year 5") << QDateTime(QDate(5, 1, 2), noon, Qt::LocalTime);
    QTest::newRow("year 12345") << QDateTime(QDate(12345, 6, 7), noon, Qt::LocalTime);
    QTest::newRow("year -44") << QDateTime(QDate(-44, 3, 15), noon, Qt::LocalTime);
    QTest::newRow("year -12345") << QDateTime(QDate(-12345, 3, 15), noon, Qt::LocalTime);
    QTest::newRow("UTC") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    QTest::newRow("no date") << QDateTime();
}

void TestDateForm::formatsOddDatesAsBefore()
{
    QFETCH(QDateTime, dateTime);
    QCOMPARE(DateForm::format(dateTime), paddedByQt(dateTime));
    char16_t text[DateForm::MaxLength];
    const qsizetype length = DateForm::format(dateTime, text);
    QCOMPARE(QStringView(text, length), paddedByQt(dateTime));
}

void TestDateForm::refusesOtherForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no milliseconds") << "2021-03-03T14:05:09Z";
    QTest::newRow("offset") << "2021-03-03T14:05:09.250+01:00";
    QTest::newRow("lower-case z") << "2021-03-03T14:05:09.250z";
    QTest::newRow("space") << "2021-03-03 14:05:09.250Z";
    QTest::newRow("two-digit year") << "21-03-03T14:05:09.250Z";
    QTest::newRow("30 February") << "2021-02-30T14:05:09.250Z";
    QTest::newRow("hour 24") << "2021-03-03T24:05:09.250Z";
    QTest::newRow("sign in digits") << "2021-+3-03T14:05:09.250Z";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٢٠٢١-03-03T14:05:09.250Z");
    QTest::newRow("empty") << "";
}

void TestDateForm::refusesOtherForms()
{
    QFETCH(QString, text);
    QVERIFY(!DateForm::parse(text));
}

// A file written in a zone without summer time can name a wall-clock time that this zone
// skipped; it still reads as a date, just after the gap.
void TestDateForm::skippedLocalTimeStillReads()
{
    const QByteArray zone = qgetenv("TZ");
    QString text;
    if (zone == "Europe/Berlin")
        text = QStringLiteral("2021-03-28T02:30:00.000Z");
    else if (zone == "America/New_York")
        text = QStringLiteral("2021-03-14T02:30:00.000Z");
    else
        QSKIP("needs a zone with a known spring gap");
    const auto parsed = DateForm::parse(text);
    QVERIFY(parsed);
    QCOMPARE(parsed->time(), QTime(3, 30));
}

namespace {

// Dates made before the rules are settled name the same instants when read after.
void checkInstantsAcrossSettle()
{
    const QDateTime summer(QDate(2021, 7, 4), QTime(12, 0), Qt::LocalTime);
    const QDateTime winter(QDate(2021, 1, 4), QTime(12, 0), Qt::LocalTime);
    const qint64 summerInstant = summer.toMSecsSinceEpoch();
    const qint64 winterInstant = winter.toMSecsSinceEpoch();
    LocalTimeRules::settle();
    LocalTimeRules::settle();
    QCOMPARE(DateForm::parse(u"2021-07-04T12:00:00.000Z")->toMSecsSinceEpoch(), summerInstant);
    QCOMPARE(DateForm::parse(u"2021-01-04T12:00:00.000Z")->toMSecsSinceEpoch(), winterInstant);
}

} // namespace

// A load settles the C library's zone rules first: a zone the user set stays in force, and
// without one the system's zone file is named, its dates reading as before.
void TestDateForm::settledRulesReadTheSameInstants()
{
    const QByteArray zone = qgetenv("TZ");
    checkInstantsAcrossSettle();
    QCOMPARE(qgetenv("TZ"), zone);

    qunsetenv("TZ");
    tzset();
    checkInstantsAcrossSettle();
    if (QFileInfo::exists(QStringLiteral("/etc/localtime")))
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    qputenv("TZ", zone);
    tzset();
}

QTEST_GUILESS_MAIN(TestDateForm)
#include "tst_dateform.moc"
