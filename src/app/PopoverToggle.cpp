/*
 * Opens or closes the one popover a caller's slot points to, returning the new popover or null
 * after closing.
 */
#include "PopoverToggle.h"

#include "ui/common/Popover.h"

Popover* PopoverToggle::toggle(QPointer<Popover>& slot, QWidget* owner, QWidget* anchor,
                               Qt::Edge edge, const std::function<QWidget*()>& makeContent)
{
    if (slot && slot->isShown()) {
        slot->close();
        slot = nullptr;
        return nullptr;
    }
    slot = new Popover(owner);
    slot->setContentWidget(makeContent());
    slot->setCanBecomeKey(true);
    slot->setBehavior(Popover::Transient);
    // Deferred deletion keeps the popover alive until its closing signal has been handled.
    QObject::connect(slot.data(), &Popover::popoverDidClose, slot.data(), &QObject::deleteLater);
    slot->showRelativeTo({}, anchor, edge);
    return slot;
}
