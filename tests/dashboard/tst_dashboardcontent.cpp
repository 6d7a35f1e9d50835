/*
 * Checks the dashboard's content widget inside a shown main window: how its panes are arranged,
 * what the chart plots, and when the welcome overlay comes and goes. The tests build their
 * inventory and store first and the window last, because constructing the window also constructs
 * the controller and shows it. The stored start-form setting decides whether the overlay appears,
 * so it is cleared before the tests run and set, where needed, before the window exists. The
 * overlay's end is driven through the controller's own timer, shortened to avoid the real delay.
 */
#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/DashboardContentViewController.h"
#include "dashboard/LineChartHostView.h"
#include "dashboard/LineChartViewController.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "ui/common/ProgressHud.h"

#include <QGraphicsOpacityEffect>
#include <QLineSeries>
#include <QMainWindow>
#include <QSplitter>
#include <QTest>
#include <QTimer>

namespace {

// A main window whose content holds the controller, shown.
struct Window {
    QMainWindow main;
    // Not deleted here: setCentralWidget passes ownership to the main window.
    DashboardContentViewController* content = new DashboardContentViewController;

    Window()
    {
        main.setCentralWidget(content);
        main.resize(1200, 800);
        main.show();
    }
};

} // namespace

class TestDashboardContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a value stored by one,
    // such as false, cannot decide whether the next one sees the overlay.
    void init()
    {
        UserDefaults::removeObjectForKey(DashboardContentViewController::showStartFormKey);
    }

    void chartInTheSecondPane()
    {
        TempInventory home;
        StoreFixture store;
        store.snapshot(2024, 1, {{"D", 10}});
        QNData::shared()->sortQNArray(store.model().qnLogArray);
        // Keeps the welcome overlay out of this test, as the "no" row of welcomeOverlay shows.
        UserDefaults::setValue(DashboardContentViewController::showStartFormKey, false);
        Window window;
        QSplitter* panes = window.content->hSplitView();
        QCOMPARE(panes->orientation(), Qt::Horizontal);
        QCOMPARE(panes->count(), 2);
        QCOMPARE(panes->widget(1), window.content->lineChartVC());
        QCOMPARE(panes->widget(0), window.content->vSplitView());
        QCOMPARE(panes->sizes().first(), DashboardContentViewController::dividerPosition);
        QVERIFY(!panes->childrenCollapsible());
        const auto* net =
            window.content->lineChartVC()->hostView()->series(LineChartHostView::Plot::QNTOTAL);
        // One snapshot was stored, so the total line has a single point.
        QCOMPARE(net->count(), 1);
    }

    void welcomeOverlay_data()
    {
        QTest::addColumn<QVariant>("showStartForm");
        QTest::addColumn<bool>("shown");
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("yes") << QVariant(true) << true;
        QTest::newRow("no") << QVariant(false) << false;
    }
    void welcomeOverlay()
    {
        QFETCH(QVariant, showStartForm);
        QFETCH(bool, shown);
        TempInventory home;
        StoreFixture store;
        if (showStartForm.isValid())
            UserDefaults::setValue(DashboardContentViewController::showStartFormKey, showStartForm);
        Window window;
        // A QPointer becomes null when its widget is destroyed, so the last check of this test
        // proves deletion and not just hiding.
        QPointer<QWidget> overlay = window.content->welcomeOverlay();
        QCOMPARE(bool(overlay), shown);
        if (!shown) {
            QVERIFY(!window.content->welcomeTimer()->isActive());
            return;
        }
        QCOMPARE(overlay->parentWidget(), window.content); // the main window's content
        QCOMPARE(overlay->geometry(), window.content->rect());
        QVERIFY(overlay->isVisible());
        const auto* hud = overlay->findChild<ProgressHud*>();
        QVERIFY(hud);
        QCOMPARE(hud->labelText(), "Making report ...");
        const auto* fade = qobject_cast<QGraphicsOpacityEffect*>(overlay->graphicsEffect());
        QVERIFY(fade);
        QCOMPARE(fade->opacity(), 0.8);
        QCOMPARE(overlay->palette().color(QPalette::Window), QColor::fromRgbF(1, 1, 1, 0.1f));

        QTimer* timer = window.content->welcomeTimer();
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 3000);
        // Setting the interval of a running timer restarts it with the new value, so the overlay
        // is due after 10 ms instead of 3 seconds.
        timer->setInterval(10);
        QTRY_VERIFY(!overlay);
    }

    void welcomedOnceOnly()
    {
        TempInventory home;
        StoreFixture store;
        Window window;
        window.content->welcomeTimer()->setInterval(1);
        QTRY_VERIFY(!window.content->welcomeOverlay());
        // A second show event must not bring the overlay back, although the setting is still
        // absent.
        window.content->hide();
        window.content->show();
        QVERIFY(!window.content->welcomeOverlay());
    }
};

QTEST_MAIN(TestDashboardContent)
#include "tst_dashboardcontent.moc"
