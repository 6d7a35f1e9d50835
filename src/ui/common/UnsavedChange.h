#pragma once

#include "store/mapping/DetachedCopy.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// What an editor changed in the store since the last save of it that succeeded: a new record
// it inserted, or the fields of the stored record it edits. The editor keeps the change across
// a failed save, so that the next Save saves it again; when the editor closes instead (Cancel,
// Escape, its command again), the change is taken back: a new record leaves the store, as one
// cancelled before its first Save leaves nothing behind, and a stored record gets back the
// values the store last saved, so that no later save writes what the user cancelled. A close
// while a save runs leaves the decision to the save's end, which may come after the editor is
// gone.
class UnsavedChange : public QObject {
public:
    // Watches the editor: a hide that is not the desktop's (minimising) nor a cover's over its
    // popover (Popover::suspend()) is its closing, and a show opens it again.
    explicit UnsavedChange(QWidget* editor);
    ~UnsavedChange() override;

    // The editor changes the store; undo takes the change back. It may run after the editor is
    // gone, so it holds what it needs itself. Only the first change since the last successful
    // save counts: its undo goes back to what that save wrote.
    void changed(std::function<void()> undo);
    // Whether a change waits for a save that succeeds.
    bool isPending() const { return bool(m_state->undo); }
    // The change waiting went with a record that is no longer in the open inventory: there is
    // nothing left to take back.
    void forget() { m_state->undo = {}; }
    // The undo of a change to a stored record: every field back as it is now, the record's
    // lists included (an editor may change them in place).
    template <class R> static std::function<void()> restoring(const std::shared_ptr<R>& record)
    {
        return [record, saved = detachedCopy(*record)] { *record = *saved; };
    }
    // A save starts; the result is called with its outcome, whether or not the editor is
    // still there. A change whose save succeeded is the store's for good.
    std::function<void(bool succeeded)> saveStarted();
    // The editor closes; Cancel says so before it closes the window.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        std::function<void()> undo;
        bool saving = false;
        bool closed = false;

        void undoUnlessSaving();
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
