/*
 * Keeps the action that takes a new record out of the store until a save succeeds. Closing the
 * editor runs it, unless a save is under way; then the save's callback drops it on success or runs
 * it on failure if the editor is still closed.
 */
#include "UnsavedInsert.h"

#include <QEvent>
#include <QWidget>

UnsavedInsert::UnsavedInsert(QWidget* editor) : QObject(editor)
{
    editor->installEventFilter(this);
}

UnsavedInsert::~UnsavedInsert()
{
    closed();
}

void UnsavedInsert::inserted(std::function<void()> withdraw)
{
    // A later call replaces the action held without running it.
    m_state->withdraw = std::move(withdraw);
}

std::function<void(bool)> UnsavedInsert::saveStarted()
{
    m_state->saving = true;
    return [state = m_state](bool succeeded) {
        state->saving = false;
        if (succeeded)
            state->withdraw = {};
        else if (state->closed)
            state->withdrawUnlessSaving();
    };
}

void UnsavedInsert::closed()
{
    m_state->closed = true;
    m_state->withdrawUnlessSaving();
}

bool UnsavedInsert::eventFilter(QObject* watched, QEvent* event)
{
    if (!event->spontaneous()) {
        if (event->type() == QEvent::Show)
            m_state->closed = false;
        else if (event->type() == QEvent::Hide)
            closed();
    }
    return QObject::eventFilter(watched, event);
}

// A save under way may still succeed; its end decides.
void UnsavedInsert::State::withdrawUnlessSaving()
{
    if (saving || !withdraw)
        return;
    // Moved out first, so the destructor's closed() after a hide cannot withdraw twice.
    const std::function<void()> run = std::move(withdraw);
    withdraw = {};
    run();
}
