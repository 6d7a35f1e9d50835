/*
 * Connects the application delegate's hooks and menu commands to what carries them out: the
 * welcome and log sheets, the update check, the about box and the test popover. The constructor
 * makes the helpers and then installs the handlers, so the delegate's window and menus must exist
 * by then. The destructor takes the handlers out again, since most of them capture this object;
 * the delegate, held by reference, has to outlive it.
 */
#include "ShellServices.h"

#include "AGTestView.h"
#include "AppDelegate.h"
#include "AppUpdateManager.h"
#include "InfoAboutVC.h"
#include "LogSheet.h"
#include "MainWindow.h"
#include "PopoverToggle.h"
#include "TitleBar.h"
#include "WelcomeSheets.h"
#include "WhatsnewManager.h"
#include "WindowButton.h"
#include "app/core/ExchangeRateDownload.h"
#include "companion/SBBonjourServer.h"
#include "platform/MakerLinks.h"
#include "ui/common/Popover.h"
#include "util/StringUtils.h"

namespace {

// The destructor empties the handlers of these commands. A command added to installCommands must
// be listed here too, or its handler would keep a pointer to a destroyed object.
const QList<AppMenus::Command> kCommands = {
    AppMenus::Command::About,     AppMenus::Command::Welcome,
    AppMenus::Command::WhatsNew,  AppMenus::Command::CommunicationLog,
    AppMenus::Command::BackupLog, AppMenus::Command::CheckForUpdates,
    AppMenus::Command::TestView};

} // namespace

ShellServices::ShellServices(AppDelegate& delegate)
    : m_delegate(delegate), m_welcome(new WelcomeSheets(delegate.window(), this)),
      m_logs(new LogSheet(
          delegate.window(),
          [&delegate] {
              // The server is asked for at each call, so one that is created or replaced later is
              // found; without a server there is no log.
              const SBBonjourServer* server = delegate.bonjourServer();
              return server ? server->commLogArray() : nullptr;
          },
          this)),
      m_exchangeRates(new ExchangeRateDownload(this))
{
    installHooks();
    installCommands();
}

ShellServices::~ShellServices()
{
    AppDelegate::Hooks& hooks = m_delegate.hooks();
    hooks.whatsNewNeedsDisplay = {};
    hooks.showOnboardingView = {};
    hooks.showWhatsNewView = {};
    hooks.closeOnboardingSheet = {};
    hooks.checkForUpdates = {};
    for (AppMenus::Command command : kCommands)
        m_delegate.menus()->setHandler(command, {});
}

void ShellServices::installHooks()
{
    AppDelegate::Hooks& hooks = m_delegate.hooks();
    hooks.whatsNewNeedsDisplay = [] { return WhatsnewManager::shared()->needsDisplay(); };
    hooks.showOnboardingView = [this] { m_welcome->showOnboardingView(true); };
    hooks.showWhatsNewView = [this] { m_welcome->showWhatsNewView(); };
    hooks.closeOnboardingSheet = [this] { m_welcome->closeOnboardingSheet(); };
    // The hook passes its caller's flag on, whereas the menu command below always counts as
    // started by the user.
    hooks.checkForUpdates = [this](bool userInitiated) { checkForUpdates(userInitiated); };
}

void ShellServices::installCommands()
{
    AppMenus* menus = m_delegate.menus();
    menus->setHandler(AppMenus::Command::About, [this] { infoABoutButtonHandler(); });
    menus->setHandler(AppMenus::Command::Welcome, [this] { m_welcome->showOnboardingView(); });
    menus->setHandler(AppMenus::Command::WhatsNew, [this] { m_welcome->showWhatsNewView(); });
    menus->setHandler(AppMenus::Command::CommunicationLog,
                      [this] { m_logs->displayCommunicationLog(); });
    menus->setHandler(AppMenus::Command::BackupLog, [this] { m_logs->displayBackupLog(); });
    menus->setHandler(AppMenus::Command::CheckForUpdates, [this] { checkForUpdates(true); });

    // The test popover is for developers only, so its command has a key but no menu item.
    menus->setHandler(AppMenus::Command::TestView, [this] { showTestView(); });
    // An action's shortcut works only once the action belongs to a widget, and here no menu
    // provides one.
    m_delegate.window()->addAction(menus->action(AppMenus::Command::TestView));
}

InfoAboutVC* ShellServices::infoABoutButtonHandler()
{
    // Without a current screen there is no window to attach the box to, so nothing opens and the
    // result is null.
    QWidget* screen = m_delegate.currentContentViewController();
    if (!screen)
        return nullptr;
    auto* about = new InfoAboutVC(screen->window());
    // The box deletes itself when closed, so a caller must not keep the returned pointer beyond
    // that.
    about->setAttribute(Qt::WA_DeleteOnClose);
    about->setAGFieldWithUrlStr(
        StringUtils::hyperlinkFromString(MakerLinks::siteName(), MakerLinks::productPage()),
        StringUtils::hyperlinkFromString(tr("Privacy policy"), MakerLinks::privacyPolicy()));
    about->open();
    return about;
}

UpdateCheck* ShellServices::checkForUpdates(bool userInitiated)
{
    return AppUpdateManager::checkForUpdates(userInitiated, m_delegate.window());
}

Popover* ShellServices::showTestView()
{
    WindowButton* lock = m_delegate.window()->titleBar()->button(TitleBar::Button::Lock);
    // The title-bar buttons are hidden while the lock is shown.
    if (!lock || lock->isHidden())
        return nullptr;
    // The content is passed as a factory, so no AGTestView is made unless toggle calls it.
    return PopoverToggle::toggle(m_testPopover, m_delegate.window(), lock, Qt::TopEdge,
                                 [] { return new AGTestView; });
}

Popover* ShellServices::testPopover() const
{
    return m_testPopover;
}
