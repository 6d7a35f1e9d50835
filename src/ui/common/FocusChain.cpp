/*
 * Walks Qt's focus chain from a container to find its first control that Tab reaches, or the first
 * that also takes typing. Both searches share firstTaking() and differ only in the test they pass
 * to it. A read-only field counts as a tab stop but not as a control that takes typing.
 */
#include "FocusChain.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {

template <class Take> QWidget* firstTaking(QWidget* container, const Take& takes)
{
    // The chain is a ring, so the walk ends on coming back to the container, or before that at the
    // first widget outside it.
    for (QWidget* next = container->nextInFocusChain(); next && next != container;
         next = next->nextInFocusChain()) {
        if (!container->isAncestorOf(next))
            break;
        // isVisibleTo() asks whether the control shows once the container does, so the search also
        // works before the container is on screen. TabFocus is tested as a bit: StrongFocus
        // contains it, ClickFocus does not.
        if (next->isEnabled() && next->isVisibleTo(container) &&
            (next->focusPolicy() & Qt::TabFocus) && takes(next))
            return next;
    }
    return nullptr;
}

} // namespace

QWidget* FocusChain::firstTabStop(QWidget* container)
{
    return firstTaking(container, [](const QWidget*) { return true; });
}

QWidget* FocusChain::firstTextField(QWidget* container)
{
    return firstTaking(container, [](const QWidget* control) { return takesTyping(control); });
}

bool FocusChain::takesTyping(const QWidget* control)
{
    // A field that hands its focus on (a token field's inner line) counts as that field.
    while (control && control->focusProxy())
        control = control->focusProxy();
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* area = qobject_cast<const QTextEdit*>(control))
        return !area->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return false;
}
