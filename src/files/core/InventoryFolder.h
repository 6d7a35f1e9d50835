#pragma once

#include <QString>

#include <functional>

// The folder of an inventory other than the primary one: the subfolder of the documents folder
// named by its ID. Deleting it is guarded, since the ID comes from "sbFiles.json", which a
// restored backup or a hand edit can fill with anything.
class InventoryFolder {
public:
    enum class Removal { Removed, Missing, Failed };
    struct Result {
        Removal removal = Removal::Failed;
        QString error; // the reason when Failed
    };

    static QString path(const QString& documentsFolder, const QString& id);
    // Null when the inventory with this ID may be deleted, else the reason: the ID must be a
    // plain name, neither the primary's "1" nor the open inventory's, and its folder a direct
    // child of the documents folder that is no symbolic link.
    static QString refusal(const QString& documentsFolder, const QString& id,
                           const QString& openID);
    // Removes the folder with everything in it. Safe to run off the GUI thread; check refusal()
    // first.
    static Result remove(const QString& documentsFolder, const QString& id);

    // Test seam: called with the folder instead of removing it; its text is the error (null for
    // success). An empty function removes it.
    using Hook = std::function<QString(const QString& folder)>;
    static void setRemoveHook(Hook hook);
};
