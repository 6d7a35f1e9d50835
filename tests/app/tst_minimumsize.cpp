// Each screen of the main window at the window's minimum size, in German over the sample
// inventory: no control overlaps another or reaches out of its parent, and every tab shows its
// whole label; and the German item filter panel and chart settings show their labels whole.
#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/LayoutFaults.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"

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

Q_DECLARE_METATYPE(Section)

class TestMinimumSize : public QObject {
    Q_OBJECT

    std::unique_ptr<TempInventory> m_home;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<AppDelegate> m_delegate;

private Q_SLOTS:
    void initTestCase()
    {
        Popover::setAnimationDuration(0);
        m_home = std::make_unique<TempInventory>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        m_delegate = std::make_unique<AppDelegate>(standardSections());
        launch(*m_delegate);
        QVERIFY(QTest::qWaitForWindowExposed(m_delegate->window()));
        const QNData::SampleDataResult sample = QNData::shared()->getTrialApplicationData();
        QVERIFY2(sample.error.isNull(), qPrintable(sample.message()));
        QCoreApplication::sendPostedEvents();
        MainWindow* window = m_delegate->window();
        window->resize(window->minimumSize());
    }
    void cleanupTestCase()
    {
        m_delegate.reset();
        m_dialogs.reset();
        m_home.reset();
    }

    void everyControlFitsAtTheMinimumSize_data()
    {
        QTest::addColumn<Section>("section");
        for (const SectionInfo& info : allSections())
            QTest::newRow(info.screenClass) << info.section;
    }
    void everyControlFitsAtTheMinimumSize()
    {
        QFETCH(Section, section);
        MainWindow* window = m_delegate->window();
        QTest::mouseClick(window->sidebar()->button(section), Qt::LeftButton);
        QTRY_VERIFY(m_delegate->currentContentViewController());
        QCoreApplication::sendPostedEvents();
        QTest::qWait(50); // screens fill their lists and lay out from the event loop
        QCOMPARE(window->size(), window->minimumSize());
        const QStringList faults = LayoutFaults::in(window) + LayoutFaults::cutTexts(window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // At the window's first size, where the item list has its full width.
    void theItemFilterPanelShowsItsLabelsWhole()
    {
        MainWindow* window = m_delegate->window();
        window->resize(1100, 720);
        QTest::mouseClick(window->sidebar()->button(Section::InventoryItems), Qt::LeftButton);
        QTRY_VERIFY(m_delegate->currentContentViewController());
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
        MainWindow* window = m_delegate->window();
        QTest::mouseClick(window->sidebar()->button(Section::Charts), Qt::LeftButton);
        QTRY_VERIFY(m_delegate->currentContentViewController());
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
