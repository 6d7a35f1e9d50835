#include "AppDelegate.h"

#include "ItemsScreen.h"
#include "MainWindow.h"
#include "Sidebar.h"
#include "WindowButton.h"
#include "ui/common/ChartScreen.h"
#include "ui/common/SortableListScreen.h"

void AppDelegate::showSection(Section section)
{
    showSection(section, QString());
}

// From a command or at the start, as a press of its sidebar button: the sidebar shows it too.
void AppDelegate::showDashboardView()
{
    sectionButtonPressed(Section::Dashboard, m_window->sidebar()->button(Section::Dashboard));
}

void AppDelegate::showCategoryView()
{
    showSection(Section::InventoryItems);
}

void AppDelegate::showCategoryViewWithSelection(const QString& itemID)
{
    showSection(Section::InventoryItems, itemID);
}

void AppDelegate::showSection(Section section, const QString& itemID)
{
    QWidget* screen = m_screens.value(int(section));
    if (screen && screen == currentView())
        return;
    if (!screen)
        screen = makeScreen(section);
    if (auto* items = dynamic_cast<ItemsScreen*>(screen)) {
        items->filterClearHandler();
        if (!itemID.isEmpty())
            items->setPreselectedItemID(itemID);
    }
    auto* chart = dynamic_cast<ChartScreen*>(screen);
    if (chart)
        chart->setTopConstraint(ChartTopConstraint);
    m_window->replaceCurrentView(screen);
    if (chart)
        chart->refreshView();
}

QWidget* AppDelegate::makeScreen(Section section)
{
    QWidget* screen = m_registry.makeScreen(section);
    if (screen->objectName().isEmpty())
        screen->setObjectName(QLatin1String(sectionInfo(section).screenClass));
    if (auto* list = dynamic_cast<SortableListScreen*>(screen)) {
        list->setCanSort(true);
        list->setCanReorder(false);
    }
    m_screens.insert(int(section), screen);
    return screen;
}

void AppDelegate::sectionButtonPressed(Section section, WindowButton* sender)
{
    showSection(section);
    clearAllSidebarButtons();
    if (sender)
        sender->setChecked(true);
}

void AppDelegate::clearAllSidebarButtons()
{
    m_window->sidebar()->clearAllSidebarButtons();
}

QWidget* AppDelegate::currentView() const
{
    return m_window->currentView();
}

QWidget* AppDelegate::currentContentViewController() const
{
    // The empty content area stays until the first section's screen replaces it.
    return m_window->contentView() ? nullptr : currentView();
}

QWidget* AppDelegate::screen(Section section) const
{
    return m_screens.value(int(section));
}

// Any screen asks for the items screen, with an item to select or without. The sidebar then
// shows the items section as the current one in both cases. Nothing is shown while locked,
// whoever asks.
void AppDelegate::jumpHandler(const QVariant& object)
{
    if (isLocked())
        return;
    showSection(Section::InventoryItems, object.toString());
    clearAllSidebarButtons();
    m_window->sidebar()->button(Section::InventoryItems)->setChecked(true);
}
