#pragma once

#include "ShellTesting.h"
#include "support/TempInventory.h"
#include "support/ui/ScriptedDialogs.h"

#include "app/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "store/data/QNData.h"
#include "ui/common/Popover.h"

#include <QApplication>
#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(Section)

// The application started in German over the sample inventory, for the checks that walk every
// screen of the main window: started in initTestCase, stopped in cleanupTestCase.
struct GermanSampleShell {
    std::unique_ptr<TempInventory> home;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<AppDelegate> delegate;

    void start()
    {
        Popover::setAnimationDuration(0);
        home = std::make_unique<TempInventory>();
        dialogs = std::make_unique<ScriptedDialogs>();
        UserDefaults::setValue(QStringLiteral("AppleLanguages"), QStringList{"de"});
        QVERIFY(AppLanguage::install(qApp));
        delegate = std::make_unique<AppDelegate>(standardSections());
        launch(*delegate);
        QVERIFY(QTest::qWaitForWindowExposed(delegate->window()));
        const QNData::SampleDataResult sample = QNData::shared()->getTrialApplicationData();
        QVERIFY2(sample.error.isNull(), qPrintable(sample.message()));
        QCoreApplication::sendPostedEvents();
    }
    void stop()
    {
        delegate.reset();
        dialogs.reset();
        home.reset();
    }

    // A row per section of the sidebar, in a "section" column.
    static void addSectionRows()
    {
        QTest::addColumn<Section>("section");
        for (const SectionInfo& info : allSections())
            QTest::newRow(info.screenClass) << info.section;
    }
    // Shows the section's screen, as a click in the sidebar does.
    void show(Section section) const
    {
        QTest::mouseClick(delegate->window()->sidebar()->button(section), Qt::LeftButton);
        QTRY_VERIFY(delegate->currentContentViewController());
        QCoreApplication::sendPostedEvents();
    }
};
