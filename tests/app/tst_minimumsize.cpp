// Each screen of the main window at the window's minimum size, in German over the sample
// inventory: no control overlaps another or reaches out of its parent, and every tab shows its
// whole label; and the German item filter panel and chart settings show their labels whole.
#include "GermanSampleShell.h"
#include "support/ui/LayoutFaults.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

namespace {

// A shown widget of that name in any window.
QWidget* shownWidget(const QString& name)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* found = top->objectName() == name ? top : top->findChild<QWidget*>(name);
        if (found && found->isVisible())
            return found;
    }
    return nullptr;
}

} // namespace

class TestMinimumSize : public QObject {
    Q_OBJECT

    GermanSampleShell m_shell;

private Q_SLOTS:
    void initTestCase()
    {
        m_shell.start();
        MainWindow* window = m_shell.delegate->window();
        window->resize(window->minimumSize());
    }
    void cleanupTestCase() { m_shell.stop(); }

    void everyControlFitsAtTheMinimumSize_data() { GermanSampleShell::addSectionRows(); }
    void everyControlFitsAtTheMinimumSize()
    {
        QFETCH(Section, section);
        MainWindow* window = m_shell.delegate->window();
        m_shell.show(section);
        QTest::qWait(50); // screens fill their lists and lay out from the event loop
        QCOMPARE(window->size(), window->minimumSize());
        const QStringList faults = LayoutFaults::in(window) + LayoutFaults::cutTexts(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // At the window's first size, where the item list has its full width.
    void theItemFilterPanelShowsItsLabelsWhole()
    {
        MainWindow* window = m_shell.delegate->window();
        window->resize(1100, 720);
        m_shell.show(Section::InventoryItems);
        auto* toggle = window->findChild<QWidget*>(QStringLiteral("filterOnOffbtn"));
        QVERIFY(toggle);
        QWidget* box = window->findChild<QWidget*>(QStringLiteral("filterBox"));
        QVERIFY(box);
        if (box->height() == 0)
            QTest::mouseClick(toggle, Qt::LeftButton);
        QWidget* panel = box->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QTRY_VERIFY(box->height() >= panel->height());
        QCOMPARE(panel->width(), box->width());
        const QStringList faults = LayoutFaults::in(panel) + LayoutFaults::cutTexts(panel);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    void theChartSettingsShowEveryTab()
    {
        MainWindow* window = m_shell.delegate->window();
        m_shell.show(Section::Charts);
        QWidget* menuButton = nullptr;
        for (QWidget* button : window->findChildren<QWidget*>(QStringLiteral("menuButton")))
            if (button->isVisible())
                menuButton = button;
        QVERIFY(menuButton);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QWidget* menu = nullptr;
        QTRY_VERIFY((menu = shownWidget(QStringLiteral("LnChartMenuViewController"))));
        auto* tabs = menu->findChild<QTabWidget*>(QStringLiteral("tabView"));
        QVERIFY(tabs);
        const QStringList faults = LayoutFaults::cutTabs(tabs->tabBar());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
        QTest::mouseClick(menuButton, Qt::LeftButton);
    }
};

QTEST_MAIN(TestMinimumSize)
#include "tst_minimumsize.moc"
