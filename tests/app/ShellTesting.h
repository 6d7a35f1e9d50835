#pragma once

#include "app/AppDelegate.h"
#include "app/ItemsScreen.h"
#include "app/MainWindow.h"
#include "app/SectionRegistry.h"
#include "app/Sidebar.h"
#include "app/WindowButton.h"
#include "ui/common/ChartScreen.h"
#include "ui/common/SortableListScreen.h"

#include <QCoreApplication>
#include <QHash>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

// Screens that record what the shell asks of them, and whether they were in the window then.
class RecordingScreen : public QWidget {
public:
    void record(const QString& call) { calls.append(call + (isVisible() ? "/shown" : "")); }
    QStringList calls;
};

class FakeItemsScreen : public RecordingScreen, public ItemsScreen {
public:
    void filterClearHandler() override { record(QStringLiteral("clear")); }
    void setPreselectedItemID(const QString& itemID) override
    {
        record(QStringLiteral("select:") + itemID);
    }
};

class FakeChartScreen : public RecordingScreen, public ChartScreen {
public:
    void setTopConstraint(int constant) override { record(QStringLiteral("top:%1").arg(constant)); }
    void refreshView() override { record(QStringLiteral("refresh")); }
};

class FakeListScreen : public RecordingScreen, public SortableListScreen {
public:
    void setCanSort(bool on) override { record(QStringLiteral("sort:%1").arg(on)); }
    void setCanReorder(bool on) override { record(QStringLiteral("reorder:%1").arg(on)); }
};

// A registry whose items, chart and list screens are the fakes above; the other sections keep
// their placeholders. It counts the screens made per section.
class FakeSections {
public:
    SectionRegistry registry()
    {
        SectionRegistry sections;
        add<FakeItemsScreen>(sections, Section::InventoryItems);
        add<FakeChartScreen>(sections, Section::Charts);
        for (Section list : {Section::Rooms, Section::Collections, Section::Contacts})
            add<FakeListScreen>(sections, list);
        return sections;
    }
    QHash<Section, int> made;

private:
    template <class Screen> void add(SectionRegistry& sections, Section section)
    {
        sections.registerFactory(section, [this, section] {
            ++made[section];
            return new Screen;
        });
    }
};

// The application's start-up as main() runs it, once its inventory is installed, with what it
// posted delivered.
inline void launch(AppDelegate& delegate)
{
    delegate.applicationWillFinishLaunching();
    delegate.applicationDidFinishLaunching();
    QVERIFY(QTest::qWaitFor([&] { return !delegate.isStartupLoadRunning(); }));
    QCoreApplication::sendPostedEvents();
}

// The numbers of the sidebar buttons that are on.
inline QList<int> buttonsOn(const AppDelegate& delegate)
{
    QList<int> on;
    for (const SectionInfo& info : allSections())
        if (delegate.window()->sidebar()->button(info.section)->isChecked())
            on.append(info.number());
    return on;
}

// Holds the delegate's inventory reads on their worker until release(), as a large data file
// would; released at the latest when it goes.
class HeldLoad {
public:
    explicit HeldLoad(AppDelegate& delegate)
    {
        delegate.setInventoryReader(
            [reading = m_reading, gate = m_gate](const QNData::LoadRequest& request) {
                reading->release();
                gate->acquire();
                return QNData::readApplicationData(request);
            });
    }
    ~HeldLoad() { release(); }
    HeldLoad(const HeldLoad&) = delete;
    HeldLoad& operator=(const HeldLoad&) = delete;

    // The worker has begun a read within five seconds, the event loop running meanwhile.
    bool waitUntilReading()
    {
        return QTest::qWaitFor([this] { return m_reading->tryAcquire(); }, 5000);
    }
    // Lets this read and every later one through.
    void release()
    {
        if (!m_released)
            m_gate->release(1000);
        m_released = true;
    }

private:
    std::shared_ptr<QSemaphore> m_reading = std::make_shared<QSemaphore>();
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_released = false;
};
