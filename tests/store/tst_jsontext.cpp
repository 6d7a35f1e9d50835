/*
 * Checks that JsonText writes strings, numbers and literals byte for byte as a plain reference
 * does. plainString and plainNumber build the expected text with Qt's own conversions; the tests
 * hand the same input to both sides and compare. Fixed rows cover the hard cases, a seeded random
 * run mixes them, and the last test writes many values into one buffer through a single writer.
 */
#include "store/mapping/JsonText.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The text as the writer made it before it wrote through a cursor: the whole text converted by
// QString::toUtf8, then escaped byte by byte.
QByteArray plainString(QStringView text)
{
    static const char hex[] = "0123456789abcdef";
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        // The range test below needs the unsigned value: where char is signed, the byte 0xC3 of an
        // é is negative and would pass for a control character.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xf];
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

QByteArray plainNumber(double value)
{
    // Whole numbers below 2^53 are written without point or exponent, so 42.0 gives 42 and -0.0
    // gives 0, the sign being lost in the cast. The bound also keeps the cast in range; 1e20 takes
    // the line below instead.
    if (value == std::trunc(value) && std::fabs(value) < 9007199254740992.0)
        return QByteArray::number(static_cast<qint64>(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray written(QStringView text)
{
    QByteArray out;
    JsonText(out).appendString(text);
    return out;
}

QString units(std::initializer_list<char16_t> list)
{
    // The length is passed along, so a 0x00 does not end the text, and lone surrogates go in as
    // they are, which text decoded from UTF-8 could not give.
    return QString(reinterpret_cast<const QChar*>(std::data(list)), qsizetype(list.size()));
}

// Units that take each way through the writer: plain ASCII, escapes, two- and three-byte
// characters, surrogate pairs and lone surrogates.
const char16_t kUnits[] = {u'a', u'Z',  u'7',  u' ',   u'~',   0x7F,   u'"',   u'\\',
                           u'/', 0x00,  0x08,  0x0C,   u'\n',  u'\r',  u'\t',  0x1F,
                           0xE9, 0x7FF, 0x800, 0x20AC, 0x2028, 0xD83D, 0xDE00, 0xFFFF};

} // namespace

class TestJsonText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textsAsBefore_data();
    void textsAsBefore();
    void randomTextsAsBefore();
    void numbersAsBefore();
    void appendsAfterWhatTheBufferHolds();
};

void TestJsonText::textsAsBefore_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("plain") << QStringLiteral("Lamp 12");
    QTest::newRow("plain, long") << QStringLiteral("Generated item number 12 for measurements");
    QTest::newRow("quote and backslash") << QStringLiteral("say \"hi\" \\ there");
    QTest::newRow("controls") << units({0x00, 0x01, 0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x1B, 0x1F});
    QTest::newRow("delete stays") << units({u'a', 0x7F, u'b'});
    QTest::newRow("two and three bytes") << QString::fromUtf8("é Küche € \u2028 \u07FF \u0800");
    QTest::newRow("surrogate pair") << QString::fromUtf8("a😀b🎉");
    // The quote stands at index 20 and the newline at index 27, both after a first run of sixteen
    // units with nothing to escape.
    QTest::newRow("escape after the first sixteen")
        << QStringLiteral("0123456789abcdefghij\"klmnop\nq");
    QTest::newRow("character past ASCII after the first sixteen")
        << QString::fromUtf8("0123456789abcdefghijé");
    QTest::newRow("lone high surrogate last") << units({u'a', 0xD83D});
    QTest::newRow("lone high surrogate before ASCII") << units({0xD83D, u'a'});
    // The first unit is alone, the next two are a pair: giving up on the first must not swallow
    // the second.
    QTest::newRow("lone high surrogate before another") << units({0xD83D, 0xD83D, 0xDE00});
    QTest::newRow("lone high surrogate before a letter past ASCII") << units({0xD83D, 0xE9});
    QTest::newRow("lone low surrogate") << units({u'x', 0xDE00, u'y'});
    QTest::newRow("lone surrogates, many") << QString(300, QChar(0xDC00));
    QTest::newRow("long with escapes") << QString(5000, QChar(u'\n'));
}

void TestJsonText::textsAsBefore()
{
    QFETCH(QString, text);
    QCOMPARE(written(text), plainString(text));
}

// A seeded run over texts of mixed units and lengths, short and past the writer's first room.
void TestJsonText::randomTextsAsBefore()
{
    // The fixed seed makes a failing round come back on the next run.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 2000; ++round) {
        const int length = int(random.bounded(round % 10 == 0 ? 600 : 40));
        QString text;
        for (int i = 0; i < length; ++i) {
            // Mostly plain ASCII, as texts are.
            const bool plain = random.bounded(4) != 0;
            // About three in four units come from the range 0x20 to 0x7E, which still holds the
            // quote and the backslash. Neighbours from kUnits may form a surrogate pair or stay
            // alone.
            text += QChar(plain ? char16_t(u' ' + random.bounded(95))
                                : kUnits[random.bounded(int(std::size(kUnits)))]);
        }
        QCOMPARE(written(text), plainString(text));
    }
}

void TestJsonText::numbersAsBefore()
{
    // The values close in on 2^53 from both sides. 9007199254740993.0 has no double of its own and
    // becomes 9007199254740992.0.
    const double numbers[] = {0,
                              -0.0,
                              1,
                              -1,
                              42,
                              1234567,
                              0.1,
                              -123.456,
                              1e-7,
                              1e20,
                              4294967296.5,
                              9007199254740991.0,
                              9007199254740992.0,
                              -9007199254740992.0,
                              9007199254740993.0,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::denorm_min()};
    for (const double number : numbers) {
        QByteArray out;
        JsonText(out).appendNumber(number);
        QCOMPARE(out, plainNumber(number));
    }
    // The smallest qint64 is the hard case for a writer of integers, its magnitude being one more
    // than a qint64 can hold.
    for (const qint64 integer :
         {qint64(0), qint64(-7), qint64(std::numeric_limits<qint32>::min()),
          qint64(std::numeric_limits<qint32>::max()), std::numeric_limits<qint64>::min()}) {
        QByteArray out;
        JsonText(out).appendInteger(integer);
        QCOMPARE(out, QByteArray::number(integer));
    }
}

// The writer appends to what the buffer holds and leaves it holding exactly the text, however
// often it had to grow.
void TestJsonText::appendsAfterWhatTheBufferHolds()
{
    QByteArray out = "prefix:";
    QByteArray expected = out;
    {
        // The inner block ends the writer before the buffer is compared. For i = 1 it has added
        // ,"name 1 \"q\""0.5nulltrue: each call puts in just its own bytes, and the separators are
        // the caller's task.
        JsonText text(out);
        for (int i = 0; i < 3000; ++i) {
            const QString name = QStringLiteral("name %1 \"q\"").arg(i);
            text.append(',');
            text.appendString(name);
            text.appendNumber(i * 0.5);
            text.appendNull();
            text.appendBool(i % 2);
            expected += ',' + plainString(name) + plainNumber(i * 0.5) + "null" +
                        (i % 2 ? "true" : "false");
        }
    }
    QCOMPARE(out, expected);
    QCOMPARE(out.size(), expected.size());
}

QTEST_APPLESS_MAIN(TestJsonText)
#include "tst_jsontext.moc"
