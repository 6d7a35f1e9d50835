/*
 * Checks the conversion of colours to and from hexadecimal text with tables of examples. One
 * reader takes alpha from the last two digits and the other ignores alpha; the two writers differ
 * in letter case and in how they turn a fraction into a byte. A final loop sends every byte value
 * through writing and reading, so that the two directions are held to the same layout.
 */
#include "util/ColorUtils.h"

#include <QTest>

class TestColorUtils : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsHex_data();
    void readsHex();
    void readsSixDigitHex_data();
    void readsSixDigitHex();
    void writesHex_data();
    void writesHex();
    void everyByteSurvivesTheRoundTrip();
};

// The text is read as one 32-bit number laid out RRGGBBAA, while QRgb keeps alpha on top, so
// "fea71dc0" is expected as 0xc0fea71d.
void TestColorUtils::readsHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("rgba"); // as 0xAARRGGBB
    QTest::newRow("bare") << "fea71dc0" << QRgb(0xc0fea71d);
    QTest::newRow("hash") << "#fea71dc0" << QRgb(0xc0fea71d);
    QTest::newRow("0x") << "0xfea71dc0" << QRgb(0xc0fea71d);
    QTest::newRow("0X upper case") << "0XFEA71DC0" << QRgb(0xc0fea71d);
    QTest::newRow("mixed case") << "FEFEFEff" << QRgb(0xfffefefe);
    QTest::newRow("hash and 0x") << "#0xECB05860" << QRgb(0x60ecb058);
    // FFAA00 is the number 0x00FFAA00, so red is 00, green FF, blue AA and alpha 00.
    QTest::newRow("six digits are 00RRGGBB") << "FFAA00" << QRgb(0x0000ffaa);
    // Only ff00 is read, the number 0x0000FF00, which leaves FF in the blue place.
    QTest::newRow("stops at a non-digit") << "ff00zz11" << QRgb(0x000000ff);
    QTest::newRow("leading space skipped") << " 000000ff" << QRgb(0xff000000);
    QTest::newRow("too large saturates") << "123456789" << QRgb(0xffffffff);
    QTest::newRow("no digits") << "zz" << QRgb(0);
    QTest::newRow("0x alone") << "0x" << QRgb(0);
    QTest::newRow("empty") << "" << QRgb(0);
}

void TestColorUtils::readsHex()
{
    QFETCH(QString, text);
    QFETCH(QRgb, rgba);
    QCOMPARE(ColorUtils::colorFromHex(text).rgba(), rgba);
}

// This reader keeps the low 24 bits and makes the colour opaque, so 12345678 loses its leading 12.
void TestColorUtils::readsSixDigitHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRgb>("rgb");
    QTest::newRow("orange") << "FFAA00" << QRgb(0xffffaa00);
    QTest::newRow("low 24 bits") << "12345678" << QRgb(0xff345678);
    QTest::newRow("no text is black") << "" << QRgb(0xff000000);
}

void TestColorUtils::readsSixDigitHex()
{
    QFETCH(QString, text);
    QFETCH(QRgb, rgb);
    QCOMPARE(ColorUtils::colorWithHexColorString(text).rgba(), rgb);
}

void TestColorUtils::writesHex_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::newRow("red") << QColor(255, 0, 0) << "#FF0000"
                         << "#ff0000";
    QTest::newRow("orange, alpha ignored") << QColor(0xfe, 0xa7, 0x1d, 0xc0) << "#FEA71D"
                                           << "#fea71d";
    QTest::newRow("from hue") << QColor::fromHsv(240, 255, 255) << "#0000FF"
                              << "#0000ff";
    // 0.999 of 255 is about 254.7: the upper-case writer cuts it to FE, the lower-case one gives
    // ff.
    QTest::newRow("just under full is cut, not rounded")
        << QColor::fromRgbF(0.999f, 0, 0) << "#FE0000"
        << "#ff0000";
}

void TestColorUtils::writesHex()
{
    QFETCH(QColor, color);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QCOMPARE(ColorUtils::hexColor(color), upper);
    QCOMPARE(ColorUtils::hexadecimalValue(color), lower);
    // An invalid colour has no text at all, rather than the text for black.
    QVERIFY(!ColorUtils::hexadecimalValue(QColor()));
}

// The three channels are given different values so that swapped ones would show: 200 gives 200, 55
// and 100, written "c83764ff".
void TestColorUtils::everyByteSurvivesTheRoundTrip()
{
    for (int value = 0; value < 256; ++value) {
        const QColor color(value, 255 - value, value / 2);
        const QString lower = QStringLiteral("%1%2%3ff")
                                  .arg(value, 2, 16, QLatin1Char('0'))
                                  .arg(255 - value, 2, 16, QLatin1Char('0'))
                                  .arg(value / 2, 2, 16, QLatin1Char('0'));
        QCOMPARE(ColorUtils::colorFromHex(lower), color);
        // The written form has no alpha, so the trailing ff is dropped before comparing.
        QCOMPARE(ColorUtils::hexadecimalValue(color), u'#' + lower.left(6));
        QCOMPARE(ColorUtils::hexColor(color), u'#' + lower.left(6).toUpper());
    }
}

QTEST_GUILESS_MAIN(TestColorUtils)
#include "tst_colorutils.moc"
