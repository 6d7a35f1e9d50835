#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// The new record an editor put into the store when Save passed its checks, for as long as no
// save of it has succeeded. The editor keeps it across a failed save, so that the next Save
// saves that same record; when the editor closes instead (Cancel, Escape, its command again),
// the record leaves the store, as a new record cancelled before its first Save leaves nothing
// behind. A close while a save runs leaves the decision to the save's end, which may come
// after the editor is gone.
class UnsavedInsert : public QObject {
public:
    // Watches the editor: a hide that is not the desktop's (minimising) is its closing, and a
    // show opens it again.
    explicit UnsavedInsert(QWidget* editor);
    ~UnsavedInsert() override;

    // The editor inserted its record; withdraw takes it out of the store again. It may run
    // after the editor is gone, so it holds what it needs itself.
    void inserted(std::function<void()> withdraw);
    // A save starts; the result is called with its outcome, whether or not the editor is
    // still there. A record whose save succeeded is the store's for good.
    std::function<void(bool succeeded)> saveStarted();
    // The editor closes; Cancel says so before it closes the window.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        std::function<void()> withdraw;
        bool saving = false;
        bool closed = false;

        void withdrawUnlessSaving();
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
