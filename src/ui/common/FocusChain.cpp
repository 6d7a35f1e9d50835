#include "FocusChain.h"

#include <QWidget>

QWidget* FocusChain::firstTabStop(QWidget* container)
{
    for (QWidget* next = container->nextInFocusChain(); next && next != container;
         next = next->nextInFocusChain()) {
        if (!container->isAncestorOf(next))
            break;
        if (next->isEnabled() && next->isVisibleTo(container) &&
            (next->focusPolicy() & Qt::TabFocus))
            return next;
    }
    return nullptr;
}
