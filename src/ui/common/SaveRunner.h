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
class SaveRunner {
public:
    using Done = std::function<void()>;

    // An editor: a failed save shows its reason in errorLabel and leaves the editor open;
    // saved() (the editor's notifications) runs only after a successful save, failed() only
    // after a failed one, once the reason is shown.
    static void saveEditor(QWidget* editor, QLabel* errorLabel, Done saved, Done failed = {});
    // A screen, or a whole window (which is brought to the front again afterwards): a failed
    // save is shown in an alert "ERROR: %1". saved() runs in either case, since the records in
    // memory have changed.
    static void saveScreen(QWidget* screen, Done saved);
    // As saveScreen, for a follow-up that must not run after a failed save: saved() only after
    // a successful save, failed() only after the alert of a failed one.
    static void saveScreenChecked(QWidget* screen, Done saved, Done failed = {});
    // A change that stands only if its save succeeds, such as a delete: change() runs on the GUI
    // thread under the HUD, once the HUD is drawn, so that a long change shows it from its
    // start, and returns what takes the change back. A failed save is shown as by saveScreen,
    // the change is taken back and failed() runs; saved() runs after a successful one.
    static void saveScreenChange(QWidget* screen, std::function<Done()> change, Done saved,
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
