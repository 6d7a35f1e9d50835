#include "AppDelegate.h"

#include "Appearance.h"
#include "MainWindow.h"
#include "SettingKeys.h"
#include "Sidebar.h"
#include "TitleBar.h"
#include "UnshownReminders.h"
#include "UsageReporter.h"
#include "WindowButton.h"
#include "WindowFrame.h"
#include "app/core/IssueReport.h"
#include "companion/SBBonjourServer.h"
#include "media/core/StagedCopy.h"
#include "platform/AppPaths.h"
#include "platform/MakerLinks.h"
#include "platform/NotificationCenter.h"
#include "platform/NotificationNames.h"
#include "platform/UserDefaults.h"
#include "store/data/FileModelStore.h"
#include "store/data/QNData.h"
#include "ui/common/DesktopLinks.h"
#include "ui/common/Dialogs.h"
#include "ui/common/FocusRingStyle.h"
#include "ui/common/SaveInputHold.h"
#include "ui/common/SaveRunner.h"
#include "ui/common/UnsavedChangeQuestion.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QWindow>

#include <exception>
#include <utility>

namespace {

const QString kFrame = QStringLiteral("mcmain");
// Whether the window was maximised; the frame stays the one it goes back to.
const QString kFrameMaximized = QStringLiteral("mcmain_maximized");
const QString kToolTipDelay = QStringLiteral("NSInitialToolTipDelay");
// Also the toolkit's own tool-tip delay, so storing it is all that is needed.
const int kToolTipDelayMs = 700;

QList<QRect> availableScreens()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

// The window system's title bar and borders, once known; until the window is shown, enough
// for the usual ones, so that the title bar is not placed above the screen.
QMargins decorationOf(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    return known.isNull() ? WindowFrame::assumedDecoration() : known;
}

} // namespace

AppDelegate::AppDelegate(SectionRegistry registry, QObject* parent)
    : QObject(parent), m_registry(std::move(registry)), m_window(std::make_unique<MainWindow>()),
      m_menus(new AppMenus(m_window.get()))
{
    // Every control then shows clearly when it has the keys.
    FocusRingStyle::install();
    m_updateCheck.setSingleShot(true);
    m_updateCheck.setInterval(UpdateCheckDelayMs);
    connect(&m_updateCheck, &QTimer::timeout, this, [this] {
        // Locked again meanwhile: the offer waits for the unlock.
        if (isLocked())
            m_updateCheckAtUnlock = true;
        else if (m_hooks.checkForUpdates)
            m_hooks.checkForUpdates(false);
    });
    connect(m_window->sidebar(), &Sidebar::sectionPressed, this,
            &AppDelegate::sectionButtonPressed);
    connect(&m_timers, &ApplicationTimers::automatedBackupRunning, this,
            &AppDelegate::showBackupRunning);
    connect(&m_timers, &ApplicationTimers::automatedBackupTroubled, this,
            &AppDelegate::tellAutomaticBackup);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    applicationWillBecomeActive();
            });
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        applicationShouldTerminate();
        applicationWillTerminate();
    });
    m_menus->setHandler(AppMenus::Command::Quit, [this] {
        if (mayQuit())
            QCoreApplication::quit();
    });
    m_menus->setHandler(AppMenus::Command::Help, [this] { helpClick(); });
    m_menus->setHandler(AppMenus::Command::ReportAnIssue, [this] {
        if (!IssueReport::reportingAnIssue())
            DesktopLinks::mailNotStarted(m_window.get(), MakerLinks::supportAddresses());
    });
    m_menus->setHandler(AppMenus::Command::FileNew, [this] { fileNewMenuHandler(); });
    m_menus->setHandler(AppMenus::Command::FileOpen, [this] { fileOpenMenuHandler(); });
    m_menus->setHandler(AppMenus::Command::FileManage, [this] { fileManageMenuHandler(); });
    m_menus->setHandler(AppMenus::Command::ShareMenu, [this] { shareButtonHandler(); });
    m_menus->setHandler(AppMenus::Command::FeatureRequest, [this] {
        if (!IssueReport::featureRequest())
            DesktopLinks::mailNotStarted(m_window.get(), MakerLinks::supportAddresses());
    });
    m_menus->setHandler(AppMenus::Command::DataMenu, [this] { exportButtonHandler(); });
    m_menus->setHandler(AppMenus::Command::ManualQuestion, [this] { helpButtonHandler(); });
    QNData::shared()->setWindowTitleRefresh([self = QPointer<AppDelegate>(this)] {
        if (self)
            self->setWindowTitleFileName();
    });
    ApplicationDelegate::setShared(this);
    m_window->installEventFilter(this);
    hideContentUntilSetUp();
}

AppDelegate::~AppDelegate()
{
    QNData::shared()->setWindowTitleRefresh({});
    if (ApplicationDelegate::shared() == this)
        ApplicationDelegate::setShared(nullptr);
}

// The window shows only its title strip until it is set up.
void AppDelegate::hideContentUntilSetUp()
{
    m_window->mainView()->hide();
}

void AppDelegate::applicationWillFinishLaunching()
{
    UserDefaults::setValue(kToolTipDelay, kToolTipDelayMs);
    m_window->setGeometry(WindowFrame::restore(UserDefaults::stringForKey(kFrame),
                                               availableScreens(), decorationOf(*m_window)));
    if (UserDefaults::boolForKey(kFrameMaximized))
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
    m_window->show();
    m_window->activateWindow();
    m_window->raise();
}

void AppDelegate::applicationDidFinishLaunching()
{
    m_usePasswords = true;
    UsageReporter::shared().start();
    UsageReporter::shared().setServicesEnabled(UsageReporter::allowedByUser());
    try {
        cleanupOldReportFiles();
        // Files an attach of the last run was cut off with; no other process serves the folder.
        StagedCopy::removeLeftovers(AppPaths::documentsFolder());
        setUpOrLock();
        loadOpenInventory();
        whenInventoryInstalled([this] { setWindowTitleFileName(); });
        // A locked start offers no update over the lock: the check waits for the first unlock.
        if (m_initializedAfterPwd)
            scheduleUpdateCheck();
    } catch (const std::exception& e) {
        qWarning("Start-up stopped early: %s", e.what());
    }
    registerObservers();
    m_unshownReminders = new UnshownReminders(
        m_window.get(), [this] { return isLocked(); }, this);
    // The event pass and the backup check read the records: not before they are installed.
    whenInventoryInstalled([this] { m_timers.startApplicationTimer(); });
    m_menus->communicationLogSeparator()->setVisible(true);
    m_menus->action(AppMenus::Command::CommunicationLog)->setVisible(true);
    // The companion saves without a HUD; input waits for its conversion all the same.
    SaveInputHold::install();
    m_bonjourServer = new SBBonjourServer(this);
    // Queued, so that the alert opens from the event loop, never inside a transfer's step.
    connect(
        m_bonjourServer, &SBBonjourServer::saveFailed, this,
        [this](const QString& error) {
            Dialogs::warning(m_window.get(), tr("ERROR: %1").arg(error));
        },
        Qt::QueuedConnection);
    connect(m_bonjourServer, &SBBonjourServer::transferChanged, this, &AppDelegate::showTransfer);
    m_transferLineEnd.setSingleShot(true);
    connect(&m_transferLineEnd, &QTimer::timeout, this,
            [this] { m_window->titleBar()->setStatusLine(QString()); });
    m_bonjourServer->setApprover([this](const QString& address, std::function<void(bool)> answer) {
        return Dialogs::ask(
            m_window.get(),
            tr("Allow the device at %1 to exchange inventory data with this computer?")
                .arg(address),
            QMessageBox::Yes | QMessageBox::No,
            {{QMessageBox::Yes, tr("Allow")}, {QMessageBox::No, tr("Deny")}},
            [answer](QMessageBox::StandardButton button) { answer(button == QMessageBox::Yes); });
    });
    if (m_initializedAfterPwd)
        startCompanionService();
}

// With a stored password the lock comes first, and the window is set up at the first unlock.
void AppDelegate::setUpOrLock()
{
    m_initializedAfterPwd = false;
    if (m_hooks.passwordIsSet && m_hooks.passwordIsSet()) {
        disableManuItems();
        if (m_hooks.showPwdWindow)
            m_hooks.showPwdWindow();
        return;
    }
    m_usePasswords = false;
    setupMainWindow();
    openStartScreen();
    m_initializedAfterPwd = true;
    m_window->mainView()->show();
}

// The window does not wait for a large inventory: the screens show none until the install,
// which posts "dataReFetched". A data file that cannot be read leaves an empty inventory; the
// user is told why once the window is up, and start-up goes on. So is the user told what became
// of a restore that the end of the last run cut off.
void AppDelegate::loadOpenInventory()
{
    loadInBackground([this](const QString& error) {
        m_startupLoadRunning = false;
        for (const auto& then : std::exchange(m_afterStartupLoad, {}))
            then();
        const QNData::RestoreNote restore = QNData::shared()->takeInterruptedRestoreNote();
        if (!restore.text.isEmpty())
            QTimer::singleShot(0, this, [this, restore] {
                const auto show = restore.failed ? &Dialogs::warning : &Dialogs::information;
                show(m_window.get(), tr("Interrupted restore"), restore.text);
            });
        tellLoadNotices();
        if (error.isNull())
            return;
        QTimer::singleShot(0, this, [this, error] {
            Dialogs::warning(m_window.get(), tr("Error opening inventory file"), error);
        });
    });
    // Once the load is under way, which cannot install before the event loop runs again.
    m_startupLoadRunning = true;
}

// The request is made here, the data file read into fresh records on a worker under the
// window's progress HUD, and the result installed back here: nothing touches the records in
// use meanwhile.
void AppDelegate::loadInBackground(std::function<void(const QString& error)> installed)
{
    const QNData::LoadRequest request = QNData::shared()->prepareLoad();
    QPointer<AppDelegate> self = this;
    SaveRunner::run<QNData::LoadResult>(
        m_window.get(), QString(), [request, read = m_readInventory] { return read(request); },
        [self, installed = std::move(installed)](QNData::LoadResult result) {
            const QString error = QNData::shared()->install(std::move(result));
            if (self)
                installed(error);
        });
}

void AppDelegate::whenInventoryInstalled(std::function<void()> then)
{
    if (m_startupLoadRunning)
        m_afterStartupLoad.append(std::move(then));
    else
        then();
}

// A device's items are stored into the open inventory: not before it is installed, and not
// when the application was locked again meanwhile.
void AppDelegate::startCompanionService()
{
    whenInventoryInstalled([this] {
        const bool enabled = !UserDefaults::contains(SettingKeys::CompanionExchange) ||
                             UserDefaults::boolForKey(SettingKeys::CompanionExchange);
        if (m_bonjourServer && enabled && !isLocked())
            m_bonjourServer->startBroadCasting();
    });
}

void AppDelegate::stopCompanionService()
{
    if (m_bonjourServer)
        m_bonjourServer->stopBroadcasting();
}

void AppDelegate::applicationWillBecomeActive()
{
    if (UserDefaults::contains(SettingKeys::SelectedAppearance))
        Appearance::apply(int(UserDefaults::integerForKey(SettingKeys::SelectedAppearance)));
}

void AppDelegate::applicationShouldTerminate()
{
    stopCompanionService();
}

bool AppDelegate::mayQuit()
{
    if (m_quitAgreed)
        return true;
    if (!UnsavedChangeQuestion::mayLeaveEditors(m_window.get()))
        return false;
    if (!QNData::shared()->lastSaveFailed())
        return true;
    const QMessageBox::StandardButton answer = Dialogs::alert(
        m_window.get(), Dialogs::Kind::Warning, tr("The last save did not succeed."),
        tr("Changes made since the last save that succeeded may be missing from the data file, "
           "and would be lost on quitting."),
        QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel,
        {{QMessageBox::Discard, tr("Quit Anyway")}});
    m_quitAgreed = answer == QMessageBox::Discard;
    return m_quitAgreed;
}

bool AppDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get() && event->type() == QEvent::Close && !mayQuit()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::applicationWillTerminate()
{
    m_timers.stopApplicationTimer();
    UserDefaults::setValue(kFrame, WindowFrame::toString(m_window->normalGeometry()));
    UserDefaults::setValue(kFrameMaximized, m_window->isMaximized());
}

void AppDelegate::initAfterPwdCompleted()
{
    setupMainWindow();
    openStartScreen();
    m_initializedAfterPwd = true;
    NotificationCenter::defaultCenter()->post(NotificationNames::dataReFetched);
    m_window->mainView()->show();
    scheduleUpdateCheck();
}

void AppDelegate::scheduleUpdateCheck()
{
    if (!UserDefaults::boolForKey(SettingKeys::DontNotifyOnUpdate))
        whenInventoryInstalled([this] { m_updateCheck.start(); });
}

void AppDelegate::setupMainWindow()
{
    TitleBar* bar = m_window->titleBar();
    bar->addTitleImage();
    m_menus->action(AppMenus::Command::Welcome)->setVisible(true);
    if (bar->addButtons())
        connectTitleBar();
    m_window->sidebar()->setupSidebar();
    showWelcomeChoice();
}

void AppDelegate::showWelcomeChoice()
{
    if (!UserDefaults::boolForKey(SettingKeys::HideOnboarding)) {
        if (m_hooks.showOnboardingView)
            m_hooks.showOnboardingView();
    } else if (m_hooks.whatsNewNeedsDisplay && m_hooks.whatsNewNeedsDisplay() &&
               m_hooks.showWhatsNewView) {
        m_hooks.showWhatsNewView();
    }
}

void AppDelegate::openStartScreen()
{
    if (UserDefaults::contains(SettingKeys::StartupForm) &&
        UserDefaults::integerForKey(SettingKeys::StartupForm) != 1)
        showDashboardView();
    else
        sectionButtonPressed(Section::InventoryItems,
                             m_window->sidebar()->button(Section::InventoryItems));
}

void AppDelegate::registerObservers()
{
    NotificationCenter* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::JumpToItem, this,
                    [this](const NotificationCenter::Notification& n) { jumpHandler(n.object); });
    center->observe(NotificationNames::openInventoryFile, this,
                    [this](const NotificationCenter::Notification&) {
                        whenInventoryInstalled([this] { openInventoryFile(); });
                    });
    // A rename of the open inventory shows in the title at once.
    center->observe(NotificationNames::fileInfoRecordSaved, this,
                    [this](const NotificationCenter::Notification&) {
                        whenInventoryInstalled([this] { setWindowTitleFileName(); });
                    });
    center->observe(NotificationNames::unreadableDataFileKept, this,
                    [this](const NotificationCenter::Notification& n) {
                        tellUnreadableFileKept(n.object.toString());
                    });
    center->observe(NotificationNames::LoadSampleData, this,
                    [this](const NotificationCenter::Notification&) {
                        whenInventoryInstalled([this] { laodSampleData(); });
                    });
}

void AppDelegate::laodSampleData()
{
    if (isLocked() || !UnsavedChangeQuestion::mayLeaveEditors(m_window.get()))
        return;
    if (m_hooks.closeOnboardingSheet)
        m_hooks.closeOnboardingSheet();
    const QNData::SampleDataResult result = QNData::shared()->getTrialApplicationData();
    if (!result.error.isNull()) {
        Dialogs::warning(m_window.get(), tr("The sample inventory could not be loaded."),
                         result.message());
        return;
    }
    QString text = result.message();
    // Loaded over the sample, nothing new is kept; the copy from before it still is.
    const std::optional<QNData::KeptCopy> earlier =
        result.keptAs.isEmpty() ? QNData::keptBeforeSample(AppPaths::documentsFolder())
                                : std::nullopt;
    if (earlier)
        text +=
            QLatin1Char('\n') + tr("Your data from before the sample data is still kept as \"%1\".")
                                    .arg(QDir::toNativeSeparators(earlier->path));
    if (!result.keptAs.isEmpty() || earlier)
        text += QLatin1Char('\n') + tr("To put it back, choose \"Put Back Earlier Data\" in "
                                       "File > Manage Inventory Files.");
    Dialogs::information(m_window.get(), tr("The sample inventory is loaded."), text);
}

void AppDelegate::tellAutomaticBackup(const BackupResult& result)
{
    if (m_toldAutomaticBackup)
        return;
    m_toldAutomaticBackup = true;
    const QString more = tr("Help > Backup Log tells more. This is not said again until the "
                            "application is started again.");
    if (result.isStored())
        Dialogs::warning(m_window.get(),
                         tr("The automatic backup to the cloud drive folder left files out."),
                         result.text + QStringLiteral("\n\n") + more);
    else
        Dialogs::critical(m_window.get(),
                          tr("The automatic backup to the cloud drive folder "
                             "failed."),
                          result.text + QStringLiteral("\n\n") + more);
}

void AppDelegate::setWindowTitleFileName()
{
    m_window->setWindowTitle(
        QStringLiteral("(%1)").arg(FileModelStore::shared()->currentFileDisplayName()));
}

void AppDelegate::disableManuItems()
{
    m_menus->setDataItemsEnabled(false);
}

void AppDelegate::enableManuItems()
{
    m_menus->setDataItemsEnabled(true);
}

void AppDelegate::setLocked(bool locked)
{
    m_menus->setLocked(locked);
    if (!locked && std::exchange(m_updateCheckAtUnlock, false))
        m_updateCheck.start();
    // Queued: the lock's overlay closes first.
    if (!locked && m_unshownReminders)
        QMetaObject::invokeMethod(m_unshownReminders, &UnshownReminders::showWhenInFront,
                                  Qt::QueuedConnection);
}

bool AppDelegate::isLocked() const
{
    return m_menus->isLocked();
}

void AppDelegate::closePreferencesWindow()
{
    if (m_hooks.closePreferencesWindow)
        m_hooks.closePreferencesWindow();
}

void AppDelegate::fileLog(const QString&) {}

void AppDelegate::cleanupOldReportFiles()
{
    AppPaths::removeReportFiles();
}

void AppDelegate::showBackupRunning(bool running)
{
    TitleBar* bar = m_window->titleBar();
    WindowButton* button = bar->button(TitleBar::Button::InventoryData);
    if (!button)
        return;
    // The hover image stays as it is: only the normal, pressed and inactive ones show the backup.
    const QString busy = QStringLiteral("DocumentR");
    if (running)
        button->setImages(busy, button->imageName(WindowButton::State::Hover), busy, busy);
    else
        bar->resetImages(TitleBar::Button::InventoryData);
}

// What the last load found and mended, or opened in place of what was asked, and what it kept
// of the records that they could not read.
void AppDelegate::tellLoadNotices()
{
    const QStringList notices = QNData::shared()->takeLoadNotices();
    if (!notices.isEmpty())
        QTimer::singleShot(0, this, [this, notices] {
            Dialogs::warning(m_window.get(), tr("Not every inventory is as it was listed."),
                             notices.join(QStringLiteral("\n\n")));
        });
    tellReadingNote();
}

void AppDelegate::tellReadingNote()
{
    const QString note = QNData::shared()->takeReadingNote();
    if (!note.isEmpty())
        QTimer::singleShot(0, this, [this, note] {
            Dialogs::warning(m_window.get(), tr("Opening the inventory"), note);
        });
}

void AppDelegate::showTransfer(bool running, int itemsReceived)
{
    TitleBar* bar = m_window->titleBar();
    if (running) {
        m_transferLineEnd.stop();
        bar->setStatusLine(
            tr("Phone transfer running: %Ln item(s) received", nullptr, itemsReceived));
        return;
    }
    bar->setStatusLine(tr("Phone transfer finished: %Ln item(s) received", nullptr, itemsReceived));
    m_transferLineEnd.start(transferLineAfterMs);
}

void AppDelegate::tellUnreadableFileKept(const QString& path)
{
    // After the save that moved the file has finished, not inside it.
    QTimer::singleShot(0, this, [this, path] {
        Dialogs::warning(
            m_window.get(), tr("The inventory's data file could not be read."),
            tr("It was kept as \"%1\", and a new data file was saved in its place.").arg(path));
    });
}
