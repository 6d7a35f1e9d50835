#include "UnsavedInsert.h"

#include <QEvent>
#include <QWidget>

UnsavedInsert::UnsavedInsert(QWidget* editor) : QObject(editor)
{
    editor->installEventFilter(this);
}

void UnsavedInsert::inserted(std::function<void()> withdraw)
{
    m_withdraw = std::move(withdraw);
}

void UnsavedInsert::saveStarted()
{
    m_saving = true;
}

void UnsavedInsert::saveEnded(bool succeeded)
{
    m_saving = false;
    if (succeeded)
        m_withdraw = {};
    else if (m_closed)
        withdrawUnlessSaving();
}

void UnsavedInsert::closed()
{
    m_closed = true;
    withdrawUnlessSaving();
}

bool UnsavedInsert::eventFilter(QObject* watched, QEvent* event)
{
    if (!event->spontaneous()) {
        if (event->type() == QEvent::Show)
            m_closed = false;
        else if (event->type() == QEvent::Hide)
            closed();
    }
    return QObject::eventFilter(watched, event);
}

// A save under way may still succeed; its end decides.
void UnsavedInsert::withdrawUnlessSaving()
{
    if (m_saving || !m_withdraw)
        return;
    const std::function<void()> withdraw = std::move(m_withdraw);
    m_withdraw = {};
    withdraw();
}
