#pragma once

#include <QObject>

#include <functional>

class QWidget;

// The new record an editor put into the store when Save passed its checks, for as long as no
// save of it has succeeded. The editor keeps it across a failed save, so that the next Save
// saves that same record; when the editor closes instead (Cancel, Escape, its command again),
// the record leaves the store, as a new record cancelled before its first Save leaves nothing
// behind.
class UnsavedInsert : public QObject {
public:
    // Watches the editor: a hide that is not the desktop's (minimising) is its closing, and a
    // show opens it again.
    explicit UnsavedInsert(QWidget* editor);

    // The editor inserted its record; withdraw takes it out of the store again.
    void inserted(std::function<void()> withdraw);
    void saveStarted();
    // A record whose save succeeded is the store's for good; after a failed one it stays
    // unless the editor closed meanwhile.
    void saveEnded(bool succeeded);
    // The editor closes; Cancel says so before it closes the window.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void withdrawUnlessSaving();

    std::function<void()> m_withdraw;
    bool m_saving = false;
    bool m_closed = false;
};
