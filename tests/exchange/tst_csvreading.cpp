#include "EnglishHome.h"
#include "support/FakeClock.h"

#include "exchange/core/CSVParseDelegate.h"
#include "exchange/core/CsvParser.h"
#include "exchange/core/CsvText.h"
#include "store/data/QNData.h"

#include <QFile>
#include <QTest>

using Lines = QList<QStringList>;

// Reading a CSV file into lines of fields, and reading cells of a line through a mapping.
class TestCsvReading : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<EnglishHome> m_home;

private slots:
    void init() { m_home = std::make_unique<EnglishHome>(); }
    void cleanup() { m_home.reset(); }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Lines>("lines");
        QTest::newRow("plain") << QByteArray("a,b\nc,d\n") << Lines{{"a", "b"}, {"c", "d"}};
        QTest::newRow("no line feed at the end") << QByteArray("a,b") << Lines{{"a", "b"}};
        QTest::newRow("CR LF") << QByteArray("a,b\r\nc\r\n") << Lines{{"a", "b"}, {"c"}};
        QTest::newRow("quoted comma, line break and doubled quote")
            << QByteArray("\"x,y\",\"1\n2\",\"say \"\"hi\"\"\"\n")
            << Lines{{"x,y", "1\n2", "say \"hi\""}};
        QTest::newRow("blanks of an unquoted field kept")
            << QByteArray(" a ,\tb\n") << Lines{{" a ", "\tb"}};
        QTest::newRow("empty fields") << QByteArray(",\"\",\n") << Lines{{"", "", ""}};
        QTest::newRow("non-ASCII text")
            << QByteArray("caf\xC3\xA9,\xE2\x82\xAC\n") << Lines{{"café", "€"}};
    }
    void parsing()
    {
        QFETCH(QByteArray, text);
        QFETCH(Lines, lines);
        CSVParseDelegate delegate;
        QCOMPARE(CsvParser::parse(text, delegate), QString());
        QCOMPARE(delegate.lines(), lines);
    }

    void parseErrorsNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("line");
        QTest::newRow("quote never closed") << QByteArray("a,b\nc,\"d\ne\nf\n") << "(line 2)";
        QTest::newRow("quote inside an unquoted field") << QByteArray("a\nb\nc\"d\n") << "(line 3)";
        QTest::newRow("text after a closing quote") << QByteArray("\"a\"b\n") << "(line 1)";
    }
    void parseErrorsNameTheirLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, line);
        CSVParseDelegate delegate;
        const QString error = CsvParser::parse(text, delegate);
        QVERIFY2(error.endsWith(line), qPrintable(error));
        QVERIFY(delegate.lines().isEmpty());
    }

    // A file larger than one block of the parser, with a quoted field across the boundary.
    void longFilesReadWhole()
    {
        QByteArray text;
        Lines expected;
        for (int i = 0; i < 5000; ++i) {
            const QString name = QStringLiteral("item %1, \"long\"").arg(i);
            text += "\"" + name.toUtf8().replace("\"", "\"\"") + "\",filler filler filler\n";
            expected << QStringList{name, QStringLiteral("filler filler filler")};
        }
        QVERIFY(text.size() > 2 * 64 * 1024);
        CSVParseDelegate delegate;
        QCOMPARE(CsvParser::parse(text, delegate), QString());
        QCOMPARE(delegate.lines(), expected);
    }

    void textDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9") << "café";
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFx,y") << "x,y";
        QTest::newRow("Mac OS Roman") << QByteArray("caf\x8E,\xA5") << "café,•";
        QTest::newRow("cut-off UTF-8 sequence") << QByteArray("ab\xC3") << "ab√";
    }
    void textDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf8(CsvText::toUtf8(bytes)), text);
    }

    void readingAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("error");
        QTest::newRow("lines") << QByteArray("SB_Name,Notes\n\"Lamp\",\"caf\x8E\"\n")
                               << Lines{{"SB_Name", "Notes"}, {"Lamp", "café"}} << QString();
        QTest::newRow("unterminated quote")
            << QByteArray("SB_Name\n\"Lamp\n") << Lines{} << "(line 2)";
    }
    void readingAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Lines, lines);
        QFETCH(QString, error);
        m_home->write(QStringLiteral("in.csv"), bytes);
        Lines read{{"kept"}};
        const QString result =
            QNData::importCSVFromFilePath(m_home->path(QStringLiteral("in.csv")), &read);
        QVERIFY2(error.isNull() ? result.isNull() : result.endsWith(error), qPrintable(result));
        QCOMPARE(read, Lines{{"kept"}} + lines);
    }

    void filesThatAreNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "gone.csv"
                                 << "Unable to open selected file!";
        QTest::newRow("a folder") << "folder"
                                  << "Unable to open selected file!";
        QTest::newRow("over 256 MiB") << "huge.csv"
                                      << "The file is too large to import";
    }
    void filesThatAreNotRead()
    {
        QFETCH(QString, name);
        QFETCH(QString, error);
        QVERIFY(QDir().mkpath(m_home->path(QStringLiteral("folder"))));
        QFile huge(m_home->path(QStringLiteral("huge.csv")));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        QVERIFY(huge.resize(256 * 1024 * 1024 + 1)); // sparse: nothing is written
        huge.close();
        Lines read;
        const QString result = QNData::importCSVFromFilePath(m_home->path(name), &read);
        QVERIFY2(result.startsWith(error), qPrintable(result));
        QVERIFY(read.isEmpty());
    }

    void cells_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QVariant>("value");
        const auto row = [](const char* name, const char* locale, const char* kind,
                            const QString& cell, const char* pattern, const QVariant& value) {
            QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromLatin1(kind) << cell
                                << QString::fromLatin1(pattern) << value;
        };
        const QVariant none;
        const auto day = [](int y, int m, int d) {
            return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime));
        };
        row("date and time, first ten characters", "en_US", "date", "2024-03-15 10:00",
            "yyyy-MM-dd", day(2024, 3, 15));
        row("empty pattern", "en_US", "date", "2024-03-15", "", day(2024, 3, 15));
        row("two-digit year", "en_US", "date", "3/15/24", "M/d/yy", day(2024, 3, 15));
        row("two-digit year 80 years back", "en_US", "date", "3/15/60", "M/d/yy", day(1960, 3, 15));
        row("two-digit year 20 years ahead", "en_US", "date", "3/15/46", "M/d/yy",
            day(2046, 3, 15));
        row("not a date", "en_US", "date", "abc", "", none);
        row("whole number cut", "en_US", "whole", "2.9", "", 2.0);
        row("whole number cut toward zero", "en_US", "whole", "-2.9", "", -2.0);
        row("grouped number", "en_US", "decimal", "1,234.5", "", 1234.5);
        row("German decimal", "de_DE", "decimal", "2,5", "", 2.5);
        row("not a number", "en_US", "decimal", "abc", "", none);
        row("empty number", "en_US", "decimal", "", "", none);
        row("money with symbol and grouping", "en_US", "money", "$1,234", "", 1234.0);
        row("money in parentheses", "en_US", "money", "(12)", "", -12.0);
        row("money as the export writes a loss", "en_US", "money", "($1,235)", "", -1235.0);
        row("German money", "de_DE", "money", "1.234 €", "", 1234.0);
        row("not money", "en_US", "money", "abc", "", none);

        // What the export writes reads in every locale: numbers in the C form, money as the
        // locale writes it.
        row("C form under German rules", "de_DE", "decimal", "1234.5", "", 1234.5);
        row("C form with three decimals under German rules", "de_DE", "decimal", "1.234", "",
            1.234);
        row("C form with an exponent under German rules", "de_DE", "decimal", "1e-07", "", 1e-07);
        row("whole number in the C form under German rules", "de_DE", "whole", "2.9", "", 2.0);
        row("German grouping and decimal comma", "de_DE", "decimal", "1.234,5", "", 1234.5);
        row("English grouping under German rules", "de_DE", "decimal", "1,234.5", "", 1234.5);
        row("German decimal comma before the C grouping", "de_DE", "decimal", "1,234", "", 1.234);
        row("English grouping before the C decimal", "en_US", "decimal", "1,234", "", 1234.0);
        row("a decimal comma is no English number", "en_US", "decimal", "1,5", "", none);
        row("number under the C locale", "C", "decimal", "-0.25", "", -0.25);
        row("money in the C form under German rules", "de_DE", "money", "1234.5", "", 1234.5);
        row("German money grouped, without symbol", "de_DE", "money", "1.234", "", 1234.0);
        row("German money as the export writes a loss", "de_DE", "money", "(1.235 €)", "", -1235.0);
        row("money as the C locale writes it", "C", "money", "1,234", "", 1234.0);
        row("money as the C locale writes a loss", "C", "money", "(1,234)", "", -1234.0);
        row("date longer than ten characters", "en_US", "date", "15 Mar 2024", "d MMM yyyy",
            day(2024, 3, 15));
        row("date with a month name and a time", "en_US", "date", "5 Mar 2024 10:00", "d MMM yyyy",
            day(2024, 3, 5));
    }
    void cells()
    {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        QFETCH(QString, cell);
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        QLocale::setDefault(QLocale(locale));
        const FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        // The cell's quotes never reach the value.
        const QStringList line{QStringLiteral("x"), u'"' + cell + u'"'};
        const QStringList mapping{QString(), QStringLiteral("Target")};
        QVariant read;
        const auto keep = [&read](const auto& optional) {
            if (optional)
                read = QVariant::fromValue(*optional);
        };
        if (kind == u"date")
            keep(QNData::findCSVDateColumn(QStringLiteral("Target"), line, mapping, pattern));
        else if (kind == u"whole")
            keep(QNData::findCSVNumberColumn(QStringLiteral("Target"), line, mapping));
        else if (kind == u"decimal")
            keep(QNData::findCSVDecimalColumn(QStringLiteral("Target"), line, mapping));
        else
            keep(QNData::findCSVMoneyColumn(QStringLiteral("Target"), line, mapping));
        QCOMPARE(read, value);
    }

    void columnsOfALine()
    {
        const QStringList mapping{"Room", "SB_Name", "Room", ""};
        const QStringList line{"", "The \"big\" lamp", "Attic", "ignored"};
        const QString name = QStringLiteral("SB_Name");
        QCOMPARE(QNData::findCSVStringColumn(name, line, mapping), QStringLiteral("The big lamp"));
        QCOMPARE(QNData::findCSVStringColumn(QStringLiteral("Notes"), line, mapping), QString());
        // The first mapped column, even when its cell is empty.
        QCOMPARE(QNData::findCSVStringColumn(QStringLiteral("Room"), line, mapping), QString());
        // A line too short for the column.
        QCOMPARE(QNData::findCSVStringColumn(name, {"x"}, mapping), QString());
    }
};

QTEST_GUILESS_MAIN(TestCsvReading)
#include "tst_csvreading.moc"
