#pragma once

#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QSet>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

// The menu bar of the main window and its commands. Each command is one QAction, shared by the
// menu bar, the menus popped up at the title-bar buttons and the buttons themselves. A command
// is enabled only once a handler is set for it: the parts of the application that are not
// built yet leave their commands present but disabled. While the application is locked only the
// commands of onWhileLocked() stay on, and the others' handlers are not run, however their
// action is triggered: a command added later is locked unless it is named there.
class AppMenus : public QObject {
    Q_OBJECT

public:
    enum class Command {
        // The ten data menu items, in the order in which they are enabled and disabled.
        BackupNow,
        Backup,
        Restore,
        Import,
        Export,
        ExportCSV,
        ImportCSV,
        BulkImport,
        DeleteAll,
        Preferences,
        // The inventory file commands of the File menu.
        FileNew,
        FileOpen,
        FileManage,
        // The others.
        Lock,
        About,
        Welcome,
        CommunicationLog,
        BackupLog,
        WhatsNew,
        CheckForUpdates,
        Help,
        ReportAnIssue,
        Quit,
        AddNewRecord,
        // The title-bar buttons of their own and what their menus offer; in no menu of the bar.
        ShareMenu,
        FeatureRequest,
        DataMenu,
        ManualQuestion,
        // The developer's test popover: a key, no menu item.
        TestView
    };
    static const QList<Command>& dataItems();
    // What neither shows nor changes the inventory, so that it may run while locked.
    static const QSet<Command>& onWhileLocked();

    explicit AppMenus(QMainWindow* window);

    QAction* action(Command command) const;
    // The data menu: exports, imports, backups and the delete-all command.
    QMenu* backupMenu() const { return m_backupMenu; }
    QAction* communicationLogSeparator() const { return m_commLogSeparator; }

    void setHandler(Command command, std::function<void()> handler);
    bool hasHandler(Command command) const;
    // Turns the ten data menu items on or off; an item without a handler stays off.
    void setDataItemsEnabled(bool enabled);
    // Turns every command but those of onWhileLocked() off, whatever else would turn it on.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // Keeps a command off while blocked, whatever else would turn it on.
    void setBlocked(Command command, bool blocked);

private:
    // In the menu, or in none when it is null.
    QAction* add(QMenu* menu, Command command, const QString& text,
                 const QKeySequence& key = QKeySequence());
    void updateEnabled(Command command);
    bool refusedWhileLocked(Command command) const;

    QHash<Command, QAction*> m_actions;
    QHash<Command, std::function<void()>> m_handlers;
    QSet<Command> m_blocked;
    QMenu* m_backupMenu = nullptr;
    QAction* m_commLogSeparator = nullptr;
    bool m_dataItemsEnabled = true;
    bool m_locked = false;
};
