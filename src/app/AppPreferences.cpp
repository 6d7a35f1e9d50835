/*
 * Connects the preferences and new-snapshot commands to the application's menus and hooks. The
 * constructor installs handlers on the delegate, and these lead back into this object's public
 * methods. The first permitted opening builds the window with its four panes; later openings show
 * the same one. Both commands check the delegate's lock before doing anything.
 */
#include "AppPreferences.h"

#include "AppDelegate.h"
#include "MainWindow.h"
#include "PrefGeneric_SBVC.h"
#include "PrefItems_SBVC.h"
#include "PrefSecurity_SBVC.h"
#include "PreferencesWindowController.h"
#include "PrivacyPolicyVC.h"
#include "files/Backup_SBVC.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"

AppPreferences::AppPreferences(AppDelegate* delegate)
    : QObject(delegate), m_delegate(delegate), m_backupPane([] { return new Backup_SBVC; }),
      m_privacyPolicy([] { return new PrivacyPolicyVC; })
{
    delegate->menus()->setHandler(AppMenus::Command::Preferences, [this] { showPreferences(); });
    delegate->menus()->setHandler(AppMenus::Command::AddNewRecord, [this] { addNewQNRecord(); });
    delegate->hooks().closePreferencesWindow = [this] { closePreferencesWindow(); };
}

// Nothing is set while locked, the password least of all.
void AppPreferences::showPreferences()
{
    if (m_delegate->isLocked())
        return;
    // The QPointer turns null if the window is destroyed, so the next opening builds a fresh one
    // instead of using a dead pointer.
    if (!m_preferencesWindowController) {
        auto* general = new PrefGeneric_SBVC;
        // The two factories are read only while the window is built, so they must be set before
        // its first opening.
        general->setPrivacyPolicyFactory(m_privacyPolicy);
        connect(general, &PrefGeneric_SBVC::companionExchangeSwitched, m_delegate, [this](bool on) {
            if (on)
                m_delegate->startCompanionService();
            else
                m_delegate->stopCompanionService();
        });
        m_preferencesWindowController = new PreferencesWindowController(
            {general, new PrefItems_SBVC, new PrefSecurity_SBVC, m_backupPane()}, tr("Preferences"),
            m_delegate->window());
    }
    m_preferencesWindowController->showWindow();
}

PreferencesWindowController* AppPreferences::preferencesWindowController() const
{
    return m_preferencesWindowController;
}

void AppPreferences::closePreferencesWindow()
{
    // Null before the first opening; a window already hidden is left alone.
    if (m_preferencesWindowController && m_preferencesWindowController->isVisible())
        m_preferencesWindowController->close();
}

// The dashboard opens the editor at its add button, so it is shown first. The editor lists
// every item's value: not while locked.
void AppPreferences::addNewQNRecord()
{
    if (m_delegate->isLocked())
        return;
    m_delegate->showDashboardView(
        [] { NotificationCenter::defaultCenter()->post(NotificationNames::AddNewRecord); });
}
