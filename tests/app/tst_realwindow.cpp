#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/MainWindow.h"
#include "app/Sidebar.h"
#include "app/TitleBar.h"
#include "app/WindowButton.h"

#include <QApplication>
#include <QTest>

// The application's own window on a real X server: what a user sees at the first start.
class TestRealWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowAppearsWithTheInventoryAndTheSidebar()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        TempInventory home;
        ScriptedDialogs dialogs;
        AppDelegate delegate(standardSections());
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QCOMPARE(window->windowTitle(), QStringLiteral("(Primary Inventory)"));
        const QList<WindowButton*> sidebar = window->sidebar()->buttons();
        QCOMPARE(sidebar.size(), 12);
        for (const WindowButton* button : sidebar) {
            QVERIFY(button->isVisible());
            QVERIFY(
                window->rect().contains(QRect(button->mapTo(window, QPoint()), button->size())));
        }
        QVERIFY(sidebar.at(1)->isChecked());
        QVERIFY(window->titleBar()->titleImageSet());
        for (const WindowButton* button : window->titleBar()->findChildren<WindowButton*>())
            QVERIFY(button->isVisible());
        QVERIFY(delegate.currentView()->isVisible());
        QVERIFY(dialogs.requests().isEmpty());
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
