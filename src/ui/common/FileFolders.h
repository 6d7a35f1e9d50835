#pragma once

#include <QCoreApplication>
#include <QString>

// Where each kind of file dialog starts and which files it offers. A dialog starts in the
// folder last used for its kind, so that a user who keeps exports or backups together finds
// them again, and in the user's Documents folder before the first use.
class FileFolders {
    Q_DECLARE_TR_FUNCTIONS(FileFolders)

public:
    enum class Kind {
        Pdf,
        Csv,
        Json,
        Backup,
        VCard,
        Image,
        Document,
        ImportFolder,
        ExportFolder,
        DownloadFolder,
        CloudFolder
    };

    static QString startFolder(Kind kind);
    // Keeps the folder of a chosen file, or a chosen folder itself, as the kind's next start.
    static void remember(Kind kind, const QString& chosenPath);
    // The kind's own files first, all files second; empty for the folder kinds.
    static QString filter(Kind kind);
};
