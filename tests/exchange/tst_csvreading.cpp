/*
 * Feeds byte texts and files through the CSV import and compares the lines of fields, error texts
 * and typed cell values that come back. Raw bytes are first decoded to UTF-8, then the parser
 * picks a separator from the title line and hands the fields to a delegate; the file tests run the
 * whole path through one import call. The cell tests start later in the chain, with a line already
 * split and a mapping that names the target of each column. Each slot ending in _data supplies the
 * rows for the slot of the same name without that ending, and the column names must match the
 * names fetched there. An empty error text means success throughout.
 */
#include "EnglishHome.h"
#include "support/FakeClock.h"
#include "support/Fixture.h"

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
    // Qt Test calls init and cleanup around every data row, not once per slot, so files written
    // for one row are not carried over to the next through this object.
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
        // The second line has one field under a title of two: short lines are not padded to the
        // title's width.
        QTest::newRow("CR LF") << QByteArray("a,b\r\nc\r\n") << Lines{{"a", "b"}, {"c"}};
        QTest::newRow("quoted comma, line break and doubled quote")
            << QByteArray("\"x,y\",\"1\n2\",\"say \"\"hi\"\"\"\n")
            << Lines{{"x,y", "1\n2", "say \"hi\""}};
        // The tab is text here. Comma and tab would both give this line two fields, and the comma
        // wins the tie.
        QTest::newRow("blanks of an unquoted field kept")
            << QByteArray(" a ,\tb\n") << Lines{{" a ", "\tb"}};
        // Two separators make three fields: one before the first comma, the quoted empty one, and
        // one more opened by the trailing comma.
        QTest::newRow("empty fields") << QByteArray(",\"\",\n") << Lines{{"", "", ""}};
        QTest::newRow("non-ASCII text")
            << QByteArray("caf\xC3\xA9,\xE2\x82\xAC\n") << Lines{{"café", "€"}};
        // A quote has meaning as the first character of a field. Later in an unquoted field even a
        // doubled quote stays doubled, so x""y" comes back unchanged.
        QTest::newRow("quote inside an unquoted field is a character")
            << QByteArray("a,b\n55\" TV,x\"\"y\"\n") << Lines{{"a", "b"}, {"55\" TV", "x\"\"y\""}};
        QTest::newRow("blank before a quote: the field is unquoted")
            << QByteArray("a, \"b\"\n") << Lines{{"a", " \"b\""}};
        // Once the semicolon is chosen, the comma in 1,5 is ordinary text, which keeps decimal
        // commas in one cell.
        QTest::newRow("semicolons")
            << QByteArray("a;b\n1,5;\"x;y\"\n") << Lines{{"a", "b"}, {"1,5", "x;y"}};
        QTest::newRow("tabs") << QByteArray("a\tb\nc, d\t\"e\tf\"\n")
                              << Lines{{"a", "b"}, {"c, d", "e\tf"}};
        // The second line holds a comma, a semicolon and a tab, yet splits at the semicolon alone,
        // giving two fields.
        QTest::newRow("the title line's separator holds for the whole file")
            << QByteArray("a;b\nc,d;e\tf\n") << Lines{{"a", "b"}, {"c,d", "e\tf"}};
        QTest::newRow("lone CR line ends")
            << QByteArray("a,b\rc,d\r") << Lines{{"a", "b"}, {"c", "d"}};
    }

    void parsing()
    {
        QFETCH(QByteArray, text);
        QFETCH(Lines, lines);
        // The delegate collects the lines while parse returns the error text, so both have to be
        // checked: the text for success, the delegate for content.
        CSVParseDelegate delegate;
        QCOMPARE(CsvParser::parse(text, delegate), QString());
        QCOMPARE(delegate.lines(), lines);
    }

    // The separator gives the title line the most fields outside quotes.
    void separatorOfTheTitleLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("separator");
        QTest::newRow("comma") << QByteArray("a,b,c\n") << ',';
        QTest::newRow("semicolon") << QByteArray("a;b;c\r\n") << ';';
        QTest::newRow("tab") << QByteArray("a\tb\n") << '\t';
        // Splitting at semicolons gives three fields, at the comma two, so the comma within the
        // price title does not decide.
        QTest::newRow("most fields win") << QByteArray("Name;Price (EUR, gross);Date\n") << ';';
        QTest::newRow("separators inside quotes do not count")
            << QByteArray("\"a;b;c\",d\n") << ',';
        // If this quote opened a quoted field, the semicolon after it would be hidden and the
        // choice would fall back to the comma.
        QTest::newRow("a quote inside an unquoted title is a character")
            << QByteArray("Size 55\";Price\n") << ';';
        // The title line runs on past a line feed inside quotes. Outside them stand one semicolon
        // and one tab, two fields each, so this row also fixes that the semicolon beats the tab in
        // a tie.
        QTest::newRow("a quoted title across a line break")
            << QByteArray("\"a\nb;c\";d\te\n") << ';';
        QTest::newRow("only the title line counts") << QByteArray("a;b\n1,2,3,4\n") << ';';
        QTest::newRow("blank lines before the title") << QByteArray("\r\n\na\tb\n") << '\t';
        // No separator in the title leaves the comma, although the next line has a semicolon.
        QTest::newRow("one column: comma") << QByteArray("Name\nLamp;Chair\n") << ',';
        // Comma and semicolon each give two fields; the comma has precedence.
        QTest::newRow("a tie: comma") << QByteArray("a,b;c\n") << ',';
        QTest::newRow("empty text: comma") << QByteArray() << ',';
    }
    void separatorOfTheTitleLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(char, separator);
        QCOMPARE(CsvParser::separatorOf(text), separator);
    }

    void parseErrorsNameTheirLine_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("error");
        const QString notClosed =
            QStringLiteral("Line %1: a value opens with a double quote that is never closed.");
        const QString textAfter = QStringLiteral(
            "Line %1: text follows the closing double quote of a value. Inside a value in double "
            "quotes, a double quote is written twice.");
        QTest::newRow("quote never closed") << QByteArray("a,b\nc,\"d\ne\nf\n") << notClosed.arg(2);
        QTest::newRow("quote never closed, CR LF lines")
            << QByteArray("a,b\r\nc,d\r\n\"e\r\n") << notClosed.arg(3);
        QTest::newRow("quote never closed, lone CR lines")
            << QByteArray("a\rb\r\"c\r") << notClosed.arg(3);
        // The last two quotes read as one quote character of the value, so the field is still open
        // when the text ends.
        QTest::newRow("doubled quote at the end of a quoted field")
            << QByteArray("a\n\"b\"\"\n") << notClosed.arg(2);
        QTest::newRow("text after a closing quote") << QByteArray("\"a\"b\n") << textAfter.arg(1);
        QTest::newRow("blank after a closing quote")
            << QByteArray("a;b\n\"x\n y\" ;z\n") << textAfter.arg(3);
        // The quote before A closes the value, so A counts as text after it. The parser reports
        // this instead of guessing which quotes belong to the value.
        QTest::newRow("the export's undoubled quote")
            << QByteArray("SB_Name,Purchased from\nLamp,\"Shop \"A\"\"\n") << textAfter.arg(2);
    }
    void parseErrorsNameTheirLine()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, error);
        CSVParseDelegate delegate;
        QCOMPARE(CsvParser::parse(text, delegate), error);
        // Nothing is delivered on failure, not even sound lines ahead of the error, such as a,b in
        // the first row. A caller therefore never has half a file to undo.
        QVERIFY(delegate.lines().isEmpty());
    }

    // A file larger than one block of the parser, with a quoted field across the boundary.
    void longFilesReadWhole()
    {
        QByteArray text;
        Lines expected;
        for (int i = 0; i < 5000; ++i) {
            const QString name = QStringLiteral("item %1, \"long\"").arg(i);
            // Quotes are doubled for the file but stay single in the expected name, so the
            // comparison also covers undoubling throughout the long text.
            text += "\"" + name.toUtf8().replace("\"", "\"\"") + "\",filler filler filler\n";
            expected << QStringList{name, QStringLiteral("filler filler filler")};
        }
        // Each line takes 39 bytes plus the digits of its number, 213,890 bytes in all. Offset
        // 196,608, three times 64 KiB, falls inside the quoted name of item 4598. Changing the
        // wording or the count moves these positions.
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
        // Left in place, the mark would become part of the first title, and that title would no
        // longer match its name.
        QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBFx,y") << "x,y";
        // The byte FC cannot occur in valid UTF-8, so the text is read as Windows-1252, where 80
        // is the euro sign and 84 and 93 are the German quotation marks.
        QTest::newRow("Windows-1252")
            << QByteArray("K\xFChlschrank,\x80 12,\x84Ofen\x93 \x96 Fu\xDF")
            << "Kühlschrank,€ 12,„Ofen“ – Fuß";
        QTest::newRow("Windows-1252 from 0x80 to 0x9F")
            << QByteArray("\x80\x82\x8A\x8C\x8E\x91\x92\x99\x9A\x9F") << "€‚ŠŒŽ‘’™šŸ";
        QTest::newRow("Windows-1252 from 0xA0 up, as ISO-8859-1")
            << QByteArray("\xA0\xA9\xBD\xC4\xD7\xFF") << "\u00A0©½Ä×ÿ";
        // These five bytes have no character in Windows-1252. They become the control characters
        // of the same number, so 81 gives U+0081 and no byte is lost.
        QTest::newRow("bytes Windows-1252 leaves free")
            << QByteArray("\x81\x8D\x8F\x90\x9D") << "\u0081\u008D\u008F\u0090\u009D";
        // C3 opens a two-byte sequence whose second byte is absent. That makes the text invalid as
        // UTF-8, and it is read as Windows-1252, where C3 is Ã.
        QTest::newRow("cut-off UTF-8 sequence") << QByteArray("ab\xC3") << "abÃ";
        // The length is passed because the data contains zero bytes; without it the array would
        // end at the first one. Two bytes of mark and four characters of two bytes make 10.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEK\0\xFC\0h\0l\0", 10) << "Kühl";
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0K\0\xFC\0h\0l", 10) << "Kühl";
        // The equals sign is the byte 3D, so the little-endian units are D83D and DE00, which
        // together encode U+1F600.
        QTest::newRow("UTF-16 with a surrogate pair")
            << QByteArray("\xFF\xFE=\xD8\x00\xDE", 6) << "\U0001F600";
    }
    void textDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf8(CsvText::toUtf8(bytes)), text);
    }

    // NUL is no text: a spreadsheet never writes it, a damaged file or a binary one does.
    void nulCharactersAreDroppedAndCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("dropped");
        QTest::newRow("UTF-8") << QByteArray("La\0mp,\0\0x", 9) << "Lamp,x" << qsizetype(3);
        QTest::newRow("Windows-1252") << QByteArray("K\xFC\0hl", 5) << "Kühl" << qsizetype(1);
        // The literal is split because the letter a is a hex digit and would be drawn into the
        // escape before it. One NUL character is dropped, a pair of zero bytes; the zero high
        // bytes of a and b are not counted.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                              "a\0\0\0b\0",
                                              8)
                                << "ab" << qsizetype(1);
        QTest::newRow("none") << QByteArray("Lamp") << "Lamp" << qsizetype(0);
    }
    void nulCharactersAreDroppedAndCounted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        // Starting at -1 makes the row with nothing dropped meaningful: the function must write 0,
        // not leave the variable alone.
        qsizetype dropped = -1;
        QCOMPARE(QString::fromUtf8(CsvText::toUtf8(bytes, &dropped)), text);
        // QTEST takes the expected value straight from the column, as a fetched variable would
        // clash with the local of the same name.
        QTEST(dropped, "dropped");
    }

    void readingAFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("error");
        // The byte E9 is é in Windows-1252, so this row shows that the import decodes the file
        // before parsing it.
        QTest::newRow("lines") << QByteArray("SB_Name,Notes\n\"Lamp\",\"caf\xE9\"\n")
                               << Lines{{"SB_Name", "Notes"}, {"Lamp", "café"}} << QString();
        QTest::newRow("unterminated quote")
            << QByteArray("SB_Name\n\"Lamp\n") << Lines{} << "Line 2: a value opens with";
    }
    void readingAFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Lines, lines);
        QFETCH(QString, error);
        m_home->write(QStringLiteral("in.csv"), bytes);
        // The list starts with a line of its own to show that the import appends: that line stays
        // in front on success and stands alone after an error.
        Lines read{{"kept"}};
        const QString result =
            QNData::importCSVFromFilePath(m_home->path(QStringLiteral("in.csv")), &read);
        // Success must be a null string here, not merely an empty one. Errors are compared by
        // their beginning, so the rest of the wording may change.
        QVERIFY2(error.isNull() ? result.isNull() : result.startsWith(error), qPrintable(result));
        QCOMPARE(read, Lines{{"kept"}} + lines);
    }

    // Files as spreadsheets and other programs save them, each line as they show it.
    void filesOtherProgramsWrite_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Lines>("lines");
        // Cells stay text at this stage: 1.299,00 € is neither converted nor stripped of its
        // symbol. Turning it into a number is left to the column lookups tested further down.
        QTest::newRow("LibreOffice, German, semicolons")
            << "libreoffice_semicolon_de.csv"
            << Lines{{"SB_Name", "Description", "Quantity", "Purchase date", "Price",
                      "Replacement cost", "Room", "Tag1", "Bemerkung"},
                     {"Kühlschrank", "Kühl-/Gefrierkombination; 300 l", "1", "15.03.2024",
                      "1.299,00 €", "1.450,50 €", "Küche", "Haushalt", "Garantie bis 2027"},
                     {"Fernseher 55\"", "Wandmontage, links", "2", "01.12.2023", "899,99 €", "",
                      "Wohnzimmer", "Elektronik", ""},
                     {"Esstisch \"Eiche\"", "Massivholz", "1", "28.02.2022", "450,00 €", "520,50",
                      "Esszimmer", "Möbel", "Erbstück"}};
        QTest::newRow("Excel, German, Windows-1252")
            << "excel_windows1252.csv"
            << Lines{{"SB_Name", "Room", "Location", "Price", "Purchase date", "Notes"},
                     {"Kühlschrank", "Küche", "Haus Müller", "1.299,00 €", "15.03.2024",
                      "Größe 60×180 cm"},
                     {"Bügeleisen", "Waschküche", "Haus Müller", "39,95 €", "02.01.2021",
                      "„Dampf“ – 2400 W"},
                     {"Öltank", "Keller", "Garage Öhringen", "2.500,00 €", "",
                      "Füllstand ½; geprüft"}};
        QTest::newRow("tab-separated text")
            << "tab_separated.txt"
            << Lines{{"SB_Name", "Description", "Price", "Notes"},
                     {"Lamp, tall", "Brass; 1920s", "12.50", "says \"Art Deco\""},
                     {"Chair", "Oak, 4 legs", "80", "plain"}};
        // The quotes stand inside unquoted fields, so the values keep them as they are, even two
        // in one cell as in 8"x10".
        QTest::newRow("bare inch marks")
            << "inch_marks.csv"
            << Lines{{"SB_Name", "Description", "Room"},
                     {"Fernseher 55\"", "Samsung 55\" QLED", "Wohnzimmer"},
                     {"Monitor 27\"", "Dell U2720Q", "Büro"},
                     {"Bilderrahmen 8\"x10\"", "Holz", "Flur"}};
        QTest::newRow("doubled quotes")
            << "doubled_quotes.csv"
            << Lines{
                   {"SB_Name", "Description", "Notes"},
                   {"Antik \"Eck\" Schrank", "Ein \"schöner\", alter Schrank", "Zeile 1\nZeile 2"},
                   {"Fernseher 55\"", "Samsung", ""}};
        QTest::newRow("CR LF") << "crlf.csv"
                               << Lines{{"SB_Name", "Notes"},
                                        {"Lamp", "line one\nline two"},
                                        {"Chair", "plain"}};
        QTest::newRow("no final line break")
            << "no_final_break.csv"
            << Lines{{"SB_Name", "Room"}, {"Lamp", "Attic"}, {"Chair", "Hall"}};
        QTest::newRow("Excel, German, Unicode text: UTF-16 LE")
            << "excel_unicode_text_de.txt"
            << Lines{{"SB_Name", "Room", "Price", "Notes"},
                     {"Kühlschrank", "Küche", "1.299,00 €", "Größe 60×180 cm"},
                     {"Öltank", "Keller", "2.500,00 €", "„geprüft“"}};
        QTest::newRow("UTF-16 BE")
            << "utf16_be.txt" << Lines{{"SB_Name", "Room"}, {"Bügeleisen", "Waschküche"}};
        // Two line breaks in a row inside a note both survive, so the blank line in the second
        // note is kept and does not end the record.
        QTest::newRow("LibreOffice on Windows: CR LF inside notes as LF")
            << "libreoffice_windows_de.csv"
            << Lines{{"SB_Name", "Purchase date", "Notes"},
                     {"Kühlschrank", "1.3.2021", "Garantie bis 2027\nRechnung im Ordner"},
                     {"Standuhr", "24.12.2019", "Erbstück\n\nvon Oma"},
                     {"Esstisch", "5.11.2020", "Eiche"}};
        QTest::newRow("Excel for Mac: a lone CR inside a note as LF")
            << "excel_mac_cr.csv"
            << Lines{{"SB_Name", "Notes"}, {"Lamp", "line one\nline two"}, {"Chair", "plain"}};
    }
    void filesOtherProgramsWrite()
    {
        QFETCH(QString, fixture);
        QFETCH(Lines, lines);
        Lines read;
        QCOMPARE(
            QNData::importCSVFromFilePath(Fixture::path(QStringLiteral("csv/") + fixture), &read),
            QString());
        QCOMPARE(read, lines);
    }

    void filesThatAreNotRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("error");
        // This name is never created, whereas the folder and the oversized file are made anew for
        // each row before the import runs.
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
        // One byte over the limit, 268,435,457 in all, so the row tests the boundary itself.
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
        // The cell is a QString because it may hold a euro sign; the other texts are plain ASCII,
        // for which Latin-1 conversion is enough.
        const auto row = [](const char* name, const char* locale, const char* kind,
                            const QString& cell, const char* pattern, const QVariant& value) {
            QTest::newRow(name) << QString::fromLatin1(locale) << QString::fromLatin1(kind) << cell
                                << QString::fromLatin1(pattern) << value;
        };
        // An invalid variant stands for no value. It equals the result variable when a lookup
        // returns an empty optional.
        const QVariant none;
        // A date cell is expected as midnight local time, even where the cell also carries a time
        // of day.
        const auto day = [](int y, int m, int d) {
            return QVariant(QDateTime(QDate(y, m, d), QTime(0, 0), Qt::LocalTime));
        };
        row("date and time, first ten characters", "en_US", "date", "2024-03-15 10:00",
            "yyyy-MM-dd", day(2024, 3, 15));
        row("empty pattern", "en_US", "date", "2024-03-15", "", day(2024, 3, 15));
        row("two-digit year", "en_US", "date", "3/15/24", "M/d/yy", day(2024, 3, 15));
        // Two-digit years are placed relative to the fixed clock of June 2026. 60 as 2060 would
        // lie 34 years ahead, beyond the 20 allowed, so it becomes 1960; 46 in the next row is
        // still within reach and stays 2046.
        row("two-digit year 80 years back", "en_US", "date", "3/15/60", "M/d/yy", day(1960, 3, 15));
        row("two-digit year 20 years ahead", "en_US", "date", "3/15/46", "M/d/yy",
            day(2046, 3, 15));
        row("not a date", "en_US", "date", "abc", "", none);
        row("whole number cut", "en_US", "whole", "2.9", "", 2.0);
        // Rounding down would give -3; the fraction is dropped instead.
        row("whole number cut toward zero", "en_US", "whole", "-2.9", "", -2.0);
        row("grouped number", "en_US", "decimal", "1,234.5", "", 1234.5);
        row("German decimal", "de_DE", "decimal", "2,5", "", 2.5);
        row("not a number", "en_US", "decimal", "abc", "", none);
        // An empty cell is no value, which keeps it apart from a written 0.
        row("empty number", "en_US", "decimal", "", "", none);
        row("money with symbol and grouping", "en_US", "money", "$1,234", "", 1234.0);
        row("money in parentheses", "en_US", "money", "(12)", "", -12.0);
        row("money as the export writes a loss", "en_US", "money", "($1,235)", "", -1235.0);
        row("German money", "de_DE", "money", "1.234 €", "", 1234.0);
        row("not money", "en_US", "money", "abc", "", none);

        // What the export writes reads in every locale: numbers in the C form, money as the
        // locale writes it.
        row("C form under German rules", "de_DE", "decimal", "1234.5", "", 1234.5);
        // For plain numbers the C form goes before the locale's: under German rules the dot could
        // also group thousands and give 1234. Money takes the opposite order, so the same cell
        // reads as 1234 there.
        row("C form with three decimals under German rules", "de_DE", "decimal", "1.234", "",
            1.234);
        row("C form with an exponent under German rules", "de_DE", "decimal", "1e-07", "", 1e-07);
        row("whole number in the C form under German rules", "de_DE", "whole", "2.9", "", 2.0);
        row("German grouping and decimal comma", "de_DE", "decimal", "1.234,5", "", 1234.5);
        // The comma before the dot fits neither German rules nor the ungrouped C form, so C
        // grouping is accepted as a further try.
        row("English grouping under German rules", "de_DE", "decimal", "1,234.5", "", 1234.5);
        // This cell is valid both as German 1.234 and as grouped 1234. The locale's decimal comma
        // is preferred to the C grouping.
        row("German decimal comma before the C grouping", "de_DE", "decimal", "1,234", "", 1.234);
        row("English grouping before the C decimal", "en_US", "decimal", "1,234", "", 1234.0);
        // A grouping comma needs three digits after it. Ignoring the comma would turn 1,5 into 15,
        // so the cell gives no value.
        row("a decimal comma is no English number", "en_US", "decimal", "1,5", "", none);
        row("number under the C locale", "C", "decimal", "-0.25", "", -0.25);
        // The dot is followed by one digit and cannot be German grouping, which leaves the C form
        // and 1234.5.
        row("money in the C form under German rules", "de_DE", "money", "1234.5", "", 1234.5);
        row("German money grouped, without symbol", "de_DE", "money", "1.234", "", 1234.0);
        row("German money as the export writes a loss", "de_DE", "money", "(1.235 €)", "", -1235.0);
        row("money as the C locale writes it", "C", "money", "1,234", "", 1234.0);
        row("money as the C locale writes a loss", "C", "money", "(1,234)", "", -1234.0);
        // The cell has eleven characters; cut to ten it would end in 202. The whole cell must
        // therefore be tried too, not just its beginning.
        row("date longer than ten characters", "en_US", "date", "15 Mar 2024", "d MMM yyyy",
            day(2024, 3, 15));
        row("date with a month name and a time", "en_US", "date", "5 Mar 2024 10:00", "d MMM yyyy",
            day(2024, 3, 5));
        // Spreadsheets write T.M.JJJJ and M/D/YYYY without leading zeros.
        row("day and month without leading zeros", "de_DE", "date", "1.3.2021", "dd.MM.yyyy",
            day(2021, 3, 1));
        row("a month without its leading zero", "de_DE", "date", "24.3.2021", "dd.MM.yyyy",
            day(2021, 3, 24));
        // The tolerance works both ways: zeros may be missing where the pattern has them and
        // present where it has none.
        row("leading zeros in a pattern without them", "en_US", "date", "03/01/2021", "M/d/yyyy",
            day(2021, 3, 1));
        row("a two-digit year without leading zeros", "de_DE", "date", "1.3.21", "dd.MM.yy",
            day(2021, 3, 1));
        // Leniency about zeros does not extend to the calendar: 31 February gives no value and is
        // not carried over into March.
        row("no such day without leading zeros", "de_DE", "date", "31.2.2021", "dd.MM.yyyy", none);
    }
    void cells()
    {
        QFETCH(QString, locale);
        QFETCH(QString, kind);
        QFETCH(QString, cell);
        QFETCH(QString, pattern);
        QFETCH(QVariant, value);
        // The lookups take no locale argument, so the process-wide default has to be set before
        // they run. It outlasts the row, which is why every row sets its own.
        QLocale::setDefault(QLocale(locale));
        // Pins the present to 1 June 2026, so the rows with two-digit years do not change their
        // result as real time passes. It is kept in scope until the comparison.
        const FakeClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
        const QStringList line{QStringLiteral("x"), cell};
        // Entry i of the mapping names the target of cell i. The target sits at index 1 behind an
        // unmapped column, so a lookup that just took the first cell would return x.
        const QStringList mapping{QString(), QStringLiteral("Target")};
        QVariant read;
        // The lookups return optionals of different types. This generic lambda brings them into
        // one variant and leaves it invalid when there is no value.
        const auto keep = [&read](const auto& optional) {
            if (optional)
                read = QVariant::fromValue(*optional);
        };
        // Any kind other than the three named here is read as money, so a misspelt kind in a row
        // would not be noticed as such.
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
        // Room is mapped twice, to an empty cell and to Attic, so the lookup has to choose between
        // them. The empty last entry marks a column that is not imported.
        const QStringList mapping{"Room", "SB_Name", "Room", ""};
        const QStringList line{"", "The \"big\" lamp", "Attic", "ignored"};
        const QString name = QStringLiteral("SB_Name");
        // The quotes the reader left are the value's.
        QCOMPARE(QNData::findCSVStringColumn(name, line, mapping),
                 QStringLiteral("The \"big\" lamp"));
        // A name absent from the mapping gives an empty string, the same result as an empty cell.
        QCOMPARE(QNData::findCSVStringColumn(QStringLiteral("Notes"), line, mapping), QString());
        // The first mapped column, even when its cell is empty.
        QCOMPARE(QNData::findCSVStringColumn(QStringLiteral("Room"), line, mapping), QString());
        // A line too short for the column.
        QCOMPARE(QNData::findCSVStringColumn(name, {"x"}, mapping), QString());
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestCsvReading)
#include "tst_csvreading.moc"
