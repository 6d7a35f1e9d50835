#pragma once

#include "AppMenus.h"
#include "Section.h"
#include "SectionRegistry.h"
#include "app/core/ApplicationTimers.h"
#include "platform/ApplicationDelegate.h"
#include "store/data/QNData.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class FileManagerVC;
class MainWindow;
class Popover;
class QMenu;
class SBBonjourServer;
class UnshownReminders;
class WindowButton;

// The application shell: starts the application, sets up the main window with its title-bar
// commands and sidebar, switches between the sections' screens, runs the hourly timers and
// ends the application. One for the process; lower layers reach it as ApplicationDelegate.
class AppDelegate : public QObject, public ApplicationDelegate {
    Q_OBJECT

public:
    // What the parts of the shell that are built on top plug in. An empty hook does nothing:
    // no password is asked for, no welcome or what's-new sheet is shown, no update is looked
    // for.
    struct Hooks {
        // A password is stored, or one was set and cannot be read now: start locked.
        std::function<bool()> passwordIsSet;
        std::function<void()> showPwdWindow;
        std::function<bool()> whatsNewNeedsDisplay;
        std::function<void()> showOnboardingView;
        std::function<void()> showWhatsNewView;
        std::function<void()> closeOnboardingSheet;
        std::function<void(bool userInitiated)> checkForUpdates;
        std::function<void()> closePreferencesWindow;
    };
    // Reads the open inventory on a worker; the store's reader unless a test holds the worker.
    using InventoryReader = std::function<QNData::LoadResult(const QNData::LoadRequest&)>;
    static constexpr int UpdateCheckDelayMs = 2050;
    static constexpr int ChartTopConstraint = 70;

    explicit AppDelegate(SectionRegistry registry, QObject* parent = nullptr);
    ~AppDelegate() override;

    Hooks& hooks() { return m_hooks; }
    void setInventoryReader(InventoryReader reader) { m_readInventory = std::move(reader); }
    MainWindow* window() const { return m_window.get(); }
    AppMenus* menus() const { return m_menus; }
    ApplicationTimers& timers() { return m_timers; }
    // None before start-up.
    SBBonjourServer* bonjourServer() const { return m_bonjourServer; }
    // The companion service runs only while the application is unlocked and the user has not
    // switched it off in the General pane, so that a locked application hands nothing out.
    // Start-up makes it; the lock stops and starts it. It starts no sooner than the start-up
    // load has installed the inventory.
    void startCompanionService();
    void stopCompanionService();

    // ---- Start-up and termination, in the order the application runs them ------------------
    // Restores the window's frame and shows the window, still without its content.
    void applicationWillFinishLaunching();
    // Sets the window up (or leaves that to the unlock), starts loading the open inventory and
    // starts the observers. The load runs on a worker under the window's progress HUD; the
    // window title, the update check, the timers and the companion service follow its install.
    void applicationDidFinishLaunching();
    void applicationWillBecomeActive();
    void applicationShouldTerminate();
    void applicationWillTerminate();
    // Whether the application may end now. After a save that failed, the records in memory may
    // hold changes the data file lacks: the user is asked first, once.
    bool mayQuit();

    // Sets the window up after the first unlock, then the screens reload.
    void initAfterPwdCompleted();
    void setupMainWindow();
    bool usePasswords() const { return m_usePasswords; }
    bool initializedAfterPwd() const { return m_initializedAfterPwd; }
    bool isUpdateCheckScheduled() const { return m_updateCheck.isActive(); }
    // From the start of the start-up load until its inventory is installed.
    bool isStartupLoadRunning() const { return m_startupLoadRunning; }

    // ---- Operations other parts call -------------------------------------------------------
    void setWindowTitleFileName();
    void disableManuItems();
    void enableManuItems() override;
    // While the password lock is shown: the commands that show or change the inventory are off
    // and refuse to run, and so do the notifications and the companion's questions that would.
    void setLocked(bool locked);
    bool isLocked() const override;
    void closePreferencesWindow() override;
    void fileLog(const QString& text) override;
    // The report files a run leaves in the reports folder.
    void cleanupOldReportFiles();
    // Switches the store to the inventory that the file list names now, under the window's
    // progress overlay, then tells the user and posts "firstRecordSelect".
    void openInventoryFile();
    // Closes the welcome sheet and replaces the primary inventory by the sample inventory,
    // keeping a copy of its data file first, and opens it; tells the user where the sample
    // went, where that copy is and how to put it back, or what failed. Nothing while locked.
    void laodSampleData();

    // ---- Inventory files -------------------------------------------------------------------
    // The File menu's New, Open and Manage: the inventory list as a sheet of the window, in
    // its mode; none while no section screen is shown, and none while locked.
    FileManagerVC* fileNewMenuHandler();
    FileManagerVC* fileOpenMenuHandler();
    FileManagerVC* fileManageMenuHandler();

    // ---- Sections --------------------------------------------------------------------------
    // Shows the section's screen, made at its first show. The items screen's filters are
    // cleared each time it is shown from another section. The popovers shown over the screen
    // it replaces close first, as the user closes them: an editor holding changes asks, the
    // switch waits for the answer and is dropped when the user keeps editing.
    void showSection(Section section);
    // Then runs shown, once the dashboard is the screen shown.
    void showDashboardView(const std::function<void()>& shown = {});
    void showCategoryView();
    void showCategoryViewWithSelection(const QString& itemID);
    // A sidebar button's action: shows the section, then only that button is on; while the
    // switch waits for an editor's question the button is off again.
    void sectionButtonPressed(Section section, WindowButton* sender);
    void clearAllSidebarButtons();
    QWidget* currentView() const;
    // The section screen shown now; none before the first.
    QWidget* currentContentViewController() const;
    // None before the section's first show.
    QWidget* screen(Section section) const;

    // ---- Title-bar commands ----------------------------------------------------------------
    void shareButtonHandler();
    // Pops the data menu up below the "Inventory data" button.
    void exportButtonHandler();
    // While the data menu is popped up at the button (and while the command chosen in it
    // runs), not while it is shown from the menu bar.
    bool dataMenuAtButton() const { return m_dataMenuAtButton; }
    // The "Inventory data" button's images while a cloud-drive backup runs, and back.
    void showBackupRunning(bool running);
    // The title bar's status line while a phone's transfer runs, and for a while after it.
    void showTransfer(bool running, int itemsReceived);
    // How long the line stays after a transfer has ended.
    static constexpr int transferLineAfterMs = 10'000;
    // Shows the question whether to open the user manual, or closes it when it is shown.
    void helpButtonHandler();
    Popover* GetManualPopover() const;
    void helpClick();

protected:
    // Closing the main window ends the application: it asks mayQuit() first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideContentUntilSetUp();
    void setUpOrLock();
    // The automatic update check, unless switched off, once the inventory is installed.
    void scheduleUpdateCheck();
    void loadOpenInventory();
    void loadInBackground(std::function<void(const QString& error)> installed);
    // Runs now, or once the start-up load has installed its inventory.
    void whenInventoryInstalled(std::function<void()> then);
    void openStartScreen();
    void registerObservers();
    void connectTitleBar();
    void showWelcomeChoice();
    // Shows the section once the popovers over the screen it replaces have closed, then runs
    // shown; false when the switch waits for an editor's question (or was dropped).
    bool switchSection(Section section, const QString& itemID,
                       const std::function<void()>& shown = {});
    // Asks the popovers shown over the current screen to close; true when none is left. An
    // editor that asks keeps its popover shown: then runs once it has closed, and never when
    // the user keeps it open.
    bool leaveCurrentScreen(const std::function<void()>& then);
    // The section as its button shows it, then shown.
    void pressSection(Section section, WindowButton* button, const std::function<void()>& shown);
    void showSection(Section section, const QString& itemID);
    QWidget* makeScreen(Section section);
    void jumpHandler(const QVariant& object);
    void finishInventorySwitch(const QString& error);
    void tellUnreadableFileKept(const QString& path);
    void tellLoadNotices();
    void tellReadingNote();
    // An automatic backup that left files out or failed: told once a run, the backup log
    // holding the rest.
    void tellAutomaticBackup(const BackupResult& result);
    QMenu* shareMenu();

    SectionRegistry m_registry;
    std::unique_ptr<MainWindow> m_window;
    AppMenus* m_menus;
    ApplicationTimers m_timers;
    SBBonjourServer* m_bonjourServer = nullptr;
    UnshownReminders* m_unshownReminders = nullptr;
    QTimer m_updateCheck;
    bool m_updateCheckAtUnlock = false;
    QTimer m_transferLineEnd;
    Hooks m_hooks;
    InventoryReader m_readInventory = &QNData::readApplicationData;
    QList<std::function<void()>> m_afterStartupLoad;
    QHash<int, QPointer<QWidget>> m_screens;
    QPointer<QMenu> m_shareMenu;
    QPointer<Popover> m_manualPopover;
    bool m_usePasswords = false;
    bool m_initializedAfterPwd = false;
    bool m_startupLoadRunning = false;
    bool m_dataMenuAtButton = false;
    bool m_quitAgreed = false;
    bool m_toldAutomaticBackup = false;
};
