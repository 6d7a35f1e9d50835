#pragma once

#include <QString>

#include <functional>

// Shows a file selected in its folder in the user's file manager, through the desktop's
// org.freedesktop.FileManager1 service; where no file manager answers there, the folder is
// opened instead.
class FileManagerLink {
public:
    // Returns at once. done, when given, learns on the GUI thread whether the file manager took
    // the request (true) or the folder was handed to the desktop instead (false).
    static void showItem(const QString& path, std::function<void(bool shownSelected)> done = {});
};
