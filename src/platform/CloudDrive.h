#pragma once

#include <QString>

// The cloud drive: a folder the user chooses that a sync client keeps in the cloud (the setting
// "CloudDriveFolder"). The application's container in it is the folder itself.
class CloudDrive {
public:
    static constexpr const char* FolderKey = "CloudDriveFolder";

    // The folder as chosen; empty when none is.
    static QString folder();
    static void setFolder(const QString& folder);

    // Signed in: a folder is chosen and usable.
    static bool isSignedIn();
    // Usable as the drive: an absolute path to a folder that exists, can be written to and lies
    // outside the application's data folder. Backups are made in the data folder, so a drive
    // inside it would carry every earlier backup into the next.
    static bool isUsable(const QString& folder);
    // The folder is the application's data folder or lies inside it.
    static bool isInsideDataFolder(const QString& folder);
    // The folder while signed in, else empty.
    static QString container();

    // Moves the file to the target in the drive: into "<target>.part" (a rename, or across file
    // systems a copy synced to disk), which is then renamed to the target: over a file there
    // only with Replace::Yes. Null on success, else the system's reason; the target is then as
    // it was and no part is left.
    enum class Replace { No, Yes };
    static QString moveItem(const QString& source, const QString& target, Replace replace);
};
