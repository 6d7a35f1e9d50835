#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class CommLogWindowController;
class QTextCharFormat;
class QTextEdit;
class QWidget;

// Shows the in-memory logs in a sheet over the main window: the companion service's
// communication log, or the store's open, save, backup and restore logs. Lines are shown as
// stored (each carries its own line breaks), coloured by what they say.
class LogSheet : public QObject {
    Q_OBJECT

public:
    // The companion service's log list; none while the service has none.
    using CommLog = std::function<std::shared_ptr<QStringList>()>;

    LogSheet(QWidget* mainWindow, CommLog commLog, QObject* parent = nullptr);

    void displayCommunicationLog();
    void displayBackupLog();
    void closeCommLogSheet();
    // Empties the view and the log it shows: the communication log, or the store's four logs.
    void clearCommLogSheet();

    // None before the first showing; kept afterwards.
    CommLogWindowController* commLogSheet() const;
    QTextEdit* commLogTextView() const;

    static QTextCharFormat communicationLineFormat(const QString& line);
    static QTextCharFormat backupHeaderFormat();
    static QTextCharFormat backupLineFormat(const QString& line);

private:
    void showSheet();
    void append(const QString& text, const QTextCharFormat& format);

    enum class Shown { Communication, Backup };

    QWidget* m_mainWindow;
    CommLog m_commLog;
    Shown m_shown = Shown::Communication;
    QPointer<CommLogWindowController> m_commLogSheet;
};
