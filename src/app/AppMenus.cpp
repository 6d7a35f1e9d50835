/*
 * Builds the menu bar and decides which commands may run. The constructor makes one action per
 * command through add(), all disabled, and handlers arrive later. Handlers, lock, data-item switch
 * and blocked commands are stored apart; each setter changes its own part and has updateEnabled()
 * work out the state afresh, so the setters may be called in any order.
 */
#include "AppMenus.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

const QList<AppMenus::Command>& AppMenus::dataItems()
{
    // Preferences is listed although it sits in the Edit menu, so setDataItemsEnabled(false) turns
    // it off as well.
    static const QList<Command> items = {
        Command::BackupNow, Command::Backup,     Command::Restore,   Command::Import,
        Command::Export,    Command::ExportCSV,  Command::ImportCSV, Command::BulkImport,
        Command::DeleteAll, Command::Preferences};
    return items;
}

// The lock's own command, the about box and quitting; everything else waits for the unlock.
const QSet<AppMenus::Command>& AppMenus::onWhileLocked()
{
    static const QSet<Command> commands = {Command::Lock, Command::About, Command::Quit};
    return commands;
}

// Every value of Command needs its add() call here, because updateEnabled() counts on finding an
// action for whatever command it is given.
AppMenus::AppMenus(QMainWindow* window) : QObject(window)
{
    QMenuBar* bar = window->menuBar();

    QMenu* file = bar->addMenu(tr("&File"));
    add(file, Command::FileNew, tr("New Inventory File..."), QKeySequence::New);
    add(file, Command::FileOpen, tr("Open Inventory File..."), QKeySequence::Open);
    add(file, Command::FileManage, tr("Manage Inventory Files..."));
    file->addSeparator();
    add(file, Command::AddNewRecord, tr("New Value Snapshot..."));
    file->addSeparator();
    add(file, Command::Lock, tr("Lock the Application"), QKeySequence(Qt::CTRL | Qt::Key_L));
    file->addSeparator();
    add(file, Command::Quit, tr("&Quit"), QKeySequence::Quit);

    QMenu* edit = bar->addMenu(tr("&Edit"));
    add(edit, Command::Preferences, tr("Preferences..."), QKeySequence(Qt::CTRL | Qt::Key_Comma));

    m_backupMenu = bar->addMenu(tr("&Data"));
    add(m_backupMenu, Command::Export, tr("Export to JSON File..."));
    add(m_backupMenu, Command::ExportCSV, tr("Export to CSV File..."));
    m_backupMenu->addSeparator();
    add(m_backupMenu, Command::ImportCSV, tr("Import from CSV File..."));
    add(m_backupMenu, Command::BulkImport, tr("Bulk Image Import..."));
    m_backupMenu->addSeparator();
    add(m_backupMenu, Command::BackupNow, tr("Back Up to the Cloud Drive Now"));
    add(m_backupMenu, Command::Backup, tr("Back Up to a File..."));
    add(m_backupMenu, Command::Restore, tr("Restore from a File..."));
    add(m_backupMenu, Command::Import, tr("Import Records from a Backup..."));
    m_backupMenu->addSeparator();
    add(m_backupMenu, Command::DeleteAll, tr("Delete All Data..."));

    QMenu* help = bar->addMenu(tr("&Help"));
    // Visibility is separate from enabling: setting a handler enables this item but does not show
    // it.
    add(help, Command::Welcome, tr("Welcome to Stowbook"))->setVisible(false);
    add(help, Command::WhatsNew, tr("What's New in Stowbook"));
    add(help, Command::Help, tr("Stowbook on the Web"));
    add(help, Command::ReportAnIssue, tr("Report an Issue ..."));
    add(help, Command::CheckForUpdates, tr("Check for Updates..."));
    // Kept in a member so that it can be shown along with the Communication Log item, which is
    // hidden at first too.
    m_commLogSeparator = help->addSeparator();
    m_commLogSeparator->setVisible(false);
    add(help, Command::CommunicationLog, tr("Communication Log"))->setVisible(false);
    add(help, Command::BackupLog, tr("Backup Log"));
    help->addSeparator();
    add(help, Command::About, tr("About Stowbook"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));

    // The buttons show images, not these actions' texts.
    add(nullptr, Command::ShareMenu, QString());
    add(nullptr, Command::FeatureRequest, tr("Feature request"));
    add(nullptr, Command::DataMenu, QString());
    add(nullptr, Command::ManualQuestion, QString());
    add(nullptr, Command::TestView, QString(),
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_T));
}

QAction* AppMenus::add(QMenu* menu, Command command, const QString& text, const QKeySequence& key)
{
    // An action made by a menu belongs to that menu; one without a menu belongs to this object.
    QAction* action = menu ? menu->addAction(text) : new QAction(text, this);
    action->setShortcut(key);
    action->setEnabled(false);
    // The action's own check is not enough: its triggered signal can be sent directly.
    connect(action, &QAction::triggered, this, [this, command] {
        if (refusedWhileLocked(command))
            return;
        // Looked up at the moment of triggering, so a handler set or replaced after this
        // connection was made is the one that runs.
        if (const auto handler = m_handlers.value(command))
            handler();
    });
    m_actions.insert(command, action);
    return action;
}

QAction* AppMenus::action(Command command) const
{
    return m_actions.value(command);
}

void AppMenus::setHandler(Command command, std::function<void()> handler)
{
    // A second call replaces the earlier handler, and an empty function turns the command off
    // again.
    m_handlers.insert(command, std::move(handler));
    updateEnabled(command);
}

bool AppMenus::hasHandler(Command command) const
{
    // A command never given a handler yields an empty function, which converts to false.
    return bool(m_handlers.value(command));
}

void AppMenus::setDataItemsEnabled(bool enabled)
{
    m_dataItemsEnabled = enabled;
    for (Command command : dataItems())
        updateEnabled(command);
}

void AppMenus::setLocked(bool locked)
{
    // Stored before the loop, since updateEnabled() reads it. Unlocking needs no record of earlier
    // states: each one is worked out again from the other conditions.
    m_locked = locked;
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it)
        updateEnabled(it.key());
}

bool AppMenus::refusedWhileLocked(Command command) const
{
    return m_locked && !onWhileLocked().contains(command);
}

void AppMenus::setBlocked(Command command, bool blocked)
{
    // A set and not a count: blocking a command twice is undone by unblocking it once.
    if (blocked)
        m_blocked.insert(command);
    else
        m_blocked.remove(command);
    updateEnabled(command);
}

void AppMenus::updateEnabled(Command command)
{
    // All four conditions must hold. Export with a handler is on at first;
    // setDataItemsEnabled(false) turns it off, and if the lock is then set and released it is
    // still off until the data items are enabled again.
    const bool on = hasHandler(command) && !refusedWhileLocked(command) &&
                    (m_dataItemsEnabled || !dataItems().contains(command)) &&
                    !m_blocked.contains(command);
    m_actions.value(command)->setEnabled(on);
}
