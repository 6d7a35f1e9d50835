/*
 * Keeps one undo and decides when it runs. A changed() call stores it; a close runs it at once, or
 * leaves it to the running save's end, which drops it on success. All of this meets in a State
 * shared with the save's callback.
 */
#include "UnsavedChange.h"

#include "Popover.h"

#include <QEvent>
#include <QWidget>

UnsavedChange::UnsavedChange(QWidget* editor) : QObject(editor)
{
    editor->installEventFilter(this);
}

UnsavedChange::~UnsavedChange()
{
    closed();
}

void UnsavedChange::changed(std::function<void()> undo)
{
    if (!m_state->undo)
        m_state->undo = std::move(undo);
}

std::function<void(bool)> UnsavedChange::saveStarted()
{
    m_state->saving = true;
    // Captures the state, not this, so the callback still works once the editor is destroyed.
    return [state = m_state](bool succeeded) {
        state->saving = false;
        if (succeeded)
            state->undo = {};
        else if (state->closed)
            state->undoUnlessSaving();
    };
}

void UnsavedChange::closed()
{
    m_state->closed = true;
    m_state->undoUnlessSaving();
}

bool UnsavedChange::eventFilter(QObject* watched, QEvent* event)
{
    // A popover hidden under a cover (the password lock) is still open.
    const Popover* popover = Popover::enclosing(static_cast<QWidget*>(watched));
    if (!event->spontaneous() && !(popover && popover->isSuspended())) {
        if (event->type() == QEvent::Show)
            m_state->closed = false;
        else if (event->type() == QEvent::Hide)
            closed();
    }
    return QObject::eventFilter(watched, event);
}

// A save under way may still succeed; its end decides.
void UnsavedChange::State::undoUnlessSaving()
{
    if (saving || !undo)
        return;
    // Emptied before it runs, so a second close, such as the destructor's after a hide, finds
    // nothing.
    const std::function<void()> run = std::move(undo);
    undo = {};
    run();
}
