/*
 * Carries out the title-bar and File menu commands of the main window. The title-bar buttons are
 * tied to actions of m_menus: a click goes from button to action to the command's handler, and the
 * enabled state flows back from action to button. Menus opened here pop up under their button and
 * share those same actions. Switching inventory files runs from openInventoryFile() through a
 * background load to finishInventorySwitch(), which reports the outcome.
 */
#include "AppDelegate.h"

#include "AskManualDownload.h"
#include "MainWindow.h"
#include "PopoverToggle.h"
#include "TitleBar.h"
#include "WindowButton.h"
#include "files/FileManagerVC.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/NamedImages.h"
#include "ui/common/Popover.h"

#include <QAction>
#include <QMenu>

namespace {

// A new sheet over the window of the screen shown, as the about box is.
FileManagerVC* showFileManager(QWidget* screen, FileManagerVC::Mode mode)
{
    // The callers pass a null screen when no sheet may open, so the lock and a missing section
    // screen both end here.
    if (!screen)
        return nullptr;
    auto* sheet = new FileManagerVC(mode, screen->window());
    sheet->open();
    return sheet;
}

// A title-bar button that runs a menu command: it is enabled exactly when the command is.
void bind(WindowButton* button, QAction* action)
{
    // The changed signal reports later changes only, so the present state is copied once first;
    // without this a button would disagree with its action until the action next changed.
    button->setEnabled(action->isEnabled());
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    // The click triggers the action and calls no handler itself, so it meets the same lock check
    // in AppMenus as the menu item does.
    QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

QPoint below(const QWidget* widget)
{
    // QMenu::popup() takes screen coordinates. For a button 28 pixels high this is its local point
    // (0, 28), so the menu starts just under its left edge.
    return widget->mapToGlobal(QPoint(0, widget->height()));
}

} // namespace

void AppDelegate::connectTitleBar()
{
    const TitleBar* bar = m_window->titleBar();
    bind(bar->button(TitleBar::Button::Lock), m_menus->action(AppMenus::Command::Lock));
    bind(bar->button(TitleBar::Button::Settings), m_menus->action(AppMenus::Command::Preferences));
    bind(bar->button(TitleBar::Button::About), m_menus->action(AppMenus::Command::About));
    bind(bar->button(TitleBar::Button::Share), m_menus->action(AppMenus::Command::ShareMenu));
    // DataMenu is not among AppMenus::dataItems(), so turning those off does not disable this
    // button, whereas the Settings button goes off with them because Preferences is in that list.
    bind(bar->button(TitleBar::Button::InventoryData),
         m_menus->action(AppMenus::Command::DataMenu));
    bind(bar->button(TitleBar::Button::Help), m_menus->action(AppMenus::Command::ManualQuestion));
}

void AppDelegate::shareButtonHandler()
{
    if (WindowButton* button = m_window->titleBar()->button(TitleBar::Button::Share))
        shareMenu()->popup(below(button));
}

// Linux has no sharing services to propose, so the menu holds the application's own two.
QMenu* AppDelegate::shareMenu()
{
    // Built at the first use and then kept, with the window as its parent.
    if (m_shareMenu)
        return m_shareMenu;
    m_shareMenu = new QMenu(m_window.get());
    // This is the very action of the Help menu, so the icon set on it belongs to that item too,
    // and its handler and enabled state need no further code here.
    QAction* report = m_menus->action(AppMenus::Command::ReportAnIssue);
    report->setIcon(NamedImages::icon(QStringLiteral("BugN")));
    m_shareMenu->addAction(report);
    QAction* feature = m_menus->action(AppMenus::Command::FeatureRequest);
    feature->setIcon(NamedImages::icon(QStringLiteral("EmailN")));
    m_shareMenu->addAction(feature);
    return m_shareMenu;
}

void AppDelegate::exportButtonHandler()
{
    WindowButton* button = m_window->titleBar()->button(TitleBar::Button::InventoryData);
    if (!button)
        return;
    QMenu* menu = m_menus->backupMenu();
    // Set before the menu appears, because popup() returns at once and an item is chosen only
    // later. The connection below is single-shot since the menu outlives each opening: a lasting
    // one would add another slot every time.
    m_dataMenuAtButton = true;
    // The menu hides before the chosen item's command runs, so the flag goes a turn later.
    connect(
        menu, &QMenu::aboutToHide, this,
        [this] { QTimer::singleShot(0, this, [this] { m_dataMenuAtButton = false; }); },
        Qt::SingleShotConnection);
    menu->popup(below(button));
}

// Each opening makes a new question, which goes once it has closed.
void AppDelegate::helpButtonHandler()
{
    Popover* shown = PopoverToggle::toggle(m_manualPopover, m_window.get(),
                                           m_window->titleBar()->button(TitleBar::Button::Help),
                                           Qt::TopEdge, [] { return new AskManualDownload; });
    // The cast relies on the factory passed to toggle() above, so the content class must be
    // changed in both places together.
    if (shown)
        connect(static_cast<AskManualDownload*>(shown->contentWidget()),
                &AskManualDownload::closeRequested, shown, &Popover::close);
}

Popover* AppDelegate::GetManualPopover() const
{
    return m_manualPopover;
}

void AppDelegate::helpClick()
{
    DesktopLinks::open(m_window.get(), MakerLinks::productPage());
}

// None while locked, as while no section screen is shown.
FileManagerVC* AppDelegate::fileNewMenuHandler()
{
    // AppMenus refuses the command while locked, but this method can also be called directly, so
    // it checks the lock itself.
    return showFileManager(isLocked() ? nullptr : currentContentViewController(),
                           FileManagerVC::Mode::New);
}

FileManagerVC* AppDelegate::fileOpenMenuHandler()
{
    return showFileManager(isLocked() ? nullptr : currentContentViewController(),
                           FileManagerVC::Mode::Open);
}

FileManagerVC* AppDelegate::fileManageMenuHandler()
{
    return showFileManager(isLocked() ? nullptr : currentContentViewController(),
                           FileManagerVC::Mode::Manage);
}

void AppDelegate::openInventoryFile()
{
    // Waits for the next turn of the event loop, so the caller finishes before the load starts.
    // With this object as the context, the call is dropped if the object is gone by then.
    QTimer::singleShot(0, this, [this] {
        loadInBackground([this](const QString& error) { finishInventorySwitch(error); });
    });
}

void AppDelegate::finishInventorySwitch(const QString& error)
{
    // Success is a null string, not merely an empty one: QString() takes the success branch, while
    // a non-null string without text still counts as an error.
    if (!error.isNull()) {
        Dialogs::information(m_window.get(), tr("Error opening inventory file"), error);
    } else {
        // Such as another inventory opened in place of one without its data file.
        const QStringList notices = QNData::shared()->takeLoadNotices();
        // Notices do not make the opening a failure: they are joined into one warning, a blank
        // line between each two, and the success message still follows.
        if (!notices.isEmpty())
            Dialogs::warning(m_window.get(), tr("Error opening inventory file"),
                             notices.join(QStringLiteral("\n\n")));
        const QString reading = QNData::shared()->takeReadingNote();
        if (!reading.isEmpty())
            Dialogs::warning(m_window.get(), tr("Opening the inventory"), reading);
        setWindowTitleFileName();
        Dialogs::information(
            m_window.get(), tr("Inventory File Opened:"),
            QStringLiteral("\"%1\"").arg(FileModelStore::shared()->currentFileDisplayName()));
    }
    // Posted on both paths, so the observers are told after a failed opening as well.
    NotificationCenter::defaultCenter()->post(NotificationNames::firstRecordSelect);
}
