#pragma once

#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QWidget;

// The one way editors and screens save: a ProgressHud over the target, the write on a worker,
// the follow-up on the GUI thread once the HUD is gone. Callers change the records first, on
// the GUI thread, and post their notifications in the follow-up.
//
// A save refused because another program changed the data file since it was opened asks the
// user first. Keeping their version (which the refused save has put beside the data file)
// saves it as the data file, the other program's version going beside it, and the user is
// told both names; the follow-up then runs as after any successful save. Reloading the data
// file (the shell opens it again; an editor closes, its record being gone) or deciding later
// is a failure like any other to the follow-up, but a screen shows no further alert for it.
// A reload asks first, as every replacing of the inventory does, while another editor holds
// changes (UnsavedChangeQuestion::mayReplaceInventory); Keep Editing is deciding later.
class SaveRunner {
public:
    using Done = std::function<void()>;

    // An editor: a failed save shows its reason in errorLabel and leaves the editor open;
    // saved() (the editor's notifications) runs only after a successful save, failed() only
    // after a failed one, once the reason is shown.
    static void saveEditor(QWidget* editor, QLabel* errorLabel, Done saved, Done failed = {});
    // A screen, or a whole window (which is brought to the front again afterwards), that saves
    // what it changed as the user typed (the settings panes): a failed save is shown in an
    // alert "ERROR: %1", and the change stays in memory for the next save. saved() runs in
    // either case.
    static void saveScreen(QWidget* screen, Done saved);
    // The one way a command of a screen or window changes records (a delete, Delete All Data,
    // a drop, a loan return, a date or tag given to items): the store keeps a checkpoint
    // (QNData::checkpoint()), then change() runs on the GUI thread under the HUD, once the HUD
    // is drawn, so that a long change shows it from its start, and the save follows. A command
    // whose save fails is taken back whole, records and attached files, every screen reloads
    // ("dataReFetched"), the reason is shown in an alert "ERROR: %1" and failed() runs; saved()
    // runs after a successful save. Nothing is removed from the disk before that save.
    static void saveCommand(QWidget* screen, Done change, Done saved, Done failed = {});
    // The same for an editor whose Save is such a command (assigning to many items, merging
    // items): a failed save is taken back, its reason shown in errorLabel, and the editor stays
    // open, so that Save can try again.
    static void saveEditorCommand(QWidget* editor, QLabel* errorLabel, Done change, Done saved,
                                  Done failed = {});
    // For a caller that shows a failure in its own way: finished() gets the reason of a failed
    // save, or a null text.
    static void save(QWidget* target, std::function<void(const QString& error)> finished);

    // Other long work under the same HUD (backups, restores, imports, opening an inventory):
    // work runs on a worker and must not touch live records; done runs on the GUI thread.
    static void run(QWidget* target, const QString& label, std::function<void()> work, Done done);
    template <class T>
    static void run(QWidget* target, const QString& label, std::function<T()> work,
                    std::function<void(T)> done)
    {
        auto result = std::make_shared<T>();
        run(
            target, label, [result, work = std::move(work)] { *result = work(); },
            [result, done = std::move(done)] { done(std::move(*result)); });
    }

    static QString savingLabel();
};
