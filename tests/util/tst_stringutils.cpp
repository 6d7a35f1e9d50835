/*
 * Checks the string helpers for trimming, cutting, searching, splitting and link building, and
 * that an AGTuple holds its own strings. Trimming, cutting and splitting are driven by tables: a
 * _data slot fills the rows and the slot of the same name runs once for each. The other slots
 * carry their few cases in their own bodies.
 */
#include "util/AGTuple.h"
#include "util/StringUtils.h"

#include <QTest>
#include <QUrl>

class TestStringUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void trims_data();
    void trims();
    void cutsSubstrings_data();
    void cutsSubstrings();
    void containsNeedsText();
    void isNilOrEmpty();
    void splitsOnChar_data();
    void splitsOnChar();
    void linksWholeTextEscaped();
    void tupleKeepsItsOwnCopies();
};

// One text feeds three functions per row, so the columns also show where they differ: stripping
// works on both ends, while the leading trim leaves the end alone and stops at a line break.
void TestStringUtils::trims_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<QString>("stripped");
    QTest::addColumn<QString>("leadingTrimmed");
    QTest::newRow("empty") << "" << true << ""
                           << "";
    // The leading trim takes the space and the tab and stops at the carriage return, so even a
    // blank text is not emptied by it.
    QTest::newRow("spaces tabs and breaks") << " \t\r\n \n"
                                            << true << ""
                                            << "\r\n \n";
    QTest::newRow("letter between spaces") << " a " << false << "a"
                                           << "a ";
    QTest::newRow("leading line break kept") << "\nfield" << false << "field"
                                             << "\nfield";
    QTest::newRow("spaces before a break") << "  \t\nfield " << false << "field"
                                           << "\nfield ";
    // U+00A0 counts as white space at the start of a text, so the trimming is not limited to
    // ASCII.
    QTest::newRow("no-break space") << "\u00A0x" << false << "x"
                                    << "x";
    QTest::newRow("inner white space stays") << "a  b\tc" << false << "a  b\tc"
                                             << "a  b\tc";
}

void TestStringUtils::trims()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(QString, stripped);
    QFETCH(QString, leadingTrimmed);
    QCOMPARE(StringUtils::isBlank(text), blank);
    QCOMPARE(StringUtils::stringByStrippingWhitespace(text), stripped);
    QCOMPARE(StringUtils::stringByTrimmingLeadingWhitespace(text), leadingTrimmed);
}

void TestStringUtils::cutsSubstrings_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("piece");
    // The start is included and the end is not: positions 2 and 3 of 12345678 hold 3 and 4.
    QTest::newRow("middle") << 2 << 4 << "34";
    QTest::newRow("from equals to") << 3 << 3 << "";
    QTest::newRow("whole") << 0 << 8 << "12345678";
    QTest::newRow("past the end") << 6 << 20 << "78";
    // The negative start is raised to 0 and the end stays at 2. Taking a length of 2 - (-3) = 5
    // from there would wrongly give 12345.
    QTest::newRow("before the start") << -3 << 2 << "12";
    // A start beyond the end gives an empty text; the two are not swapped.
    QTest::newRow("backwards") << 5 << 2 << "";
}

void TestStringUtils::cutsSubstrings()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, piece);
    QCOMPARE(StringUtils::substringFrom(QStringLiteral("12345678"), from, to), piece);
}

void TestStringUtils::containsNeedsText()
{
    const QString text = QStringLiteral("Living Room");
    QVERIFY(StringUtils::contains(text, QStringLiteral("Room")));
    QVERIFY(!StringUtils::contains(text, QStringLiteral("room")));
    // An empty search counts as not found, although QString::contains() finds an empty string in
    // any text.
    QVERIFY(!StringUtils::contains(text, QString()));
    QVERIFY(!StringUtils::contains(text, QStringLiteral("")));
}

void TestStringUtils::isNilOrEmpty()
{
    // A missing value, a null string and an empty string count alike, but a single space is
    // content here, unlike in isBlank().
    QVERIFY(StringUtils::isNilOrEmpty(std::nullopt));
    QVERIFY(StringUtils::isNilOrEmpty(QString()));
    QVERIFY(StringUtils::isNilOrEmpty(QStringLiteral("")));
    QVERIFY(!StringUtils::isNilOrEmpty(QStringLiteral(" ")));
}

void TestStringUtils::splitsOnChar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pieces");
    // Empty text gives no pieces at all, where QString::split() would give one empty piece.
    // Otherwise there is one piece more than separators: two commas in the last-but-one row make
    // three.
    QTest::newRow("empty text") << "" << QStringList();
    QTest::newRow("no separator") << "abc" << QStringList{"abc"};
    QTest::newRow("empty inner piece") << "a,,b" << QStringList{"a", "", "b"};
    QTest::newRow("separator first") << ",a" << QStringList{"", "a"};
    QTest::newRow("separator last") << "a," << QStringList{"a", ""};
    QTest::newRow("empty at both ends") << ",a," << QStringList{"", "a", ""};
    QTest::newRow("only a separator") << "," << QStringList{"", ""};
}

void TestStringUtils::splitsOnChar()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pieces);
    QCOMPARE(StringUtils::splitOnChar(text, u','), pieces);
}

void TestStringUtils::linksWholeTextEscaped()
{
    const QString link =
        StringUtils::hyperlinkFromString(QStringLiteral("Tom & Jerry <site>"),
                                         QUrl(QStringLiteral("https://example.org/a b?x=\"1\"")));
    // The two parts are escaped by different rules: the address is percent-encoded, so its quotes
    // cannot end the href attribute, and the text is HTML-escaped, so its angle brackets do not
    // become a tag.
    QCOMPARE(link, QStringLiteral("<a href=\"https://example.org/a%20b?x=%221%22\" "
                                  "style=\"text-decoration:underline\">"
                                  "Tom &amp; Jerry &lt;site&gt;</a>"));
}

void TestStringUtils::tupleKeepsItsOwnCopies()
{
    QString name = QStringLiteral(" - location undefined -");
    AGTuple pair(name, QStringLiteral("ID-1"));
    // Changes the caller's string after the pair was made. If the pair only referred to it, v1()
    // would now end in an exclamation mark.
    name.append(u'!');
    QCOMPARE(pair.v1(), QStringLiteral(" - location undefined -"));
    pair.setV2(QStringLiteral("ID-2"));
    QCOMPARE(pair.v2(), QStringLiteral("ID-2"));
}

QTEST_GUILESS_MAIN(TestStringUtils)
#include "tst_stringutils.moc"
