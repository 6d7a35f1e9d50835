/*
 * Checks which entry of a list of capture formats is picked for a wanted size of 320 by 240. A row
 * pairs a list with the index expected, or -1 when nothing in it can be used, and nearest() runs
 * once for each row.
 */
#include "platform/CaptureFormatChoice.h"

#include <QTest>

using Format = CaptureFormatChoice::Format;

// QTest keeps the columns as QVariant, so the list type has to be known to the meta-type system.
Q_DECLARE_METATYPE(QList<Format>)

class TestCaptureFormatChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nearest_data()
    {
        QTest::addColumn<QList<Format>>("offered");
        QTest::addColumn<qsizetype>("chosen");
        const QSize vga(640, 480);
        const QSize hd(1280, 720);
        QTest::newRow("nothing offered") << QList<Format>{} << qsizetype(-1);
        QTest::newRow("only formats without a size")
            << QList<Format>{{QSize(), 30}, {QSize(0, 240), 30}} << qsizetype(-1);
        QTest::newRow("the size itself")
            << QList<Format>{{hd, 30}, {vga, 30}, {QSize(320, 240), 30}} << qsizetype(2);
        QTest::newRow("the nearer of two")
            << QList<Format>{{vga, 30}, {QSize(352, 288), 30}} << qsizetype(1);
        // Both sides count: 640x480 is off by 320 and 240, 320x180 only by 0 and 60.
        QTest::newRow("a wide one nearer than a larger one")
            << QList<Format>{{vga, 30}, {QSize(320, 180), 30}} << qsizetype(1);
        QTest::newRow("a single large one")
            << QList<Format>{{QSize(1920, 1080), 30}} << qsizetype(0);
        // Both are 20 off in width, so the larger wins although it is slower: size is settled
        // before speed.
        QTest::newRow("as near: the larger")
            << QList<Format>{{QSize(300, 240), 30}, {QSize(340, 240), 15}} << qsizetype(1);
        QTest::newRow("the same size: the faster")
            << QList<Format>{{QSize(320, 240), 15}, {QSize(320, 240), 30}} << qsizetype(1);
        QTest::newRow("the same size and speed: the first")
            << QList<Format>{{QSize(320, 240), 30}, {QSize(320, 240), 30}} << qsizetype(0);
        // The index counts the entry passed over as well, hence 1 and not 0.
        QTest::newRow("a format without a size is passed over")
            << QList<Format>{{QSize(), 60}, {hd, 30}} << qsizetype(1);
    }

    void nearest()
    {
        QFETCH(QList<Format>, offered);
        QFETCH(qsizetype, chosen);
        QCOMPARE(CaptureFormatChoice::nearest(offered, QSize(320, 240)), chosen);
    }
};

QTEST_GUILESS_MAIN(TestCaptureFormatChoice)
#include "tst_captureformatchoice.moc"
