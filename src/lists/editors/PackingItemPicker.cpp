/*
 * Offers inventory items in a popover and hands the chosen ones on through itemsChosen(). toggle()
 * builds a new popover and selection controller for each opening and keeps both in members. The
 * selection's outcome comes back as notifications, which the handlers match against the current
 * controller, and close() clears both members.
 */
#include "PackingItemPicker.h"

#include "platform/NotificationNames.h"
#include "store/data/QNData.h"
#include "store/records/QNP_Model.h"
#include "ui/common/GenericSelectionVC.h"
#include "ui/common/Popover.h"

PackingItemPicker::PackingItemPicker(QWidget* owner) : QObject(owner), m_owner(owner)
{
    auto* center = NotificationCenter::defaultCenter();
    center->observe(NotificationNames::GenericSelectSelected, this,
                    [this](const auto& n) { genericSelect_Selected(n); });
    center->observe(NotificationNames::GenericSelectClosed, this,
                    [this](const auto& n) { genericSelect_Closed(n); });
}

bool PackingItemPicker::isShown() const
{
    return m_popover && m_popover->isShown();
}

void PackingItemPicker::toggle(QWidget* anchor, const QSet<QString>& present)
{
    if (isShown()) {
        close();
        return;
    }
    const auto model = QNData::shared()->appData();
    const GenericSelectionRecordList records =
        model ? PackingItems::offer(*model, present) : GenericSelectionRecordList();
    auto* picker = new GenericSelectionVC;
    auto* popover = new Popover(m_owner);
    popover->setContentWidget(picker);
    popover->setCanBecomeKey(true);
    popover->setBehavior(Popover::ApplicationDefined);
    // The picker is filled when the popover is about to show, so this connection must be made
    // before showRelativeTo().
    connect(popover, &Popover::popoverWillShow, picker, [picker, records] {
        picker->setSelectionRecords(records);
        picker->setUnknownImageName(QStringLiteral("Empty"));
        picker->setMultiSelect(true);
        picker->setRadius(3);
        picker->setViewTitle(tr("Select items"));
        picker->reloadData();
    });
    // Deletion is deferred because the popover is still emitting its own signal at this point.
    connect(popover, &Popover::popoverDidClose, popover, &QObject::deleteLater);
    m_popover = popover;
    m_controller = picker;
    popover->showRelativeTo({}, anchor, Qt::RightEdge);
}

void PackingItemPicker::genericSelect_Selected(const NotificationCenter::Notification& notification)
{
    // Other selection controllers post the same notification, so one from a different controller
    // is ignored.
    if (!m_controller || GenericSelectionVC::controllerOf(notification) != m_controller)
        return;
    PackingItems::Items items;
    const QNData* store = QNData::shared();
    // The records carry only IDs to go by; one that the store no longer finds is skipped.
    for (const auto& record : m_controller->selectedRecords())
        if (auto item = store->getInventoryFromID(record->ID))
            items.append(std::move(item));
    if (!items.isEmpty())
        emit itemsChosen(items);
    close();
}

void PackingItemPicker::genericSelect_Closed(const NotificationCenter::Notification& notification)
{
    if (m_controller && GenericSelectionVC::controllerOf(notification) == m_controller)
        close();
}

void PackingItemPicker::close()
{
    if (isShown())
        m_popover->close();
    // With the controller cleared, both handlers ignore notifications until the next opening.
    m_popover = nullptr;
    m_controller = nullptr;
}
