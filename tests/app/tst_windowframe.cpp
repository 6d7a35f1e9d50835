/*
 * Checks how a window's saved geometry is written as text, read back and judged against the
 * screens at hand. The text goes through toString and fromString, and restore then returns either
 * the parsed frame or the same frame that defaultFrame gives for those screens and that
 * decoration. Screens and decoration are passed in as plain values, so the tests share no state
 * and need no display. Frames describe the content; the decoration is added around them with
 * marginsAdded.
 */
#include "app/WindowFrame.h"

#include <QTest>

namespace {
const QList<QRect> kOneScreen = {QRect(0, 0, 1920, 1080)};
const QList<QRect> kTwoScreens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
const QMargins kNoDecoration;
// Margins run left, top, right, bottom: 30 pixels of title bar above the content and 1 pixel on
// each other side.
const QMargins kTitleBar(1, 30, 1, 1);
} // namespace

class TestWindowFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTripsThroughTheText_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::newRow("plain") << QRect(100, 80, 1100, 720);
        QTest::newRow("negative origin") << QRect(-30, -5, 900, 640);
        QTest::newRow("second screen") << QRect(2000, 100, 1000, 700);
    }
    void roundTripsThroughTheText()
    {
        QFETCH(QRect, frame);
        const QString text = WindowFrame::toString(frame);
        QCOMPARE(WindowFrame::fromString(text), std::optional<QRect>(frame));
        // Two screens are needed here, because the last row starts at x = 2000, past the first
        // screen's width of 1920.
        QCOMPARE(WindowFrame::restore(text, kTwoScreens, kNoDecoration), frame);
    }

    void readsTheRectangleForm()
    {
        QCOMPARE(WindowFrame::toString(QRect(10, 20, 300, 400)),
                 QStringLiteral("{{10, 20}, {300, 400}}"));
        // Fractions go to the nearest whole number and a half goes up: 10.4 gives 10, 19.6 gives
        // 20, 400.5 gives 401. Cutting them off would give 19 and 400.
        QCOMPARE(WindowFrame::fromString(QStringLiteral("{{10.4, 19.6}, {300, 400.5}}")),
                 std::optional<QRect>(QRect(10, 20, 300, 401)));
        QCOMPARE(WindowFrame::fromString(QStringLiteral(" { {1,2} , {3,4} } ")),
                 std::optional<QRect>(QRect(1, 2, 3, 4)));
    }

    void garbledOrUnreachableFramesGiveTheDefault_data()
    {
        // The rows run from text that does not parse, over sizes that are zero or negative and
        // numbers that do not fit an int, to well-formed frames that the user could not reach.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("not a frame");
        QTest::newRow("three numbers") << QStringLiteral("{{1, 2}, {3}}");
        QTest::newRow("trailing text") << QStringLiteral("{{1, 2}, {300, 400}} x");
        QTest::newRow("zero width") << QStringLiteral("{{10, 10}, {0, 400}}");
        QTest::newRow("negative height") << QStringLiteral("{{10, 10}, {500, -400}}");
        QTest::newRow("not a number") << QStringLiteral("{{nan, 10}, {500, 400}}");
        QTest::newRow("infinite") << QStringLiteral("{{inf, 10}, {500, 400}}");
        QTest::newRow("overflowing") << QStringLiteral("{{1e300, 10}, {500, 400}}");
        QTest::newRow("right of every screen") << QStringLiteral("{{5000, 100}, {800, 600}}");
        QTest::newRow("above the screen") << QStringLiteral("{{100, -700}, {800, 600}}");
        // Starting at x = 1850 leaves 1920 - 1850 = 70 columns on the screen, too few to count as
        // reachable.
        QTest::newRow("only a sliver visible") << QStringLiteral("{{1850, 100}, {800, 600}}");
        // The 30-pixel bar above y = 1095 covers rows 1065 to 1094, so 15 of them lie above the
        // screen's end at 1080, and the frame is still refused.
        QTest::newRow("title strip below the screen")
            << QStringLiteral("{{100, 1095}, {800, 600}}");
    }
    void garbledOrUnreachableFramesGiveTheDefault()
    {
        QFETCH(QString, text);
        QCOMPARE(WindowFrame::restore(text, kOneScreen, kTitleBar),
                 WindowFrame::defaultFrame(kOneScreen, kTitleBar));
    }

    void aFrameWhoseTitleBarIsAboveTheScreenGivesTheDefault()
    {
        // Its content starts at the top edge, so the title bar above it cannot be grabbed.
        const QString text = QStringLiteral("{{100, -12}, {800, 600}}");
        QCOMPARE(WindowFrame::restore(text, kOneScreen, kNoDecoration), QRect(100, -12, 800, 600));
        // The bar would cover rows -42 to -13, all above the screen. The same text passes without
        // a decoration, so the margins alone decide.
        QCOMPARE(WindowFrame::restore(text, kOneScreen, kTitleBar),
                 WindowFrame::defaultFrame(kOneScreen, kTitleBar));
    }

    void defaultFrameFitsTheScreenWithItsDecoration_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QMargins>("decoration");
        QTest::addColumn<QSize>("size");
        // The height is what the decoration leaves: 720 - 30 - 1 = 689. The width stays 1100,
        // since 1102 with its borders fits into 1280.
        QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << kTitleBar << QSize(1100, 689);
        QTest::newRow("1280 x 720 under a panel")
            << QRect(0, 27, 1280, 693) << kTitleBar << QSize(1100, 662);
        QTest::newRow("1600 x 1000") << QRect(0, 0, 1600, 1000) << kTitleBar << QSize(1100, 720);
        QTest::newRow("second screen's origin")
            << QRect(1920, 100, 1280, 720) << kTitleBar << QSize(1100, 689);
        QTest::newRow("assumed decoration")
            << QRect(0, 0, 1280, 720) << WindowFrame::assumedDecoration()
            << QSize(1100, 720 - WindowFrame::assumedDecoration().top() -
                               WindowFrame::assumedDecoration().bottom());
        // Here the width gives way too: 1024 - 2 = 1022, and 600 - 31 = 569.
        QTest::newRow("narrow") << QRect(0, 0, 1024, 600) << kTitleBar << QSize(1022, 569);
    }
    void defaultFrameFitsTheScreenWithItsDecoration()
    {
        QFETCH(QRect, screen);
        QFETCH(QMargins, decoration);
        QFETCH(QSize, size);
        const QRect frame = WindowFrame::defaultFrame({screen}, decoration);
        QCOMPARE(frame.size(), size);
        QVERIFY2(screen.contains(frame.marginsAdded(decoration)),
                 qPrintable(WindowFrame::toString(frame.marginsAdded(decoration))));
        // QRect's centre is in whole pixels, so halving an odd difference may put it one pixel
        // off.
        QVERIFY(qAbs(frame.marginsAdded(decoration).center().x() - screen.center().x()) <= 1);
        // What restore checks: a title bar that can be grabbed.
        QCOMPARE(WindowFrame::restore(WindowFrame::toString(frame), {screen}, decoration), frame);
    }

    void defaultFrameIsCentredOnALargeScreen()
    {
        const QRect frame = WindowFrame::defaultFrame(kOneScreen, kNoDecoration);
        QCOMPARE(frame.size(), QSize(1100, 720));
        QCOMPARE(frame.center(), kOneScreen.first().center());
    }
};

QTEST_GUILESS_MAIN(TestWindowFrame)
#include "tst_windowframe.moc"
