// Shows the printable value-history page, or with "content" the dashboard content screen in a
// main window, over two years of monthly values in a throwaway inventory, so that they can be
// looked at until a screen offers them:
//
//     chart_page_opener [content]
//
// The page's print button prints through the print panel. The inventory and the settings live
// under a temporary home and are removed on exit; nothing of the user's is touched.

#include "support/StoreFixture.h"
#include "support/TempInventory.h"

#include "dashboard/DashboardContentViewController.h"
#include "dashboard/QNPrintViewController.h"
#include "dashboard/core/LineChartSettings.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TempInventory home;
    StoreFixture store;
    store.item(QStringLiteral("PIANO"), QStringLiteral("Piano"));
    store.liability(QStringLiteral("LOAN"), QStringLiteral("Car loan"));
    for (int month = 24; month >= 1; --month)
        store.snapshot(2023 + (month - 1) / 12, (month - 1) % 12 + 1,
                       {{QStringLiteral("PIANO"), 30000 + 900.0 * month + (month % 5) * 700}},
                       {{QStringLiteral("LOAN"), 9000 - 300.0 * month}});
    QNData::shared()->sortQNArray(store.model().qnLogArray);
    UserDefaults::setValue(LineChartSettings::showGoal, true);
    UserDefaults::setValue(LineChartSettings::goalType, 1);
    UserDefaults::setValue(LineChartSettings::goalAmount, 60000.0);

    if (app.arguments().contains(QStringLiteral("content"))) {
        auto* main = new QMainWindow;
        main->setWindowTitle(QStringLiteral("Dashboard content"));
        main->setCentralWidget(new DashboardContentViewController);
        main->resize(1200, 800);
        main->show();
        return app.exec();
    }
    QNPrintViewController page;
    page.setWindowTitle(QStringLiteral("Value history page"));
    page.setQN(QStringLiteral("$52,500"), QStringLiteral("DEC"), QStringLiteral("2024"),
               QStringLiteral("$1,300"), QStringLiteral("2.5%"), QStringLiteral("$54,000"),
               QStringLiteral("$1,500"));
    page.setGoalDiff(QStringLiteral("($7,500)"));
    page.setYearStartDiff(QStringLiteral("$13,200"));
    page.setYoYDiff(QStringLiteral("$13,200"));
    page.resize(1100, 950);
    page.show();
    return app.exec();
}
