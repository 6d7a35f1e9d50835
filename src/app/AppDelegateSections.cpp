#include "AppDelegate.h"

#include "ItemsScreen.h"
#include "MainWindow.h"
#include "Sidebar.h"
#include "WindowButton.h"
#include "ui/common/ChartScreen.h"
#include "ui/common/Popover.h"
#include "ui/common/SortableListScreen.h"

void AppDelegate::showSection(Section section)
{
    switchSection(section, QString());
}

// From a command or at the start, as a press of its sidebar button: the sidebar shows it too.
void AppDelegate::showDashboardView(const std::function<void()>& shown)
{
    pressSection(Section::Dashboard, m_window->sidebar()->button(Section::Dashboard), shown);
}

void AppDelegate::showCategoryView()
{
    switchSection(Section::InventoryItems, QString());
}

void AppDelegate::showCategoryViewWithSelection(const QString& itemID)
{
    switchSection(Section::InventoryItems, itemID);
}

bool AppDelegate::switchSection(Section section, const QString& itemID,
                                const std::function<void()>& shown)
{
    QWidget* screen = m_screens.value(int(section));
    const auto again = [this, section, itemID, shown] { switchSection(section, itemID, shown); };
    if ((!screen || screen != currentView()) && !leaveCurrentScreen(again))
        return false;
    showSection(section, itemID);
    if (shown)
        shown();
    return true;
}

bool AppDelegate::leaveCurrentScreen(const std::function<void()>& then)
{
    QWidget* screen = currentView();
    if (!screen)
        return true;
    for (Popover* popover : screen->findChildren<Popover*>()) {
        const QWidget* anchor = popover->anchorWidget();
        if (!popover->isShown() || !anchor || (anchor != screen && !screen->isAncestorOf(anchor)))
            continue;
        popover->requestClose();
        if (!popover->isShown())
            continue;
        // The editor asks; its answer decides. A later close of a kept editor is no answer.
        auto* answer = new QObject(popover);
        connect(popover, &Popover::popoverWillClose, answer, [answer, then] {
            const std::function<void()> discarded = then;
            delete answer;
            discarded();
        });
        connect(popover, &Popover::popoverKeptOpen, answer, [answer] { delete answer; });
        return false;
    }
    return true;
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
    pressSection(section, sender, {});
}

void AppDelegate::pressSection(Section section, WindowButton* button,
                               const std::function<void()>& shown)
{
    const bool now = switchSection(section, QString(), [this, button, shown] {
        clearAllSidebarButtons();
        if (button)
            button->setChecked(true);
        if (shown)
            shown();
    });
    // A press turned the button on, but its section is not shown (yet).
    if (!now && button)
        button->setChecked(false);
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
    switchSection(Section::InventoryItems, object.toString(), [this] {
        clearAllSidebarButtons();
        m_window->sidebar()->button(Section::InventoryItems)->setChecked(true);
    });
}
