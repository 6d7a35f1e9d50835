#pragma once

#include <QString>

#include <functional>

// Shows a file selected in its folder in the user's file manager, through the desktop's
// org.freedesktop.FileManager1 service; where no file manager answers there, the folder is
// opened instead.
class FileManagerLink {
public:
    enum class Shown { Selected, FolderOpened, NotShown };

    // Returns at once. done, when given, learns on the GUI thread how the file was shown: by
    // the file manager, in its folder handed to the desktop, or not at all.
    static void showItem(const QString& path, std::function<void(Shown shown)> done = {});
};
