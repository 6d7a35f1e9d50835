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

    // Signed in: a folder is chosen, exists, can be written to and lies outside the application's
    // data folder. Backups are made in the data folder, so a drive inside it would carry every
    // earlier backup into the next.
    static bool isSignedIn();
    // The folder while signed in, else empty.
    static QString container();

    // Moves the file to the target in the drive: into "<target>.part" (a rename, or across file
    // systems a copy synced to disk), which is then renamed over the target. Null on success,
    // else the reason; the target is then as it was and no part is left.
    static QString moveItem(const QString& source, const QString& target);
};
