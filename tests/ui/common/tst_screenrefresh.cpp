/*
 * Checks when a requested screen refresh runs: at once for a screen on show or one without a shown
 * window around it, and at the next show for a screen swapped out of a shown window. Requests
 * carry a name, and among waiting ones a later request replaces an earlier one of the same name.
 */
#include "ui/common/ScreenRefresh.h"

#include <QStackedWidget>
#include <QTest>

// Two screens in a window, as the shell keeps the sections' screens: one shown, one swapped out.
class TestScreenRefresh : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSwappedOutScreenRefreshesOnceAtItsNextShow()
    {
        QStackedWidget window;
        auto* shown = new QWidget;
        auto* swappedOut = new QWidget;
        window.addWidget(shown);
        window.addWidget(swappedOut);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList ran;
        // mark is copied into the callback, because a waiting callback runs long after the
        // arguments of this call are gone.
        const auto request = [&ran](QWidget* screen, const QString& name, const QString& mark) {
            ScreenRefresh::of(screen)->request(name, [&ran, mark] { ran << mark; });
        };

        request(shown, "reload", "shown");
        QCOMPARE(ran, QStringList{"shown"});
        request(swappedOut, "reload", "first reload");
        request(swappedOut, "retally", "retally");
        request(swappedOut, "reload", "second reload");
        QVERIFY(ScreenRefresh::of(swappedOut)->isPending());
        QCOMPARE(ran, QStringList{"shown"});

        window.setCurrentWidget(swappedOut);
        // The second reload replaces the first but keeps its place ahead of retally.
        QCOMPARE(ran, (QStringList{"shown", "second reload", "retally"}));
        QVERIFY(!ScreenRefresh::of(swappedOut)->isPending());
        window.setCurrentWidget(shown);
        window.setCurrentWidget(swappedOut);
        // The first show used up the waiting requests, so showing the screen again adds no mark.
        QCOMPARE(ran.size(), 3);
    }

    // Nobody would show it: a screen on its own, or in a window not shown, refreshes at once.
    void aScreenOutsideAShownWindowRefreshesAtOnce()
    {
        QWidget alone;
        QStackedWidget window;
        auto* inside = new QWidget;
        window.addWidget(new QWidget);
        window.addWidget(inside);
        int ran = 0;
        ScreenRefresh::of(&alone)->request("reload", [&ran] { ++ran; });
        ScreenRefresh::of(inside)->request("reload", [&ran] { ++ran; });
        QCOMPARE(ran, 2);
    }
};

QTEST_MAIN(TestScreenRefresh)
#include "tst_screenrefresh.moc"
