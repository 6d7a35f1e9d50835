#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class AppDelegate;
class PreferencePane;
class PreferencesWindowController;
class QWidget;

// The preferences commands of the application: the window with the General, Inventory Items,
// Security and Backup panes, made at its first opening and kept, and the new value-snapshot
// command.
class AppPreferences : public QObject {
    Q_OBJECT

public:
    using PaneFactory = std::function<PreferencePane*()>;
    using ContentFactory = std::function<QWidget*()>;

    // Plugs the Preferences and new value-snapshot commands into the delegate's menus.
    explicit AppPreferences(AppDelegate* delegate);

    // The backup pane; Backup_SBVC unless another is set. Takes effect at the window's making.
    void setBackupPaneFactory(PaneFactory factory) { m_backupPane = std::move(factory); }
    // The privacy note that the General pane's help button shows; the application's own
    // note until another is set.
    void setPrivacyPolicyFactory(ContentFactory factory) { m_privacyPolicy = std::move(factory); }

    void showPreferences();
    // Closes the window when it has been made.
    void closePreferencesWindow();
    // None before the first showPreferences().
    PreferencesWindowController* preferencesWindowController() const;
    // Asks for a new monthly value snapshot: posts "AddNewRecord".
    void addNewQNRecord();

private:
    AppDelegate* m_delegate;
    QPointer<PreferencesWindowController> m_preferencesWindowController;
    PaneFactory m_backupPane;
    ContentFactory m_privacyPolicy;
};
