#include "ShellTesting.h"
#include "support/FakeSecretStore.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppPreferences.h"
#include "app/LockAnimations.h"
#include "app/ModalOverlay.h"
#include "app/PasswordLock.h"
#include "app/PasswordOverlayWindowController.h"
#include "app/core/PasswordKeychain.h"
#include "ui/common/QN_SecureTextField.h"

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

    // The lock covers everything below the title strip and takes the keyboard at once.
    void lockedStartIsUnlockedFromTheKeyboard()
    {
        TempInventory home;
        ScriptedDialogs dialogs;
        FakeSecretStore secrets;
        LockAnimations::setEnabled(false);
        QVERIFY(PasswordKeychain::setPassword(QStringLiteral("Tulpe42"), QStringLiteral("hint"))
                    .isNull());
        AppDelegate delegate(standardSections());
        auto* lock = new PasswordLock(&delegate, new AppPreferences(&delegate));
        launch(delegate);
        MainWindow* window = delegate.window();
        QVERIFY(QTest::qWaitForWindowActive(window));

        const ModalOverlay* overlay = lock->modalOverlay();
        QVERIFY(overlay->isVisible());
        const QRect covered(overlay->mapTo(window, QPoint()), overlay->size());
        const QRect strip(window->titleBar()->mapTo(window, QPoint()), window->titleBar()->size());
        QCOMPARE(covered.top(), strip.bottom() + 1);
        QCOMPARE(covered.bottom(), window->centralWidget()->geometry().bottom());
        QCOMPARE(covered.width(), window->width());
        QVERIFY(window->titleBar()->isVisible());
        QWidget* field = lock->passcodeOverlayWindowController()->pwdEditCtl();
        QTRY_COMPARE(QApplication::focusWidget(), field);

        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Tulpe42"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!overlay->isVisible());
        QVERIFY(delegate.currentView()->isVisible());
        for (const WindowButton* button : window->sidebar()->buttons())
            QVERIFY(button->isVisible());
        LockAnimations::setEnabled(true);
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
